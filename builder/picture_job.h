#pragma once
// One picture of a show as the manifest names it: the file, the manifest line that named it,
// and its caption.
#include <filesystem>
#include <optional>

#include "builder/picture_caption.h"

namespace showpack {

struct PictureJob {
  std::filesystem::path File;
  int Line = 0;  // of the manifest entry naming it
  // The manifest's fields for every picture, so a front end can try a template on it; an
  // empty template draws no caption.
  std::optional<PictureCaption> Caption = std::nullopt;
};

}  // namespace showpack
