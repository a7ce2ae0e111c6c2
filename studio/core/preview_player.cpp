#include "studio/core/preview_player.h"

#include <chrono>

#include "base/error.h"

namespace studio {

PreviewPlayer::PreviewPlayer(const showpack::Manifest& manifest, int32_t width, int32_t height, uint32_t seed)
    : pictures_(std::make_shared<PreviewPictures>(manifest, width, height)),
      preview_(pictures_, PreviewSchedule(pictures_->Header(), manifest.Contents.Strings.EffectSelection,
                                          int32_t(pictures_->Count()), width, seed)) {}

PreviewPlayer::~PreviewPlayer() {
  if (upcoming_.valid()) upcoming_.wait();
}

void PreviewPlayer::Start(int64_t now) {
  preview_.Start(now);
  PrepareUpcoming();
}

bool PreviewPlayer::Preparing() const {
  return upcoming_.valid() && upcoming_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void PreviewPlayer::PrepareUpcoming() {
  const int32_t picture = preview_.UpcomingPicture();
  if (picture < 0 || picture == upcomingPicture_ || Preparing()) return;
  upcomingPicture_ = picture;
  upcoming_ = std::async(std::launch::async, [pictures = pictures_, picture] {
    try {
      pictures->Frame(size_t(picture));
    } catch (const base::Error&) {
      // The change passes the picture over, as the player does.
    }
  });
}

bool PreviewPlayer::Tick(int64_t now) {
  // The change waits for its picture; an effect already running steps on.
  if (preview_.RunningEffect() == 0 && now >= preview_.NextChangeAt() && Preparing()) return false;
  const bool changed = preview_.Tick(now);
  if (preview_.RunningEffect() == 0) PrepareUpcoming();
  return changed;
}

}  // namespace studio
