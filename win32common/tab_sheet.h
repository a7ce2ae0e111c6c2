#pragma once
// A tab sheet: a plain child window in the button face colour that hands its controls'
// notifications (commands, list and tab notices, track bar scrolls, owner drawing) to its
// parent, as if the controls were the parent's own.
#include <windows.h>

namespace win32common {

// Registers the sheet class under `className` once per process; false when that fails.
bool RegisterTabSheetClass(const wchar_t* className);

}  // namespace win32common
