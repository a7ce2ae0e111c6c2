#pragma once
// What the source files of the Studio window (studio_*.cpp) share: the tabs by their place, the
// preview's timer, the show preview's sizes, the kinds of files the dialogs offer, a path's file
// name as UTF-8.
#include <windows.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "builder/path_text.h"
#include "studio/win32/file_dialogs.h"
#include "studio/win32/studio_controls.h"

namespace studio {

// The tabs in order: the pictures, the settings pages Show, Timing and order, Look and
// Captions, the effects, the music (with the Music page under the melodies), the Output page,
// and every key as it is written (kSettingsSheet, "Advanced").
inline constexpr int kPicturesTab = 0;
inline constexpr int kEffectsTab = 5;
inline constexpr int kMusicTab = 6;

inline constexpr UINT_PTR kPreviewTimer = 1;

// The show preview's sizes offered: the monitor's (0 × 0), then common screens.
inline constexpr SIZE kShowPreviewSizes[] = {{0, 0}, {1920, 1080}, {1366, 768}, {1280, 720}, {1024, 768}};

inline const std::vector<FileType> kPictureTypes = {
    {L"Pictures", L"*.jpg;*.jpeg;*.png;*.gif;*.bmp;*.ico;*.wmf;*.emf;*.webp;*.tif;*.tiff;*.svg;*.avif"},
    {L"All files", L"*.*"}};
inline const std::vector<FileType> kMelodyTypes = {{L"Melodies", L"*.mp3;*.wav;*.mid;*.midi;*.rmi;*.wma"},
                                                   {L"All files", L"*.*"}};
inline const std::vector<FileType> kManifestTypes = {{L"Show manifests", L"*.ini"}, {L"All files", L"*.*"}};
inline const std::vector<FileType> kPlayerTypes = {{L"Screensavers", L"*.scr"}};
inline const std::vector<FileType> kInstallerTypes = {{L"Programs", L"*.exe"}};

// What Browse offers for a file the build writes: the player, or for [build] setup the installer.
struct OutputFileChoice {
  const wchar_t* Title;
  const std::vector<FileType>* Types;
  const char* Suggested;
  const wchar_t* Extension;
};
inline OutputFileChoice OutputFileChoiceFor(std::string_view keyName) {
  if (keyName == "setup") return {L"The installer to build", &kInstallerTypes, "Setup.exe", L"exe"};
  return {L"The player file to build", &kPlayerTypes, "show.scr", L"scr"};
}

inline std::string FileName(const std::filesystem::path& path) { return showpack::Utf8OfPath(path.filename()); }

}  // namespace studio
