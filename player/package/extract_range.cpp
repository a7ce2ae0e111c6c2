#include "player/package/extract_range.h"

#include <algorithm>
#include <memory>

#include "base/error.h"
#include "player/package/file_io.h"

namespace package {

void ExtractRange(const std::string& sourcePath, const std::string& destPath, int64_t offset,
                  int64_t size) {
  InputFile source(sourcePath);
  OutputFile dest(destPath);
  if (size == 0) size = source.Size();
  if (size < 0) throw base::IoError("Read beyond end of file");
  source.Seek(offset);
  auto buffer = std::make_unique<uint8_t[]>(kExtractChunkSize);
  while (size > 0) {
    const size_t n = size_t(std::min(size, kExtractChunkSize));
    source.ReadExact(buffer.get(), n);
    dest.Write(buffer.get(), n);
    size -= int64_t(n);
  }
  source.Close();
  dest.Close();
}

}  // namespace package
