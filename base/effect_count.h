#pragma once
// How many effects a show can select: effects 1..102, each with a name and a check box. The
// effects above them are reached only by their own rules. The package stores the selection one
// byte per effect, and the viewer settings one check per effect.
#include <cstdint>

namespace base {

inline constexpr int32_t kSelectableEffectCount = 102;

}  // namespace base
