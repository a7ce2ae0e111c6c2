/*
 * Copies size bytes starting at offset from one file into a new file, one chunk at a time through
 * a single buffer. If any read, write or close fails, the partial output is closed and deleted
 * before the error goes on.
 */
#include "player/package/extract_range.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "base/error.h"
#include "base/byte_source.h"
#include "player/package/file_io.h"

namespace package {

void ExtractRange(const std::string& sourcePath, const std::string& destPath, int64_t offset,
                  int64_t size) {
  const base::FileByteSource source(sourcePath);
  // A size of zero takes the source's full Size() as the byte count.
  if (size == 0) size = source.Size();
  // A negative size throws before the destination is created, so no file is left behind.
  if (size < 0) throw base::IoError("Read beyond end of file");
  // Held in an optional so that the catch block can destroy it, and with it the open handle,
  // before deleting the file.
  std::optional<OutputFile> dest(std::in_place, destPath);
  try {
    auto buffer = std::make_unique<uint8_t[]>(kExtractChunkSize);
    for (int64_t done = 0; done < size;) {
      // The last pass copies only the remainder, so n never goes past kExtractChunkSize or past
      // size - done.
      const size_t n = size_t(std::min(size - done, kExtractChunkSize));
      source.ReadAt(offset + done, std::span<uint8_t>(buffer.get(), n));
      dest->Write(buffer.get(), n);
      done += int64_t(n);
    }
    // Closing explicitly lets a failed close throw inside the try, where the file is deleted,
    // instead of the failure being ignored by the destructor.
    dest->Close();
  } catch (...) {
    dest.reset();  // closed first: an open file cannot be deleted everywhere
    DeleteFileIfPresent(destPath);
    // The original exception goes on unchanged once the partial file is gone.
    throw;
  }
}

}  // namespace package
