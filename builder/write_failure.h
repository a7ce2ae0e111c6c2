#pragma once
// The error for a file a stream failed to write: named, with the system's reason when it gave
// one, so a full disk says so rather than looking like anything else.
#include <filesystem>

#include "base/error.h"

namespace showpack {

// Call right after the failed write or close: the reason is read from errno.
base::IoError WriteFailure(const std::filesystem::path& file);

}  // namespace showpack
