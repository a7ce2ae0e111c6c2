/*
 * Implements the package write helpers on C stdio: a handle that throws on failure, a line
 * appender that reports with a bool, and a delete that tells "gone" from "still there".
 */
#include "player/package/file_io.h"

#include <cstdio>

#include "base/error.h"

namespace package {

OutputFile::OutputFile(const std::string& path) : path_(path) {
  // Mode "wb" truncates an existing file to empty.
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw base::IoError("Cannot create file \"" + path + "\"");
}

OutputFile::~OutputFile() {
  // The destructor ignores fclose's result; only Close reports a failed close.
  if (file_) std::fclose(file_);
}

void OutputFile::Write(const void* buffer, size_t n) {
  if (n == 0) return;
  if (std::fwrite(buffer, 1, n, file_) != n) throw base::IoError("Disk full writing \"" + path_ + "\"");
}

void OutputFile::Close() {
  if (!file_) return;
  // file_ is cleared before fclose, so the destructor never closes the same stream again, even
  // when Close throws.
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) throw base::IoError("Cannot close \"" + path_ + "\"");
}

bool AppendLine(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  // If the text is written short, the && skips writing the CR LF.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
            std::fwrite("\r\n", 1, 2, f) == 2;
  // The file is closed even after a failed write, and both results must succeed for true.
  return std::fclose(f) == 0 && ok;
}

bool DeleteFileIfPresent(const std::string& path) {
  if (std::remove(path.c_str()) == 0) return true;
  // remove failed. If the file cannot be opened for reading it counts as gone, and true is
  // returned; if it opens, it still exists, and false is returned.
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  std::fclose(f);
  return false;
}

}  // namespace package
