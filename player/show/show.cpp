#include "player/show/show.h"

#include <cstdlib>
#include <utility>

#include "package/viewer_settings.h"
#include "player/show/wallpaper.h"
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
  if (input.Kind != InputKind::PointerMove) return true;
  return std::abs(input.Position.X - start.X) > 5 || std::abs(input.Position.Y - start.Y) > 5;
}

}  // namespace

Show::Show(ShowHost& host) : host_(host), music_(host, host.Media(), load_, change_.Random()) {}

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
  ResizeSurface(host_.ClientWidth(), host_.ClientHeight());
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
  load_ = ReadShow(host_, host_, extent, TraceLog(host_));
  return ApplyLoadedShow(host_, load_, extent);
}

void Show::OnShown() { startPoint_ = host_.CursorPos(); }

void Show::OnPictureTimer() {
  if (change_.Running()) return;  // a tick queued before the timer stopped
  host_.SetTimerEnabled(false);
  ChangePicture(order_.Current());
  if (!change_.Running()) AfterPictureChange();
}

void Show::ChangePicture(int32_t index) {
  const int32_t W = host_.ClientWidth();
  const int32_t H = host_.ClientHeight();
  ResizeSurface(W, H);
  raster::Bitmap& frame = change_.Incoming();
  frame = raster::Bitmap(W, H);
  raster::Draw(frame, 0, 0, background_);
  try {
    if (index == -1) {
      host_.DesktopSnapshot(frame);
      host_.Present(change_.ShowIncoming());
      return;
    }
    if (!DrawShowPicture(host_, load_, index, frame)) return;
    shownIndex_ = index;
    if (firstFrame_) {
      host_.Present(change_.ShowIncoming());
    } else {
      const int32_t effect = ChooseEffect(load_.Strings.EffectSelection, Random());
      const int32_t steps = StepsFor(host_.WindowWidth(), load_.Header.EffectSpeed);
      host_.SeedRandom(Random());
      change_.Begin(effect, steps);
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

void Show::ResizeSurface(int32_t width, int32_t height) {
  raster::Bitmap& surface = change_.Shown();
  if (surface.Width() != width || surface.Height() != height) surface.SetSize(width, height);
}

bool Show::StepTransition() {
  if (!change_.Running()) return false;
  if (!stopRequested_ && change_.Step()) return true;
  EndTransition();
  return false;
}

void Show::EndTransition() {
  const bool stopped = std::exchange(stopRequested_, false);
  change_.Finish([this](const transitions::TransitionNotice& notice) {
    host_.ShowMessage(notice.Text, notice.Caption, MessageIcon::None);
  });
  host_.Present(SurfaceCanvas().TakeDirty());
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
  if (close && !change_.Running()) {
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
    if (change_.Running()) {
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
  change_.Cancel();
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
  for (const raster::Rect& bounds : LayOutMonitors(host_.Monitors()).Backgrounds) {
    host_.CoverMonitor(bounds, ComposeBackground(load_.Header, load_.BackgroundGraphic,
                                                 int32_t(bounds.Width()), int32_t(bounds.Height())));
  }
  load_.BackgroundGraphic = raster::Picture();
}

void Show::DeleteTemp(const std::string& name) { host_.Files().Remove(host_.TempFolder() + name); }

}  // namespace show
