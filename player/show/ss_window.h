#pragma once
// TSSWindow: the player's main window as portable logic. One run of the player is one life of
// this object: the mode handlers record the mode, FormCreate starts it, the picture timer, the
// input filter and the media notices drive the full-screen show, and FormClose cleans up.
// Everything it does to the outside world goes through ShowHost.
#include <cstdint>
#include <string>
#include <vector>

#include "base/random.h"
#include "player/show/messages.h"
#include "player/show/read_data.h"
#include "player/show/show_host.h"
#include "player/show/step_pacer.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/engine.h"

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
  explicit TSSWindow(ShowHost& host) : ImageCanvas(Image), host_(host), stepPacer_(host) {}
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
  std::vector<int32_t> MixBag;
  std::vector<int32_t> MelodyBag;
  bool BagExhausted = false;
  NotifyResult LastNotifyResult = NotifyResult::Successful;

  LoadState Load;  // ShowHeader, strings, tables, ImageCounter, MelodyIndex, BackgroundBitmap
  transitions::EngineState Engine;
  base::RandomGenerator Random;

  raster::Bitmap Image;  // the show surface, as large as the client area
  transitions::Canvas ImageCanvas;

 private:
  void DeleteTemp(const std::string& name);
  void ShowWholeFrame(const raster::Bitmap& frame);

  ShowHost& host_;
  StepPacer stepPacer_;  // the full-screen transitions' pacing
};

}  // namespace show
