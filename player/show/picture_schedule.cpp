/*
 * Every monitor draws from one shared PictureOrder. Start sizes the per-monitor state, the two
 * start modes fill Shown and Next, and each change runs BeginChange and then EndChange.
 * FittingPicture may advance the order past drawn pictures, so choosing for one monitor changes
 * what the next monitor gets.
 */
#include "player/show/picture_schedule.h"

#include <algorithm>
#include <utility>

namespace show {
namespace {

// Random order may take many draws to reach the one free picture; a bound keeps a generator
// that never gets there from hanging the show (the last draw is then taken as it is).
constexpr int32_t kDrawsPerPicture = 64;

bool Contains(const std::vector<int32_t>& pictures, int32_t picture) {
  return std::find(pictures.begin(), pictures.end(), picture) != pictures.end();
}

void AddPicture(std::vector<int32_t>& pictures, int32_t picture) {
  if (picture >= 0 && !Contains(pictures, picture)) pictures.push_back(picture);
}

}  // namespace

int32_t ChangeOffset(int32_t monitor, int32_t monitorCount, int32_t pictureMilliseconds) {
  if (monitorCount <= 0) return 0;
  // The product is taken in 64 bits: with 3 monitors and 6000 ms, monitor 1 changes at 2000 and
  // monitor 2 at 4000.
  return int32_t(int64_t(pictureMilliseconds) * monitor / monitorCount);
}

void PictureSchedule::Start(int32_t monitorCount, int32_t pictureCount, int32_t orderKind) {
  order_.Reset(pictureCount, orderKind);
  pictureCount_ = pictureCount;
  // A monitor count of 0 or less still keeps one monitor.
  monitors_.assign(size_t(std::max(monitorCount, 1)), MonitorPictures{});
}

void PictureSchedule::StartWithPictures(int32_t monitorCount, int32_t pictureCount, int32_t orderKind) {
  Start(monitorCount, pictureCount, orderKind);
  for (size_t k = 0; k < monitors_.size(); ++k) {
    order_.Advance();
    monitors_[k].Shown = FittingPicture(k, order_.Current());
  }
  for (MonitorPictures& monitor : monitors_) ChooseNext(monitor);
}

void PictureSchedule::StartWithDesktop(int32_t monitorCount, int32_t pictureCount, int32_t orderKind) {
  Start(monitorCount, pictureCount, orderKind);
  for (MonitorPictures& monitor : monitors_) ChooseNext(monitor);
}

PictureChange PictureSchedule::BeginChange(int32_t monitor) {
  MonitorPictures& m = monitors_.at(size_t(monitor));
  if (m.PanoramaPart >= 0) {
    // A pending panorama part wins over Next and leaves NextTaken false, so EndChange keeps Next
    // for the change after.
    m.Shown = std::exchange(m.PanoramaPart, -1);
    m.NextTaken = false;
    return PictureChange{m.Shown, true};
  }
  // Next is checked again here because other monitors may have taken it since it was chosen.
  m.Shown = FittingPicture(size_t(monitor), m.Next);
  m.NextTaken = true;
  return PictureChange{m.Shown, false};
}

void PictureSchedule::EndChange(int32_t monitor) {
  MonitorPictures& m = monitors_.at(size_t(monitor));
  if (std::exchange(m.NextTaken, false)) ChooseNext(m);
}

void PictureSchedule::SpanPicture(int32_t monitor) {
  const int32_t panorama = monitors_.at(size_t(monitor)).Shown;
  if (panorama < 0) return;
  for (size_t k = 0; k < monitors_.size(); ++k) {
    if (k != size_t(monitor)) monitors_[k].PanoramaPart = panorama;
  }
}

void PictureSchedule::ChooseNext(MonitorPictures& monitor) {
  order_.Advance();
  monitor.Next = order_.Current();
}

int32_t PictureSchedule::FittingPicture(size_t monitor, int32_t candidate) {
  std::vector<int32_t> others;
  for (size_t k = 0; k < monitors_.size(); ++k) {
    if (k != monitor) AddPicture(others, monitors_[k].Shown);
  }
  std::vector<int32_t> avoided = others;
  AddPicture(avoided, monitors_[monitor].Shown);
  // Example: with pictures 0 and 1, this monitor showing 0 and the other showing 1, avoiding both
  // leaves nothing. So only 1 is avoided, and the monitor may bring back 0.
  if (int32_t(avoided.size()) >= pictureCount_) avoided = std::move(others);
  if (int32_t(avoided.size()) >= pictureCount_) return candidate;
  // The limit bounds the draws. A pictureCount_ of 0 never gets here, because the empty avoided
  // list already matches it.
  const int64_t drawLimit = int64_t(kDrawsPerPicture) * pictureCount_;
  for (int64_t draws = 0; Contains(avoided, candidate) && draws < drawLimit; ++draws) {
    order_.Advance();
    candidate = order_.Current();
  }
  return candidate;
}

}  // namespace show
