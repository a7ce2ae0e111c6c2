/*
 * Builds the error for a failed file write from the file name and errno.
 */
#include "builder/write_failure.h"

#include <cerrno>
#include <system_error>

#include "builder/path_text.h"

namespace showpack {

base::IoError WriteFailure(const std::filesystem::path& file) {
  // errno is taken first so building the message cannot change it. A zero errno leaves only the
  // name.
  const int code = errno;
  return base::IoError("Cannot write \"" + Utf8OfPath(file) + "\"" +
                       (code != 0 ? ": " + std::error_code(code, std::generic_category()).message() : ""));
}

}  // namespace showpack
