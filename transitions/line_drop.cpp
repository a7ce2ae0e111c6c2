#include "transitions/families.h"

namespace transitions {

void LineDropTransition(FamilyContext&, int32_t) {}

}  // namespace transitions
