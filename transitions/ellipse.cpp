#include "transitions/families.h"

namespace transitions {

void EllipseTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
