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
  const showpack::PictureJob& job = manifest_.Pictures.at(index);
  const fs::path converted = scratch_ / (std::to_string(index + 1) + ".jpg");
  const showpack::PreparedPicture prepared = Prepare(job, converted, manifest_.Options);
  raster::Bitmap frame = background_;
  try {
    show::DrawPlacedPicture(frame, header_, [&](const show::PictureScaleHint& hint) { return LoadPrepared(prepared, hint); });
  } catch (const base::Error& e) {
    throw showpack::PictureFileError(e.what());
  }
  std::error_code ignored;
  fs::remove(converted, ignored);  // decoded now; a kept picture is the show's own file, never written here
  const std::lock_guard lock(mutex_);
  // The picture on show, the one coming and one being prepared ahead: a frame of a large
  // screen is tens of megabytes, so the rest are made again when their turn comes.
  if (frames_.size() >= 3) frames_.erase(frames_.begin());
  frames_.emplace_back(index, frame);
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

void ShowPreview::Start(int64_t now, const raster::Bitmap* desktop) {
  const PictureChange first = schedule_.Next();
  shown_ = first.Picture;
  if (first.Picture < 0) {
    const bool fits = desktop && desktop->Width() == pictures_->Width() && desktop->Height() == pictures_->Height();
    run_.Shown() = fits ? *desktop : pictures_->Background();
    nextChangeAt_ = now + 1;  // the player's timer of one millisecond
  } else {
    try {
      run_.Shown() = pictures_->Frame(size_t(first.Picture));
    } catch (const base::Error&) {
      run_.Shown() = pictures_->Background();
    }
    nextChangeAt_ = HoldFrom(now);
  }
  upcoming_ = schedule_.Next();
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
