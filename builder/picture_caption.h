#pragma once
// A picture's caption as the builder hands it to picture preparation: what the manifest says
// for the picture, and how the show's captions look. The date comes from the picture itself
// when it is opened.
#include <string>

#include "builder/caption_drawing.h"
#include "builder/caption_text.h"

namespace showpack {

struct PictureCaption {
  std::string Template;  // caption_text.h; empty: no caption
  CaptionFields Fields;  // all but Taken
};

// The show's settings for every caption.
struct CaptionSettings {
  CaptionDateStyle Dates;
  CaptionStyle Style;
};

}  // namespace showpack
