/*
 * Reads the shared option notations (whole numbers, sizes and colours) through the builder's
 * parsers. An empty parse result becomes a UsageError that names the option, the expected form and
 * the value given.
 */
#include "builder/message_text.h"
#include "tools/showpack/option_table.h"

namespace showpack {

namespace {

// The wording is: OPTION must be FORM, not "VALUE", with FORM taken from the matching form helper.
[[noreturn]] void FailOption(std::string_view option, const std::string& value, const std::string& form) {
  throw UsageError(std::string(option) + " must be " + form + ", not \"" + Shortened(value) + "\"");
}

}  // namespace

int32_t NumberOption(std::string_view option, const std::string& value, int32_t low, int32_t high) {
  const auto number = ParseWholeNumber(value, low, high);
  if (!number) FailOption(option, value, WholeNumberForm(low, high));
  return *number;
}

pictures::PictureSize SizeOption(std::string_view option, const std::string& value, int32_t maxSide) {
  const auto size = ParseSize(value, maxSide);
  if (!size) FailOption(option, value, SizeForm(maxSide));
  return *size;
}

raster::ColorRef ColourOption(std::string_view option, const std::string& value) {
  const auto colour = ParseColour(value);
  if (!colour) FailOption(option, value, std::string(kColourForm));
  return *colour;
}

}  // namespace showpack
