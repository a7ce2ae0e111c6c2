#include "studio/core/show_preview.h"

#include <algorithm>
#include <limits>
#include <random>

#include "base/error.h"
#include "builder/gallery.h"
#include "builder/path_text.h"
#include "builder/picture_preparation.h"
#include "player/show/frames.h"
#include "player/show/picture_loading.h"
#include "player/show/picture_order.h"

namespace studio {

namespace fs = std::filesystem;

namespace {

// The member the build packs for `job`, decoded by the player for `hint` as it decodes the
// copy it makes of it (the format told by the member's extension).
show::LoadedPicture LoadPrepared(const showpack::PreparedPicture& prepared, const show::PictureScaleHint& hint) {
  return show::LoadPictureFile(showpack::Utf8OfPath(prepared.Member.File), hint, {});
}

showpack::PreparedPicture Prepare(const showpack::PictureJob& job, const fs::path& converted,
                                  const showpack::PictureOptions& options) {
  return showpack::PreparePicture(job.File, converted, options, job.Caption);
}

}  // namespace

PreviewPictures::PreviewPictures(const showpack::Manifest& manifest, int32_t width, int32_t height)
    : manifest_(manifest), width_(width), height_(height), header_(manifest.Contents.Settings) {
  if (width <= 0 || height <= 0) throw base::Error("the preview has no room to draw in");
  scratch_ = fs::temp_directory_path() / ("glimmer-preview-" + std::to_string(std::random_device{}()));
  std::error_code error;
  fs::create_directories(scratch_, error);
  if (error) throw base::IoError("Cannot make the preview's folder \"" + showpack::Utf8OfPath(scratch_) + "\"");
  raster::Picture graphic;
  if (manifest.Background) {
    const showpack::PreparedPicture prepared = Prepare(*manifest.Background, scratch_ / "background.jpg", manifest.Options);
    graphic = LoadPrepared(prepared, {}).Picture;
    header_.BackgroundSize = 1;  // tiled rather than the gradient
  }
  background_ = show::ComposeBackground(header_, graphic, width, height);
}

PreviewPictures::~PreviewPictures() {
  std::error_code ignored;
  fs::remove_all(scratch_, ignored);
}

raster::Bitmap PreviewPictures::Frame(size_t index) {
  {
    const std::lock_guard lock(mutex_);
    const auto found = std::ranges::find(frames_, index, &std::pair<size_t, raster::Bitmap>::first);
    if (found != frames_.end()) return found->second;
  }
  raster::Bitmap frame = Compose(index, manifest_.Options, scratch_ / (std::to_string(index + 1) + ".jpg"));
  const std::lock_guard lock(mutex_);
  // The picture on show, the one coming and one being prepared ahead: a frame of a large
  // screen is tens of megabytes, so the rest are made again when their turn comes.
  if (frames_.size() >= 3) frames_.erase(frames_.begin());
  frames_.emplace_back(index, frame);
  return frame;
}

std::optional<raster::Bitmap> PreviewPictures::DraftFrame(size_t index) {
  if (!header_.Resize && !header_.Stretch) return std::nullopt;
  const showpack::PictureSize largest = manifest_.Options.MaxSize.value_or(showpack::PictureSize{INT32_MAX, INT32_MAX});
  // Half the screen: a JPEG then decodes at least one scale smaller (1/2, 1/4, 1/8 of its
  // size) than for the whole screen, a quarter of the pixels, and the player enlarges the
  // draft to the same place.
  showpack::PictureOptions options = manifest_.Options;
  options.MaxSize = showpack::PictureSize{std::min(largest.Width, std::max(1, width_ / 2)),
                                          std::min(largest.Height, std::max(1, height_ / 2))};
  if (options.MaxSize->Width == largest.Width && options.MaxSize->Height == largest.Height) return std::nullopt;
  return Compose(index, options, scratch_ / ("draft-" + std::to_string(index + 1) + ".jpg"));
}

raster::Bitmap PreviewPictures::Compose(size_t index, const showpack::PictureOptions& options, const fs::path& converted) {
  const showpack::PreparedPicture prepared = Prepare(manifest_.Pictures.at(index), converted, options);
  raster::Bitmap frame = background_;
  try {
    show::DrawPlacedPicture(frame, header_, [&](const show::PictureScaleHint& hint) { return LoadPrepared(prepared, hint); });
  } catch (const base::Error& e) {
    throw showpack::PictureFileError(e.what());
  }
  std::error_code ignored;
  fs::remove(converted, ignored);  // decoded now; a kept picture is the show's own file, never written here
  return frame;
}

struct PreviewSchedule::Choosing {
  explicit Choosing(uint32_t seed) { random.Seed = seed; }
  base::RandomGenerator random;
  show::PictureOrder order{random};
};

PreviewSchedule::PreviewSchedule(const package::ShowHeader& header, std::string effectSelection, int32_t pictureCount,
                                 int32_t screenWidth, uint32_t seed)
    : header_(header), effects_(std::move(effectSelection)), width_(screenWidth),
      choosing_(std::make_unique<Choosing>(seed)) {
  choosing_->order.Reset(pictureCount, header.ImageOrder);
  choosing_->order.Advance();
}

PreviewSchedule::PreviewSchedule(PreviewSchedule&&) noexcept = default;
PreviewSchedule::~PreviewSchedule() = default;

PictureChange PreviewSchedule::Next() {
  if (!started_) {
    started_ = true;
    if (header_.DesktopStart) return {-1, 0, 0};
    const int32_t first = choosing_->order.Current();
    choosing_->order.Advance();
    return {first, 0, 0};
  }
  const int32_t picture = choosing_->order.Current();
  choosing_->order.Advance();
  const int32_t effect = show::ChooseEffect(effects_, choosing_->random);
  return {picture, effect, show::StepsFor(width_, header_.EffectSpeed)};
}

int64_t PreviewSchedule::HoldMilliseconds() const { return int64_t(header_.Seconds < 1 ? 1 : header_.Seconds) * 1000; }

ShowPreview::ShowPreview(std::shared_ptr<PreviewPictures> pictures, PreviewSchedule schedule)
    : pictures_(std::move(pictures)), schedule_(std::move(schedule)) {}

ShowPreview::~ShowPreview() = default;

void ShowPreview::Start(int64_t now, const raster::Bitmap* desktop, bool draft) {
  const PictureChange first = schedule_.Next();
  shown_ = first.Picture;
  if (first.Picture < 0) {
    const bool fits = desktop && desktop->Width() == pictures_->Width() && desktop->Height() == pictures_->Height();
    run_.Shown() = fits ? *desktop : pictures_->Background();
    nextChangeAt_ = now + 1;  // the player's timer of one millisecond
  } else {
    try {
      std::optional<raster::Bitmap> quick;
      if (draft) quick = pictures_->DraftFrame(size_t(first.Picture));
      draft_ = quick.has_value();
      run_.Shown() = quick ? std::move(*quick) : pictures_->Frame(size_t(first.Picture));
    } catch (const base::Error&) {
      run_.Shown() = pictures_->Background();
    }
    nextChangeAt_ = HoldFrom(now);
  }
  upcoming_ = schedule_.Next();
}

bool ShowPreview::ReplaceDraft() {
  if (!draft_ || run_.Running()) return false;
  draft_ = false;
  try {
    run_.Shown() = pictures_->Frame(size_t(shown_));
  } catch (const base::Error&) {
    return false;  // the draft read it; a picture changed since stays as its draft
  }
  return true;
}

void ShowPreview::BeginChange() {
  const PictureChange change = upcoming_;
  upcoming_ = schedule_.Next();
  raster::Bitmap next;
  try {
    next = pictures_->Frame(size_t(change.Picture));
  } catch (const base::Error&) {
    return;  // the screen stays as it is; the next picture comes at the next change
  }
  shown_ = change.Picture;
  draft_ = false;  // the effect takes the draft away
  if (change.Effect == 0 || change.Steps <= 0) {
    run_.Shown() = std::move(next);
    return;
  }
  showpack::BeginGalleryRun(run_, change.Effect, run_.Shown(), next, change.Steps);
}

bool ShowPreview::Tick(int64_t now) {
  if (run_.Running()) {
    if (run_.Step()) return true;
    run_.Finish();
    nextChangeAt_ = HoldFrom(now);
    return true;
  }
  if (now < nextChangeAt_) return false;
  BeginChange();
  nextChangeAt_ = HoldFrom(now);
  if (run_.Running() && !run_.Step()) run_.Finish();
  return true;
}

int64_t ShowPreview::HoldFrom(int64_t now) const {
  // A show of one picture keeps it, as the player stops its timer.
  if (pictures_->Count() < 2) return std::numeric_limits<int64_t>::max();
  return now + schedule_.HoldMilliseconds();
}

const raster::Bitmap& ShowPreview::Frame() const { return run_.Shown(); }

int32_t ShowPreview::RunningEffect() const { return run_.Running() ? run_.Effect() : 0; }

}  // namespace studio
