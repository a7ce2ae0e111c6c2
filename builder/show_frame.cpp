/*
 * Draws one frame of a show without a window: a headless host of the given size plays the player
 * file full screen, any message from starting it becomes an error, and the surface is returned
 * after an optional jump to a picture.
 */
#include "builder/show_frame.h"

#include "base/error.h"
#include "builder/headless_show_host.h"
#include "builder/message_text.h"
#include "player/show/show.h"

namespace showpack {

raster::Bitmap ComposeShowFrame(const std::filesystem::path& playerFile, int32_t width, int32_t height,
                                int32_t picture) {
  HeadlessShowHost host(playerFile, width, height);
  show::Show slideshow(host);
  slideshow.EnterMode(show::Mode::FullScreen);
  slideshow.Start();
  if (!host.Messages.empty()) throw base::Error(host.Messages);
  // picture counts from 1, and 1 or less keeps the first frame; with 2 pictures, picture 2 shows
  // index 1 and picture 3 throws.
  if (picture > 1) {
    const size_t count = slideshow.Loaded().PictureTable.size();
    if (size_t(picture) > count) {
      throw base::Error("--picture " + std::to_string(picture) + ": the show has only " +
                        CountOf(count, "picture", "pictures"));
    }
    slideshow.ShowPictureAtOnce(picture - 1);
  }
  return slideshow.Surface();
}

}  // namespace showpack
