/*
 * Checks that ParseEffectList turns text of numbers, ranges and quoted names into a sorted string
 * of effect numbers without duplicates, one byte each. It also checks that numbers outside 1 to
 * 102 and malformed items are refused with a base::Error naming the fault, and that
 * FormatEffectList writes runs back as ranges.
 */
#include "builder/effect_list.h"

#include <gtest/gtest.h>

namespace showpack {
namespace {

// Builds the expected result: one char per effect number, in the order given.
std::string Bytes(std::initializer_list<int> numbers) {
  std::string s;
  for (int n : numbers) s.push_back(static_cast<char>(n));
  return s;
}

TEST(EffectListTest, ParsesNumbersRangesAndNames) {
  struct Case {
    const char* text;
    std::string expected;
  };
  const Case cases[] = {
      {"none", ""},
      {"5", Bytes({5})},
      {"3, 1, 2", Bytes({1, 2, 3})},
      {"1-3, 65, 101-102", Bytes({1, 2, 3, 65, 101, 102})},
      {" 7 - 8 ,7", Bytes({7, 8})},
      {"\"Door Open\", \"box in\"", Bytes({10, 70})},
      {"\"Sweep From Outside In\", 1", Bytes({1, 102})},
  };
  // Names match without regard to case and mix with numbers, and the result is sorted: "Sweep From
  // Outside In", 1 gives 1 then 102.
  for (const Case& c : cases) EXPECT_EQ(ParseEffectList(c.text), c.expected) << c.text;
  // "all" is every number from 1 to 102, so 102 bytes.
  const std::string all = ParseEffectList("all");
  ASSERT_EQ(all.size(), 102u);
  EXPECT_EQ(all.front(), 1);
  EXPECT_EQ(static_cast<unsigned char>(all.back()), 102);
}

TEST(EffectListTest, RefusesWhatIsNoEffect) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"0", "\"0\" is not an effect number"},
      {"103", "\"103\" is not an effect number"},
      {"1-103", "\"1-103\" is not an effect number"},
      {"5-3", "runs backwards"},
      {"1,,2", "empty item"},
      {"", "empty item"},
      {"x", "\"x\" is not an effect"},
      {"\"Door Ajar\"", "no effect named \"Door Ajar\""},
      {"\"Door Open", "quoted effect name"},
      {"-1", "is not an effect number"},
  };
  for (const Case& c : cases) {
    try {
      ParseEffectList(c.text);
      ADD_FAILURE() << c.text << ": accepted";
    } catch (const base::Error& e) {
      // Only a fragment of each message is checked, so the text around it may change.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.text << ": " << e.what();
    }
  }
}

TEST(EffectListTest, FormatsRunsAsRanges) {
  EXPECT_EQ(FormatEffectList(""), "none");
  EXPECT_EQ(FormatEffectList(ParseEffectList("all")), "all");
  EXPECT_EQ(FormatEffectList(Bytes({1, 2, 3, 65, 77, 78, 102})), "1-3, 65, 77-78, 102");
  // A byte above 102 is still written as its number rather than refused.
  EXPECT_EQ(FormatEffectList(Bytes({200})), "200");
  const char* text = "1-22, 65, 77-95";
  // Parsing then formatting gives back text already in the formatter's own style.
  EXPECT_EQ(FormatEffectList(ParseEffectList(text)), text);
}

}  // namespace
}  // namespace showpack
