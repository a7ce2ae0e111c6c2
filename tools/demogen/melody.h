#pragma once
// A short synthesised tune for the demo show.
#include <cstdint>
#include <vector>

namespace demogen {

inline constexpr int kMelodyRate = 22050;

// Mono 16-bit samples at kMelodyRate: a few bars of plucked notes with soft attacks and decays.
std::vector<int16_t> SynthesiseMelody();

}  // namespace demogen
