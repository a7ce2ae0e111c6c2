/*
 * The POSIX side of file_platform.h, built on plain stdio, with fseeko and ftello passing
 * positions as off_t rather than long.
 */
#include <sys/types.h>

#include "base/file_platform.h"

namespace base {

// Files here are opened with no share mode, so the shared read is a plain binary open.
std::FILE* OpenSharedRead(const std::string& path) { return std::fopen(path.c_str(), "rb"); }

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool SeekTo(std::FILE* file, int64_t offset) { return fseeko(file, off_t(offset), SEEK_SET) == 0; }

int64_t SeekToEnd(std::FILE* file) {
  if (fseeko(file, 0, SEEK_END) != 0) return -1;
  return int64_t(ftello(file));
}

}  // namespace base
