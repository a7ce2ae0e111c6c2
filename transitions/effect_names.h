#pragma once
// The display names of the effects offered by name: effects 1..102, in number order, so a
// list entry's index + 1 is its effect number. Effect 0 and 103..108 have no name.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/effect_count.h"

namespace transitions {

extern const std::array<std::string_view, base::kSelectableEffectCount> kEffectNames;

// The name of an effect number; empty for numbers without one.
std::string_view EffectName(int32_t effect);

}  // namespace transitions
