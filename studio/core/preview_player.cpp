/*
 * Plays a ShowPreview on the caller's clock while std::async workers fill the shared
 * PreviewPictures frame cache that the preview reads from. Start launches workers for the first
 * picture's exact frame (when a draft is shown) and for the upcoming picture. Tick swaps the exact
 * frame in once it is ready, and holds a due change while that picture's worker still runs.
 */
#include "studio/core/preview_player.h"

#include <chrono>

#include "base/error.h"

namespace studio {

PreviewPlayer::PreviewPlayer(const showpack::Manifest& manifest, int32_t width, int32_t height, uint32_t seed)
    : pictures_(std::make_shared<PreviewPictures>(manifest, width, height)),
      preview_(pictures_, PreviewSchedule(pictures_->Header(), manifest.Contents.Strings.EffectSelection,
                                          int32_t(pictures_->Count()), width, seed)) {}

PreviewPlayer::~PreviewPlayer() = default;  // a future of std::async waits for its work

namespace {

bool Pending(const std::future<void>& work) {
  // A zero wait polls without blocking; a default or consumed future is not valid, so it counts as
  // not pending.
  return work.valid() && work.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

}  // namespace

void PreviewPlayer::Start(int64_t now) {
  preview_.Start(now, nullptr, true);
  if (preview_.ShowingDraft()) exactFirst_ = PrepareOnWorker(preview_.ShownPicture());
  PrepareUpcoming();
}

bool PreviewPlayer::Preparing() const { return Pending(exactFirst_) || Pending(upcoming_); }

std::future<void> PreviewPlayer::PrepareOnWorker(int32_t picture) const {
  return std::async(std::launch::async, [pictures = pictures_, picture] {
    try {
      pictures->Frame(size_t(picture));
    } catch (const base::Error&) {
      // The show passes the picture over, as the player does.
    }
  });
}

void PreviewPlayer::PrepareUpcoming() {
  const int32_t picture = preview_.UpcomingPicture();
  // A negative picture means none is upcoming; the same picture or a busy worker launches nothing,
  // and a later Tick tries again.
  if (picture < 0 || picture == upcomingPicture_ || Pending(upcoming_)) return;
  upcomingPicture_ = picture;
  upcoming_ = PrepareOnWorker(picture);
}

bool PreviewPlayer::Tick(int64_t now) {
  if (exactFirst_.valid() && !Pending(exactFirst_)) {
    exactFirst_.get();
    if (preview_.ReplaceDraft()) return true;
  }
  // The change waits for its picture; an effect already running steps on.
  if (preview_.RunningEffect() == 0 && now >= preview_.NextChangeAt() && Pending(upcoming_)) return false;
  const bool changed = preview_.Tick(now);
  if (preview_.RunningEffect() == 0) PrepareUpcoming();
  return changed;
}

}  // namespace studio
