// The Studio window's Build: the engine's build on a worker (BuildJob), its progress in the
// build bar, its end with the sizes and what can be done with the result.
#include "studio/win32/studio_window.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "builder/path_text.h"
#include "builder/windows_programs.h"
#include "studio/win32/file_dialogs.h"
#include "studio/win32/studio_common.h"
#include "win32common/shell_paths.h"

namespace studio {

namespace {

// The value is shown in decimal megabytes with one digit, so 1,234,567 bytes gives "1.2 MB".
std::string Megabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f MB", double(bytes) / 1e6);
  return text;
}

std::string NameOf(const std::filesystem::path& path) { return showpack::Utf8OfPath(path.filename()); }

}  // namespace

void StudioWindow::Build(bool skipUnreadable) {
  // While a build runs or the manifest is still being read, Build does nothing, so only one build
  // runs at a time.
  if (build_ != nullptr || readingManifest_.valid()) return;
  if (document_.Setting("build", "output").empty()) {
    // The first build of a show asks where its files go and keeps that in [build].
    const auto output = PickFileToSave(Hwnd(), L"Build the player file", kPlayerTypes,
                                       showpack::Utf8OfPath(document_.Folder() / "show.scr"), L"scr");
    // Cancelling the player dialog ends Build with nothing started, while cancelling the installer
    // dialog only means no installer is built.
    if (!output) return;
    document_.SetPathSetting("build", "output", showpack::PathOfUtf8(*output));
    if (document_.Setting("build", "setup").empty()) {
      const auto setup = PickFileToSave(Hwnd(), L"Build the installer too (Cancel: no installer)",
                                        kInstallerTypes,
                                        showpack::Utf8OfPath(document_.Folder() / "Setup.exe"), L"exe");
      if (setup) document_.SetPathSetting("build", "setup", showpack::PathOfUtf8(*setup));
    }
    // The [build] keys have changed, so the settings are shown again and the host is told of the
    // edit.
    FillSettings();
    Edited();
  }
  // Reading the manifest looks at every picture file (patterns, formats): that is done by a
  // worker too, on a copy of the show as it is now.
  skipUnreadable_ = skipUnreadable;
  // The worker gets its own copy of the document. NoticeAtEnd sends the notice from its
  // destructor, so the window hears of the end whether Manifest returns or throws.
  readingManifest_ = std::async(std::launch::async, [document = document_, notice = WorkerNotice(
                                                                               Hwnd(), kManifestRead)] {
    struct NoticeAtEnd {
      const std::function<void()>& Notice;
      ~NoticeAtEnd() { Notice(); }
    } atEnd{notice};
    return document.Manifest();
  });
  // The previous result is cleared and its buttons hidden, so they cannot act on an older build.
  built_.reset();
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
  SetStatus("Reading the manifest...");
  SetBuilding(true);
}

void StudioWindow::OnManifestRead() {
  if (!readingManifest_.valid()) return;
  // Moving the future out leaves readingManifest_ invalid, so a second notice returns at the check
  // above and Build may start again.
  std::future<showpack::Manifest> reading = std::move(readingManifest_);
  std::optional<showpack::Manifest> manifest;
  try {
    manifest = reading.get();
  } catch (...) {
    SetBuilding(false);
    SetStatus("");
    throw;  // the window's boundary shows what is wrong with the manifest
  }
  // A Cancel pressed during the read takes effect here, and the flag is cleared for the next
  // build.
  if (std::exchange(cancelBeforeStart_, false)) {
    SetBuilding(false);
    SetStatus("The build was cancelled; nothing was written.");
    return;
  }
  showpack::BuildOutputs outputs;
  // Found as the command line finds them; where neither place has one, the build's message names
  // the file beside the Studio.
  const auto programOrBeside = [this](const std::string& name) {
    std::filesystem::path found = showpack::FindWindowsProgram(programFolder_ / "GlimmerStudio.exe", name);
    return found.empty() ? programFolder_ / name : found;
  };
  outputs.Player = programOrBeside("saver.scr");
  outputs.Installer = programOrBeside("setup.exe");
  outputs.Show = manifest->Output;
  outputs.Setup = manifest->Setup;
  outputs.SkipUnreadable = skipUnreadable_;
  // The range is at least 1 so that a show with no pictures still has a valid range; progress
  // events set the real range later.
  SendMessageW(Control(kProgress), PBM_SETRANGE32, 0, LPARAM(std::max<size_t>(manifest->Pictures.size(), 1)));
  SendMessageW(Control(kProgress), PBM_SETPOS, 0, 0);
  SetStatus("Building " + NameOf(outputs.Show) + "...");
  build_ = std::make_unique<BuildJob>(std::move(*manifest), std::move(outputs),
                                      WorkerNotice(Hwnd(), kBuildEventsWaiting));
}

void StudioWindow::CancelBuild() {
  if (!Building()) return;
  if (build_ != nullptr) {
    build_->Cancel();
  } else {
    cancelBeforeStart_ = true;  // the manifest is being read: the build never starts
  }
  SetStatus("Stopping the build...");
  EnableWindow(Control(kCancelButton), FALSE);
}

void StudioWindow::SetBuilding(bool building) {
  EnableWindow(Control(kBuildButton), !building);
  EnableWindow(Control(kCancelButton), building);
  // The focus goes to Cancel while it can be pressed, then back to the tab's list.
  if (building) {
    MoveFocus(Control(kCancelButton));
  } else if (GetFocus() == nullptr || GetFocus() == Control(kCancelButton)) {
    FocusSheet();
  }
  UpdateCommands();
}

// Events are handled in order; the first BuildResult destroys the job and returns.
void StudioWindow::OnBuildEvents() {
  if (build_ == nullptr) return;
  for (BuildEvent& event : build_->TakeEvents()) {
    if (const auto* progress = std::get_if<showpack::PictureProgress>(&event)) {
      SendMessageW(Control(kProgress), PBM_SETRANGE32, 0, LPARAM(progress->Count));
      // Index counts from zero, so the first picture shows as "Picture 1 of Count".
      SendMessageW(Control(kProgress), PBM_SETPOS, WPARAM(progress->Index + 1), 0);
      SetStatus("Picture " + std::to_string(progress->Index + 1) + " of " + std::to_string(progress->Count) + ": " +
                progress->Name);
    } else {
      const BuildResult result = std::get<BuildResult>(event);
      // The outputs are copied before the job is destroyed.
      const showpack::BuildOutputs outputs = build_->Outputs();
      build_.reset();
      SetBuilding(false);
      BuildEnded(result, outputs);
      return;
    }
  }
}

void StudioWindow::BuildEnded(const BuildResult& result, const showpack::BuildOutputs& outputs) {
  SendMessageW(Control(kProgress), PBM_SETPOS, 0, 0);
  // If the window was waiting for the build in order to close, it closes now, whatever the
  // outcome.
  if (closeAfterBuild_) {
    DestroyWindow(Hwnd());
    return;
  }
  switch (result.Outcome) {
    case BuildOutcome::Built: {
      std::string text = "Built " + NameOf(outputs.Show) + " (" + Megabytes(result.Report.ShowBytes) + ")";
      if (!outputs.Setup.empty()) text += " and " + NameOf(outputs.Setup) + " (" + Megabytes(result.Report.SetupBytes) + ")";
      text += ": " + showpack::FormatTotals(result.Report.Totals);
      if (!result.Report.Skipped.empty()) text += "; " + std::to_string(result.Report.Skipped.size()) + " left out";
      SetStatus(text);
      // These are kept for the Open folder, Try and Install buttons, which do nothing while
      // builtShow_ is empty.
      built_ = result;
      builtShow_ = outputs.Show;
      for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_SHOW);
      break;
    }
    case BuildOutcome::Unreadable: {
      const std::string count = std::to_string(result.Unreadable.size()) +
                                (result.Unreadable.size() == 1 ? " picture cannot be read:" : " pictures cannot be read:");
      std::string lines, oneLine;
      for (const showpack::UnreadablePicture& picture : result.Unreadable) {
        lines += "\n" + picture.Name + ": " + picture.Reason;
        // One string is for the status bar and the other for the question. For pictures a and b,
        // the status reads "Nothing was built: 2 pictures cannot be read: a: r1; b: r2".
        oneLine += (oneLine.empty() ? " " : "; ") + picture.Name + ": " + picture.Reason;
      }
      SetStatus("Nothing was built: " + count + oneLine);
      // Yes starts a new build that skips unreadable pictures, reading the manifest again from the
      // document as it is then.
      if (Ask(count + lines + "\n\nBuild the show without them?", MB_YESNO | MB_ICONWARNING) == IDYES) Build(true);
      break;
    }
    case BuildOutcome::Cancelled:
      SetStatus("The build was cancelled; nothing was written.");
      break;
    case BuildOutcome::Failed:
      SetStatus("The build failed: " + result.Error);
      Ask(result.Error, MB_OK | MB_ICONERROR);
      break;
  }
}

void StudioWindow::OpenOutputFolder() {
  if (builtShow_.empty()) return;
  RunInShell(L"open", builtShow_.parent_path(), nullptr, {});
}

void StudioWindow::TryShow() {
  if (builtShow_.empty()) return;
  // The /s argument runs the screensaver at once, with its own folder as the working folder.
  RunInShell(L"open", builtShow_, L"/s", builtShow_.parent_path());
}

void StudioWindow::InstallShow() {
  if (builtShow_.empty()) return;
  // The shell's install verb for a .scr file makes it the screen saver.
  RunInShell(L"install", builtShow_, nullptr, builtShow_.parent_path());
}

void StudioWindow::RunInShell(const wchar_t* verb, const std::filesystem::path& file, const wchar_t* parameters,
                              const std::filesystem::path& folder) {
  // Any shell failure shows a message that names the file.
  if (!win32common::ShellRun(Hwnd(), verb, file.wstring(), parameters, folder.wstring())) {
    Ask("Windows could not open \"" + showpack::Utf8OfPath(file) + "\"", MB_OK | MB_ICONERROR);
  }
}

}  // namespace studio
