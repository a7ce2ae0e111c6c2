/*
 * Renders a fixed note list into 16-bit samples. Each note gets its own block of samples: a sine
 * plus two weaker harmonics, shaped by a 10 ms linear attack and an exponential decay that
 * restarts with every note.
 */
#include "tools/demogen/melody.h"

#include <cmath>

namespace demogen {

namespace {

struct Note {
  int Semitone;  // from A4 (440 Hz); a rest below -48
  double Beats;
};

constexpr Note kTune[] = {{-9, 1}, {-5, 1}, {-2, 1}, {3, 2},  {-2, 1}, {0, 1}, {-5, 2},
                          {-7, 1}, {-4, 1}, {0, 1},  {5, 2},  {3, 1},  {0, 1}, {-2, 2},
                          {-9, 1}, {-5, 1}, {-2, 1}, {-4, 1}, {-5, 1}, {-7, 1}, {-9, 4}};
constexpr double kSecondsPerBeat = 0.28;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::vector<int16_t> SynthesiseMelody() {
  std::vector<int16_t> samples;
  for (const Note& note : kTune) {
    // Beats times 0.28 s times the rate, truncated toward zero, so a one-beat note gets about 6174
    // samples.
    const int count = static_cast<int>(note.Beats * kSecondsPerBeat * kMelodyRate);
    // Equal temperament from 440 Hz: semitone -9 gives 440 × 2^(-0.75), about 261.6 Hz.
    const double frequency = 440.0 * std::pow(2.0, note.Semitone / 12.0);
    for (int i = 0; i < count; ++i) {
      double t = double(i) / kMelodyRate;
      // Rises linearly over the first 10 ms while e^(-3t) decays throughout, so one second into a
      // note the level is about 0.05.
      double envelope = std::min(1.0, t / 0.01) * std::exp(-3.0 * t);
      double wave = std::sin(2 * kPi * frequency * t) + 0.3 * std::sin(4 * kPi * frequency * t) +
                    0.1 * std::sin(6 * kPi * frequency * t);
      // The wave's magnitude is at most 1.4, so 9000 × 1.4 = 12600 stays inside the int16 range.
      samples.push_back(static_cast<int16_t>(9000.0 * envelope * wave));
    }
  }
  return samples;
}

}  // namespace demogen
