#include "player/show/show.h"

#include <cstdlib>
#include <utility>

#include "package/viewer_settings.h"
#include "player/show/wallpaper.h"

namespace show {
namespace {

int32_t PictureSeconds(const package::ShowHeader& header) {
  // A stored duration below one second would make the timer spin.
  return header.Seconds < 1 ? 1 : header.Seconds;
}

bool EndsTheShow(const QueuedMessage& message, raster::Point start) {
  switch (message.Msg) {
    case msg::MouseMove: {
      const raster::Point at = MousePosition(message);
      return std::abs(at.X - start.X) > 5 || std::abs(at.Y - start.Y) > 5;
    }
    case msg::KeyDown:
    case msg::KeyUp:
    case msg::SysKeyDown:
    case msg::SysKeyUp:
    case msg::Activate:
    case msg::NcActivate:
    case msg::ActivateApp:
    case msg::LButtonDown:
    case msg::RButtonDown:
    case msg::MButtonDown:
      return true;
    default:
      return false;
  }
}

}  // namespace

Show::Show(ShowHost& host) : host_(host), music_(host, load_, random_) {}

void Show::EnterMode(Mode mode) {
  mode_ = mode;
  if (mode == Mode::Configuration) Load(LoadExtent::Settings);
}

void Show::Start() {
  if (mode_ == Mode::Configuration) {
    host_.StartConfigurationPanel();
    return;
  }
  firstFrame_ = true;
  frames_.ResizeSurface(host_.ClientWidth(), host_.ClientHeight());
  if (mode_ == Mode::Preview) {
    host_.SetWindowColor(0);
    host_.Present(DrawPreviewPicture(host_, frames_.Surface()));
    return;
  }
  StartFullScreen();
}

void Show::StartFullScreen() {
  random_.Randomize();
  frames_.SetBackground(raster::Bitmap());
  if (!Load(LoadExtent::WholeShow)) return;
  const package::ShowHeader& header = load_.Header;
  frames_.SetBackground(
      ComposeBackground(header, load_.BackgroundGraphic, host_.ClientWidth(), host_.ClientHeight()));
  CoverOtherMonitors();
  if (!header.Mute) music_.Start();
  inputFilterInstalled_ = true;
  order_.Reset(header.ImageCount, header.ImageOrder);
  order_.Advance();
  if (header.DesktopStart) {
    firstFrame_ = false;
    ChangePicture(-1);
    host_.SetTimerInterval(1);
    host_.SetTimerEnabled(true);
    return;
  }
  ChangePicture(order_.Current());
  order_.Advance();
  if (header.ImageCount < 2) {
    host_.SetTimerEnabled(false);
  } else {
    host_.SetTimerInterval(PictureSeconds(header) * 1000);
    host_.SetTimerEnabled(true);
  }
}

bool Show::Load(LoadExtent extent) {
  load_ = ReadShow(host_, extent, TraceLog(host_));
  return ApplyLoadedShow(host_, load_, extent);
}

void Show::OnShown() { startPoint_ = host_.CursorPos(); }

void Show::OnPictureTimer() {
  if (transition_) return;  // a tick queued before the timer stopped
  host_.SetTimerEnabled(false);
  ChangePicture(order_.Current());
  if (!transition_) AfterPictureChange();
}

void Show::ChangePicture(int32_t index) {
  const int32_t W = host_.ClientWidth();
  const int32_t H = host_.ClientHeight();
  frames_.ResizeSurface(W, H);
  raster::Bitmap& frame = frames_.BeginNext(W, H);
  try {
    if (index == -1) {
      host_.DesktopSnapshot(frame);
      host_.Present(frames_.ShowNext());
      return;
    }
    if (!DrawShowPicture(host_, load_, index, frame)) return;
    shownIndex_ = index;
    if (firstFrame_) {
      host_.Present(frames_.ShowNext());
    } else {
      lastEffect_ = ChooseEffect(load_.Strings.EffectSelection, random_);
      lastSteps_ = StepsFor(host_.WindowWidth(), load_.Header.EffectSpeed);
      host_.SeedRandom(random_);
      transition_.emplace(frames_.SurfaceCanvas(), frames_.Next(), lastEffect_, lastSteps_, random_);
    }
    firstFrame_ = false;
  } catch (...) {
    // A picture that cannot be copied or decoded leaves the screen as it is; the next tick
    // shows the next picture.
  }
}

void Show::ShowPictureAtOnce(int32_t index) {
  firstFrame_ = true;
  ChangePicture(index);
}

bool Show::StepTransition() {
  if (!transition_) return false;
  if (!stopRequested_ && transition_->Step()) return true;
  EndTransition();
  return false;
}

std::optional<int32_t> Show::TransitionExtraPause() const {
  return transition_ ? transition_->ExtraPause() : std::nullopt;
}

void Show::EndTransition() {
  transitions::Transition transition = std::move(*transition_);
  transition_.reset();
  const bool stopped = std::exchange(stopRequested_, false);
  if (const auto& notice = transition.Notice()) {
    host_.ShowMessage(notice->Text, notice->Caption, MessageIcon::None);
  }
  transition.Finish();
  host_.Present(frames_.SurfaceCanvas().TakeDirty());
  if (stopped) End(true);
  AfterPictureChange();
}

void Show::AfterPictureChange() {
  if (closed_) return;  // the show ended during the transition
  order_.Advance();
  host_.SetTimerInterval(PictureSeconds(load_.Header) * 1000);
  if (load_.Header.ImageCount >= 2 && mode_ != Mode::Preview) host_.SetTimerEnabled(true);
}

void Show::OnInput(const QueuedMessage& message) {
  if (!inputFilterInstalled_ || passwordCheckRunning_) return;
  bool close = EndsTheShow(message, startPoint_);
  package::ShowStrings& links = load_.Strings;
  if (close && message.Msg == msg::KeyDown && message.WParam == kVkF1 && !links.F1Link.empty()) {
    links.ExitLink = links.F1Link;
  }
  if (close && message.Msg == msg::KeyDown && message.WParam == kVkF2) {
    SetShownPictureAsWallpaper();
    close = false;
  }
  End(close);
}

void Show::OnMediaNotice(NotifyResult result) { music_.OnNotice(result); }

void Show::End(bool close) {
  if (close && !transition_) {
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
    if (transition_) {
      stopRequested_ = true;  // the host's next step ends the transition, then the show
    } else {
      host_.CloseWindow();
    }
  } catch (...) {
    // Stopping the music or closing may fail; the show has nothing better to do than go on.
  }
}

void Show::SetShownPictureAsWallpaper() { SetPictureAsWallpaper(host_, load_, shownIndex_); }

void Show::Close() {
  closed_ = true;
  transition_.reset();
  host_.SetTimerEnabled(false);
  host_.HideWindow();
  host_.RemoveMonitorCovers();
  inputFilterInstalled_ = false;
  host_.ShowPointer();
  DeleteTemp("SSDATA.DAT");
  host_.FreeController();
  if (mode_ == Mode::FullScreen) {
    music_.RemoveCopy();
    if (!load_.Strings.ExitLink.empty()) host_.OpenLink(load_.Strings.ExitLink);
  }
  if (mode_ == Mode::Configuration) {
    package::SaveSettings(host_.Settings(), load_.Strings.ShowTitle, host_.ReadPanel());
  }
  if (mode_ != Mode::Configuration) {
    frames_.SetBackground(raster::Bitmap());
    load_.PictureTable.clear();
  }
}

void Show::CoverOtherMonitors() {
  for (const raster::Rect& bounds : LayOutMonitors(host_.Monitors()).Backgrounds) {
    host_.CoverMonitor(bounds, ComposeBackground(load_.Header, load_.BackgroundGraphic,
                                                 int32_t(bounds.Width()), int32_t(bounds.Height())));
  }
  load_.BackgroundGraphic = raster::Picture();
}

void Show::DeleteTemp(const std::string& name) { host_.Files().Remove(host_.TempFolder() + name); }

}  // namespace show
