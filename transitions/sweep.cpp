#include "transitions/families.h"

namespace transitions {

void SweepTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
