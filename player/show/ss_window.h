#pragma once
// TSSWindow: the player's main window as portable logic. One run of the player is one life of
// this object: the mode handlers record the mode, FormCreate starts it, the picture timer, the
// input filter and the media notices drive the full-screen show, and FormClose cleans up.
// Everything it does to the outside world goes through ShowHost.
//
// A picture change begins a transition and returns; the host's loop then calls StepTransition
// until it returns false, pacing the steps by the display's refresh and handling its messages
// between them (never inside a step). Input that ends the show stops the transition at the
// host's next step.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/random.h"
#include "player/show/messages.h"
#include "player/show/read_data.h"
#include "player/show/show_host.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/transition.h"

namespace show {

// Steps of a show transition for the window width and effect speed 1..10.
int32_t StepsFor(int32_t windowWidth, int32_t effectSpeed);

// Where a picture of w × h goes on a W × H frame, and whether it is scaled there.
struct Placement {
  raster::Rect Target;
  bool Scaled = false;
};
Placement PlacePicture(int32_t W, int32_t H, int32_t w, int32_t h, bool stretch, bool resize);

class TSSWindow {
 public:
  explicit TSSWindow(ShowHost& host) : ImageCanvas(Image), host_(host) {}
  TSSWindow(const TSSWindow&) = delete;
  TSSWindow& operator=(const TSSWindow&) = delete;

  // Handlers of the controller's mode events.
  void ScreenSaverMainSaverActive();
  void ScreenSaverPreviewActive();
  void ScreenSaverConfigBoxActive();

  void FormCreate();
  void FormShow();
  void FormHide();
  void FormClose();
  void TimerTimer();

  // The full-screen transition, stepped by the host's loop while TransitionInProgress. A step
  // that returns true ends in a pause: the host waits (RefreshPacing::AwaitStepEnd with
  // TransitionExtraPause), presents ImageCanvas.TakeDirty() and handles its pending messages
  // before the next step. False: the transition has ended, its whole frame is on
  // screen, and the show has gone on (or closed).
  bool TransitionInProgress() const { return transition_.has_value(); }
  bool StepTransition();
  std::optional<int32_t> TransitionExtraPause() const;

  // Every message the host's loop takes from the queue, before dispatch.
  void OnQueuedMessage(const QueuedMessage& message);
  void DeactivateScrSaver(const QueuedMessage& message);
  void FinishSceenSaver(bool close);
  void Suspend();
  void Resume();

  // Sequencing.
  void ChooseNextCounter();
  int32_t RandomEffect(const std::string& selection);

  // Frames.
  void LoadImage(int32_t index);
  void LoadPreviewImage();

  // Music.
  void LoadMelody(int32_t index);
  void MPlayNotify();
  // A completion notice from the media player: stores its result, then MPlayNotify.
  void OnMediaNotify(NotifyResult result);

  // Wallpaper.
  void SetCurrentImageAsWallpaper();
  void SetWallpaper(const std::string& path, bool stretched);

  // The full-screen show's background on every monitor but the primary.
  void CoverOtherMonitors();

  // Resizes the show surface (the host calls it when the client area changes size).
  void ResizeSurface(int32_t width, int32_t height);

  // Show state.
  bool SaverActive = false;
  bool PreviewMode = false;
  bool Suspended = false;
  raster::Point StartPoint;
  bool InputFilterInstalled = false;
  bool Closed = false;  // FormClose has run
  bool FirstFrame = false;
  int32_t ShownIndex = 0;
  int32_t LastEffect = -1;  // effect number of the last transition, for traces and tests
  int32_t LastSteps = 0;    // its step count
  std::vector<int32_t> MixBag;
  std::vector<int32_t> MelodyBag;
  bool BagExhausted = false;
  NotifyResult LastNotifyResult = NotifyResult::Successful;

  LoadState Load;  // ShowHeader, strings, tables, ImageCounter, MelodyIndex, BackgroundBitmap
  base::RandomGenerator Random;

  raster::Bitmap Image;  // the show surface, as large as the client area
  transitions::Canvas ImageCanvas;

 private:
  void DeleteTemp(const std::string& name);
  void ShowWholeFrame(const raster::Bitmap& frame);
  // The picture timer's work after the picture is on screen.
  void AfterPictureChange();
  // The last step is drawn, or input stopped the transition: the whole frame, then the show
  // goes on.
  void EndTransition();

  ShowHost& host_;
  raster::Bitmap nextFrame_;  // the frame the transition brings in
  std::optional<transitions::Transition> transition_;
  bool stopRequested_ = false;  // input asked to end the show during the transition
};

}  // namespace show
