#include <iterator>

#include "transitions/engine.h"
#include "transitions/families.h"

namespace transitions {
namespace {

using FamilyRoutine = void (*)(FamilyContext&, int32_t variant);

struct Family {
  int32_t First;  // the family's effects are First..Last, its variants 1..Last - First + 1
  int32_t Last;
  FamilyRoutine Run;
};

constexpr Family kFamilies[] = {
    {0, 0, [](FamilyContext& c, int32_t) { CopyTransition(c); }},
    {1, 22, SlideTransition},
    {23, 64, UnfoldTransition},
    {65, 68, LineDropTransition},
    {69, 69, [](FamilyContext& c, int32_t) { BoxOutTransition(c); }},
    {70, 70, [](FamilyContext& c, int32_t) { BoxInTransition(c); }},
    {71, 76, EllipseTransition},
    {77, 95, PolygonTransition},
    {96, 100, RandomShapeTransition},
    {101, 108, SweepTransition},
};

void RunFamily(FamilyContext& context, int32_t effect) {
  for (const Family& family : kFamilies) {
    if (effect >= family.First && effect <= family.Last) {
      family.Run(context, effect - family.First + 1);
      return;
    }
  }
}

}  // namespace

int32_t ResolveEffect(int32_t effect, base::RandomGenerator& random) {
  if (effect < 0 || effect > kLastEffect) return random.Random(kLastEffect) + 1;
  return effect;
}

void RunTransition(Canvas& target, const raster::Bitmap& newFrame, int32_t effect,
                   int32_t frameDelay, int32_t steps, EngineState& state, Pacer& pacer,
                   base::RandomGenerator& random) {
  pacer.SeedRandom(random);
  state.TransitionAbort = false;
  state.TransitionRunning = true;
  state.StepCount = steps;
  try {
    FamilyContext context{target,     newFrame, target.Width(), target.Height(), state,
                          pacer,      random,   frameDelay};
    RunFamily(context, ResolveEffect(effect, random));
    target.ClearClip();
    target.Draw(0, 0, newFrame);
  } catch (...) {
    // A failing effect must not take the show down; the target keeps what was drawn.
  }
  // A family that failed with a clip selected must not leave it to the host's next draw.
  target.ClearClip();
  state.TransitionRunning = false;
}

}  // namespace transitions
