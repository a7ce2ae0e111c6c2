/*
 * Runs one start of the player: loading the show for the entered mode, bringing pictures onto the
 * primary or onto every picture monitor, stepping their transitions and ending on input. On one
 * monitor PictureOrder picks the pictures and the timer is re-armed after each transition; on
 * several, PictureSchedule picks them and numbered turns fire on the display clock. ChangePicture
 * composes a frame into a monitor's SteppedTransition and either shows it whole or begins a
 * transition, which StepTransition advances until EndTransition or FinishChange ends it. End
 * leaves the password check and the close until no transition runs, through stopRequested_.
 */
#include "player/show/show.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "package/viewer_settings.h"
#include "player/show/panorama.h"
#include "player/show/wallpaper.h"
#include "transitions/transition.h"
#include "raster/blit.h"

namespace show {
namespace {

int32_t PictureSeconds(const package::ShowHeader& header) {
  // A stored duration below one second would make the timer spin.
  return header.Seconds < 1 ? 1 : header.Seconds;
}

// Every input ends the show but a pointer moved no more than five pixels either way from where
// it rested when the window appeared.
bool EndsTheShow(const InputEvent& input, raster::Point start) {
  // Example: with the pointer resting at (100, 100), a move to (105, 96) keeps the show and a move
  // to (106, 100) ends it; any input that is not a pointer move ends it.
  if (input.Kind != InputKind::PointerMove) return true;
  return std::abs(input.Position.X - start.X) > 5 || std::abs(input.Position.Y - start.Y) > 5;
}

// The surface takes the window's size; its pixels stay where the size is unchanged.
void ResizeSurface(raster::Bitmap& surface, int32_t width, int32_t height) {
  if (surface.Width() != width || surface.Height() != height) surface.SetSize(width, height);
}

}  // namespace

// order_ and music_ take change_'s generator and melodies_ takes load_, so change_ and load_ must
// stay declared, and thus built, before them.
Show::Show(ShowHost& host)
    : host_(host),
      melodies_(host, load_),
      music_(melodies_, host.Media(), change_.Random()),
      pacing_(host.DisplayClock()) {}

void Show::EnterMode(Mode mode) {
  mode_ = mode;
  if (mode == Mode::Configuration) Load(LoadExtent::Settings);
}

void Show::Start() {
  if (mode_ == Mode::Configuration) {
    host_.StartConfigurationPanel();
    return;
  }
  // The first picture comes whole; StartFullScreen clears this again for a desktop start, and
  // ChangePicture clears it after the first picture it shows.
  firstFrame_ = true;
  ResizeSurface(Surface(), host_.ClientWidth(), host_.ClientHeight());
  if (mode_ == Mode::Preview) {
    host_.SetWindowColor(0);
    host_.Present(DrawPreviewPicture(host_, Surface()));
    return;
  }
  StartFullScreen();
}

void Show::StartFullScreen() {
  Random().Randomize();
  background_ = raster::Bitmap();
  if (!Load(LoadExtent::WholeShow)) return;
  const package::ShowHeader& header = load_.Header;
  background_ = ComposeBackground(header, load_.BackgroundGraphic, host_.ClientWidth(), host_.ClientHeight());
  // CoverOtherMonitors composes from the decoded background member and then frees it, and it
  // creates the other monitors that ReserveOldPictureCopies loops over, so it follows
  // ComposeBackground and precedes the rest.
  CoverOtherMonitors();
  ReserveOldPictureCopies();
  if (!header.Mute) music_.Start(header.Shuffle, header.Loop);
  inputFilterInstalled_ = true;
  if (EveryMonitorShows()) {
    StartEveryMonitor();
    return;
  }
  order_.Reset(header.ImageCount, header.ImageOrder);
  order_.Advance();
  // The desktop goes up whole now; the first picture, still order_.Current(), comes by transition
  // at the timer's first tick 1 ms later.
  if (header.DesktopStart) {
    firstFrame_ = false;
    ChangePicture(0, -1);
    host_.SetTimerInterval(1);
    host_.SetTimerEnabled(true);
    return;
  }
  ChangePicture(0, order_.Current());
  order_.Advance();
  if (header.ImageCount < 2) {
    host_.SetTimerEnabled(false);
  } else {
    host_.SetTimerInterval(PictureSeconds(header) * 1000);
    host_.SetTimerEnabled(true);
  }
}

bool Show::Load(LoadExtent extent) {
  load_ = ReadShow(host_, host_, extent, TraceLog(host_));
  return ApplyLoadedShow(host_, load_, extent);
}

void Show::OnShown() { startPoint_ = host_.CursorPos(); }

void Show::OnPictureTimer() {
  if (EveryMonitorShows()) {
    OnMonitorTurn();
    return;
  }
  if (change_.Running()) return;  // a tick queued before the timer stopped
  // The timer stays off during the transition; AfterPictureChange re-arms it, here when no
  // transition began (a frame shown whole or not drawn), and otherwise from EndTransition.
  host_.SetTimerEnabled(false);
  ChangePicture(0, order_.Current());
  if (!change_.Running()) AfterPictureChange();
}

// Monitor 0 is the primary, using Show's own members and the client area; monitor k above 0 is
// others_[k - 1], with its bounds' width serving as the window width, and at throws past the end.
// FirstFrame and ShownIndex are references that write back to their owner.
Show::MonitorFrames Show::FramesOf(size_t monitor) {
  if (monitor == 0) {
    return MonitorFrames{change_,      background_, host_.ClientWidth(), host_.ClientHeight(),
                         host_.WindowWidth(), firstFrame_, shownIndex_};
  }
  OtherMonitor& m = *others_.at(monitor - 1);
  const int32_t width = int32_t(m.Bounds.Width());
  return MonitorFrames{m.Change, m.Background, width, int32_t(m.Bounds.Height()), width, m.FirstFrame, m.ShownIndex};
}

transitions::SteppedTransition& Show::ChangeOf(size_t monitor) {
  return monitor == 0 ? change_ : others_.at(monitor - 1)->Change;
}

const transitions::SteppedTransition& Show::ChangeOf(size_t monitor) const {
  return monitor == 0 ? change_ : others_.at(monitor - 1)->Change;
}

const raster::Bitmap& Show::MonitorSurface(size_t monitor) const { return ChangeOf(monitor).Shown(); }

int32_t Show::MonitorShownIndex(size_t monitor) const {
  return monitor == 0 ? shownIndex_ : others_.at(monitor - 1)->ShownIndex;
}

void Show::PresentOn(size_t monitor, const raster::Rect& changed) {
  if (monitor == 0) {
    host_.Present(changed);
  } else {
    host_.PresentOnMonitor(monitor - 1, changed);
  }
}

void Show::ChangePicture(size_t monitor, int32_t index, bool panoramaPart) {
  const MonitorFrames m = FramesOf(monitor);
  ResizeSurface(m.Change.Shown(), m.Width, m.Height);
  raster::Bitmap& frame = m.Change.Incoming();
  frame = raster::Bitmap(m.Width, m.Height);
  raster::Draw(frame, 0, 0, m.Background);
  try {
    if (index == -1) {
      // The desktop is the primary's; the other monitors show their background meanwhile.
      if (monitor == 0) host_.DesktopSnapshot(frame);
      PresentOn(monitor, m.Change.ShowIncoming());
      return;
    }
    // A picture with nothing to draw returns with no transition begun, FirstFrame and ShownIndex
    // unchanged, and the old frame still shown.
    if (!DrawMonitorPicture(monitor, index, panoramaPart, frame)) return;
    m.ShownIndex = index;
    if (m.FirstFrame) {
      PresentOn(monitor, m.Change.ShowIncoming());
    } else {
      // The effect always comes from the primary's generator; the step count comes from this
      // monitor's window width and the stored effect speed.
      const int32_t effect = ChooseEffect(load_.Strings.EffectSelection, Random());
      const int32_t steps = StepsFor(m.WindowWidth, load_.Header.EffectSpeed);
      host_.SeedRandom(m.Change.Random());
      m.Change.Begin(effect, steps);
    }
    m.FirstFrame = false;
  } catch (...) {
    // A picture that cannot be copied or decoded leaves the screen as it is; the next tick
    // shows the next picture.
  }
}

bool Show::DrawMonitorPicture(size_t monitor, int32_t index, bool panoramaPart, raster::Bitmap& frame) {
  if (!EveryMonitorShows()) return DrawShowPicture(host_, load_, index, frame);
  const package::ShowHeader& header = load_.Header;
  LoadedPicture loaded = LoadShowPicture(host_, load_, index, ScaleHintFor(header, frame.Width(), frame.Height()));
  if (loaded.Width <= 0 || loaded.Height <= 0) return false;
  if (!panoramaPart && !SpansMonitors(pictureMonitors_, loaded.Width, loaded.Height)) {
    return DrawLoadedPicture(frame, header, loaded);
  }
  raster::Rect row;
  for (const raster::Rect& m : pictureMonitors_) row = raster::Union(row, m);
  if (loaded.Picture.Width() < loaded.Width) {
    // Decoded for one monitor, smaller than its file: the row needs more of its pixels.
    loaded = LoadShowPicture(host_, load_, index, ScaleHintFor(header, int32_t(row.Width()), int32_t(row.Height())));
  }
  const std::vector<Placement> parts = PanoramaPlacements(pictureMonitors_, loaded.Width, loaded.Height,
                                                          header.Stretch, header.Resize);
  // Placements follow pictureMonitors_, primary first, so entry `monitor` is this monitor's share.
  raster::DrawPicture(frame, parts.at(monitor).Target, loaded.Picture);
  // Only a spanning picture drawn on a monitor's own turn is reported to the schedule; a part
  // drawn as panoramaPart is not reported again.
  if (!panoramaPart) schedule_.SpanPicture(int32_t(monitor));
  return true;
}

void Show::ShowPictureAtOnce(int32_t index) {
  firstFrame_ = true;
  ChangePicture(0, index);
}

bool Show::TransitionInProgress() const {
  for (size_t k = 0; k < PictureMonitorCount(); ++k) {
    if (ChangeOf(k).Running()) return true;
  }
  return false;
}

bool Show::StepTransition() {
  if (EveryMonitorShows()) return StepEveryMonitor();
  if (!change_.Running()) return false;
  // A stop asked by input, or Step returning false, finishes the transition at once with its whole
  // frame; otherwise the step is presented after the wait for the refresh.
  if (!stopRequested_ && change_.Step()) {
    pacing_.AwaitStepEnd(change_.ExtraPause());
    PresentOn(0, change_.ShownCanvas().TakeDirty());
    return true;
  }
  EndTransition();
  return false;
}

bool Show::StepEveryMonitor() {
  transitions::MultiDisplayPacing& pacing = *monitorPacing_;
  for (size_t k = 0; k < PictureMonitorCount(); ++k) {
    transitions::SteppedTransition& change = ChangeOf(k);
    if (!change.Running()) {
      pacing.Drop(k);  // cancelled by the show's close
      continue;
    }
    // A monitor whose next step is not due is passed over; a stop passes over none, so every
    // running transition finishes in this same turn.
    if (!stopRequested_ && pacing.Waiting(k)) continue;
    if (!stopRequested_ && change.Step()) {
      pacing.Drawn(k, change.ExtraPause());
      continue;
    }
    pacing.Drop(k);
    FinishChange(k);
    schedule_.EndChange(int32_t(k));
  }
  for (const size_t k : pacing.AwaitDue()) PresentOn(k, ChangeOf(k).ShownCanvas().TakeDirty());
  const bool goingOn = TransitionInProgress();
  // A stop asked during the transitions acts once none runs: End(true) then sees no transition, so
  // the password check happens here, and a refused password keeps the show going.
  if (!goingOn && std::exchange(stopRequested_, false)) End(true);
  return goingOn;
}

void Show::FinishChange(size_t monitor) {
  ChangeOf(monitor).Finish([this](const transitions::TransitionNotice& notice) {
    host_.ShowMessage(notice.Text, notice.Caption, MessageIcon::None);
  });
  PresentOn(monitor, ChangeOf(monitor).ShownCanvas().TakeDirty());
}

void Show::EndTransition() {
  // The flag is cleared first so that a refused password leaves no stop behind for the next
  // transition; FinishChange runs before End so that End sees no transition and asks for the
  // password.
  const bool stopped = std::exchange(stopRequested_, false);
  FinishChange(0);
  if (stopped) End(true);
  AfterPictureChange();
}

void Show::AfterPictureChange() {
  if (closed_) return;  // the show ended during the transition
  order_.Advance();
  host_.SetTimerInterval(PictureSeconds(load_.Header) * 1000);
  if (load_.Header.ImageCount >= 2 && mode_ != Mode::Preview) host_.SetTimerEnabled(true);
}

void Show::OnInput(const InputEvent& input) {
  if (!inputFilterInstalled_ || passwordCheckRunning_) return;
  // F1 also ends the show, since any key does; its link then replaces the exit link that Close
  // opens. F2 alone keeps the show running.
  bool close = EndsTheShow(input, startPoint_);
  package::ShowStrings& links = load_.Strings;
  const bool keyDown = input.Kind == InputKind::KeyDown;
  if (keyDown && input.Pressed == Key::F1 && !links.F1Link.empty()) links.ExitLink = links.F1Link;
  if (keyDown && input.Pressed == Key::F2) {
    SetShownPictureAsWallpaper();
    close = false;
  }
  End(close);
}

void Show::OnMediaNotice(NotifyResult result) { music_.OnNotice(result); }

void Show::End(bool close) {
  // During a transition the password waits: End only sets stopRequested_, and the step that ends
  // the transitions calls End(true) again, which asks then.
  if (close && !TransitionInProgress()) {
    // The picture timer rests while the password dialog is up, and starts again after it.
    passwordCheckRunning_ = true;
    host_.SetTimerEnabled(false);
    const bool verified = host_.VerifyPassword();
    host_.SetTimerEnabled(true);
    passwordCheckRunning_ = false;
    if (!verified) close = false;
  }
  if (!close) return;
  try {
    music_.Stop();
    if (TransitionInProgress()) {
      stopRequested_ = true;  // the host's next step ends the transition, then the show
    } else {
      host_.CloseWindow();
    }
  } catch (...) {
    // Stopping the music or closing may fail; the show has nothing better to do than go on.
  }
}

void Show::SetShownPictureAsWallpaper() {
  const size_t monitor = EveryMonitorShows() ? MonitorAt(pictureMonitors_, host_.CursorPos()) : 0;
  SetPictureAsWallpaper(host_, load_, MonitorShownIndex(monitor));
}

void Show::Close() {
  // closed_ keeps AfterPictureChange from re-arming the timer; StepEveryMonitor drops the
  // cancelled transitions.
  closed_ = true;
  for (size_t k = 0; k < PictureMonitorCount(); ++k) ChangeOf(k).Cancel();
  host_.SetTimerEnabled(false);
  inputFilterInstalled_ = false;
  DeleteTemp("SSDATA.DAT");
  if (mode_ == Mode::FullScreen) {
    music_.RemoveCopy();
    if (!load_.Strings.ExitLink.empty()) host_.OpenLink(load_.Strings.ExitLink);
  }
  if (mode_ == Mode::Configuration) {
    package::SaveSettings(host_.Settings(), load_.Strings.ShowTitle, host_.ReadPanel());
  }
  if (mode_ != Mode::Configuration) {
    background_ = raster::Bitmap();
    load_.PictureTable.clear();
  }
}

void Show::CoverOtherMonitors() {
  const MonitorRoles roles = AssignMonitors(LayOutMonitors(host_.Monitors()), load_.Options.EveryMonitor);
  const auto backgroundFor = [this](const raster::Rect& bounds) {
    return ComposeBackground(load_.Header, load_.BackgroundGraphic, int32_t(bounds.Width()), int32_t(bounds.Height()));
  };
  for (const raster::Rect& bounds : roles.Backgrounds) host_.CoverMonitor(bounds, backgroundFor(bounds));
  if (roles.Pictures.size() > 1) {
    pictureMonitors_ = roles.Pictures;
    transitions::RefreshClock& clock = host_.DisplayClock();
    monitorPacing_.emplace(clock, roles.PictureRefreshRates, clock.RefreshRate());
    for (size_t k = 1; k < roles.Pictures.size(); ++k) {
      // Each OtherMonitor is on the heap, so the surface given to ShowOnMonitor keeps its address
      // as others_ grows.
      auto monitor = std::make_unique<OtherMonitor>();
      monitor->Bounds = roles.Pictures[k];
      monitor->Background = backgroundFor(monitor->Bounds);
      // The window shows the surface from the start: the background until the first picture.
      monitor->Change.Shown() = monitor->Background;
      others_.push_back(std::move(monitor));
      host_.ShowOnMonitor(roles.Pictures[k], others_.back()->Change.Shown());
    }
  }
  // Every background is composed by now; after this the decoded member is gone and no background
  // can be composed again.
  load_.BackgroundGraphic = raster::Picture();
}

void Show::StartEveryMonitor() {
  const package::ShowHeader& header = load_.Header;
  const int32_t monitors = int32_t(PictureMonitorCount());
  turn_ = 0;
  if (header.DesktopStart) {
    schedule_.StartWithDesktop(monitors, header.ImageCount, header.ImageOrder);
    firstChangeTurn_ = 0;
    for (size_t k = 0; k < PictureMonitorCount(); ++k) {
      // With a desktop start even the first pictures come by transition; until then each monitor
      // shows the desktop or its background.
      FramesOf(k).FirstFrame = false;
      ChangePicture(k, -1);
    }
    // Turn 0 is the primary's, the timer's first tick, 1 ms from now.
    turnsStart_ = host_.DisplayClock().Now() + host_.DisplayClock().TicksPerSecond() / 1000;
    host_.SetTimerInterval(1);
    host_.SetTimerEnabled(true);
    return;
  }
  schedule_.StartWithPictures(monitors, header.ImageCount, header.ImageOrder);
  for (size_t k = 0; k < PictureMonitorCount(); ++k) ChangePicture(k, schedule_.Shown(int32_t(k)));
  if (header.ImageCount < 2) {
    host_.SetTimerEnabled(false);
    return;
  }
  // Every monitor keeps its first picture a whole picture time: the first turn that changes
  // one is the primary's after it.
  turn_ = 1;
  // Example with 2 monitors: turn 1, monitor 1's, falls before firstChangeTurn_ 2 and changes
  // nothing; turn 2 changes the primary a picture time plus its offset after the start, and turn 3
  // changes monitor 1, so each keeps its first picture a whole picture time.
  firstChangeTurn_ = monitors;
  turnsStart_ = host_.DisplayClock().Now();
  ArmNextTurn(0);
  host_.SetTimerEnabled(true);
}

void Show::OnMonitorTurn() {
  const int32_t monitors = int32_t(PictureMonitorCount());
  const int32_t turn = turn_++;
  const int32_t monitor = turn % monitors;
  // The next turn is armed before any early return, so skipped turns keep the timer going.
  ArmNextTurn(turn);
  // Without a second picture, the timer only brings each monitor its first picture.
  if (load_.Header.ImageCount < 2 && turn_ >= monitors) host_.SetTimerEnabled(false);
  if (turn < firstChangeTurn_ && monitor != 0) return;
  // A monitor still bringing its picture in keeps it until its next turn.
  if (ChangeOf(size_t(monitor)).Running()) return;
  const PictureChange change = schedule_.BeginChange(monitor);
  ChangePicture(size_t(monitor), change.Picture, change.PanoramaPart);
  if (!ChangeOf(size_t(monitor)).Running()) schedule_.EndChange(monitor);
}

int64_t Show::TurnMoment(int32_t turn) const {
  const int32_t monitors = int32_t(PictureMonitorCount());
  const int32_t pictureMs = PictureSeconds(load_.Header) * 1000;
  // Example: 2 monitors at 5 seconds a picture put turn 3 at 5000 ms plus ChangeOffset(1, 2, 5000)
  // after turnsStart_; the milliseconds are multiplied by the tick rate before dividing by 1000.
  const int64_t ms = int64_t(turn / monitors) * pictureMs + ChangeOffset(turn % monitors, monitors, pictureMs);
  return turnsStart_ + ms * host_.DisplayClock().TicksPerSecond() / 1000;
}

void Show::ArmNextTurn(int32_t turn) {
  transitions::RefreshClock& clock = host_.DisplayClock();
  const int64_t now = clock.Now();
  // Example at 1000 ticks a second, with turn 4 due at 10000 and turn 5 at 12500: a tick at 11000
  // leaves the start alone and arms 1500 ms; a tick at 13000 moves the start by 3000, so turn 5
  // comes at 15500, 2500 ms away.
  if (TurnMoment(turn_) <= now) turnsStart_ += now - TurnMoment(turn);
  const int64_t perSecond = std::max<int64_t>(clock.TicksPerSecond(), 1);
  // Rounded up, so the tick comes no earlier than the moment.
  const int64_t milliseconds = ((TurnMoment(turn_) - now) * 1000 + perSecond - 1) / perSecond;
  // Example: 1 tick at 3 ticks a second gives (1000 + 2) / 3 = 334 ms; longer waits are capped at
  // INT32_MAX.
  host_.SetTimerInterval(int32_t(std::min<int64_t>(milliseconds, INT32_MAX)));
}

void Show::ReserveOldPictureCopies() {
  const std::string& selection = load_.Strings.EffectSelection;
  const bool mayCopy = std::any_of(selection.begin(), selection.end(), [](char effect) {
    return transitions::MayCopyOldPicture(static_cast<unsigned char>(effect));
  });
  if (!mayCopy) return;
  for (size_t k = 0; k < PictureMonitorCount(); ++k) ChangeOf(k).ReserveOldPictureCopy();
}

void Show::DeleteTemp(const std::string& name) { host_.Files().Remove(host_.TempFolder() + name); }

}  // namespace show
