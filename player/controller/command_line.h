#pragma once
// The screensaver command line: which of the four modes the system asked for, and the window
// handle that comes with the preview, the configuration and the password change. Only the second character of
// the first argument decides the mode, so "/s", "-S", "/scr" and "xs" all mean the full-screen
// show, while a bare "s" (no second character) opens the configuration.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace controller {

enum class SaverMode { Preview, FullScreen, PasswordChange, Configuration };

// The second character of the first argument, upper-cased; empty when that argument has fewer
// than two characters or is missing. `args` holds the arguments without the program name.
std::string ModeLetter(const std::vector<std::string>& args);

// A signed 32-bit decimal number with an optional sign; nothing for any other text, including
// numbers outside the 32-bit range.
std::optional<int32_t> ParseNumber(std::string_view text);

struct SaverCommandLine {
  SaverMode Mode = SaverMode::Configuration;
  std::string Letter;  // ModeLetter, kept for the "C" case of the configuration
  // Preview: the parent window; nothing when the second argument is missing, not a number
  // or -1, and the preview is then not embedded.
  std::optional<int32_t> PreviewParent;
  // Password change: the owner window; 0 when the second argument is not a number.
  int32_t PasswordOwner = 0;
  // Configuration: the window it was started from, as Windows since Vista gives it ("/c:1234",
  // the number after a colon right behind the mode letter); nothing when there is no such
  // number or it is 0. The second argument plays no part.
  std::optional<int32_t> ConfigurationParent;
};

SaverCommandLine ParseSaverCommandLine(const std::vector<std::string>& args);

}  // namespace controller
