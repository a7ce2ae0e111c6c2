/*
 * Checks IsSafeSetupFileName against a table of names. Accepted names end in ".scr" in any letter
 * case. Names are refused if they hold a directory, drive, server share, stream, reserved or
 * control character, or trailing space, or if they are a device name. Longer lookalikes such as
 * CONSOLE, COM0 and COM10 are accepted.
 */
#include "installer/core/setup_names.h"

#include <gtest/gtest.h>

#include <string>

namespace installer {
namespace {

TEST(SetupNamesTest, FileNamesAcceptedOrRefused) {
  struct Case {
    std::string name;
    bool safe;
  };
  // The last two cases mark the length limit: 251 + 4 = 255 bytes is accepted, and 256 bytes is
  // refused.
  const Case cases[] = {
      {"Sunsets.scr", true},
      {"Sunsets.SCR", true},
      {"my show 2.Scr", true},
      {"\xe9t\xe9.scr", true},  // ANSI letters beyond ASCII
      {"CONSOLE.scr", true},
      {"COM0.scr", true},
      {"COM10.scr", true},
      {"", false},
      {".scr", false},
      {".", false},
      {"..", false},
      {"Sunsets", false},
      {"Sunsets.scr.exe", false},
      {"Sunsets.scr ", false},
      {"dir\\Sunsets.scr", false},
      {"dir/Sunsets.scr", false},
      {"..\\..\\Sunsets.scr", false},
      {"C:Sunsets.scr", false},
      {"\\\\server\\share\\x.scr", false},
      {"Sunsets.scr:stream.scr", false},
      {"a<b.scr", false},
      {"a>b.scr", false},
      {"a\"b.scr", false},
      {"a|b.scr", false},
      {"a?b.scr", false},
      {"a*b.scr", false},
      {"a\tb.scr", false},
      {"CON.scr", false},
      {"con.scr", false},
      {"PRN.scr", false},
      {"AUX.scr", false},
      {"Nul.scr", false},
      {"COM1.scr", false},
      {"com9.scr", false},
      {"LPT1.scr", false},
      {"LPT9.x.scr", false},
      {"CON .scr", false},
      {std::string(251, 'a') + ".scr", true},
      {std::string(252, 'a') + ".scr", false},
  };
  // The name is printed between quotes so that a failing case with a trailing space stays visible.
  for (const Case& c : cases) EXPECT_EQ(c.safe, IsSafeSetupFileName(c.name)) << '"' << c.name << '"';
}

}  // namespace
}  // namespace installer
