#include <share.h>

#include "base/file_platform.h"

namespace base {

std::FILE* OpenSharedRead(const std::filesystem::path& path) {
  return _wfsopen(path.c_str(), L"rb", _SH_DENYWR);
}

bool SeekTo(std::FILE* file, int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

int64_t SeekToEnd(std::FILE* file) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
}

}  // namespace base
