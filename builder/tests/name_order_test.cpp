// Names in Explorer's order and wildcards matched the same way; the manifest model's round trip.
#include <gtest/gtest.h>

#include <algorithm>

#include "builder/ini_file.h"
#include "builder/name_order.h"
#include "builder/value_text.h"

namespace showpack {
namespace {

// Each pair must compare as less one way and greater the other, so the order is antisymmetric for
// every case listed.
TEST(NameOrderTest, SortsAsExplorer) {
  struct Case {
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"IMG_2.jpg", "IMG_10.jpg"},         // digit runs by value
      {"DarkestHour.jpg", "DSC00017.jpg"},  // letters without regard to case
      {"a.jpg", "B.jpg"},
      {"img9", "img10b"},
      {"x01", "x2"},                        // leading zeros do not count
      {"photo", "photo1"},                  // a prefix first
      {"IMG_0003.JPG", "img_0004.jpg"},
      {"99999999999999999999", "100000000000000000000"},  // longer than any integer
      {"Été 1", "Été 2"},
  };
  for (const Case& c : cases) {
    EXPECT_LT(CompareNames(c.before, c.after), 0) << c.before << " / " << c.after;
    EXPECT_GT(CompareNames(c.after, c.before), 0) << c.after << " / " << c.before;
  }
  // Equal but for case or zeros: still a total order, and equal only to itself.
  EXPECT_NE(CompareNames("a.JPG", "a.jpg"), 0);
  EXPECT_NE(CompareNames("x01", "x1"), 0);
  EXPECT_EQ(CompareNames("x01", "x01"), 0);
  std::vector<std::string> names = {"IMG_10.jpg", "img_2.JPG", "IMG_1.jpg", "Img_02.jpg"};
  // NameLess is the strict less-than form of CompareNames that std::sort needs.
  std::sort(names.begin(), names.end(), NameLess);
  EXPECT_EQ(names, (std::vector<std::string>{"IMG_1.jpg", "Img_02.jpg", "img_2.JPG", "IMG_10.jpg"}));
}

TEST(NameOrderTest, WildcardsMatchWithoutRegardToCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // Matching is case-insensitive for ASCII letters only: "Été*" fails on "été" but matches "Été".
  // '?' stands for exactly one character, and '*' also matches nothing.
  const Case cases[] = {
      {"*.jpg", "IMG_0003.JPG", true}, {"*.jpg", "a.jpeg", false},    {"IMG_????.jpg", "img_0003.jpg", true},
      {"IMG_????.jpg", "IMG_03.jpg", false}, {"*", "", true},          {"a*b*c", "aXXbYYc", true},
      {"a*b*c", "aXXbYY", false},      {"*.*", "noext", false},        {"Été*", "été 2024.jpg", false},
      {"Été*", "Été 2024.jpg", true},  {"**a", "bbba", true},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.matches) << c.pattern << " / " << c.name;
  // No exponential backtracking on a pattern full of stars.
  EXPECT_FALSE(WildcardMatch("*a*a*a*a*a*a*a*a*a*a*a*a*a*b", std::string(200, 'a')));
}

TEST(ValueTextTest, SizesColoursAndNumbers) {
  EXPECT_EQ(ParseSize("640x480", 4096)->Width, 640);
  EXPECT_EQ(ParseSize("640x480", 4096)->Height, 480);
  // The second argument is the largest allowed side: 4097 is refused at 4096. Signs, spaces, a
  // zero side and a third number are refused too.
  for (const char* bad : {"", "640", "x480", "640x", "0x10", "10x-1", "4097x10", "10x10x10", " 1x1", "+1x1"}) {
    EXPECT_FALSE(ParseSize(bad, 4096)) << bad;
  }
  // "#FF8000" becomes 0x0080FF, red in the low byte, and ColourText reverses it.
  EXPECT_EQ(ParseColour("#FF8000"), 0x0080FFu);
  EXPECT_EQ(ColourText(0x0080FF), "#FF8000");
  for (const char* bad : {"FF8000", "#FF80", "#FF80001", "#GG0000", "#-12345", "#+12345"}) {
    EXPECT_FALSE(ParseColour(bad)) << bad;
  }
  // Both ends of the range are allowed, and trailing text such as "5s" is refused.
  EXPECT_EQ(ParseWholeNumber("60", 1, 60), 60);
  EXPECT_FALSE(ParseWholeNumber("61", 1, 60));
  EXPECT_FALSE(ParseWholeNumber("", 1, 60));
  EXPECT_FALSE(ParseWholeNumber("5s", 1, 60));
}

TEST(IniDocumentTest, UnchangedTextRoundTripsByteForByte) {
  const std::string texts[] = {
      "# a comment\n\n[show]\ntitle = Lakes   \n; another\n\n\n[pictures]\npicture = a.jpg\npicture=b.jpg\n",
      "[show]\r\ntitle = CRLF\r\n\r\n[pictures]\r\npicture = a.jpg",  // no final line end
      "\xEF\xBB\xBF[show]\ntitle = with a BOM\n",
      "",
  };
  // Text() after Parse returns the input byte for byte, including a BOM, CRLF line ends, a missing
  // final line end and empty text.
  for (const std::string& text : texts) EXPECT_EQ(IniDocument::Parse(text, "m.ini").Text(), text);
}

TEST(IniDocumentTest, EditsKeepCommentsOrderAndLineEnds) {
  IniDocument document = IniDocument::Parse(
      "# Lakes\n[show]\n# seconds a picture stays\nseconds = 10\n\n[pictures]\npicture = a.jpg\n\n# the end\n", "m.ini");
  // Set changes an existing value in place, keeping the comment above it.
  document.Set("show", "seconds", "8");
  // A new key goes after the last key of its section, before the blank line that separates
  // sections.
  document.Set("show", "title", "Lakes");
  document.Add("pictures", "picture", "b.jpg");
  // A missing section is added at the end, after a blank line.
  document.Set("build", "output", "lakes.scr");
  EXPECT_EQ(document.Text(),
            "# Lakes\n[show]\n# seconds a picture stays\nseconds = 8\ntitle = Lakes\n\n[pictures]\npicture = a.jpg\n"
            "picture = b.jpg\n\n# the end\n\n[build]\noutput = lakes.scr\n");
  EXPECT_EQ(document.Get("show", "seconds"), "8");
  document.Remove("pictures", "picture");
  EXPECT_FALSE(document.Get("pictures", "picture"));
  // Parsing the edited text gives the same text again.
  EXPECT_EQ(IniDocument::Parse(document.Text(), "m.ini").Text(), document.Text());

  IniDocument crlf = IniDocument::Parse("[show]\r\nseconds = 10\r\n", "m.ini");
  crlf.Set("show", "seconds", "9");
  crlf.Add("show", "order", "mixed");
  // New lines take the document's CRLF line ends.
  EXPECT_EQ(crlf.Text(), "[show]\r\nseconds = 9\r\norder = mixed\r\n");
}

TEST(IniDocumentTest, MistakesNameTheLine) {
  try {
    IniDocument::Parse("[show]\n\nno equals sign\n", "m.ini");
    FAIL();
  } catch (const ManifestError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("m.ini:3: expected \"key = value\"", 0), 0u) << e.what();
  }
}

}  // namespace
}  // namespace showpack
