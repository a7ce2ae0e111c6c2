#include "transitions/families.h"

namespace transitions {

void SlideTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
