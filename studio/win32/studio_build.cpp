// The Studio window's Build: the engine's build on a worker (BuildJob), its progress in the
// build bar, its end with the sizes and what can be done with the result.
#include "studio/win32/studio_window.h"

#include <cstdio>

#include "studio/win32/file_dialogs.h"
#include "studio/win32/studio_controls.h"
#include "tools/showpack/path_text.h"

namespace studio {

namespace {

std::string Megabytes(int64_t bytes) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.1f MB", double(bytes) / 1e6);
  return text;
}

std::string NameOf(const std::filesystem::path& path) { return showpack::Utf8OfPath(path.filename()); }

}  // namespace

void StudioWindow::Build(bool skipUnreadable) {
  if (build_ != nullptr) return;
  showpack::Manifest manifest = document_.Manifest();
  if (manifest.Output.empty()) {
    // The first build of a show asks where its files go and keeps that in [build].
    const auto output = PickFileToSave(Hwnd(), L"Build the player file", {{L"Screensavers", L"*.scr"}},
                                       showpack::Utf8OfPath(document_.Folder() / "show.scr"), L"scr");
    if (!output) return;
    document_.SetPathSetting("build", "output", showpack::PathOfUtf8(*output));
    if (manifest.Setup.empty()) {
      const auto setup = PickFileToSave(Hwnd(), L"Build the installer too (Cancel: no installer)",
                                        {{L"Programs", L"*.exe"}},
                                        showpack::Utf8OfPath(document_.Folder() / "Setup.exe"), L"exe");
      if (setup) document_.SetPathSetting("build", "setup", showpack::PathOfUtf8(*setup));
    }
    FillSettings();
    Edited();
    manifest = document_.Manifest();
  }
  showpack::BuildOutputs outputs;
  outputs.Player = programFolder_ / "saver.scr";
  outputs.Installer = programFolder_ / "setup.exe";
  outputs.Show = manifest.Output;
  outputs.Setup = manifest.Setup;
  outputs.SkipUnreadable = skipUnreadable;
  built_.reset();
  for (int id : {kOpenFolderButton, kTryButton, kInstallButton}) ShowWindow(Control(id), SW_HIDE);
  SendMessageW(Control(kProgress), PBM_SETRANGE32, 0, LPARAM(std::max<size_t>(manifest.Pictures.size(), 1)));
  SendMessageW(Control(kProgress), PBM_SETPOS, 0, 0);
  SetStatus("Building " + NameOf(outputs.Show) + "...");
  build_ = std::make_unique<BuildJob>(std::move(manifest), std::move(outputs),
                                      WorkerNotice(Hwnd(), kBuildEventsWaiting));
  SetBuilding(true);
}

void StudioWindow::CancelBuild() {
  if (build_ == nullptr) return;
  build_->Cancel();
  SetStatus("Stopping the build...");
  EnableWindow(Control(kCancelButton), FALSE);
}

void StudioWindow::SetBuilding(bool building) {
  EnableWindow(Control(kBuildButton), !building);
  EnableWindow(Control(kCancelButton), building);
  // The focus goes to Cancel while it can be pressed, then back to the tab's list.
  if (building) {
    SetFocus(Control(kCancelButton));
  } else if (GetFocus() == nullptr || GetFocus() == Control(kCancelButton)) {
    FocusSheet();
  }
  UpdateCommands();
}

void StudioWindow::OnBuildEvents() {
  if (build_ == nullptr) return;
  for (BuildEvent& event : build_->TakeEvents()) {
    if (const auto* progress = std::get_if<showpack::PictureProgress>(&event)) {
      SendMessageW(Control(kProgress), PBM_SETRANGE32, 0, LPARAM(progress->Count));
      SendMessageW(Control(kProgress), PBM_SETPOS, WPARAM(progress->Index + 1), 0);
      SetStatus("Picture " + std::to_string(progress->Index + 1) + " of " + std::to_string(progress->Count) + ": " +
                progress->Name);
    } else {
      const BuildResult result = std::get<BuildResult>(event);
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
        oneLine += (oneLine.empty() ? " " : "; ") + picture.Name + ": " + picture.Reason;
      }
      SetStatus("Nothing was built: " + count + oneLine);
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
  ShellExecuteW(Hwnd(), L"open", builtShow_.parent_path().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void StudioWindow::TryShow() {
  if (builtShow_.empty()) return;
  ShellExecuteW(Hwnd(), L"open", builtShow_.c_str(), L"/s", builtShow_.parent_path().c_str(), SW_SHOWNORMAL);
}

void StudioWindow::InstallShow() {
  if (builtShow_.empty()) return;
  ShellExecuteW(Hwnd(), L"install", builtShow_.c_str(), nullptr, builtShow_.parent_path().c_str(), SW_SHOWNORMAL);
}

}  // namespace studio
