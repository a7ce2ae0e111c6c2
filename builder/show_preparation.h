#pragma once
// Preparing all of a show's pictures (picture_preparation.h) with two workers. Every picture
// is tried, so one run finds every unreadable one; results come back in show order, and each
// is reported in show order as it is done.
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "builder/picture_job.h"
#include "builder/picture_preparation.h"

namespace showpack {

// One picture's outcome: prepared, or the decoder's reason it could not be.
struct PictureOutcome {
  std::optional<PreparedPicture> Picture;
  std::string Failure;
};

// The build was cancelled; whatever it had written is gone.
class BuildCancelled : public base::Error {
 public:
  BuildCancelled() : base::Error("cancelled; nothing was written") {}
};

// Converted pictures are written into `scratch` through `files`, each job's caption drawn in.
// `done` is called on the calling thread for each picture in order. When `cancel` becomes true
// the workers finish the picture they are on and BuildCancelled is thrown. A failure to write a
// converted picture stops the workers and is thrown (base::IoError) once, in its picture's turn.
std::vector<PictureOutcome> PrepareShowPictures(const std::vector<PictureJob>& jobs,
                                                const PictureOptions& options, const std::filesystem::path& scratch,
                                                const std::atomic<bool>& cancel,
                                                const std::function<void(size_t, const PictureOutcome&)>& done,
                                                base::FileSystem& files = base::DiskFileSystem());

}  // namespace showpack
