/*
 * Runs the player window through one run. The mode handlers set SaverActive and PreviewMode, and
 * FormCreate then either starts the configuration panel, loads the preview, or reads the show,
 * covers the other monitors, starts the music and shows the first picture. Each timer tick loads
 * the next picture. If that starts a transition, the host steps StepTransition, and EndTransition
 * brings the timer back through AfterPictureChange. Input passes from OnQueuedMessage to
 * DeactivateScrSaver and FinishSceenSaver. FinishSceenSaver checks the password and closes the
 * window; during a transition it only requests a stop. FormClose removes the temporary files,
 * opens the exit link, or saves the panel's settings.
 */
#include "player/show/ss_window.h"

#include <cstdlib>
#include <utility>

#include "player/package/viewer_settings.h"
#include "raster/blit.h"

namespace show {
namespace {

int32_t PictureSeconds(const package::ShowHeader& header) {
  // A stored duration below one second would make the timer spin.
  return header.Seconds < 1 ? 1 : header.Seconds;
}

// A move ends the show only when it goes more than 5 pixels from the start point on either axis.
// From (100,100), a move to (105,100) keeps the show and a move to (106,100) ends it. The listed
// keys, activations and button-downs end it at once; every other message, such as a button-up, is
// ignored.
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

void TSSWindow::ScreenSaverMainSaverActive() { SaverActive = true; }

// Preview mode also sets SaverActive, so FormCreate's first test sends a preview down the saver
// path.
void TSSWindow::ScreenSaverPreviewActive() {
  PreviewMode = true;
  ScreenSaverMainSaverActive();
}

void TSSWindow::ScreenSaverConfigBoxActive() { ReadData(host_, Load, true); }

void TSSWindow::FormCreate() {
  if (!SaverActive) {
    host_.StartConfigurationPanel();
    return;
  }
  FirstFrame = true;
  ResizeSurface(host_.ClientWidth(), host_.ClientHeight());
  if (PreviewMode) {
    host_.SetWindowColor(0);
    LoadPreviewImage();
    return;
  }
  Random.Randomize();
  Load.BackgroundBitmap = raster::Bitmap();
  // If reading fails, FormCreate returns before covering monitors, starting music or arming the
  // input filter.
  if (!ReadData(host_, Load, false)) return;
  CoverOtherMonitors();
  const package::ShowHeader& header = Load.ShowHeader;
  if (!header.Mute) {
    if (header.Shuffle) {
      MPlayNotify();
    } else {
      LoadMelody(Load.MelodyIndex);
    }
  }
  // The filter is armed only after the show is loaded, so input that arrives earlier cannot end
  // it.
  InputFilterInstalled = true;
  Load.ImageCounter = -1;
  ChooseNextCounter();
  // A desktop start clears FirstFrame, draws with index -1 and sets a 1 ms timer, so the first
  // picture follows almost at once.
  if (header.DesktopStart) {
    FirstFrame = false;
    LoadImage(-1);
    host_.SetTimerInterval(1);
    host_.SetTimerEnabled(true);
    return;
  }
  LoadImage(Load.ImageCounter);
  ChooseNextCounter();
  // With fewer than two pictures the timer stays off and whatever is shown remains.
  if (header.ImageCount < 2) {
    host_.SetTimerEnabled(false);
  } else {
    // PictureSeconds clamps the duration, so a stored 0 gives a 1000 ms interval.
    host_.SetTimerInterval(PictureSeconds(header) * 1000);
    host_.SetTimerEnabled(true);
  }
}

// EndsTheShow measures pointer moves from the position recorded here.
void TSSWindow::FormShow() { StartPoint = host_.CursorPos(); }

void TSSWindow::FormHide() { InputFilterInstalled = false; }

void TSSWindow::TimerTimer() {
  if (transition_) return;  // a tick queued before the timer stopped
  host_.SetTimerEnabled(false);
  LoadImage(Load.ImageCounter);
  // If LoadImage started a transition, the timer stays off until EndTransition calls
  // AfterPictureChange. Otherwise the picture is already on screen and the timer is restarted now.
  if (!transition_) AfterPictureChange();
}

bool TSSWindow::StepTransition() {
  if (!transition_) return false;
  // A stop request skips the remaining steps, and EndTransition draws the whole frame.
  if (!stopRequested_ && transition_->Step()) return true;
  EndTransition();
  return false;
}

std::optional<int32_t> TSSWindow::TransitionExtraPause() const {
  return transition_ ? transition_->ExtraPause() : std::nullopt;
}

void TSSWindow::EndTransition() {
  // transition_ is emptied first, so during the notice box and the call to FinishSceenSaver no
  // transition is in progress. FinishSceenSaver then checks the password and closes the window
  // instead of requesting another stop.
  transitions::Transition transition = std::move(*transition_);
  transition_.reset();
  const bool stopped = std::exchange(stopRequested_, false);
  if (const auto& notice = transition.Notice()) {
    host_.ShowMessage(notice->Text, notice->Caption, MessageIcon::None);
  }
  transition.Finish();
  host_.Present(ImageCanvas.TakeDirty());
  // If FormClose runs meanwhile, AfterPictureChange's Closed check keeps the timer off.
  if (stopped) FinishSceenSaver(true);
  AfterPictureChange();
}

void TSSWindow::AfterPictureChange() {
  if (Closed) return;  // the show ended during the transition
  ChooseNextCounter();
  host_.SetTimerInterval(PictureSeconds(Load.ShowHeader) * 1000);
  // The interval is always set, but the timer runs again only for two or more pictures outside
  // preview.
  if (Load.ShowHeader.ImageCount >= 2 && !PreviewMode) host_.SetTimerEnabled(true);
}

void TSSWindow::OnQueuedMessage(const QueuedMessage& message) {
  if (InputFilterInstalled) DeactivateScrSaver(message);
}

void TSSWindow::DeactivateScrSaver(const QueuedMessage& message) {
  // While the password check runs, input is ignored, so the check's own keys and moves cannot
  // re-enter here.
  if (Suspended) return;
  bool close = EndsTheShow(message, StartPoint);
  // F1 still ends the show. It swaps in the F1 link, so FormClose opens that link in place of the
  // exit link.
  if (close && message.Msg == msg::KeyDown && message.WParam == kVkF1 &&
      !Load.TSCVarSizeInfo.F1Link.empty()) {
    Load.TSCVarSizeInfo.ExitLink = Load.TSCVarSizeInfo.F1Link;
  }
  // F2 sets the wallpaper and keeps the show running.
  if (close && message.Msg == msg::KeyDown && message.WParam == kVkF2) {
    SetCurrentImageAsWallpaper();
    close = false;
  }
  FinishSceenSaver(close);
}

void TSSWindow::FinishSceenSaver(bool close) {
  // The password is checked only when no transition is running. During a transition the stop
  // request goes ahead, and EndTransition calls back with true once the transition has ended.
  if (close && !transition_) {
    Suspend();
    const bool verified = host_.VerifyPassword();
    Resume();
    if (!verified) close = false;
  }
  if (!close) return;
  try {
    host_.Media().SetNotify(false);
    host_.Media().Close();
    if (transition_) {
      stopRequested_ = true;  // the host's next step ends the transition, then the show
    } else {
      host_.CloseWindow();
    }
  } catch (...) {
    // Stopping the music or closing may fail; the show has nothing better to do than go on.
  }
}

void TSSWindow::Suspend() {
  Suspended = true;
  host_.SetTimerEnabled(false);
}

void TSSWindow::Resume() {
  host_.SetTimerEnabled(true);
  Suspended = false;
}

void TSSWindow::FormClose() {
  Closed = true;
  transition_.reset();
  host_.SetTimerEnabled(false);
  host_.HideWindow();
  host_.RemoveMonitorCovers();
  FormHide();
  host_.ShowPointer();
  DeleteTemp("SSDATA.DAT");
  host_.FreeController();
  if (!PreviewMode) {
    const auto& music = Load.MusicTable;
    // The music's temporary copy is removed only for an index inside the table, so -1 skips it.
    if (Load.MelodyIndex >= 0 && size_t(Load.MelodyIndex) < music.size()) {
      DeleteTemp("SSSND" + music[size_t(Load.MelodyIndex)].Ext);
    }
    // A saver run may open the exit link and a configuration run saves the panel. A preview run
    // does neither.
    if (SaverActive && !Load.TSCVarSizeInfo.ExitLink.empty()) {
      host_.OpenLink(Load.TSCVarSizeInfo.ExitLink);
    }
    if (!SaverActive) {
      package::SaveSettings(host_.Settings(), Load.TSCVarSizeInfo.ShowTitle, host_.ReadPanel());
    }
  }
  if (SaverActive) {
    Load.BackgroundBitmap = raster::Bitmap();
    Load.PictureTable.clear();
  }
}

void TSSWindow::CoverOtherMonitors() {
  for (const raster::Rect& bounds : LayOutMonitors(host_.Monitors()).Backgrounds) {
    host_.CoverMonitor(bounds, ComposeBackground(Load.ShowHeader, Load.BackgroundGraphic, int32_t(bounds.Width()),
                                                 int32_t(bounds.Height())));
  }
  // The graphic is cleared once every cover has been composed from it.
  Load.BackgroundGraphic = raster::Picture();
}

void TSSWindow::ResizeSurface(int32_t width, int32_t height) {
  // When the size is unchanged, the call returns early and the surface keeps its contents.
  if (Image.Width() == width && Image.Height() == height) return;
  Image.SetSize(width, height);
}

void TSSWindow::DeleteTemp(const std::string& name) {
  host_.Files().Remove(host_.TempFolder() + name);
}

void TSSWindow::ShowWholeFrame(const raster::Bitmap& frame) {
  // Only the rectangle that Draw reports as changed is presented.
  const raster::Rect changed = raster::Draw(Image, 0, 0, frame);
  host_.Present(changed);
}

}  // namespace show
