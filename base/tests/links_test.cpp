/*
 * Checks that only http, https (in any letter case) and mailto links count as openable, and that
 * OpenableLinkOrEmpty returns the text itself exactly when IsOpenableLink holds and an empty
 * string otherwise. The rejected cases include a bare scheme, file paths, other schemes, a leading
 * space and an embedded CR LF.
 */
#include "base/links.h"

#include <gtest/gtest.h>

namespace base {
namespace {

TEST(LinksTest, OnlyWebAndMailAddressesOpen) {
  const std::pair<const char*, bool> cases[] = {
      {"http://example.org/", true},
      {"HTTPS://example.org/shows", true},
      {"mailto:someone@example.org", true},
      {"", false},
      {"http://", false},
      {"file:///C:/Windows/system32/calc.exe", false},
      {"C:\\Windows\\notepad.exe", false},
      {"calc", false},
      {"javascript:alert(1)", false},
      {" http://example.org", false},
      {"https://example.org/a?b=c", true},
      {"www.example.org", false},
      {"ftp://example.org", false},
      {"http://example.org/\r\nx", false},
  };
  for (const auto& [text, openable] : cases) {
    EXPECT_EQ(IsOpenableLink(text), openable) << '"' << text << '"';
    EXPECT_EQ(OpenableLinkOrEmpty(text), openable ? std::string(text) : std::string()) << text;
  }
}

}  // namespace
}  // namespace base
