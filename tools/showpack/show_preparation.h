#pragma once
// Preparing all of a show's pictures (picture_preparation.h) with two workers. Results come
// back in show order, progress is reported in show order as pictures are done, and the first
// failure in show order names the manifest line.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/showpack/picture_preparation.h"

namespace showpack {

struct PictureJob {
  std::filesystem::path File;
  int Line = 0;  // of the manifest entry naming it
  std::optional<PictureCaption> Caption;
};

// On a terminal, one line rewritten in place; otherwise one line per picture.
struct ProgressOutput {
  std::ostream& Out;
  bool Terminal = false;
};

struct PreparationTotals {
  int Kept = 0;
  int Converted = 0;
  int CaptionsLeftOut = 0;  // GIFs, icons and metafiles that had a caption to draw
  int64_t BytesIn = 0;
  int64_t BytesOut = 0;
  double Seconds = 0;
};

struct PreparedShow {
  std::vector<PreparedPicture> Pictures;  // one per job, in job order
  PreparationTotals Totals;
};

// Converted pictures are written into `scratch`. A picture that cannot be prepared raises
// ManifestError "MANIFEST:LINE: cannot read the picture ...: reason"; the workers stop after
// the picture they are on.
PreparedShow PrepareShowPictures(const std::vector<PictureJob>& jobs, const PictureOptions& options,
                                 const std::filesystem::path& manifestFile, const std::filesystem::path& scratch,
                                 ProgressOutput progress);

// "3 pictures: 1 kept as they were, 2 converted; 12.3 MB in -> 2.1 MB out; 1.2 s", with
// "; 1 without its caption (GIF, icon or metafile)" before the time when a caption was left out.
std::string FormatTotals(const PreparationTotals& totals);

}  // namespace showpack
