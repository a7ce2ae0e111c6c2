/*
 * Implements the test host around a virtual millisecond clock, Now, which moves only through
 * Advance, the display clock's SleepUntil, or what the show does during a transition. Advance
 * delivers queued input and media notices to TheShow, then fires the picture timer each time it
 * comes due. After each tick it steps the transition until it ends, with message processing
 * between the steps. TheShow must be set before any of these run. Each instance works in its own
 * temporary folder, which its destructor removes.
 */
#include "player/show/tests/fake_show_host.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>

#include "base/error.h"
#include "player/show/picture_loading.h"

namespace show::testing {
namespace fs = std::filesystem;

// The throw comes before anything is recorded, so a failed open leaves Opened and Current as they
// were.
void FakeMedia::Open(const std::string& fileName) {
  if (FailOpen) throw base::Error("No device opens " + fileName);
  Opened.push_back(fileName);
  Current = fileName;
}

void FakeMedia::Play() {
  Playing = true;
  Notify = true;
}

void FakeMedia::Close() {
  // Log points at the host's Log once the host is built, so a test can see this close ordered
  // against CloseWindow and other host entries.
  ++Closes;
  if (Log) Log->push_back("MediaClose");
  Playing = false;
  Current.clear();
}

FakeShowHost::FakeShowHost(fs::path ownFile) : OwnFile(std::move(ownFile)) {
  // The counter gives every host in a process its own folder and the pid separates processes;
  // remove_all clears a folder left behind by an earlier run with the same pid.
  static std::atomic<int> counter{0};
  Root = fs::temp_directory_path() /
         ("showhost-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(Root);
  fs::create_directories(Root / "temp");
  fs::create_directories(Root / "windows");
  fs::create_directories(Root / "appdata");
  MediaDevice.Log = &Log;
}

FakeShowHost::~FakeShowHost() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ignored;
  fs::remove_all(Root, ignored);
}

std::vector<std::string> FakeShowHost::TempFiles() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Root / "temp")) {
    names.push_back(entry.path().filename().string());
  }
  // Sorting makes comparisons independent of directory iteration order.
  std::sort(names.begin(), names.end());
  return names;
}

void FakeShowHost::Advance(int64_t milliseconds) {
  // With the timer enabled from Now 0 and a 5000 interval, Advance(12000) ticks at 5000 and 10000,
  // stops because 15000 is past the end, and leaves Now at 12000; a transition that ran later is
  // not wound back.
  const int64_t end = Now + milliseconds;
  for (;;) {
    DeliverPending();
    if (WindowClosed || !TimerEnabled || TimerDue > end) break;
    Now = std::max(Now, TimerDue);  // a transition may have run past it
    FireTimer();
    RunTransition();
  }
  if (Now < end) Now = end;
}

void FakeShowHost::DeliverPending() {
  // Each message is popped before it is handed over, so handlers may queue more; input goes before
  // notices, and once the show closes the window the rest stays queued.
  while (!WindowClosed && (!Pending.empty() || !PendingNotices.empty())) {
    if (!Pending.empty()) {
      const InputEvent message = Pending.front();
      Pending.pop_front();
      TheShow->OnInput(message);
    } else {
      const NotifyResult result = PendingNotices.front();
      PendingNotices.pop_front();
      TheShow->OnMediaNotice(result);
    }
  }
}

int64_t FakeDisplayClock::Now() { return host_.Now; }

void FakeDisplayClock::SleepUntil(int64_t tick) {
  ++SleepCalls;
  // The clock never moves backwards, so a tick already passed costs no time.
  if (host_.Now < tick) host_.Now = tick;
}

void FakeShowHost::RunTransition() {
  for (;;) {
    // StepDepth brackets only the step itself, so message processing reached from inside a step
    // counts as nested.
    ++StepDepth;
    const bool paused = TheShow->StepTransition();
    --StepDepth;
    if (!paused) return;
    ProcessMessages();
  }
}

void FakeShowHost::ProcessMessages() {
  if (StepDepth > 0) ++NestedSteps;
  ++ProcessCount;
  if (OnProcessMessages) OnProcessMessages(*this);
  DeliverPending();
  // The timer fires only if already due; message processing never moves the clock.
  if (!WindowClosed && TimerEnabled && TimerDue <= Now) FireTimer();
}

void FakeShowHost::FireTimer() {
  // The next due time is set before the show is called, so an interval change or disable made
  // during the tick takes precedence.
  TimerDue = Now + TimerInterval;  // a timer keeps firing until it is disabled
  ++Ticks;
  TheShow->OnPictureTimer();
  if (AfterTick) AfterTick(*this);
}

LoadedPicture FakeShowHost::LoadPicture(const std::string& path, const PictureScaleHint& hint) {
  // Going through Disk lets a test make picture reads fail.
  return LoadPictureFile(path, hint, {}, Disk);
}

void FakeShowHost::SetTimerInterval(int32_t milliseconds) {
  TimerInterval = milliseconds;
  if (TimerEnabled) TimerDue = Now + TimerInterval;
}

void FakeShowHost::SetTimerEnabled(bool enabled) {
  // Re-enabling a running timer keeps its due time; only a start from disabled begins a fresh
  // interval.
  if (enabled && !TimerEnabled) TimerDue = Now + TimerInterval;
  TimerEnabled = enabled;
}

void FakeShowHost::CloseWindow() {
  Log.push_back("CloseWindow");
  WindowClosed = true;
  // Covers and monitor windows go before the show closes, as MonitorWindows points at surfaces the
  // show owns.
  Covers.clear();
  MonitorWindows.clear();
  TheShow->Close();
}

void FakeShowHost::DrawSurfaceText(int32_t x, int32_t y, const std::string& text) {
  Log.push_back("Text " + std::to_string(x) + "," + std::to_string(y) + " " + text);
}

bool FakeShowHost::VerifyPassword() {
  PasswordChecks.push_back(int32_t(Now));
  Log.push_back("VerifyPassword");
  return PasswordAnswer;
}

void FakeShowHost::DesktopSnapshot(raster::Bitmap& canvas) {
  ++Snapshots;
  // Keeps the canvas size but fills it with DesktopColor.
  canvas = raster::Bitmap(canvas.Width(), canvas.Height(), DesktopColor);
}

// A folder that cannot be written is one that does not exist.
std::string FakeShowHost::WindowsFolder() {
  return (Root / (WindowsFolderWritable ? "windows" : "no-such-folder")).string();
}

std::string FakeShowHost::UserAppDataFolder() {
  return (Root / (AppDataFolderWritable ? "appdata" : "no-such-folder")).string();
}

}  // namespace show::testing
