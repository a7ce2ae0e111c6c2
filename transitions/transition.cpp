#include "transitions/transition.h"

#include "transitions/families.h"

namespace transitions {
namespace {

using FamilyRoutine = FamilySteps (*)(FamilyContext&, int32_t variant);

struct Family {
  int32_t First;  // the family's effects are First..Last, its variants 1..Last - First + 1
  int32_t Last;
  FamilyRoutine Begin;
};

constexpr Family kFamilies[] = {
    {0, 0, [](FamilyContext& c, int32_t) { return CopyTransition(c); }},
    {1, 22, SlideTransition},
    {23, 64, UnfoldTransition},
    {65, 68, LineDropTransition},
    {69, 69, [](FamilyContext& c, int32_t) { return BoxOutTransition(c); }},
    {70, 70, [](FamilyContext& c, int32_t) { return BoxInTransition(c); }},
    {71, 76, EllipseTransition},
    {77, 95, PolygonTransition},
    {96, 100, RandomShapeTransition},
    {101, 108, SweepTransition},
};

FamilySteps BeginFamily(FamilyContext& context, int32_t effect) {
  for (const Family& family : kFamilies) {
    if (effect >= family.First && effect <= family.Last) {
      return family.Begin(context, effect - family.First + 1);
    }
  }
  return {};
}

}  // namespace

// Held on the heap: the family's coroutine keeps a reference to the context.
struct Transition::Run {
  Run(Canvas& target, const raster::Bitmap& newFrame, int32_t steps, base::RandomGenerator& random,
      raster::Bitmap* scratch)
      : Context{target, newFrame, target.Width(), target.Height(), steps, random, std::nullopt,
                scratch ? *scratch : ownScratch} {}
  raster::Bitmap ownScratch;  // declared before Context, which refers to it
  FamilyContext Context;
  FamilySteps Family;
  bool Failed = false;
  bool Finished = false;
};

bool MayCopyOldPicture(int32_t effect) {
  constexpr int32_t kDoorOpen = 10;
  return effect == kDoorOpen || effect < 0 || effect > kLastEffect;
}

int32_t ResolveEffect(int32_t effect, base::RandomGenerator& random) {
  if (effect < 0 || effect > kLastEffect) return random.Random(kLastEffect) + 1;
  return effect;
}

Transition::Transition(Canvas& target, const raster::Bitmap& newFrame, int32_t effect,
                       int32_t steps, base::RandomGenerator& random, raster::Bitmap* scratch)
    : run_(std::make_unique<Run>(target, newFrame, steps, random, scratch)),
      effect_(ResolveEffect(effect, random)) {
  run_->Family = BeginFamily(run_->Context, effect_);
}

Transition::Transition(Transition&&) noexcept = default;
Transition& Transition::operator=(Transition&&) noexcept = default;
Transition::~Transition() = default;

int32_t Transition::Steps() const { return run_->Context.StepCount; }

bool Transition::Step() {
  if (run_->Finished || run_->Failed) return false;
  try {
    return run_->Family.Resume();
  } catch (...) {
    // A failing effect must not take its host down; the target keeps what was drawn.
    run_->Failed = true;
    return false;
  }
}

std::optional<int32_t> Transition::ExtraPause() const { return run_->Family.ExtraPause(); }

const std::optional<TransitionNotice>& Transition::Notice() const { return run_->Context.Notice; }

void Transition::Finish() {
  if (run_->Finished) return;
  run_->Finished = true;
  run_->Family = FamilySteps();  // a family stopped early ends here
  Canvas& target = run_->Context.Target;
  try {
    target.ClearClip();
    if (!run_->Failed) target.Draw(0, 0, run_->Context.Source);
  } catch (...) {
    // As a failing family: the target keeps what was drawn.
  }
  // A family that failed with a clip selected must not leave it to the host's next draw.
  target.ClearClip();
}

bool Transition::Finished() const { return run_->Finished; }

}  // namespace transitions
