#include "base/byte_source.h"

#include <cstring>
#include <string>

#include "base/error.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace base {

namespace {

void CheckRange(int64_t offset, size_t count, int64_t size) {
  if (offset < 0 || offset > size || static_cast<int64_t>(count) > size - offset) {
    throw IoError("Read beyond end of file");
  }
}

int SeekTo(std::FILE* file, int64_t offset) {
#ifdef _WIN32
  return _fseeki64(file, offset, SEEK_SET);
#else
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET);
#endif
}

int64_t TellOf(std::FILE* file) {
#ifdef _WIN32
  return _ftelli64(file);
#else
  return static_cast<int64_t>(ftello(file));
#endif
}

}  // namespace

void MemoryByteSource::ReadAt(int64_t offset, std::span<uint8_t> dest) const {
  CheckRange(offset, dest.size(), Size());
  if (!dest.empty()) std::memcpy(dest.data(), bytes_.data() + offset, dest.size());
}

FileByteSource::FileByteSource(const std::filesystem::path& path) {
#ifdef _WIN32
  // Others may read the file while we do, but not change it under us.
  file_ = _wfsopen(path.c_str(), L"rb", _SH_DENYWR);
#else
  file_ = std::fopen(path.c_str(), "rb");
#endif
  if (file_ == nullptr) throw IoError("Cannot open file \"" + path.string() + "\"");
  if (std::fseek(file_, 0, SEEK_END) != 0 || (size_ = TellOf(file_)) < 0) {
    std::fclose(file_);
    throw IoError("Cannot read file \"" + path.string() + "\"");
  }
}

FileByteSource::~FileByteSource() { std::fclose(file_); }

void FileByteSource::ReadAt(int64_t offset, std::span<uint8_t> dest) const {
  CheckRange(offset, dest.size(), size_);
  if (dest.empty()) return;
  if (SeekTo(file_, offset) != 0 || std::fread(dest.data(), 1, dest.size(), file_) != dest.size()) {
    throw IoError("Read beyond end of file");
  }
}

}  // namespace base
