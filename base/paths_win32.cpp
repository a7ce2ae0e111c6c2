#include "base/paths.h"

namespace base {

const char kPathSeparator = '\\';

}  // namespace base
