/*
 * Turns the argument list into a SaverCommandLine. The mode letter picks the branch. The second
 * argument is parsed once as a number, but only the preview and the password change use it. The
 * configuration's parent comes from the first argument alone.
 */
#include "player/controller/command_line.h"

#include <cctype>
#include <charconv>

namespace controller {

namespace {

// "/c:1234": the number after a colon that follows the mode letter; 0 names no window.
std::optional<int32_t> NumberAfterColon(std::string_view argument) {
  // At least four characters are needed, so "/c:" gives nothing; "/cx:1" fails because its third
  // character is not the colon.
  if (argument.size() < 4 || argument[2] != ':') return std::nullopt;
  const std::optional<int32_t> number = ParseNumber(argument.substr(3));
  // A failed parse stays nothing, since an empty optional never compares equal to 0.
  return number == 0 ? std::nullopt : number;
}

}  // namespace

std::string ModeLetter(const std::vector<std::string>& args) {
  if (args.empty() || args[0].size() < 2) return {};
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(args[0][1]))));
}

std::optional<int32_t> ParseNumber(std::string_view text) {
  // from_chars takes a minus but no plus.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // stop != end rejects trailing text such as "12ab". An out-of-range value reports an error and
  // gives nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

SaverCommandLine ParseSaverCommandLine(const std::vector<std::string>& args) {
  SaverCommandLine line;
  line.Letter = ModeLetter(args);
  std::optional<int32_t> number = args.size() > 1 ? ParseNumber(args[1]) : std::nullopt;
  if (line.Letter == "P") {
    line.Mode = SaverMode::Preview;
    // An empty optional also compares unequal to -1, so a missing number stays nothing; -1 is
    // dropped while -2 is kept.
    if (number != -1) line.PreviewParent = number;
  } else if (line.Letter == "S") {
    line.Mode = SaverMode::FullScreen;
  } else if (line.Letter == "A") {
    line.Mode = SaverMode::PasswordChange;
    line.PasswordOwner = number.value_or(0);
  } else if (line.Letter == "C") {
    line.ConfigurationParent = NumberAfterColon(args[0]);
  }
  return line;
}

}  // namespace controller
