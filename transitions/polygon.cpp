#include "transitions/families.h"

namespace transitions {

void PolygonTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
