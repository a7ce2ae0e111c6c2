/*
 * The process's one gate, built on the first call; the static's initialisation is thread-safe.
 */
#include "builder/vips_errors.h"

namespace showpack::detail {

VipsErrorGate& TheVipsErrorGate() {
  static VipsErrorGate gate;
  return gate;
}

}  // namespace showpack::detail
