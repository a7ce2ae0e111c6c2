#pragma once
// The show played in the Studio before it is built, at a chosen screen size. Each picture is
// made ready by the build's own preparation (shrunk to the largest size, its caption drawn in,
// converted or kept as the build would) and decoded and placed by the player's own code on
// the show's background or gradient, so a frame equals the built show's frame at that size.
// The order, the effects and the timing are the player's: PreviewSchedule chooses, ShowPreview
// runs them on a virtual clock the window's timer drives.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "builder/manifest.h"
#include "raster/bitmap.h"
#include "transitions/stepped_transition.h"

namespace studio {

// The show's pictures made ready for one screen size, each once, in a scratch folder of their
// own (removed with the object). Safe to call from several threads: a worker may prepare the
// next picture while the window shows the current one.
class PreviewPictures {
 public:
  // Throws base::IoError when the scratch folder cannot be made.
  PreviewPictures(const showpack::Manifest& manifest, int32_t width, int32_t height);
  ~PreviewPictures();
  PreviewPictures(const PreviewPictures&) = delete;
  PreviewPictures& operator=(const PreviewPictures&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  const package::ShowHeader& Header() const { return header_; }
  size_t Count() const { return manifest_.Pictures.size(); }

  // The frame of picture `index` (in the manifest's order): the background with the picture
  // placed on it. Throws showpack::PictureFileError for a picture the build cannot read.
  raster::Bitmap Frame(size_t index);
  // The frame of picture `index` made quickly for the preview's first moment: the picture
  // prepared for half the screen rather than for the show's largest size, so a large photo is
  // decoded at a fraction of its size, and enlarged into the same place. It differs from
  // Frame() only by how the picture was scaled. Nothing when it would be no quicker, or when
  // the player shows pictures at their own size (a smaller one would be placed otherwise).
  // Not kept.
  std::optional<raster::Bitmap> DraftFrame(size_t index);
  // The background alone (the start from the desktop shows it where there is no desktop).
  const raster::Bitmap& Background() const { return background_; }

 private:
  raster::Bitmap Compose(size_t index, const showpack::PictureOptions& options, const std::filesystem::path& converted);

  const showpack::Manifest manifest_;
  const int32_t width_;
  const int32_t height_;
  package::ShowHeader header_;
  std::filesystem::path scratch_;
  raster::Bitmap background_;
  std::mutex mutex_;
  std::vector<std::pair<size_t, raster::Bitmap>> frames_;  // the latest few, oldest first
};

// What comes next in the show: the picture and, from the second on, the effect that brings it
// in and its step count, chosen as the player chooses them (its picture order and effect
// choice on a generator of the given seed).
struct PictureChange {
  int32_t Picture = -1;  // in the manifest's order; -1: the desktop the show starts from
  int32_t Effect = 0;    // 0: shown whole, without an effect
  int32_t Steps = 0;
};

class PreviewSchedule {
 public:
  PreviewSchedule(const package::ShowHeader& header, std::string effectSelection, int32_t pictureCount,
                  int32_t screenWidth, uint32_t seed);
  PreviewSchedule(PreviewSchedule&&) noexcept;
  ~PreviewSchedule();
  // The first change shows its picture (or the desktop) whole; each next one comes by an effect.
  PictureChange Next();
  // How long a picture stays once its effect has ended.
  int64_t HoldMilliseconds() const;

 private:
  struct Choosing;  // the generator and the player's picture order drawing from it

  package::ShowHeader header_;
  std::string effects_;
  int32_t width_;
  std::unique_ptr<Choosing> choosing_;
  bool started_ = false;
};

// The preview played on a virtual clock: Start shows the first frame; the window's timer calls
// Tick with the time in milliseconds, once per screen refresh while an effect runs (the player
// steps one step per refresh), and shows Frame() when it returns true.
class ShowPreview {
 public:
  ShowPreview(std::shared_ptr<PreviewPictures> pictures, PreviewSchedule schedule);
  ~ShowPreview();

  // Shows the first picture (or `desktop`, the screen as it was, for a show that starts from
  // the desktop; the background when there is none) at time `now`. With `draft`, the first
  // picture's DraftFrame where there is one, until ReplaceDraft.
  void Start(int64_t now, const raster::Bitmap* desktop = nullptr, bool draft = false);
  // Whether the first picture's draft is on show (no effect has taken it away yet).
  bool ShowingDraft() const { return draft_; }
  // The draft on show becomes the picture's frame (PreviewPictures::Frame, made ahead on a
  // worker). True when the frame changed.
  bool ReplaceDraft();
  // True when Frame() changed. A picture that cannot be read is passed over, as the player
  // passes over one it cannot show.
  bool Tick(int64_t now);

  const raster::Bitmap& Frame() const;
  int32_t ShownPicture() const { return shown_; }
  // The effect running now; 0 while a picture stays.
  int32_t RunningEffect() const;
  // When the next effect begins (never, for a show of one picture); meaningful while no
  // effect runs.
  int64_t NextChangeAt() const { return nextChangeAt_; }
  // The picture the next change brings, for a worker to prepare ahead (PreviewPictures::Frame).
  int32_t UpcomingPicture() const { return upcoming_.Picture; }

 private:
  void BeginChange();
  // When the next change is due after a picture came at `now`.
  int64_t HoldFrom(int64_t now) const;

  std::shared_ptr<PreviewPictures> pictures_;
  PreviewSchedule schedule_;
  transitions::SteppedTransition run_;  // the frame on show, and the one place a transition is stepped
  PictureChange upcoming_;
  int32_t shown_ = -1;
  int64_t nextChangeAt_ = 0;
  bool draft_ = false;
};

}  // namespace studio
