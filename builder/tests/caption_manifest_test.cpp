// The caption keys of a manifest: read, checked with their line, and handed to each picture.
#include <gtest/gtest.h>

#include "builder/manifest.h"
#include "builder/tests/show_folder.h"

namespace showpack {
namespace {

using testing::ShowFolder;

// Each test gets a fresh ShowFolder with one picture in the root and three under photos, one with
// a Greek name, so globs, folders and non-ASCII names can all be checked.
class CaptionManifestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files hold only four bytes of text; these tests parse manifests and decode no picture.
    for (const char* name : {"a.jpg", "photos/1.jpg", "photos/2.jpg", "photos/Ωμέγα.jpg"}) folder_.Write(name, "JPEG");
  }
  // The manifest path is show.ini inside the folder, so the paths and globs in the text are taken
  // against that folder.
  Manifest Parse(const std::string& text) { return ParseManifest(text, folder_ / "show.ini"); }

  ShowFolder folder_;
};

TEST_F(CaptionManifestTest, KeysAreReadWithTheirDefaults) {
  // With no [show] keys, each picture still gets a caption whose template is empty but whose
  // fields are filled.
  const Manifest defaults = Parse("[pictures]\npicture = a.jpg\n");
  // Fields without a template: a front end can try one, the build draws nothing.
  ASSERT_TRUE(defaults.Pictures[0].Caption);
  EXPECT_EQ(defaults.Pictures[0].Caption->Template, "");
  // File is the picture's name without its extension.
  EXPECT_EQ(defaults.Pictures[0].Caption->Fields.File, "a");
  const CaptionSettings& d = defaults.Options.Captions;
  EXPECT_EQ(d.Dates.Format, "%-d %B %Y");
  EXPECT_EQ(d.Dates.Language->Code, "en");
  EXPECT_EQ(d.Style.Position->Name, "bottom-right");
  EXPECT_EQ(d.Style.Font, "sans-serif");
  // The default size 0.03 is 3 % of the picture's height.
  EXPECT_DOUBLE_EQ(d.Style.LineShare, 0.03);
  EXPECT_EQ(d.Style.Colour, (std::array<uint8_t, 3>{255, 255, 255}));

  // "\\n" puts a backslash and an n into the manifest, which the parser turns into the line break
  // "\r\n" checked further down.
  const Manifest m = Parse(
      "[show]\ntitle = Trip\ncaption = {date}\\n{file} in {folder}\ndate_format = %A %-d %B\ncaption_language = de\n"
      "caption_position = top-left\ncaption_font = DejaVu Serif\ncaption_size = 4.5 %\ncaption_color = #FF8000\n"
      "[pictures]\npicture = a.jpg\npicture = photos/*.jpg\n");
  const CaptionSettings& s = m.Options.Captions;
  EXPECT_EQ(s.Dates.Format, "%A %-d %B");
  EXPECT_EQ(s.Dates.Language->Code, "de");
  EXPECT_EQ(s.Style.Position->Name, "top-left");
  EXPECT_EQ(s.Style.Font, "DejaVu Serif");
  // "4.5 %", with a space before the sign, is read as 0.045.
  EXPECT_DOUBLE_EQ(s.Style.LineShare, 0.045);
  // #FF8000 splits into 255, 128 and 0.
  EXPECT_EQ(s.Style.Colour, (std::array<uint8_t, 3>{255, 128, 0}));
  ASSERT_EQ(m.Pictures.size(), 4u);
  const PictureCaption& third = *m.Pictures[2].Caption;
  EXPECT_EQ(third.Template, "{date}\r\n{file} in {folder}");
  // The third picture is photos/2.jpg: File is its stem, Folder its parent's name, Number its
  // 1-based place and Count the show's total.
  EXPECT_EQ(third.Fields.File, "2");
  EXPECT_EQ(third.Fields.Folder, "photos");
  EXPECT_EQ(third.Fields.Title, "Trip");
  EXPECT_EQ(third.Fields.Number, 3);
  EXPECT_EQ(third.Fields.Count, 4);
  EXPECT_EQ(m.Pictures[3].Caption->Fields.File, "Ωμέγα");
  // A picture in the root takes the show folder's own name as its Folder.
  EXPECT_EQ(m.Pictures[0].Caption->Fields.Folder, folder_.Path().filename().string());

  // The middle row, beside the six positions manifests have always had.
  for (const char* position : {"middle-left", "middle", "middle-right"}) {
    const Manifest middle = Parse(std::string("[show]\ncaption_position = ") + position + "\n[pictures]\npicture = a.jpg\n");
    EXPECT_EQ(middle.Options.Captions.Style.Position->Name, position);
  }

  // Sizes are taken with or without "%" and at both ends of the allowed range, 0.5 to 25.
  for (const char* size : {"3%", "3", "0.5 %", "25%"}) {
    EXPECT_NO_THROW(Parse(std::string("[show]\ncaption_size = ") + size + "\n[pictures]\npicture = a.jpg\n")) << size;
  }
}

TEST_F(CaptionManifestTest, CaptionsSectionOverridesTheTemplate) {
  // For a [pictures] path, then for one file it matched, which wins whatever the order; an
  // empty value takes the caption away. Paths are compared as paths.
  const Manifest m = Parse(
      "[captions]\nphotos/2.jpg = Only {n}\nphotos/*.jpg = In photos\n./a.jpg =\n"
      "[show]\ncaption = {file}\n"
      "[pictures]\npicture = a.jpg\npicture = photos/*.jpg\n");
  // "./a.jpg =" matches a.jpg as a path, and its empty value removes the {file} template set in
  // [show].
  EXPECT_EQ(m.Pictures[0].Caption->Template, "");
  // photos/1.jpg is named only by the glob key, so it gets the glob's caption.
  EXPECT_EQ(m.Pictures[1].Caption->Template, "In photos");
  // photos/2.jpg is named by both keys; the file key wins although the glob key comes after it.
  EXPECT_EQ(m.Pictures[2].Caption->Template, "Only {n}");
  EXPECT_EQ(m.Pictures[3].Caption->Template, "In photos");

  // Without a template only the pictures named get one; a file listed twice gets its caption
  // both times.
  const Manifest only = Parse(
      "[pictures]\npicture = a.jpg\npicture = photos/1.jpg\npicture = photos/*.jpg\n[captions]\nphotos/1.jpg = Here\n");
  // The pictures are a.jpg, photos/1.jpg listed alone, then the glob's 1.jpg, 2.jpg and Ωμέγα.jpg;
  // both entries for 1.jpg get "Here".
  const char* const expected[] = {"", "Here", "Here", "", ""};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(only.Pictures[i].Caption->Template, expected[i]) << i;
}

TEST_F(CaptionManifestTest, MistakesNameTheirLine) {
  // Each bad manifest must throw ManifestError whose text holds ":" and the 1-based line number;
  // messages are matched as substrings, so some cases give only their beginning.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"[show]\ncaption = {place}\n", ":2: a caption has the unknown field {place}"},
      {"[show]\ncaption = {date\n", ":2: a caption has a \"{\" without its \"}\""},
      {"[show]\ndate_format = %Q\n", ":2: date_format: \"%Q\" is no date code"},
      {"[show]\ncaption_language = xx\n", ":2: caption_language must be one of en, de, fr, es, it, nl, pt, pl, ru, ja, zh"},
      {"[show]\ncaption_position = centre\n", ":2: caption_position must be top-left, top, top-right, middle-left"},
      {"[show]\ncaption_font =\n", ":2: caption_font must be a font family"},
      {"[show]\ncaption_size = 30%\n", ":2: caption_size must be a share of the picture's height from 0.5 % to 25 %"},
      {"[show]\ncaption_size = big\n", ":2: caption_size must be"},
      {"[show]\ncaption_size = 0.1\n", ":2: caption_size must be"},
      {"[show]\ncaption_color = white\n", ":2: caption_color must be a colour #RRGGBB"},
      {"[show]\ncaption = a\ncaption = b\n", ":3: \"caption\" is given twice"},
      {"[captions]\nphotos/3.jpg = x\n", ":2: \"photos/3.jpg\" in [captions] is no picture of the show"},
      {"[captions]\nphotos/*.png = x\n", ":2: \"photos/*.png\" in [captions] is no picture of the show"},
      {"[captions]\na.jpg = x\na.jpg = y\n", ":3: the caption of \"a.jpg\" is given twice"},
      {"[captions]\na.jpg = x\n./a.jpg = y\n", ":3: the caption of \"./a.jpg\" is given twice"},
      {"[captions]\na.jpg = {nope}\n", ":2: a caption has the unknown field {nope}"},
      {"[captionz]\na.jpg = x\n", ":1: unknown section [captionz]; sections are [show], [pictures], [music], [build] and [captions]"},
  };
  for (const auto& c : cases) {
    try {
      // The same [pictures] lines are appended to every case, so caption keys can name real
      // pictures and the error comes from the case's own lines.
      Parse(std::string(c.text) + "[pictures]\npicture = a.jpg\npicture = photos/*.jpg\n");
      ADD_FAILURE() << c.text << ": accepted";
    } catch (const ManifestError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace showpack
