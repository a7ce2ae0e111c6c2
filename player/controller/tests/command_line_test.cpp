/*
 * Tests the command-line parsing: the mode chosen by the second character of the first argument,
 * the signed 32-bit number parser, and where each mode gets its window. The preview and password
 * windows come from the second argument, and the configuration's parent from the text after a
 * colon in the first. Each table is a value-parameterized suite, so every case runs and reports on
 * its own.
 */
#include "player/controller/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace controller {
namespace {

struct ModeCase {
  std::vector<std::string> Args;
  std::string Letter;
  SaverMode Mode;
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {};

// The letter and the mode are checked together, so a letter that parses but picks the wrong mode
// shows up.
TEST_P(ModeTest, SecondCharacterOfFirstArgumentDecides) {
  const ModeCase& c = GetParam();
  EXPECT_EQ(ModeLetter(c.Args), c.Letter);
  EXPECT_EQ(ParseSaverCommandLine(c.Args).Mode, c.Mode);
}

// A bare "s", an empty argument and no arguments all give an empty letter and fall back to the
// configuration. Unknown letters such as "X" and "1" do the same. Only the first argument counts,
// so {"p", "/s"} is a configuration.
INSTANTIATE_TEST_SUITE_P(
    Letters, ModeTest,
    ::testing::Values(ModeCase{{"/p", "1234"}, "P", SaverMode::Preview},
                      ModeCase{{"-p"}, "P", SaverMode::Preview},
                      ModeCase{{"/P", "42"}, "P", SaverMode::Preview},
                      ModeCase{{"/s"}, "S", SaverMode::FullScreen},
                      ModeCase{{"-s"}, "S", SaverMode::FullScreen},
                      ModeCase{{"/S"}, "S", SaverMode::FullScreen},
                      ModeCase{{"xs"}, "S", SaverMode::FullScreen},
                      ModeCase{{"/scr"}, "S", SaverMode::FullScreen},
                      ModeCase{{"/saver"}, "S", SaverMode::FullScreen},
                      ModeCase{{"/a", "99"}, "A", SaverMode::PasswordChange},
                      ModeCase{{"-A"}, "A", SaverMode::PasswordChange},
                      ModeCase{{"/c"}, "C", SaverMode::Configuration},
                      ModeCase{{"/c:1234"}, "C", SaverMode::Configuration},
                      ModeCase{{"-C", "5"}, "C", SaverMode::Configuration},
                      ModeCase{{"s"}, "", SaverMode::Configuration},
                      ModeCase{{""}, "", SaverMode::Configuration},
                      ModeCase{{}, "", SaverMode::Configuration},
                      ModeCase{{"/x"}, "X", SaverMode::Configuration},
                      ModeCase{{"/1"}, "1", SaverMode::Configuration},
                      ModeCase{{"p", "/s"}, "", SaverMode::Configuration}));

struct NumberCase {
  std::string Text;
  std::optional<int32_t> Value;
};

class NumberTest : public ::testing::TestWithParam<NumberCase> {};

// The failure message quotes the text, which makes cases like "" and "1 2" easy to tell apart.
TEST_P(NumberTest, ParsesSigned32BitDecimal) {
  EXPECT_EQ(ParseNumber(GetParam().Text), GetParam().Value) << "text \"" << GetParam().Text << "\"";
}

// Both 32-bit limits parse, and one step past either gives nothing. A sign with no digits, a
// double sign, trailing letters and an inner space are all rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberTest,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"1234", 1234}, NumberCase{"-1", -1},
                      NumberCase{"+77", 77}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"-2147483648", INT32_MIN}, NumberCase{"2147483648", std::nullopt},
                      NumberCase{"-2147483649", std::nullopt},
                      NumberCase{"99999999999999999999", std::nullopt}, NumberCase{"", std::nullopt},
                      NumberCase{"+", std::nullopt}, NumberCase{"-", std::nullopt},
                      NumberCase{"+-5", std::nullopt}, NumberCase{"12ab", std::nullopt},
                      NumberCase{"abc", std::nullopt}, NumberCase{"1 2", std::nullopt}));

struct HandleCase {
  std::vector<std::string> Args;
  std::optional<int32_t> PreviewParent;
  int32_t PasswordOwner;
};

class HandleTest : public ::testing::TestWithParam<HandleCase> {};

// Both windows are checked in every case, so a mode that fills the other mode's field also fails.
TEST_P(HandleTest, SecondArgumentGivesTheWindow) {
  SaverCommandLine line = ParseSaverCommandLine(GetParam().Args);
  EXPECT_EQ(line.PreviewParent, GetParam().PreviewParent);
  EXPECT_EQ(line.PasswordOwner, GetParam().PasswordOwner);
}

// "-1" is dropped only for the preview; the password change keeps it. "4294967295" overflows the
// 32-bit range and gives nothing. Full screen and configuration fill neither field, even when a
// number follows.
INSTANTIATE_TEST_SUITE_P(
    Windows, HandleTest,
    ::testing::Values(HandleCase{{"/p", "1234"}, 1234, 0}, HandleCase{{"/p"}, std::nullopt, 0},
                      HandleCase{{"/p", "-1"}, std::nullopt, 0},
                      HandleCase{{"/p", "-2"}, -2, 0},
                      HandleCase{{"/p", "window"}, std::nullopt, 0},
                      HandleCase{{"/p", "4294967295"}, std::nullopt, 0},
                      HandleCase{{"/a", "4321"}, std::nullopt, 4321},
                      HandleCase{{"/a", "-1"}, std::nullopt, -1},
                      HandleCase{{"/a", "owner"}, std::nullopt, 0},
                      HandleCase{{"/a"}, std::nullopt, 0},
                      HandleCase{{"/s", "1234"}, std::nullopt, 0},
                      HandleCase{{"/c", "1234"}, std::nullopt, 0}));

struct ParentCase {
  std::vector<std::string> Args;
  std::optional<int32_t> Parent;
};

class ConfigurationParentTest : public ::testing::TestWithParam<ParentCase> {};

// The message names the first argument, the only one these cases vary that matters to the parse.
TEST_P(ConfigurationParentTest, NumberAfterTheColonGivesTheWindow) {
  EXPECT_EQ(ParseSaverCommandLine(GetParam().Args).ConfigurationParent, GetParam().Parent)
      << "first argument \"" << (GetParam().Args.empty() ? "" : GetParam().Args[0]) << "\"";
}

// Empty, zero, non-numeric and out-of-range text after the colon gives nothing. A space instead of
// the colon gives nothing, and so does a longer letter run before it.
INSTANTIATE_TEST_SUITE_P(
    Windows, ConfigurationParentTest,
    ::testing::Values(ParentCase{{"/c:1234"}, 1234}, ParentCase{{"-C:66"}, 66},
                      ParentCase{{"/c:2147483647"}, 2147483647},
                      // No number after the colon: the older systems' way, without a window.
                      ParentCase{{"/c"}, std::nullopt}, ParentCase{{"/c:"}, std::nullopt},
                      ParentCase{{"/c:0"}, std::nullopt}, ParentCase{{"/c:window"}, std::nullopt},
                      ParentCase{{"/c:12ab"}, std::nullopt}, ParentCase{{"/c:4294967296"}, std::nullopt},
                      ParentCase{{"/c 1234"}, std::nullopt}, ParentCase{{"/cx:1234"}, std::nullopt},
                      // The second argument plays no part, and other modes have no such parent.
                      ParentCase{{"/c", "1234"}, std::nullopt}, ParentCase{{"/p:1234"}, std::nullopt},
                      ParentCase{{"/s:1234"}, std::nullopt}, ParentCase{{}, std::nullopt}));

}  // namespace
}  // namespace controller
