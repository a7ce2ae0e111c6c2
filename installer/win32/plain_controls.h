#pragma once
// Two passive child window classes the setup window is built from: a white header panel that
// hosts labels, and a bevel that draws an etched line along its top edge.
#include <windows.h>

namespace setup {

inline constexpr wchar_t kPanelClass[] = L"SetupPanel";
inline constexpr wchar_t kBevelClass[] = L"SetupBevel";

// Registers both classes; false when the system refuses either.
bool RegisterPlainControls();

}  // namespace setup
