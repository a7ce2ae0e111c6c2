#include <share.h>

#include <cstdio>

#include "base/file_platform.h"
#include "base/long_paths.h"
#include "base/wide_text.h"

namespace base {

namespace {

// The wide calls: a UTF-8 path may name a file outside the ANSI code page. A long one goes in
// the "\\?\" form, which the C runtime passes on to Windows as it is.
std::wstring SystemPath(const std::string& path) { return Wide(ExtendedLengthPath(path)); }

}  // namespace

std::FILE* OpenSharedRead(const std::string& path) { return _wfsopen(SystemPath(path).c_str(), L"rb", _SH_DENYWR); }

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(SystemPath(path).c_str(), Wide(mode).c_str());
}

bool RemoveFile(const std::string& path) { return _wremove(SystemPath(path).c_str()) == 0; }

bool SeekTo(std::FILE* file, int64_t offset) { return _fseeki64(file, offset, SEEK_SET) == 0; }

int64_t SeekToEnd(std::FILE* file) {
  if (_fseeki64(file, 0, SEEK_END) != 0) return -1;
  return _ftelli64(file);
}

}  // namespace base
