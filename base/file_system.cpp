/*
 * Appends one line to a file through any FileSystem.
 */
#include "base/file_system.h"

#include "base/error.h"

namespace base {

bool AppendLine(FileSystem& files, const std::string& path, const std::string& text) {
  try {
    const auto file = files.OpenAppend(path);
    file->Write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    static constexpr uint8_t kLineEnd[] = {'\r', '\n'};
    file->Write(kLineEnd);
    // Close is called explicitly so that a failed close becomes false. On a throw, the destructor
    // closes the file without reporting.
    file->Close();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace base
