#include <share.h>

#include <cstdio>

#include "base/file_platform.h"
#include "base/wide_text.h"

namespace base {

// The wide calls: a UTF-8 path may name a file outside the ANSI code page.
std::FILE* OpenSharedRead(const std::string& path) { return _wfsopen(Wide(path).c_str(), L"rb", _SH_DENYWR); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

bool RemoveFile(const std::string& path) { return _wremove(Wide(path).c_str()) == 0; }

bool SeekTo(std::FILE* file, int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

int64_t SeekToEnd(std::FILE* file) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
}

}  // namespace base
