// Captions in the Studio: samples through the engine's caption text, each picture's own
// caption in [captions], edited and undone as one step.
#include "studio/core/caption_samples.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/caption_date.h"
#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"

namespace studio {
namespace {

using showpack::testing::Quadrants;
using showpack::testing::Save;
using showpack::testing::ShowFolder;
using ::testing::HasSubstr;

class CaptionSamplesTest : public ::testing::Test {
 protected:
  CaptionSamplesTest() {
    // dated.jpg carries an EXIF date taken; plain.png has none. The show's template is {date}, a
    // line break, then {file}, drawn in German.
    vips::VImage dated = Quadrants(32, 24).copy_memory();
    dated.set("exif-ifd2-DateTimeOriginal", "2024:07:12 14:03:22");
    Save(dated, folder_ / "trip/dated.jpg");
    Save(Quadrants(32, 24), folder_ / "trip/plain.png");
    document_.emplace(ShowDocument::Open(folder_.Write(
        "show.ini", "[show]\ntitle = Lakes\ncaption = {date}\\n{file}\ncaption_language = de\n"
                    "[pictures]\npicture = trip/dated.jpg\npicture = trip/plain.png\n")));
  }
  ShowFolder folder_;
  std::optional<ShowDocument> document_;
};

TEST_F(CaptionSamplesTest, TheTemplateGivesWhatTheBuildDrawsWithThePicturesOwnDate) {
  const showpack::Manifest manifest = document_->Manifest();
  // The date is written in German, then the file name without its extension, on the next line.
  EXPECT_EQ(CaptionSample(manifest, 0), "12 Juli 2024\ndated");
  EXPECT_EQ(CaptionSample(manifest, 1), "plain");  // no date: its line is left out
  // {n} counts from 1, so picture index 1 gives "2". {folder} is the picture's folder and {title}
  // is the show's title.
  EXPECT_EQ(CaptionSample(manifest, 1, "{n} of {count} in {folder}: {title}"), "2 of 2 in trip: Lakes");
  // An unknown field makes the sample throw CaptionError rather than return text.
  EXPECT_THROW(CaptionSample(manifest, 0, "{place}"), showpack::CaptionError);
}

TEST_F(CaptionSamplesTest, AShowWithoutCaptionsCanTryATemplate) {
  // Resetting the caption leaves the show without one. A template passed to CaptionSample still
  // applies.
  document_->ResetSetting("show", "caption");
  const showpack::Manifest manifest = document_->Manifest();
  EXPECT_EQ(CaptionSample(manifest, 0), "");
  // {time} gives hours and minutes from the EXIF date, so 14:03:22 becomes 14:03.
  EXPECT_EQ(CaptionSample(manifest, 0, "{time} {file}"), "14:03 dated");
}

TEST_F(CaptionSamplesTest, OwnCaptionsOfSeveralPicturesAreOneStepToUndo) {
  const size_t both[] = {0, 1};
  // One call sets both pictures. Each gets its own line in [captions], keyed by its path, with the
  // CR LF written as an escaped \n.
  document_->SetOwnCaption(both, "Our day\r\n{n}");
  EXPECT_THAT(document_->Text(), HasSubstr("[captions]\ntrip/dated.jpg = Our day\\n{n}\ntrip/plain.png = Our day\\n{n}\n"));
  const showpack::Manifest manifest = document_->Manifest();
  EXPECT_EQ(CaptionSample(manifest, 1), "Our day\n2");
  // CaptionOfEntry gives the caption as typed, CR LF and unexpanded {n} included, and marks it as
  // the picture's own.
  EXPECT_EQ(CaptionOfEntry(*document_, manifest, 1).Text, "Our day\r\n{n}");
  EXPECT_TRUE(CaptionOfEntry(*document_, manifest, 1).Own);

  const size_t first[] = {0};
  document_->ClearOwnCaption(first);
  const showpack::Manifest cleared = document_->Manifest();
  EXPECT_EQ(document_->OwnCaption(0), std::nullopt);
  const ListCaption fromTemplate = CaptionOfEntry(*document_, cleared, 0);
  EXPECT_EQ(fromTemplate.Text, "12 Juli 2024\ndated");
  EXPECT_FALSE(fromTemplate.Own);

  // The first Undo takes back the clear. The second takes back the caption set on both pictures at
  // once, which returns the document to its opened state.
  document_->Undo();
  EXPECT_EQ(document_->OwnCaption(0), "Our day\r\n{n}");
  document_->Undo();
  EXPECT_EQ(document_->OwnCaption(0), std::nullopt);
  EXPECT_EQ(document_->OwnCaption(1), std::nullopt);
  EXPECT_FALSE(document_->Modified());
  document_->Redo();
  EXPECT_EQ(document_->OwnCaption(1), "Our day\r\n{n}");
  EXPECT_TRUE(document_->Modified());
}

TEST_F(CaptionSamplesTest, AnEmptyOwnCaptionMeansNoneAndAWrongOneIsRefused) {
  const size_t second[] = {1};
  // An empty own caption is kept as "" rather than removed. It overrides the template, so the
  // picture is drawn with no caption.
  document_->SetOwnCaption(second, "");
  EXPECT_EQ(document_->OwnCaption(1), "");
  EXPECT_EQ(CaptionSample(document_->Manifest(), 1), "");
  const std::string before = document_->Text();
  // A template that does not parse is refused with SettingError, and the document text stays
  // unchanged.
  EXPECT_THROW(document_->SetOwnCaption(second, "{"), SettingError);
  EXPECT_EQ(document_->Text(), before);
}

TEST_F(CaptionSamplesTest, ACaptionWrittenByHandUnderAnotherSpellingOfThePathIsReplaced) {
  // The key ./trip/dated.jpg still matches the picture trip/dated.jpg.
  ShowDocument document = ShowDocument::Open(folder_.Write(
      "hand.ini", "[pictures]\npicture = trip/dated.jpg\n[captions]\n./trip/dated.jpg = By hand\n"));
  EXPECT_EQ(document.OwnCaption(0), "By hand");
  const size_t first[] = {0};
  document.SetOwnCaption(first, "New");
  // Setting the caption replaces the hand-written line with the usual spelling of the path instead
  // of adding a second key. Manifest() then still reads the show.
  EXPECT_EQ(document.Text(), "[pictures]\npicture = trip/dated.jpg\n[captions]\ntrip/dated.jpg = New\n");
  EXPECT_NO_THROW(document.Manifest());
}

TEST_F(CaptionSamplesTest, ThePagesSampleFollowsThePictureChosenTheTemplateTypedAndEveryEdit) {
  // The samples object reads the document at each call, which is why later edits show up without
  // making a new one.
  CaptionSamples samples(*document_);
  // With no picture chosen the first picture is used. A line break appears as " / " in the
  // one-line sample.
  EXPECT_EQ(samples.TemplateLine(std::nullopt, "{date}\n{file}"), "For dated.jpg: 12 Juli 2024 / dated");
  EXPECT_EQ(samples.TemplateLine(1, "{date}\n{file}"), "For plain.png: plain");
  EXPECT_EQ(samples.TemplateLine(1, "{n}/{count}"), "For plain.png: 2/2");
  EXPECT_EQ(samples.TemplateLine(1, ""), "For plain.png: no caption");
  // A template the engine refuses gives a line naming the bad field rather than throwing.
  EXPECT_THAT(samples.TemplateLine(1, "{place}"), HasSubstr("{place}"));
  // An edit of the show is seen by the next sample: here the pictures swap places.
  const size_t second[] = {1};
  document_->MoveByOne(FileList::Pictures, second, -1);
  // After the move plain.png is at index 0, so {n} gives 1.
  EXPECT_EQ(samples.TemplateLine(0, "{n} {file}"), "For plain.png: 1 plain");
  // A show without pictures is one the reader refuses: the sample says why.
  document_->Remove(FileList::Pictures, std::vector<size_t>{0, 1});
  EXPECT_THAT(samples.TemplateLine(0, "{file}"), HasSubstr("the show has no picture"));
  EXPECT_EQ(CaptionSamples::DateLine("%-d %B", "de"), "For example: 9 März");
  EXPECT_THAT(CaptionSamples::DateLine("%Q", "en"), HasSubstr("%Q"));
}

TEST(DateFormatSampleTest, WritesThePicturesDateOrASampleOne) {
  EXPECT_EQ(DateFormatSample("%A %-d %B %Y", "en"), "Sunday 9 March 2025");
  EXPECT_EQ(DateFormatSample("%-d.%-m.%Y %H:%M", "de", showpack::DateTaken{2024, 7, 12, 14, 3, 22}), "12.7.2024 14:03");
  EXPECT_THROW(DateFormatSample("%Q", "en"), showpack::CaptionError);
  // Both an unknown format directive and an unknown language are refused with CaptionError.
  EXPECT_THROW(DateFormatSample("%Y", "xx"), showpack::CaptionError);
}

TEST(CaptionInsertsTest, EveryFieldOfTheEngineIsOfferedAndAccepted) {
  // Each insert the page offers must have words to show and text the engine accepts as a template.
  for (const CaptionInsert& insert : CaptionInserts()) {
    EXPECT_FALSE(insert.Words.empty());
    EXPECT_NO_THROW(showpack::CheckCaptionTemplate(insert.Text)) << insert.Text;
  }
  EXPECT_EQ(CaptionInserts().front().Text, "{date}");
}

}  // namespace
}  // namespace studio
