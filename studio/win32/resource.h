#pragma once
// Resource and command ids of GlimmerStudio.exe.
#define IDI_STUDIO 100
#define IDR_ACCELERATORS 101

// Menu and accelerator commands.
#define ID_FILE_NEW 40001
#define ID_FILE_OPEN 40002
#define ID_FILE_SAVE 40003
#define ID_FILE_SAVE_AS 40004
#define ID_FILE_EXIT 40005
#define ID_BUILD_BUILD 40010
#define ID_BUILD_CANCEL 40011
#define ID_EDIT_REMOVE 40020
#define ID_EDIT_MOVE_UP 40021
#define ID_EDIT_MOVE_DOWN 40022
#define ID_EDIT_UNDO 40023
#define ID_EDIT_REDO 40024
#define ID_VIEW_NEXT_TAB 40030
#define ID_VIEW_PREVIOUS_TAB 40031
// The picture list's views, in the order of PictureView.
#define ID_VIEW_DETAILS 40032
#define ID_VIEW_MEDIUM 40033
#define ID_VIEW_LARGE 40034
#define ID_VIEW_EXTRA_LARGE 40035
#define ID_VIEW_CAPTION 40036
#define ID_VIEW_SHOW_PREVIEW 40037
#define ID_VIEW_PREVIEW_MUSIC 40038
// The show preview's sizes: ID_VIEW_PREVIEW_SIZE_FIRST + 0 (the monitor's) .. + 4.
#define ID_VIEW_PREVIEW_SIZE_FIRST 40040
// The recent shows: ID_FILE_RECENT_FIRST + 0 .. + 8.
#define ID_FILE_RECENT_FIRST 40100
