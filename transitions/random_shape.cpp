#include "transitions/families.h"

namespace transitions {

void RandomShapeTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
