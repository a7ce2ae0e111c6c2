/*
 * Gives each label in turn an access key, skipping letters the caller has taken. It marks the key
 * with "&" in the label's text. Letters compare lower-cased, and each letter chosen joins the
 * taken set, so a later label cannot reuse it.
 */
#include "studio/core/mnemonics.h"

#include <optional>

namespace studio {

namespace {

// ASCII only: other bytes, UTF-8 ones included, never count as letters.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
bool IsLetter(char c) { return Lower(c) >= 'a' && Lower(c) <= 'z'; }

// The place of the label's access key, or nothing when every letter of it is taken.
std::optional<size_t> AccessKeyOf(std::string_view label, const std::string& taken) {
  auto free = [&](size_t at) { return IsLetter(label[at]) && taken.find(Lower(label[at])) == std::string::npos; };
  for (size_t at = 0; at < label.size(); ++at) {
    // For example, with "s" taken, "Save & exit" skips S and the non-letter "&", takes the e of
    // "exit", and becomes "Save && &exit".
    const bool wordStart = at == 0 || label[at - 1] == ' ';
    if (wordStart && free(at)) return at;
  }
  for (size_t at = 0; at < label.size(); ++at) {
    if (free(at)) return at;
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::string> WithMnemonics(const std::vector<std::string>& labels, std::string_view taken) {
  std::string used;
  for (char c : taken) used += Lower(c);
  std::vector<std::string> marked;
  for (const std::string& label : labels) {
    const std::optional<size_t> key = AccessKeyOf(label, used);
    std::string text;
    for (size_t at = 0; at < label.size(); ++at) {
      if (key == at) text += '&';
      text += label[at];
      if (label[at] == '&') text += '&';
    }
    if (key) used += Lower(label[*key]);
    marked.push_back(std::move(text));
  }
  return marked;
}

}  // namespace studio
