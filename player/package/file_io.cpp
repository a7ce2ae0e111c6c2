#include "player/package/file_io.h"

#include <cstdio>

#include "base/error.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace package {
namespace {

std::FILE* OpenSharedRead(const std::string& path) {
#ifdef _WIN32
  return _fsopen(path.c_str(), "rb", _SH_DENYWR);
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

bool SeekTo(std::FILE* f, int64_t offset) {
#ifdef _WIN32
  return _fseeki64(f, offset, SEEK_SET) == 0;
#else
  return fseeko(f, off_t(offset), SEEK_SET) == 0;
#endif
}

int64_t TellEnd(std::FILE* f) {
#ifdef _WIN32
  if (_fseeki64(f, 0, SEEK_END) != 0) return -1;
  return _ftelli64(f);
#else
  if (fseeko(f, 0, SEEK_END) != 0) return -1;
  return int64_t(ftello(f));
#endif
}

}  // namespace

InputFile::InputFile(const std::string& path) : path_(path) {
  file_ = OpenSharedRead(path);
  if (!file_) throw base::IoError("Cannot open file \"" + path + "\"");
  size_ = TellEnd(file_);
  if (size_ < 0 || !SeekTo(file_, 0)) {
    std::fclose(file_);
    file_ = nullptr;
    throw base::IoError("Cannot read file \"" + path + "\"");
  }
}

InputFile::~InputFile() {
  if (file_) std::fclose(file_);
}

void InputFile::Seek(int64_t offset) {
  if (offset < 0 || !SeekTo(file_, offset)) throw base::IoError("Seek error in \"" + path_ + "\"");
}

void InputFile::ReadExact(void* buffer, size_t n) {
  if (n == 0) return;
  if (std::fread(buffer, 1, n, file_) != n) throw base::IoError("Read beyond end of file");
}

void InputFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) throw base::IoError("Cannot close \"" + path_ + "\"");
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw base::IoError("Cannot create file \"" + path + "\"");
}

OutputFile::~OutputFile() {
  if (file_) std::fclose(file_);
}

void OutputFile::Write(const void* buffer, size_t n) {
  if (n == 0) return;
  if (std::fwrite(buffer, 1, n, file_) != n) throw base::IoError("Disk full writing \"" + path_ + "\"");
}

void OutputFile::Close() {
  if (!file_) return;
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) throw base::IoError("Cannot close \"" + path_ + "\"");
}

bool AppendLine(const std::string& path, const std::string& text) {
  std::FILE* f = std::fopen(path.c_str(), "ab");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() &&
            std::fwrite("\r\n", 1, 2, f) == 2;
  return std::fclose(f) == 0 && ok;
}

bool DeleteFileIfPresent(const std::string& path) {
  if (std::remove(path.c_str()) == 0) return true;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return true;
  std::fclose(f);
  return false;
}

}  // namespace package
