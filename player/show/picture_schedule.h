#pragma once
// Which picture each monitor of the full-screen show takes, and when.
//
// The monitors take their pictures from the show's one PictureOrder, in turn: monitor 0 (the
// primary), then the others. Each monitor chooses its next picture when its change is over, as a
// show on one monitor does; when the change comes and another monitor shows that picture by then,
// the monitor takes the order's next pictures until one fits. A picture fits when no monitor
// shows it, or, when every picture is on some monitor, when no other monitor shows it; with fewer
// pictures than monitors every picture fits. So while the show has at least as many pictures as
// monitors no two monitors show the same picture, and a monitor never brings back its own picture
// while another is free.
//
// A panorama is the exception: the monitor whose change brought it makes it span every monitor,
// and the other monitors' next changes each bring their part of it, keeping the picture they had
// chosen for the change after.
//
// With one monitor the order is advanced exactly where a show on one monitor advances it.
#include <cstdint>
#include <vector>

#include "player/show/picture_order.h"

namespace show {

// Milliseconds from a change of the primary to the change of monitor `monitor` of
// `monitorCount`: that share of the picture time, so the changes are spread evenly over it.
int32_t ChangeOffset(int32_t monitor, int32_t monitorCount, int32_t pictureMilliseconds);

// What a monitor's change brings.
struct PictureChange {
  int32_t Picture = -1;       // -1: no picture (a show without pictures)
  bool PanoramaPart = false;  // the monitor's part of the panorama another monitor brought
};

class PictureSchedule {
 public:
  explicit PictureSchedule(PictureOrder& order) : order_(order) {}

  // Starts `monitorCount` monitors (at least one) on `pictureCount` pictures in the order kind
  // given (the order starts over): each monitor takes its first picture, then each chooses its
  // next.
  void StartWithPictures(int32_t monitorCount, int32_t pictureCount, int32_t orderKind);
  // The show starts from the desktop: every monitor shows it (-1) and chooses its first picture.
  void StartWithDesktop(int32_t monitorCount, int32_t pictureCount, int32_t orderKind);

  // The monitor's change begins: what it brings, from now on counted as shown on it.
  PictureChange BeginChange(int32_t monitor);
  // The monitor's change is over, brought in, stopped or failed: unless it brought a panorama's
  // part, the monitor chooses its next picture.
  void EndChange(int32_t monitor);
  // The picture `monitor` brought in its change spans every monitor: each other monitor's next
  // change brings its part.
  void SpanPicture(int32_t monitor);

  int32_t MonitorCount() const { return int32_t(monitors_.size()); }
  // The picture on the monitor (coming in during its change); -1 for the desktop.
  int32_t Shown(int32_t monitor) const { return monitors_.at(size_t(monitor)).Shown; }
  // The picture the monitor chose for its next change.
  int32_t Next(int32_t monitor) const { return monitors_.at(size_t(monitor)).Next; }

 private:
  struct MonitorPictures {
    int32_t Shown = -1;
    int32_t Next = -1;
    int32_t PanoramaPart = -1;  // the panorama the next change brings a part of, or -1
    bool NextTaken = false;     // the change under way brought Next (or what replaced it)
  };

  void Start(int32_t monitorCount, int32_t pictureCount, int32_t orderKind);
  void ChooseNext(MonitorPictures& monitor);
  // The first of `candidate` and the order's next pictures that fits on monitor `monitor`.
  int32_t FittingPicture(size_t monitor, int32_t candidate);

  PictureOrder& order_;
  int32_t pictureCount_ = 0;
  std::vector<MonitorPictures> monitors_;
};

}  // namespace show
