#include "transitions/families.h"

namespace transitions {

void BoxOutTransition(FamilyContext&) {}

void BoxInTransition(FamilyContext&) {}

}  // namespace transitions
