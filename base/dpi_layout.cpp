/*
 * Scales coordinates laid out at the design DPI to a monitor's DPI through MulDiv.
 */
#include "base/dpi_layout.h"

#include "base/numbers.h"

namespace base {

int ScaleForDpi(int value, int dpi) { return MulDiv(value, dpi, kDesignDpi); }

LayoutRect ScaleRectForDpi(int left, int top, int width, int height, int dpi) {
  // At 144 DPI, left 1 and width 1 give edges 2 and 3 (1.5 rounds to 2), so the width stays 1.
  return LayoutRect{ScaleForDpi(left, dpi), ScaleForDpi(top, dpi), ScaleForDpi(left + width, dpi),
                    ScaleForDpi(top + height, dpi)};
}

}  // namespace base
