#include "transitions/families.h"

namespace transitions {

void UnfoldTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
