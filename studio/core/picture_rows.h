#pragma once
// What the Pictures page shows of each entry of the show, in the grid and in the details list:
// the entry as written, whether it is a pattern, and its caption (its own, else the template's
// result), made for the whole list in one pass so a show of a thousand pictures fills at once.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "builder/manifest.h"
#include "studio/core/caption_samples.h"
#include "studio/core/show_document.h"

namespace studio {

struct PictureRow {
  std::string Value;           // as the manifest writes it
  std::filesystem::path File;  // resolved
  bool Pattern = false;        // "photos/*.jpg": no thumbnail of its own
  ListCaption Caption;
};

// `manifest` is document.Manifest(), or nothing when the show's settings do not read (then only
// the pictures' own captions show). The template's result of a pattern is its first file's.
std::vector<PictureRow> PictureRows(const ShowDocument& document, const std::optional<showpack::Manifest>& manifest);

}  // namespace studio
