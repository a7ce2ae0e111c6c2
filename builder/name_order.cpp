/*
 * Orders file names with digit runs compared by value and matches wildcard patterns, both folding
 * only ASCII letters; the helpers in the unnamed namespace scan digit runs and fold case for the
 * two public functions.
 */
#include "builder/name_order.h"

namespace showpack {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Folded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The digit run starting at `at`, without its leading zeros.
std::string_view Digits(std::string_view text, size_t& at) {
  const size_t start = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  // Leading zeros are stripped but one digit is kept, so "007" and "7" both give "7" and "000"
  // gives "0"; `at` is left just past the run for the caller.
  std::string_view run = text.substr(start, at - start);
  while (run.size() > 1 && run[0] == '0') run.remove_prefix(1);
  return run;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view x = Digits(a, i);
      const std::string_view y = Digits(b, j);
      // With the zeros gone, the longer run is the larger number, so "10" follows "9" before any
      // digit is compared; runs of equal length compare digit by digit.
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = x.compare(y); c != 0) return c;
      continue;
    }
    const unsigned char x = static_cast<unsigned char>(Folded(a[i++]));
    const unsigned char y = static_cast<unsigned char>(Folded(b[j++]));
    if (x != y) return x < y ? -1 : 1;
  }
  // One name ran out first while matching the other so far, so the shorter one comes first.
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Reached only for names equal but for case or leading zeros, such as "img1" and "IMG01", which
  // fall back to byte order so that distinct names never compare equal.
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  // Iterative, backtracking to the last `*` only: linear in practice, never exponential.
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Folded(pattern[p]) == Folded(name[n]))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch after a `*`, the star takes one more byte of the name and the rest of the
      // pattern is tried again from just after it.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars match nothing, so the name matches only when the whole pattern has been used.
  return p == pattern.size();
}

}  // namespace showpack
