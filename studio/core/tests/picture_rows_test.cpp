// The Pictures page's rows: each entry's caption, its own or the template's result, read for the
// whole list at once and agreeing with the one-entry reading.
#include "studio/core/picture_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"

namespace studio {
namespace {

using showpack::testing::Quadrants;
using showpack::testing::Save;
using showpack::testing::ShowFolder;

class PictureRowsTest : public ::testing::Test {
 protected:
  PictureRowsTest() {
    for (const char* name : {"a/one.png", "a/two.png", "b/three.png"}) Save(Quadrants(8, 6), folder_ / name);
  }
  // The manifest is written beside the pictures, so its relative paths resolve against the test
  // folder.
  ShowDocument Open(const std::string& text) { return ShowDocument::Open(folder_.Write("show.ini", text)); }

  ShowFolder folder_;
};

struct RowsCase {
  const char* Name;
  std::string Text;
  // One pair per list entry: a pattern entry counts once, not once per file it matches.
  std::vector<std::pair<std::string, bool>> Captions;  // per entry: the text and whether it is its own
};

TEST_F(PictureRowsTest, EachEntryShowsItsOwnCaptionOrTheTemplatesResult) {
  // The second entry is spelled with "./" and the third is a pattern. The caption tests use both
  // to show that keys match however the path is written.
  const std::string pictures = "[pictures]\npicture = a/one.png\npicture = ./a/two.png\npicture = b/*.png\n";
  const RowsCase cases[] = {
      {"no captions", "[show]\n" + pictures, {{"", false}, {"", false}, {"", false}}},
      {"the template for every picture, a pattern's from its first file",
       "[show]\ncaption = {n}: {file}\n" + pictures,
       {{"1: one", false}, {"2: two", false}, {"3: three", false}}},
      {"own captions, keyed as written or otherwise spelled; an empty one is no caption",
       "[show]\ncaption = {file}\n" + pictures +
           "[captions]\n./a/one.png = Mine\\nand yours\na/two.png = \n",
       {{"Mine\r\nand yours", true}, {"", true}, {"three", false}}},
  };
  for (const RowsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const ShowDocument document = Open(c.Text);
    const showpack::Manifest manifest = document.Manifest();
    const std::vector<PictureRow> rows = PictureRows(document, manifest);
    ASSERT_EQ(rows.size(), c.Captions.size());
    for (size_t index = 0; index < rows.size(); ++index) {
      SCOPED_TRACE(index);
      EXPECT_EQ(rows[index].Caption.Text, c.Captions[index].first);
      EXPECT_EQ(rows[index].Caption.Own, c.Captions[index].second);
      // The list reads them in one pass; the one-entry reading must agree with it.
      const ListCaption single = CaptionOfEntry(document, manifest, index);
      EXPECT_EQ(single.Text, rows[index].Caption.Text);
      EXPECT_EQ(single.Own, rows[index].Caption.Own);
    }
    EXPECT_EQ(rows[2].Pattern, true);
    EXPECT_EQ(rows[0].Pattern, false);
    // Value is the entry as written, with its "./" kept.
    EXPECT_EQ(rows[1].Value, "./a/two.png");
  }
}

TEST_F(PictureRowsTest, SettingsThatDoNotReadLeaveOnlyThePicturesOwnCaptions) {
  const ShowDocument document =
      Open("[show]\ncaption = {file}\n[pictures]\npicture = a/one.png\npicture = a/two.png\n[captions]\na/two.png = Two\n");
  // With no manifest there is no template to apply, so only the [captions] lines give text.
  const std::vector<PictureRow> rows = PictureRows(document, std::nullopt);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Caption.Text, "");
  EXPECT_EQ(rows[1].Caption.Text, "Two");
  EXPECT_TRUE(rows[1].Caption.Own);
}

}  // namespace
}  // namespace studio
