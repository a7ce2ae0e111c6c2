#pragma once
// The show preview as the window plays it: ShowPreview on the window's clock, with the picture
// the next change brings made ready on a worker while the current one stays, so a tick never
// waits for a picture to be prepared. A change whose picture is not ready yet waits for it.
#include <cstdint>
#include <future>
#include <memory>

#include "builder/manifest.h"
#include "raster/bitmap.h"
#include "studio/core/show_preview.h"

namespace studio {

class PreviewPlayer {
 public:
  // The show of `manifest` on a screen of `width` × `height`; `seed` drives the player's
  // order and effect choice. Throws as PreviewPictures does.
  PreviewPlayer(const showpack::Manifest& manifest, int32_t width, int32_t height, uint32_t seed);
  // Waits for the picture being prepared.
  ~PreviewPlayer();
  PreviewPlayer(const PreviewPlayer&) = delete;
  PreviewPlayer& operator=(const PreviewPlayer&) = delete;

  // Shows the first picture at time `now` (milliseconds), as a draft where a large picture
  // makes one quicker (PreviewPictures::DraftFrame), and starts preparing its frame and the
  // next picture's; Tick puts the frame in the draft's place once it is made.
  void Start(int64_t now);
  // True when Frame() changed.
  bool Tick(int64_t now);
  const raster::Bitmap& Frame() const { return preview_.Frame(); }
  int32_t ShownPicture() const { return preview_.ShownPicture(); }
  // Whether a picture is still being prepared (the first's frame, or the next change's).
  bool Preparing() const;
  bool ShowingDraft() const { return preview_.ShowingDraft(); }

 private:
  void PrepareUpcoming();
  // `picture`'s frame made on a worker (a picture that cannot be read is passed over later).
  std::future<void> PrepareOnWorker(int32_t picture) const;

  std::shared_ptr<PreviewPictures> pictures_;
  ShowPreview preview_;
  std::future<void> exactFirst_;
  std::future<void> upcoming_;
  int32_t upcomingPicture_ = -1;
};

}  // namespace studio
