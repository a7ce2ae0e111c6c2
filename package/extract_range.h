#pragma once
// Copies a byte range of the player file to a temporary file, in chunks through one fixed
// buffer, so a member of any size costs at most one chunk of memory.
#include <cstdint>
#include <string>

#include "base/file_system.h"

namespace package {

inline constexpr int64_t kExtractChunkSize = 0x80000;

// Copies Size bytes from Offset of SourcePath into DestPath (replaced when it exists). Size 0
// means the whole length of the source. Throws base::IoError on the first failure; once the
// destination was created, a failure removes it.
void ExtractRange(base::FileSystem& files, const std::string& sourcePath, const std::string& destPath,
                  int64_t offset, int64_t size);

}  // namespace package
