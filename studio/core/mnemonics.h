#pragma once
// Access keys for labels made at run time (the settings pages' labels come from the key table):
// each label gets the first letter no other label of its window has taken, at a word's start
// where one is free, else anywhere in it. Letters the window's menu and buttons already use
// stay theirs.
#include <string>
#include <string_view>
#include <vector>

namespace studio {

// The labels with "&" before each one's access key and every "&" of their own doubled. A label
// with no free ASCII letter gets none. `taken` holds the letters in use, in either case.
std::vector<std::string> WithMnemonics(const std::vector<std::string>& labels, std::string_view taken);

}  // namespace studio
