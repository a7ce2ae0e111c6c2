/*
 * Turns a file's status, long values and counts into the wording of showpack's messages; each
 * function stands alone and keeps no state.
 */
#include "builder/message_text.h"

namespace showpack {

namespace fs = std::filesystem;

std::string WhyNotARegularFile(const fs::path& path) {
  std::error_code error;
  // The error_code overload does not throw, and fs::status follows links, so a link to a regular
  // file counts as regular.
  const fs::file_status status = fs::status(path, error);
  switch (status.type()) {
    case fs::file_type::regular:
      return {};
    case fs::file_type::directory:
      return "is a folder, not a file";
    case fs::file_type::fifo:
      return "is a named pipe (FIFO), not a file";
    case fs::file_type::block:
    case fs::file_type::character:
      return "is a device, not a file";
    case fs::file_type::socket:
      return "is a socket, not a file";
    case fs::file_type::not_found:
      return "does not exist";
    default:
      // Reached when the status could not be read (type none, with the error set) or for a type
      // such as unknown.
      return error ? "cannot be read: " + error.message() : "is not a regular file";
  }
}

std::string Shortened(std::string_view text) {
  constexpr size_t kLongest = 120;
  constexpr size_t kKept = 100;
  // Lengths are counted in bytes: 120 or fewer come back whole, while a 500-byte value gives its
  // first 100 bytes then "... (500 characters)".
  if (text.size() <= kLongest) return std::string(text);
  return std::string(text.substr(0, kKept)) + "... (" + std::to_string(text.size()) + " characters)";
}

std::string CountOf(size_t count, std::string_view one, std::string_view many) {
  // Only a count of exactly 1 takes the singular form, so 0 takes the plural.
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace showpack
