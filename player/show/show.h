#pragma once
// Show: one run of the player as portable logic. The controller's mode event decides the mode
// once; Start begins it (the configuration panel, the preview picture, or the full-screen show
// with its music); the picture timer, the input and the media notices drive the full-screen
// show; input ends it; Close cleans up when the host's window closes. Everything it does to the
// outside world goes through ShowHost.
//
// A picture change begins a transition and returns; the host's loop then calls StepTransition
// until it returns false, pacing the steps by the display's refresh and handling its messages
// between them (never inside a step). Input that ends the show stops the transition at the
// host's next step.
#include <cstdint>
#include <optional>

#include "base/random.h"
#include "player/show/frames.h"
#include "player/show/messages.h"
#include "player/show/music.h"
#include "player/show/picture_order.h"
#include "player/show/show_loader.h"
#include "player/show/show_host.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/transition.h"

namespace show {

// What the player was started for. Until a mode event says otherwise it is the configuration.
enum class Mode { Configuration, Preview, FullScreen };

class Show {
 public:
  explicit Show(ShowHost& host);
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  // The controller's mode event. The configuration reads the show's settings into the panel
  // here, before the window is shown.
  void EnterMode(Mode mode);
  Mode CurrentMode() const { return mode_; }

  // Begins the mode: the configuration panel's preview, the preview picture, or the
  // full-screen show (its load, the other monitors' backgrounds, the music, the first picture
  // and the picture timer).
  void Start();
  // The window has appeared: where the pointer rests then is where moving it starts counting.
  void OnShown();
  // A tick of the picture timer: the next picture comes in by a transition.
  void OnPictureTimer();
  // Every message the host's loop takes from the queue, before dispatch: in the full-screen
  // show, input ends it (F1 with its link, F2 sets the wallpaper instead).
  void OnInput(const QueuedMessage& message);
  // A completion notice from the media player.
  void OnMediaNotice(NotifyResult result);
  // The host's window closes: the show stops and cleans up (temporary copies, the exit link,
  // the configuration's settings).
  void Close();

  // The full-screen transition, stepped by the host's loop while TransitionInProgress. A step
  // that returns true ends in a pause: the host waits (RefreshPacing::AwaitStepEnd with
  // TransitionExtraPause), presents SurfaceCanvas().TakeDirty() and handles its pending
  // messages before the next step. False: the transition has ended, its whole frame is on
  // screen, and the show has gone on (or closed).
  bool TransitionInProgress() const { return transition_.has_value(); }
  bool StepTransition();
  std::optional<int32_t> TransitionExtraPause() const;

  // Sets the picture on show as the desktop wallpaper (F2).
  void SetShownPictureAsWallpaper();
  // Composes picture `index` and shows it whole, as the first picture is shown.
  void ShowPictureAtOnce(int32_t index);

  // The surface on screen, as large as the client area.
  raster::Bitmap& Surface() { return frames_.Surface(); }
  const raster::Bitmap& Surface() const { return frames_.Surface(); }
  transitions::Canvas& SurfaceCanvas() { return frames_.SurfaceCanvas(); }
  const raster::Bitmap& Background() const { return frames_.Background(); }

  const LoadedShow& Loaded() const { return load_; }
  base::RandomGenerator& Random() { return random_; }
  const PictureOrder& Pictures() const { return order_; }
  const Music& Melodies() const { return music_; }
  int32_t ShownIndex() const { return shownIndex_; }
  // The effect number and step count of the last transition begun; -1 and 0 before the first.
  int32_t LastEffect() const { return lastEffect_; }
  int32_t LastSteps() const { return lastSteps_; }

 private:
  // Reads the show and hands it to the host; false when it is damaged (the program ends).
  bool Load(LoadExtent extent);
  void StartFullScreen();
  // Composes the next frame with picture `index` (-1: the desktop) and brings it in: whole for
  // the first frame and the desktop, by a transition otherwise.
  void ChangePicture(int32_t index);
  // The picture timer's work after the picture is on screen.
  void AfterPictureChange();
  // The last step is drawn, or input stopped the transition: the whole frame, then the show
  // goes on.
  void EndTransition();
  // Input asked to end the show (or, with close false, to go on): the password where the user
  // has one, then the music stops and the window closes.
  void End(bool close);
  void CoverOtherMonitors();
  void DeleteTemp(const std::string& name);

  ShowHost& host_;
  Mode mode_ = Mode::Configuration;
  base::RandomGenerator random_;
  LoadedShow load_;  // header, strings, tables, the decoded background member
  Frames frames_;
  PictureOrder order_{random_};
  Music music_;

  raster::Point startPoint_;         // the pointer when the window appeared
  bool inputFilterInstalled_ = false;  // the full-screen show takes input from its start to its close
  bool passwordCheckRunning_ = false;  // input waits while the password dialog is up
  bool closed_ = false;
  bool firstFrame_ = false;           // the next picture comes whole, without a transition
  int32_t shownIndex_ = 0;
  int32_t lastEffect_ = -1;
  int32_t lastSteps_ = 0;
  std::optional<transitions::Transition> transition_;
  bool stopRequested_ = false;  // input asked to end the show during the transition
};

}  // namespace show
