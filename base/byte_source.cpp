#include "base/byte_source.h"

#include <cstring>
#include <string>

#include "base/error.h"
#include "base/file_platform.h"

namespace base {

namespace {

void CheckRange(int64_t offset, size_t count, int64_t size) {
  if (offset < 0 || offset > size || static_cast<int64_t>(count) > size - offset) {
    throw IoError("Read beyond end of file");
  }
}

}  // namespace

void MemoryByteSource::ReadAt(int64_t offset, std::span<uint8_t> dest) const {
  CheckRange(offset, dest.size(), Size());
  if (!dest.empty()) std::memcpy(dest.data(), bytes_.data() + offset, dest.size());
}

FileByteSource::FileByteSource(const std::filesystem::path& path) {
  // Others may read the file while we do, but not change it under us.
  file_ = OpenSharedRead(path);
  if (file_ == nullptr) throw IoError("Cannot open file \"" + path.string() + "\"");
  size_ = SeekToEnd(file_);
  if (size_ < 0) {
    std::fclose(file_);
    throw IoError("Cannot read file \"" + path.string() + "\"");
  }
}

FileByteSource::~FileByteSource() { std::fclose(file_); }

void FileByteSource::ReadAt(int64_t offset, std::span<uint8_t> dest) const {
  CheckRange(offset, dest.size(), size_);
  if (dest.empty()) return;
  if (!SeekTo(file_, offset) || std::fread(dest.data(), 1, dest.size(), file_) != dest.size()) {
    throw IoError("Read beyond end of file");
  }
}

}  // namespace base
