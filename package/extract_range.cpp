/*
 * Copies a byte range from one file into a newly created file through a single heap buffer of
 * kExtractChunkSize bytes. When a read, write or close fails, the partial destination is removed
 * and the error is rethrown.
 */
#include "package/extract_range.h"

#include <algorithm>
#include <memory>

#include "base/error.h"

namespace package {

void ExtractRange(base::FileSystem& files, const std::string& sourcePath, const std::string& destPath,
                  int64_t offset, int64_t size) {
  const std::unique_ptr<base::ByteSource> source = files.OpenRead(sourcePath);
  if (size == 0) size = source->Size();
  // A source whose Size() is negative is refused before the destination is created.
  if (size < 0) throw base::IoError("Read beyond end of file");
  std::unique_ptr<base::OutputFile> dest = files.Create(destPath);
  try {
    auto buffer = std::make_unique<uint8_t[]>(kExtractChunkSize);
    for (int64_t done = 0; done < size;) {
      // Each pass takes a full chunk or what is left. For example, 0x90000 bytes are copied as
      // 0x80000 and then 0x10000.
      const std::span<uint8_t> chunk(buffer.get(), size_t(std::min(size - done, kExtractChunkSize)));
      source->ReadAt(offset + done, chunk);
      dest->Write(chunk);
      done += int64_t(chunk.size());
    }
    // Close is inside the try, so a failure while closing also removes the destination.
    dest->Close();
  } catch (...) {
    dest.reset();  // closed first: an open file cannot be deleted everywhere
    files.Remove(destPath);
    throw;
  }
}

}  // namespace package
