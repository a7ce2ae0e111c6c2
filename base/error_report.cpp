/*
 * Closes an error text with a period: "Disk full" gets one, but "Failed!" and "x)" do not.
 */
#include "base/error_report.h"

namespace base {

std::string ErrorReportText(const std::string& text) {
  if (text.empty()) return text;
  const unsigned char last = static_cast<unsigned char>(text.back());
  return last > '.' && last < 0x80 ? text + '.' : text;
}

}  // namespace base
