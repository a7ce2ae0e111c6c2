#pragma once
// The manifest's notation for an effect selection: "all", "none", or a comma-separated list of
// effect numbers 1..102, ranges "A-B", and effect names in double quotes. The selection is
// stored as one byte per enabled effect, ascending, each once.
#include <string>
#include <string_view>

#include "base/error.h"

namespace showpack {

// Throws base::Error naming the first item that is not an effect.
std::string ParseEffectList(std::string_view text);

// "all" for every named effect, "none" for an empty selection, otherwise numbers with
// consecutive runs as ranges: "1-22, 65, 77-95".
std::string FormatEffectList(std::string_view selection);

}  // namespace showpack
