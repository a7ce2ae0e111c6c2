/*
 * Turns the manifest's effect-list text into a selection string and back. ParseEffectList splits
 * the text at commas outside quotes, reads each item as a quoted name, a number or a dashed range,
 * and marks it in a bitset indexed by effect number; reading the bits in order gives ascending
 * bytes, each once. FormatEffectList walks those bytes and joins consecutive numbers into ranges.
 */
#include "builder/effect_list.h"

#include <algorithm>
#include <bitset>
#include <charconv>

#include "builder/message_text.h"
#include "transitions/effect_names.h"

namespace showpack {

namespace {

using base::kSelectableEffectCount;

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Sizes must match; each byte goes to tolower as unsigned char, since a negative char value is
// outside what tolower accepts.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The whole item must be digits giving 1 to kSelectableEffectCount; "7x", "", "0" and "+3" all
// throw, and the message quotes `whole` so a bad end of a range names the whole range.
int EffectNumber(std::string_view item, std::string_view whole) {
  int value = 0;
  const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (item.empty() || error != std::errc() || end != item.data() + item.size() || value < 1 ||
      value > kSelectableEffectCount) {
    throw base::Error("\"" + Shortened(whole) + "\" is not an effect number from 1 to 102");
  }
  return value;
}

// Table entry i is effect i + 1, so the first name in the table is effect 1.
int EffectByName(std::string_view name) {
  for (int i = 0; i < kSelectableEffectCount; ++i) {
    if (EqualsIgnoringCase(transitions::kEffectNames[static_cast<size_t>(i)], name)) return i + 1;
  }
  throw base::Error("there is no effect named \"" + Shortened(name) + "\"");
}

// Splits at commas outside double quotes.
template <typename Visit>
void ForEachItem(std::string_view text, Visit visit) {
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i <= text.size(); ++i) {
    // A quote toggles the state, so a comma inside quotes does not split; the last item is visited
    // at i == size, before an unclosed quote is reported.
    if (i < text.size() && text[i] == '"') quoted = !quoted;
    if (i == text.size() || (text[i] == ',' && !quoted)) {
      visit(Trim(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (quoted) throw base::Error("a quoted effect name is not closed");
}

}  // namespace

std::string ParseEffectList(std::string_view text) {
  text = Trim(text);
  // Bit 0 stays unused so effect numbers index the bitset directly; setting a bit twice is
  // harmless, so overlapping items collapse.
  std::bitset<kSelectableEffectCount + 1> enabled;
  if (text == "all") {
    enabled.set();
  } else if (text != "none") {
    ForEachItem(text, [&](std::string_view item) {
      if (item.empty()) throw base::Error("the effect list has an empty item");
      // Quoted names are handled before the dash search, so a name containing "-" is not taken as
      // a range.
      if (item.front() == '"') {
        if (item.size() < 2 || item.back() != '"') throw base::Error("badly quoted effect name " + Shortened(item));
        enabled.set(static_cast<size_t>(EffectByName(item.substr(1, item.size() - 2))));
        return;
      }
      const auto dash = item.find('-');
      if (dash == std::string_view::npos) {
        enabled.set(static_cast<size_t>(EffectNumber(item, item)));
        return;
      }
      // Each side of the dash is trimmed, so "3 - 7" reads as 3 to 7.
      const int first = EffectNumber(Trim(item.substr(0, dash)), item);
      const int last = EffectNumber(Trim(item.substr(dash + 1)), item);
      if (first > last) throw base::Error("the range \"" + Shortened(item) + "\" runs backwards");
      for (int e = first; e <= last; ++e) enabled.set(static_cast<size_t>(e));
    });
  }
  std::string selection;
  for (int e = 1; e <= kSelectableEffectCount; ++e) {
    if (enabled.test(static_cast<size_t>(e))) selection.push_back(static_cast<char>(e));
  }
  return selection;
}

std::string FormatEffectList(std::string_view selection) {
  if (selection.empty()) return "none";
  if (selection == ParseEffectList("all")) return "all";
  std::string text;
  for (size_t i = 0; i < selection.size();) {
    const int first = static_cast<unsigned char>(selection[i]);
    size_t j = i + 1;
    while (j < selection.size() && static_cast<unsigned char>(selection[j]) == first + static_cast<int>(j - i)) ++j;
    const int last = first + static_cast<int>(j - i) - 1;
    if (!text.empty()) text += ", ";
    text += std::to_string(first);
    if (last > first) {
      // Appended in two steps: gcc 12's -Wrestrict misreads "-" + string in the i686 build.
      text += '-';
      text += std::to_string(last);
    }
    i = j;
  }
  return text;
}

}  // namespace showpack
