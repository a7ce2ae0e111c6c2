#pragma once
// The demo show: procedurally drawn pictures in several sizes and formats, a preview, a tiled
// background, a synthesised melody and the manifest that showpack builds the show from.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demogen/encoders.h"
#include "tools/demogen/image.h"

namespace demogen {

struct DemoPicture {
  std::string Name;  // file name, extension included
  int Width;
  int Height;
  Format Kind;
  void (*Paint)(Image&);
};

// The pictures of the show, in show order.
const std::vector<DemoPicture>& DemoPictures();

// Writes every file and "show.ini" into `folder` (created when missing); returns the manifest
// path. Throws base::IoError when a file cannot be written.
std::filesystem::path WriteDemoShow(const std::filesystem::path& folder);

}  // namespace demogen
