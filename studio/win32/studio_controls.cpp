/*
 * Builds the Studio window's whole control layout as one constant table, and StudioControls hands
 * it out as a span. Each entry gives an id, a window class, its text, its styles, its parent
 * (kInWindow or one of the sheets), and a rectangle at 96 DPI. Most entries also give a fit mode,
 * a font role and follow or stretch flags. The order of entries is the tab order, so each sheet is
 * listed before the controls placed on it. The tab control sits at 8,8 and is 784 wide, which
 * leaves an 8-pixel margin on each side of the 800-wide design client area. The build bar starts
 * at y 492, which is 8 below the tab control's bottom edge (8 + 476). The status line ends at y
 * 552, which keeps the same 8-pixel margin above the 560-high bottom edge.
 */
#include "studio/win32/studio_controls.h"

#include <commctrl.h>

namespace studio {

namespace {

using win32common::Fit;
using win32common::FollowBottom;
using win32common::FollowRight;
using win32common::kInWindow;
using win32common::StretchToBottom;
using win32common::StretchToRight;

// The style for every push button in the table. Cancel adds WS_DISABLED to it, so that button
// starts out greyed.
constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP;
// All four sheets share the same rectangle (12,36,776,440), which matches kSheetDesignWidth ×
// kSheetDesignHeight. WS_CLIPSIBLINGS keeps a sheet from painting over the sibling sheets that
// overlap it.
constexpr DWORD kSheet = WS_CLIPSIBLINGS;
// The base style for the report-view lists: the selection stays visible when the list loses focus,
// and the list scrolls vertically. The settings and effect lists add LVS_SINGLESEL, and the effect
// list also drops its column header.
constexpr DWORD kList = LVS_REPORT | LVS_SHOWSELALWAYS | WS_VSCROLL | WS_TABSTOP;
// Grows a control in both width and height with the window. Only the tab control, the picture list
// and the melody list use it. The settings and effect lists stretch to the bottom only, because
// controls stand to their right.
constexpr unsigned kStretch = StretchToRight | StretchToBottom;
// Keeps a control at the same distance from the bottom edge. The progress bar and the status line
// also stretch to the right, and the three right-hand build buttons also follow the right edge.
constexpr unsigned kBottomRow = FollowBottom;
// Keeps the button columns on the Pictures and Music sheets beside the right edge of their
// stretching list.
constexpr unsigned kRightColumn = FollowRight;

// A column of buttons at the right of a sheet: the n-th, from the top.
constexpr int kColumnLeft = 656, kColumnWidth = 112;
// Buttons are 25 high and sit 31 apart, which leaves a 6-pixel gap. For example, n = 7 gives 8 +
// 217 = 225. The column's left edge, 656, is the list's left edge 8 plus its width 640 plus an
// 8-pixel gap. With a width of 112, the column ends at 768, which is 8 inside the 776-wide sheet.
// The preview label goes at ButtonTop(8) + 4 = 260, below the eighth button.
constexpr int ButtonTop(int n) { return 8 + n * 31; }

// In tab order; a sheet comes before the controls on it.
constexpr win32common::ControlSpec kControls[] = {
    {kTabs, WC_TABCONTROLW, L"", WS_TABSTOP | WS_CLIPSIBLINGS, 0, kInWindow, 8, 8, 784, 476, Fit::None, 0,
     win32common::FontRole::Dialog, kStretch},
    {kPicturesSheet, L"GlimmerStudioSheet", kSheetCaptions[0], kSheet, WS_EX_CONTROLPARENT, kInWindow, 12, 36, 776, 440},
    {kSettingsSheet, L"GlimmerStudioSheet", kSheetCaptions[1], kSheet, WS_EX_CONTROLPARENT, kInWindow, 12, 36, 776, 440},
    {kEffectsSheet, L"GlimmerStudioSheet", kSheetCaptions[2], kSheet, WS_EX_CONTROLPARENT, kInWindow, 12, 36, 776, 440},
    {kMusicSheet, L"GlimmerStudioSheet", kSheetCaptions[3], kSheet, WS_EX_CONTROLPARENT, kInWindow, 12, 36, 776, 440},

    // Pictures
    {kPictureList, WC_LISTVIEWW, L"Pictures", kList, WS_EX_CLIENTEDGE, kPicturesSheet, 8, 8, 640, 424, Fit::None, 0,
     win32common::FontRole::Dialog, kStretch},
    {kAddPicturesButton, WC_BUTTONW, L"&Add pictures...", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(0),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kAddPictureFolderButton, WC_BUTTONW, L"Add fol&der...", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(1),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kRemovePicturesButton, WC_BUTTONW, L"&Remove", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(2),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPictureUpButton, WC_BUTTONW, L"Move &up", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(3), kColumnWidth,
     25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPictureDownButton, WC_BUTTONW, L"Move do&wn", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(4),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kFirstPictureButton, WC_BUTTONW, L"Ma&ke first", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(5),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPreviewPictureButton, WC_BUTTONW, L"Use as &preview", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(6),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPictureCaptionButton, WC_BUTTONW, L"Captio&n...", kButton, 0, kPicturesSheet, kColumnLeft, ButtonTop(7),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPreviewLabel, WC_STATICW, L"Preview: the first picture", SS_LEFT | SS_NOPREFIX, 0, kPicturesSheet, kColumnLeft,
     ButtonTop(8) + 4, kColumnWidth, 56, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},

    // Show settings
    {kSettingList, WC_LISTVIEWW, L"Settings", kList | LVS_SINGLESEL, WS_EX_CLIENTEDGE, kSettingsSheet, 8, 8, 340, 424,
     Fit::None, 0, win32common::FontRole::Dialog, StretchToBottom},
    {kSettingName, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, kSettingsSheet, 360, 8, 404, 16, Fit::None, 0,
     win32common::FontRole::DialogBold, StretchToRight},
    {kSettingHelp, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, kSettingsSheet, 360, 28, 404, 44, Fit::None, 0,
     win32common::FontRole::Dialog, StretchToRight},
    {kSettingEdit, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, kSettingsSheet, 360, 76, 404, 21,
     Fit::None, 0, win32common::FontRole::Dialog, StretchToRight},
    {kSettingApplyButton, WC_BUTTONW, L"A&pply", kButton, 0, kSettingsSheet, 360, 104, 90, 25},
    {kSettingDefaultButton, WC_BUTTONW, L"&Default", kButton, 0, kSettingsSheet, 456, 104, 90, 25},
    {kSettingBrowseButton, WC_BUTTONW, L"Bro&wse...", kButton, 0, kSettingsSheet, 552, 104, 90, 25},
    {kSettingMessage, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, kSettingsSheet, 360, 136, 404, 44, Fit::None, 0,
     win32common::FontRole::Dialog, StretchToRight},
    {kSwatchLabel, WC_STATICW, L"Background (colours and gradient style):", SS_LEFT | SS_NOPREFIX, 0, kSettingsSheet,
     360, 192, 0, 13, Fit::Text},
    {kSwatch, WC_STATICW, L"", SS_OWNERDRAW, 0, kSettingsSheet, 360, 212, 240, 150},

    // Effects
    {kEffectList, WC_LISTVIEWW, L"Effects", kList | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, WS_EX_CLIENTEDGE, kEffectsSheet,
     8, 8, 300, 392, Fit::None, 0, win32common::FontRole::Dialog, StretchToBottom},
    {kAllEffectsButton, WC_BUTTONW, L"Select &all", kButton, 0, kEffectsSheet, 8, 407, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow},
    {kNoEffectsButton, WC_BUTTONW, L"Select &none", kButton, 0, kEffectsSheet, 104, 407, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow},
    {kEffectPreview, WC_STATICW, L"", SS_OWNERDRAW, 0, kEffectsSheet, 320, 8, 320, 240},
    {kPreviewNote, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, 0, kEffectsSheet, 320, 252, 444, 32, Fit::None, 0,
     win32common::FontRole::Dialog, StretchToRight},
    {kSpeedLabel, WC_STATICW, L"Effect &speed (smooth to fast):", SS_LEFT, 0, kEffectsSheet, 320, 292, 0, 13,
     Fit::Text},
    {kSpeedSlider, TRACKBAR_CLASSW, L"Effect speed", TBS_HORZ | TBS_BOTTOM | TBS_AUTOTICKS | WS_TABSTOP, 0,
     kEffectsSheet, 320, 310, 320, 30},

    // Music
    {kMelodyList, WC_LISTVIEWW, L"Melodies", kList, WS_EX_CLIENTEDGE, kMusicSheet, 8, 8, 640, 292, Fit::None, 0,
     win32common::FontRole::Dialog, kStretch},
    {kAddMelodiesButton, WC_BUTTONW, L"&Add melodies...", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(0),
     kColumnWidth, 25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kRemoveMelodiesButton, WC_BUTTONW, L"&Remove", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(1), kColumnWidth,
     25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kMelodyUpButton, WC_BUTTONW, L"Move &up", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(2), kColumnWidth, 25,
     Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kMelodyDownButton, WC_BUTTONW, L"Move do&wn", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(3), kColumnWidth,
     25, Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kPlayButton, WC_BUTTONW, L"&Play", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(4), kColumnWidth, 25,
     Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},
    {kStopButton, WC_BUTTONW, L"&Stop", kButton, 0, kMusicSheet, kColumnLeft, ButtonTop(5), kColumnWidth, 25,
     Fit::None, 0, win32common::FontRole::Dialog, kRightColumn},

    // The build bar under the tabs.
    {kBuildButton, WC_BUTTONW, L"&Build", kButton, 0, kInWindow, 8, 492, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow},
    {kCancelButton, WC_BUTTONW, L"&Cancel", kButton | WS_DISABLED, 0, kInWindow, 104, 492, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow},
    {kProgress, PROGRESS_CLASSW, L"", PBS_SMOOTH, 0, kInWindow, 202, 495, 300, 19, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow | StretchToRight},
    {kOpenFolderButton, WC_BUTTONW, L"&Open folder", kButton, 0, kInWindow, 512, 492, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow | FollowRight},
    {kTryButton, WC_BUTTONW, L"&Try it", kButton, 0, kInWindow, 608, 492, 90, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow | FollowRight},
    {kInstallButton, WC_BUTTONW, L"&Install", kButton, 0, kInWindow, 704, 492, 88, 25, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow | FollowRight},
    {kStatus, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, kInWindow, 8, 526, 784, 26, Fit::None, 0,
     win32common::FontRole::Dialog, kBottomRow | StretchToRight},
};

}  // namespace

// The table has static storage, so the span returned here stays valid for the whole run of the
// program.
std::span<const win32common::ControlSpec> StudioControls() { return kControls; }

}  // namespace studio
