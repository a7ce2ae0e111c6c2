#pragma once
// Show: one run of the player as portable logic. The mode the controller returns is entered
// once; Start begins it (the configuration panel, the preview picture, or the full-screen show
// with its music); the picture timer, the input and the media notices drive the full-screen
// show; input ends it; Close cleans up when the host's window closes. Everything it does to the
// outside world goes through the roles of ShowHost; what the host undoes when its window
// closes (the window, the monitor covers, the pointer, the mode's arrangements) it does itself.
//
// A picture change begins a transition and returns; the host's loop then calls StepTransition
// until it returns false, handling its messages between the calls (never inside a step); each
// call waits for the display's refresh on the host's clock. Input that ends the show stops the
// transition at the host's next step.
//
// With the viewer setting EveryMonitor on and more than one monitor, every monitor shows
// pictures: each has its own frames and transition stepped at its own refresh, the pictures
// come from a PictureSchedule, and the picture timer ticks once per monitor and picture time,
// each tick changing the next monitor in turn, so the monitors change at ChangeOffset from the
// primary. The turns keep one schedule from the show's start on the display clock, so a late
// tick delays its own change alone. Otherwise the other monitors show the background and the
// primary's show is the one-monitor show, its timer re-armed after each picture.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/random.h"
#include "player/controller/show_mode.h"
#include "player/show/frames.h"
#include "player/show/input_event.h"
#include "player/show/music.h"
#include "player/show/picture_order.h"
#include "player/show/picture_schedule.h"
#include "player/show/show_loader.h"
#include "player/show/show_host.h"
#include "raster/bitmap.h"
#include "transitions/canvas.h"
#include "transitions/multi_display_pacing.h"
#include "transitions/refresh_pacing.h"
#include "transitions/stepped_transition.h"

namespace show {

// What the player was started for. Until a mode is entered it is the configuration.
using Mode = controller::ShowMode;

class Show {
 public:
  explicit Show(ShowHost& host);
  Show(const Show&) = delete;
  Show& operator=(const Show&) = delete;

  // The mode the controller returned. The configuration reads the show's settings into the
  // panel here, before the window is shown.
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
  // Input the host's loop takes from the queue, before dispatch: in the full-screen show it
  // ends the show (F1 with its link, F2 sets the wallpaper instead).
  void OnInput(const InputEvent& input);
  // A completion notice from the media player.
  void OnMediaNotice(NotifyResult result);
  // The host's window closes: the show stops and cleans up (temporary copies, the exit link,
  // the configuration's settings).
  void Close();

  // The full-screen transitions, stepped by the host's loop between its messages while
  // TransitionInProgress: one turn draws the next step of the running transitions, waits for
  // the display's refresh (and the further pause a step asked for) on the host's DisplayClock,
  // and presents the steps; the host then handles its pending messages and calls again. On one
  // monitor every turn steps its transition (RefreshPacing); on several, each monitor steps at
  // its own refresh rate (MultiDisplayPacing: a monitor whose rate is unknown at the primary's),
  // and a turn presents the monitors whose steps are due. False: the transitions have ended,
  // their whole frames are on screen, and the show has gone on (or closed). A monitor whose
  // transition ends while others go on shows its whole frame at once.
  bool TransitionInProgress() const;
  bool StepTransition();

  // Sets the picture on show as the desktop wallpaper (F2): on several monitors showing
  // pictures, the one of the monitor under the pointer.
  void SetShownPictureAsWallpaper();
  // Composes picture `index` and shows it whole, as the first picture is shown.
  void ShowPictureAtOnce(int32_t index);

  // The surface on screen, as large as the client area.
  raster::Bitmap& Surface() { return change_.Shown(); }
  const raster::Bitmap& Surface() const { return change_.Shown(); }
  transitions::Canvas& SurfaceCanvas() { return change_.ShownCanvas(); }
  const raster::Bitmap& Background() const { return background_; }

  const LoadedShow& Loaded() const { return load_; }
  base::RandomGenerator& Random() { return change_.Random(); }
  const PictureOrder& Pictures() const { return order_; }
  const Music& Melodies() const { return music_; }
  int32_t ShownIndex() const { return shownIndex_; }
  // The monitors showing pictures: 1 for the primary alone; monitor 0 is the primary, the others
  // follow in the order the host's windows for them were opened.
  size_t PictureMonitorCount() const { return 1 + others_.size(); }
  const raster::Bitmap& MonitorSurface(size_t monitor) const;
  int32_t MonitorShownIndex(size_t monitor) const;
  // The effect number and step count of the last transition begun; -1 and 0 before the first.
  int32_t LastEffect() const { return change_.Effect(); }
  int32_t LastSteps() const { return change_.Steps(); }

 private:
  // Reads the show and hands it to the host; false when it is damaged (the program ends).
  bool Load(LoadExtent extent);
  void StartFullScreen();
  // A monitor other than the primary that shows pictures: its window's bounds on the virtual
  // screen, its background, and its frames with their transition.
  struct OtherMonitor {
    raster::Rect Bounds;
    raster::Bitmap Background;
    transitions::SteppedTransition Change;
    bool FirstFrame = true;
    int32_t ShownIndex = 0;
  };
  // What a change of picture on monitor `monitor` works with.
  struct MonitorFrames {
    transitions::SteppedTransition& Change;
    const raster::Bitmap& Background;
    int32_t Width, Height, WindowWidth;
    bool& FirstFrame;
    int32_t& ShownIndex;
  };
  MonitorFrames FramesOf(size_t monitor);
  transitions::SteppedTransition& ChangeOf(size_t monitor);
  const transitions::SteppedTransition& ChangeOf(size_t monitor) const;
  void PresentOn(size_t monitor, const raster::Rect& changed);

  // Composes the next frame of `monitor` with picture `index` (-1: the desktop on the primary,
  // the background elsewhere) and brings it in: whole for the first frame and the desktop, by a
  // transition otherwise. A panorama's part is drawn as that monitor's share of it.
  void ChangePicture(size_t monitor, int32_t index, bool panoramaPart = false);
  // Draws picture `index` onto the monitor's frame: placed for the frame alone, or, on several
  // monitors, as the monitor's part of a panorama when it spans them.
  bool DrawMonitorPicture(size_t monitor, int32_t index, bool panoramaPart, raster::Bitmap& frame);
  // The picture timer's work after the picture is on screen.
  void AfterPictureChange();
  // The last step is drawn, or input stopped the transition: the whole frame, then the show
  // goes on.
  void EndTransition();
  // Ends the monitor's transition with its whole frame on screen.
  void FinishChange(size_t monitor);
  // StepTransition on several monitors.
  bool StepEveryMonitor();

  // Every monitor showing pictures: the windows on the other monitors, their first pictures,
  // and the timer's turns.
  bool EveryMonitorShows() const { return !others_.empty(); }
  void StartEveryMonitor();
  void OnMonitorTurn();
  // When turn `turn` comes, on the display clock: turn n at n monitors' shares of the picture
  // time from the turns' start.
  int64_t TurnMoment(int32_t turn) const;
  // Arms the timer for the next turn's moment; a turn that came after that moment starts the
  // schedule again from itself (`turn`), so the next keeps its distance from it.
  void ArmNextTurn(int32_t turn);
  // Input asked to end the show (or, with close false, to go on): the password where the user
  // has one, then the music stops and the window closes.
  void End(bool close);
  void CoverOtherMonitors();
  // Where the effect selection may bring Door Open, every monitor's transition keeps the frame
  // it copies the old picture into from the start: a first run would fault its pages in within
  // a step (one frame per monitor, as the first run would keep it anyway).
  void ReserveOldPictureCopies();
  void DeleteTemp(const std::string& name);

  ShowHost& host_;
  Mode mode_ = Mode::Configuration;
  // The surface on screen (its shown frame), the next frame, and the generator the picture
  // order, the melodies and the effects share.
  transitions::SteppedTransition change_;
  LoadedShow load_;  // header, strings, tables, the decoded background member
  raster::Bitmap background_;  // composed for the show's window
  PictureOrder order_{change_.Random()};
  PackageMelodies melodies_;
  Music music_;

  raster::Point startPoint_;         // the pointer when the window appeared
  bool inputFilterInstalled_ = false;  // the full-screen show takes input from its start to its close
  bool passwordCheckRunning_ = false;  // input waits while the password dialog is up
  bool closed_ = false;
  bool firstFrame_ = false;           // the next picture comes whole, without a transition
  int32_t shownIndex_ = 0;
  bool stopRequested_ = false;  // input asked to end the show during the transition
  transitions::RefreshPacing pacing_;  // the one-monitor show's steps

  // Several monitors showing pictures: their bounds (the primary first), the others' frames,
  // which picture each takes, and the timer's turns (turn n changes monitor n modulo the count;
  // before turn `firstChangeTurn_` only the primary's turns change a picture).
  std::vector<raster::Rect> pictureMonitors_;
  std::vector<std::unique_ptr<OtherMonitor>> others_;
  std::optional<transitions::MultiDisplayPacing> monitorPacing_;  // each monitor's steps
  PictureSchedule schedule_{order_};
  int32_t turn_ = 0;
  int32_t firstChangeTurn_ = 0;
  int64_t turnsStart_ = 0;  // the moment of turn 0, in display clock ticks
};

}  // namespace show
