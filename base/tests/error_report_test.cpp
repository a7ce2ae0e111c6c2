/*
 * Tests how an error text is shown and how GuardedCall turns an exception from a body into a
 * report and a fallback result. The first test pins the closing-period rule case by case. The
 * others run each body through both forms of GuardedCall: one returns a bool, the other takes a
 * fallback value. A lambda collects whatever text is reported.
 */
#include "base/error_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/error.h"

namespace base {
namespace {

// By these cases, a period follows a letter, a digit or '?', while '.', '!', a quote, ')', a
// space, a byte above ASCII and the empty text are left as they are.
TEST(ErrorReportTest, TextIsClosedByAPeriodUnlessItEndsInPunctuation) {
  const std::pair<std::string, std::string> cases[] = {
      {"Cannot create file C:\\x.scr", "Cannot create file C:\\x.scr."},
      {"Disk full", "Disk full."},
      {"Error 5", "Error 5."},
      {"Why?", "Why?."},
      {"Done.", "Done."},
      {"Failed to set data for 'Seconds'", "Failed to set data for 'Seconds'"},
      {"Stop!", "Stop!"},
      {"(none)", "(none)"},
      {"trailing space ", "trailing space "},
      {"caf\xE9", "caf\xE9"},
      {"", ""},
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(ErrorReportText(text), shown) << text;
}

// What a guarded body throws, and what the report receives.
struct Thrown {
  const char* Name;
  void (*Throw)();
  const char* Reported;
};

// Each body runs twice, once per form of GuardedCall, so each case expects its text reported
// twice; an int and a string literal, which are not std exceptions, report kUnknownErrorText.
TEST(ErrorReportTest, GuardedCallReportsWhatTheBodyThrowsAndReturnsTheFallback) {
  const Thrown cases[] = {
      {"std::runtime_error", [] { throw std::runtime_error("disk full"); }, "disk full"},
      {"base::IoError", [] { throw IoError("Cannot create file C:\\x.bmp"); }, "Cannot create file C:\\x.bmp"},
      {"std::bad_alloc", [] { throw std::bad_alloc(); }, "std::bad_alloc"},
      {"an int", [] { throw 7; }, kUnknownErrorText},
      {"a string literal", [] { throw "text"; }, kUnknownErrorText},
  };
  for (const Thrown& thrown : cases) {
    std::vector<std::string> reports;
    auto report = [&](const std::string& text) { reports.push_back(text); };
    EXPECT_FALSE(GuardedCall(thrown.Throw, report)) << thrown.Name;
    // The wrapper makes the void body a callable that returns long; it throws before reaching 42,
    // so the -1 fallback comes back.
    EXPECT_EQ(GuardedCall(-1L, [&] { thrown.Throw(); return 42L; }, report), -1L) << thrown.Name;
    EXPECT_EQ(reports, (std::vector<std::string>{thrown.Reported, thrown.Reported})) << thrown.Name;
  }
}

// On success the bool form returns true after running the body, the fallback form returns the
// body's 42 rather than 0, and nothing is reported.
TEST(ErrorReportTest, GuardedCallPassesAResultThroughWithoutAReport) {
  int reports = 0;
  auto report = [&](const std::string&) { ++reports; };
  bool ran = false;
  EXPECT_TRUE(GuardedCall([&] { ran = true; }, report));
  EXPECT_TRUE(ran);
  EXPECT_EQ(GuardedCall(0L, [] { return 42L; }, report), 42L);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace base
