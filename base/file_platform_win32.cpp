#include <share.h>

#include "base/file_platform.h"

namespace base {

// The narrow call: paths are in the system's ANSI code page, as the programs get them.
std::FILE* OpenSharedRead(const std::string& path) { return _fsopen(path.c_str(), "rb", _SH_DENYWR); }

bool SeekTo(std::FILE* file, int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

int64_t SeekToEnd(std::FILE* file) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
}

}  // namespace base
