#pragma once
// Command lines of the form "POSITIONAL... [--name VALUE]...", parsed from a table of options so
// a new option is one row, and the values the options share (sizes, colours, numbers) read
// through value_text.h with one wording of their mistakes.
#include <span>
#include <string>
#include <string_view>

#include "builder/value_text.h"
#include "tools/showpack/commands.h"

namespace showpack {

template <typename Options>
struct OptionRow {
  std::string_view Name;
  bool TakesValue;
  void (*Set)(Options& options, const std::string& value);
};

// Hands each option to its row and every other argument to positional, which throws
// UsageError for an argument it has no place for.
template <typename Options>
void ParseOptionTable(const Arguments& args, std::span<const OptionRow<Options>> table, Options& options,
                      void (*positional)(Options& options, const std::string& argument)) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') {
      positional(options, arg);
      continue;
    }
    const OptionRow<Options>* option = nullptr;
    for (const OptionRow<Options>& row : table) {
      if (row.Name == arg) option = &row;
    }
    if (option == nullptr) throw UsageError("unknown option " + arg);
    std::string value;
    if (option->TakesValue) {
      if (i + 1 == args.size()) throw UsageError(arg + " needs a value");
      value = args[++i];
    }
    option->Set(options, value);
  }
}

// An option's value in one of the shared notations; throws UsageError naming the option.
int32_t NumberOption(std::string_view option, const std::string& value, int32_t low, int32_t high);
pictures::PictureSize SizeOption(std::string_view option, const std::string& value, int32_t maxSide);
raster::ColorRef ColourOption(std::string_view option, const std::string& value);

}  // namespace showpack
