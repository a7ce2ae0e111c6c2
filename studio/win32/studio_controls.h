#pragma once
// The Studio window's controls: one table at 96 DPI for the window and its four tab sheets,
// designed for a client area of kDesignWidth × kDesignHeight; larger windows stretch the lists
// and move the buttons along (ControlSpec::Follows).
#include <span>

#include "win32common/control_table.h"

namespace studio {

inline constexpr int kDesignWidth = 800;
inline constexpr int kDesignHeight = 560;
// The sheets' design size: the tab control's display area at the design size.
inline constexpr int kSheetDesignWidth = 776;
inline constexpr int kSheetDesignHeight = 440;
inline constexpr int kMinimumWidth = 640;
inline constexpr int kMinimumHeight = 460;
// The Music page's place on the Music sheet, under the melodies.
inline constexpr int kMusicPageTop = 304;

enum ControlId : int {
  kTabs = 1001,
  kBuildButton,
  kCancelButton,
  kProgress,
  kStatus,
  kOpenFolderButton,
  kTryButton,
  kInstallButton,
  // Pictures
  kPictureList,
  kAddPicturesButton,
  kAddPictureFolderButton,
  kRemovePicturesButton,
  kPictureUpButton,
  kPictureDownButton,
  kFirstPictureButton,
  kPreviewPictureButton,
  kPictureCaptionButton,
  kPreviewLabel,
  // Show settings
  kSettingList,
  kSettingName,
  kSettingHelp,
  kSettingEdit,
  kSettingApplyButton,
  kSettingDefaultButton,
  kSettingBrowseButton,
  kSettingMessage,
  kSwatchLabel,
  kSwatch,
  // Effects
  kEffectList,
  kAllEffectsButton,
  kNoEffectsButton,
  kEffectPreview,
  kSpeedLabel,
  kSpeedSlider,
  kPreviewNote,
  // Music
  kMelodyList,
  kAddMelodiesButton,
  kRemoveMelodiesButton,
  kMelodyUpButton,
  kMelodyDownButton,
  kPlayButton,
  kStopButton,
  // The sheets, in tab order.
  kPicturesSheet = 1100,
  kSettingsSheet,
  kEffectsSheet,
  kMusicSheet,
};

inline constexpr const wchar_t* kSheetCaptions[] = {L"Pictures", L"Advanced", L"Effects", L"Music"};

std::span<const win32common::ControlSpec> StudioControls();

}  // namespace studio
