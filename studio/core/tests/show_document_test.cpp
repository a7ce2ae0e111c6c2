// The open show: the manifest kept line for line, edited through the engine's key table.
#include "studio/core/show_document.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/path_text.h"
#include "builder/tests/show_folder.h"

namespace studio {
namespace {

namespace fs = std::filesystem;
using showpack::testing::ReadText;
using showpack::testing::ShowFolder;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Collects each entry's text as written in the manifest, not the resolved path. The pictures list
// is read unless another is given.
std::vector<std::string> Values(const ShowDocument& document, FileList list = FileList::Pictures) {
  std::vector<std::string> values;
  for (const ListEntry& entry : document.Entries(list)) values.push_back(entry.Value);
  return values;
}

// The engine's view of the pictures, as file names in show order.
std::vector<std::string> ManifestPictureNames(const showpack::Manifest& manifest) {
  std::vector<std::string> names;
  for (const showpack::PictureJob& job : manifest.Pictures) names.push_back(showpack::Utf8OfPath(job.File.filename()));
  return names;
}

class ShowDocumentTest : public ::testing::Test {
 protected:
  // Small files are enough: listing and parsing a manifest never decode a picture.
  void WritePictures(std::initializer_list<const char*> names) {
    for (const char* name : names) folder_.Write(name, "picture bytes");
  }
  // The manifest is written into the test folder, so every relative picture path resolves against
  // it.
  ShowDocument OpenWritten(const std::string& text) {
    return ShowDocument::Open(folder_.Write("show.ini", text));
  }

  ShowFolder folder_;
};

// The first text has comment lines, padded values, a blank line and no final newline. The second
// has a UTF-8 byte order mark, CRLF line ends and "picture=a.jpg" with spaces around the line.
// Saving without edits must write each one back byte for byte.
TEST_F(ShowDocumentTest, OpenedAndSavedUnchangedKeepsEveryByte) {
  WritePictures({"a.jpg"});
  const std::string texts[] = {
      "# my show\n[show]\ntitle =  Lakes  \n\n; note\n[pictures]\npicture = a.jpg",
      "\xEF\xBB\xBF[show]\r\nseconds = 7\r\n[pictures]\r\n  picture=a.jpg  \r\n",
  };
  for (const std::string& text : texts) {
    ShowDocument document = OpenWritten(text);
    EXPECT_FALSE(document.Modified());
    document.Save();
    EXPECT_EQ(ReadText(document.File()), text);
  }
}

// The expected text shows how edits land. "seconds" is rewritten where it stands, under its
// comment. The new keys title and effects are added at the end of [show], before [pictures]. New
// lines take the file's CRLF ends, and the file added at index 0 comes first.
TEST_F(ShowDocumentTest, EditsReachTheFileAndTheEngineReadsThem) {
  WritePictures({"a.jpg", "b.jpg", "c.jpg"});
  ShowDocument document =
      OpenWritten("[show]\r\n# how long\r\nseconds = 7\r\n[pictures]\r\npicture = a.jpg\r\npicture = b.jpg\r\n");
  document.SetSetting("show", "seconds", "12");
  document.SetSetting("show", "title", "Järvet \\n 湖");
  document.SetSetting("show", "effects", "1-3, \"Box In\"");
  const fs::path c = folder_ / "c.jpg";
  document.AddFiles(FileList::Pictures, std::span(&c, 1), 0);
  EXPECT_TRUE(document.Modified());
  document.Save();
  EXPECT_FALSE(document.Modified());

  const std::string text = ReadText(document.File());
  EXPECT_EQ(text,
            "[show]\r\n# how long\r\nseconds = 12\r\ntitle = Järvet \\n 湖\r\neffects = 1-3, \"Box In\"\r\n[pictures]\r\n"
            "picture = c.jpg\r\npicture = a.jpg\r\npicture = b.jpg\r\n");
  const showpack::Manifest manifest = showpack::ReadManifest(document.File());
  EXPECT_EQ(manifest.Contents.Settings.Seconds, 12);
  // The backslash-n written into the title is read by the engine as a CRLF line break.
  EXPECT_EQ(manifest.Contents.Strings.ShowTitle, "Järvet \r\n 湖");
  // "1-3, \"Box In\"" selects four effects: 1, 2 and 3, and the one named Box In.
  EXPECT_EQ(manifest.Contents.Strings.EffectSelection.size(), 4u);
  EXPECT_THAT(ManifestPictureNames(manifest), ElementsAre("c.jpg", "a.jpg", "b.jpg"));
  EXPECT_EQ(document.Setting("show", "seconds"), "12");
  // A key that is not written reads as the table's default.
  EXPECT_EQ(document.Setting("show", "order"), "sequential");  // the key table's default
}

TEST_F(ShowDocumentTest, SettingsOutsideTheKeyTableSayWhatTheCommandLineSays) {
  WritePictures({"a.jpg"});
  folder_.Write("notes.txt", "not a picture");
  struct Case {
    const char* Section;
    const char* Key;
    const char* Value;
  };
  // Every value here is rejected by the manifest parser. The case list includes [build] output and
  // a background naming a file that is not a picture.
  const Case cases[] = {
      {"show", "seconds", "0"},          {"show", "seconds", "61"},           {"show", "seconds", "ten"},
      {"show", "effect_speed", "11"},    {"show", "gradient_style", "9"},     {"show", "order", "shuffled"},
      {"show", "stretch", "true"},       {"show", "back_color", "red"},       {"show", "quality", "101"},
      {"show", "max_size", "0x100"},     {"show", "effects", "1-200"},        {"show", "background", "missing.jpg"},
      {"show", "background", "notes.txt"}, {"show", "preview", "*"},    {"build", "output", ""},
      {"show", "caption_position", "centre"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " = " + c.Value);
    const std::string original = "[show]\ntitle = T\n[pictures]\npicture = a.jpg\n";
    ShowDocument document = OpenWritten(original);
    // The command line's message for the same value on a line of the manifest.
    std::string expected;
    // The expected message is taken from the engine. The bad line is appended to a manifest that
    // is otherwise valid and parsed from text.
    try {
      showpack::ParseManifest(original + "[" + c.Section + "]\n" + c.Key + " = " + c.Value + "\n",
                              folder_ / "show.ini");
    } catch (const showpack::ManifestError& e) {
      expected = e.Message;
    }
    // This guards the case list itself: a value the engine accepts would make the rest of the
    // check meaningless.
    ASSERT_FALSE(expected.empty()) << "the engine takes it";
    try {
      document.SetSetting(c.Section, c.Key, c.Value);
      ADD_FAILURE() << "taken";
    } catch (const SettingError& e) {
      EXPECT_EQ(std::string(e.what()), expected);
    }
    // A refused value leaves both the text and the modified flag as they were.
    EXPECT_EQ(document.Text(), original);
    EXPECT_FALSE(document.Modified());
  }
}

TEST_F(ShowDocumentTest, ValuesThatWouldBreakTheManifestAreRefused) {
  WritePictures({"a.jpg"});
  ShowDocument document = OpenWritten("[show]\n[pictures]\npicture = a.jpg\n");
  // A line break would turn the rest of the value into a line of its own.
  EXPECT_THROW(document.SetSetting("show", "about", "one\n[build]\noutput = /etc/x"), SettingError);
  EXPECT_THROW(document.SetSetting("show", "colour", "#000000"), SettingError);
  EXPECT_THROW(document.SetSetting("pictures", "picture", "a.jpg"), SettingError);  // a list, not a setting
  EXPECT_THROW(document.Setting("show", "nonsense"), SettingError);
  EXPECT_FALSE(document.Modified());
  // An escaped "\n" is accepted and is read by the engine as CRLF.
  document.SetSetting("show", "about", "one\\ntwo");
  EXPECT_EQ(document.Manifest().Contents.Strings.AboutText, "one\r\ntwo");
}

// Each operation on the list a b c d e f (indices 0..5); the order after it and the indices
// the operation reports for the selection.
struct ListCase {
  const char* Name;
  std::function<std::vector<size_t>(ShowDocument&)> Operation;
  std::vector<std::string> Order;
  std::vector<size_t> Selected;
};

// Reuses the test folder of ShowDocumentTest, running once for each ListCase.
class PictureListTest : public ShowDocumentTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(PictureListTest, OrderInTheManifestAndTheEngine) {
  WritePictures({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg", "g.jpg"});
  std::string text = "[pictures]\n";
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) text += std::string("picture = ") + name + ".jpg\n";
  // The six-picture list is followed by an empty [music] section.
  ShowDocument document = OpenWritten(text + "[music]\n");
  const ListCase& c = GetParam();
  const std::vector<size_t> selected = c.Operation(document);

  std::vector<std::string> expected;
  for (const std::string& name : c.Order) expected.push_back(name + ".jpg");
  EXPECT_THAT(Values(document), ElementsAreArray(expected));
  EXPECT_THAT(ManifestPictureNames(document.Manifest()), ElementsAreArray(expected));
  EXPECT_THAT(selected, ElementsAreArray(c.Selected));
  const std::vector<std::string> unchanged = {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"};
  // An operation that leaves the order as it was must not mark the document modified.
  EXPECT_EQ(document.Modified(), expected != unchanged);
}

// The moved entries keep their list order, not the order they were selected in. They are placed
// before the entry at original index `to`; a `to` past the end places them at the end. Repeated
// and out-of-range indices are ignored. For example, moving {0, 1} to 4 puts a and b before e,
// giving c d a b e f with a and b at 2 and 3. The new positions of the moved entries are returned.
std::vector<size_t> Move(ShowDocument& d, std::vector<size_t> indices, size_t to) {
  return d.Move(FileList::Pictures, indices, to);
}
// Each selected entry moves one place, by `delta`. A run already against the top or bottom stays
// put. For example, moving {0, 1, 3, 5} up leaves a and b in place, swaps d with c and f with e,
// and returns {0, 1, 2, 4}.
std::vector<size_t> ByOne(ShowDocument& d, std::vector<size_t> indices, int delta) {
  return d.MoveByOne(FileList::Pictures, indices, delta);
}

// Each instance is named by its Name field.
INSTANTIATE_TEST_SUITE_P(
    Operations, PictureListTest,
    ::testing::Values(
        ListCase{"DragTwoToTheTop", [](ShowDocument& d) { return Move(d, {3, 1}, 0); },
                 {"b", "d", "a", "c", "e", "f"}, {0, 1}},
        ListCase{"DragToTheEnd", [](ShowDocument& d) { return Move(d, {0, 2}, 6); },
                 {"b", "d", "e", "f", "a", "c"}, {4, 5}},
        ListCase{"DragPastTheEndIsTheEnd", [](ShowDocument& d) { return Move(d, {1}, 99); },
                 {"a", "c", "d", "e", "f", "b"}, {5}},
        ListCase{"DragDownBetweenEntries", [](ShowDocument& d) { return Move(d, {0, 1}, 4); },
                 {"c", "d", "a", "b", "e", "f"}, {2, 3}},
        ListCase{"DropOntoTheSelectionGathersIt", [](ShowDocument& d) { return Move(d, {1, 3, 4}, 3); },
                 {"a", "c", "b", "d", "e", "f"}, {2, 3, 4}},
        ListCase{"DragWithRepeatsAndStrayIndices", [](ShowDocument& d) { return Move(d, {5, 5, 42}, 0); },
                 {"f", "a", "b", "c", "d", "e"}, {0}},
        ListCase{"UpByOneKeepsARunAtTheTop", [](ShowDocument& d) { return ByOne(d, {0, 1, 3, 5}, -1); },
                 {"a", "b", "d", "c", "f", "e"}, {0, 1, 2, 4}},
        ListCase{"UpByOneMovesARun", [](ShowDocument& d) { return ByOne(d, {3, 4}, -1); },
                 {"a", "b", "d", "e", "c", "f"}, {2, 3}},
        ListCase{"DownByOneKeepsARunAtTheBottom", [](ShowDocument& d) { return ByOne(d, {0, 4, 5}, +1); },
                 {"b", "a", "c", "d", "e", "f"}, {1, 4, 5}},
        ListCase{"RemoveSeveral",
                 [](ShowDocument& d) {
                   // Removes e and b. The repeated 1 and the out-of-range 9 are ignored.
                   d.Remove(FileList::Pictures, std::vector<size_t>{4, 1, 1, 9});
                   return std::vector<size_t>{};
                 },
                 {"a", "c", "d", "f"}, {}},
        ListCase{"AddInTheMiddle",
                 [](ShowDocument& d) {
                   // a.jpg is already in the list but is added again as a second entry. Both new
                   // files go in at index 2, and their indices 2 and 3 are returned.
                   const std::vector<fs::path> files = {d.Folder() / "g.jpg", d.Folder() / "a.jpg"};
                   return d.AddFiles(FileList::Pictures, files, 2);
                 },
                 {"a", "b", "g", "a", "c", "d", "e", "f"}, {2, 3}},
        ListCase{"MakeFirst",
                 [](ShowDocument& d) {
                   // Moves the entry at index 4, e, to the front.
                   d.MakeFirstPicture(4);
                   return std::vector<size_t>{};
                 },
                 {"e", "a", "b", "c", "d", "f"}, {}},
        ListCase{"NothingSelectedChangesNothing", [](ShowDocument& d) { return ByOne(d, {}, -1); },
                 {"a", "b", "c", "d", "e", "f"}, {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.Name); });

TEST_F(ShowDocumentTest, CommentsBetweenPicturesStayInTheirLines) {
  WritePictures({"a.jpg", "b.jpg", "c.jpg"});
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\n# the lake\npicture = b.jpg\npicture = c.jpg\n");
  // Moving c up past b swaps the two picture lines. The comment line stays where it was, between a
  // and c.
  document.MoveByOne(FileList::Pictures, std::vector<size_t>{2}, -1);
  EXPECT_EQ(document.Text(), "[pictures]\npicture = a.jpg\n# the lake\npicture = c.jpg\npicture = b.jpg\n");
  const std::vector<ListEntry> entries = document.Entries(FileList::Pictures);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[1].Line, 4);
  EXPECT_EQ(entries[1].File, folder_ / "c.jpg");
}

TEST_F(ShowDocumentTest, ARemovedPictureTakesItsCaptionAlong) {
  WritePictures({"a.jpg", "b.jpg"});
  ShowDocument document =
      OpenWritten("[pictures]\npicture = a.jpg\npicture = b.jpg\n[captions]\na.jpg = First\nb.jpg = Second\n");
  // Removing a.jpg also removes its caption line. The manifest still parses afterwards.
  document.Remove(FileList::Pictures, std::vector<size_t>{0});
  EXPECT_EQ(document.Text(), "[pictures]\npicture = b.jpg\n[captions]\nb.jpg = Second\n");
  EXPECT_NO_THROW(document.Manifest());
}

TEST_F(ShowDocumentTest, MelodiesAreAListOfTheirOwn) {
  WritePictures({"a.jpg"});
  folder_.Write("one.mp3", "ID3");
  folder_.Write("two.wav", "RIFF");
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\n");
  const std::vector<fs::path> melodies = {folder_ / "one.mp3", folder_ / "two.wav"};
  // With no index given, both melodies are appended in order, then two.wav is moved up. The
  // pictures list is left alone.
  document.AddFiles(FileList::Melodies, melodies);
  document.MoveByOne(FileList::Melodies, std::vector<size_t>{1}, -1);
  EXPECT_THAT(Values(document, FileList::Melodies), ElementsAre("two.wav", "one.mp3"));
  EXPECT_THAT(Values(document), ElementsAre("a.jpg"));
  EXPECT_EQ(document.Manifest().Contents.Melodies.size(), 2u);
  document.Remove(FileList::Melodies, std::vector<size_t>{0, 1});
  EXPECT_TRUE(document.Manifest().Contents.Melodies.empty());
}

TEST_F(ShowDocumentTest, PreviewIsTheFirstPictureAFileOrNone) {
  WritePictures({"a.jpg", "b.jpg"});
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\npicture = b.jpg\n");
  // With no preview key written, the preview is the first picture.
  EXPECT_EQ(document.PreviewChoice().Choice, ShowDocument::Preview::Kind::FirstPicture);
  document.SetPreview({ShowDocument::Preview::Kind::File, folder_ / "b.jpg"});
  // The chosen file is stored relative to the manifest's folder.
  EXPECT_EQ(document.Setting("show", "preview"), "b.jpg");
  EXPECT_EQ(document.PreviewChoice().File, folder_ / "b.jpg");
  EXPECT_EQ(document.Manifest().Preview, showpack::PreviewChoice::File);
  document.SetPreview({ShowDocument::Preview::Kind::None, {}});
  EXPECT_EQ(document.Manifest().Preview, showpack::PreviewChoice::None);
  // A default-constructed choice removes the preview key entirely.
  document.SetPreview({});
  EXPECT_FALSE(document.HasSetting("show", "preview"));
  // A preview file that does not exist is refused.
  EXPECT_THROW(document.SetPreview({ShowDocument::Preview::Kind::File, folder_ / "gone.jpg"}), SettingError);
}

TEST_F(ShowDocumentTest, AFolderBecomesTheShowTheNewCommandWrites) {
  WritePictures({"IMG_10.jpg", "IMG_2.jpg", "preview.jpg", "trip/b.png", "trip/A.jpg", "Z/c.jpg"});
  folder_.Write("music/theme.mp3", "ID3");
  folder_.Write("music/extra.ogg", "OggS");
  folder_.Write("damaged.jpg", std::string("\xFF\xD8\xFF", 3));  // listed; only decoding finds it
  // A show made from a folder has no manifest file yet and starts unmodified.
  ShowDocument document = ShowDocument::FromFolder(folder_.Path());
  EXPECT_TRUE(document.File().empty());
  EXPECT_FALSE(document.Modified());
  // The names are in natural, case-insensitive order: IMG_2 before IMG_10, trip/A before trip/b,
  // and folder files before subfolder files. The damaged JPEG is listed because listing does not
  // decode it. preview.jpg is taken as the preview, not as a picture, and the .ogg file is
  // reported as skipped.
  EXPECT_THAT(Values(document),
              ElementsAre("damaged.jpg", "IMG_2.jpg", "IMG_10.jpg", "trip/A.jpg", "trip/b.png", "Z/c.jpg"));
  EXPECT_THAT(Values(document, FileList::Melodies), ElementsAre("music/theme.mp3"));
  ASSERT_EQ(document.Skipped().size(), 1u);
  EXPECT_EQ(document.Skipped()[0].Name, "music/extra.ogg");
  EXPECT_EQ(document.PreviewChoice().File, folder_ / "preview.jpg");

  // Unsaved, it resolves against its folder; the title is the folder's name.
  const showpack::Manifest manifest = document.Manifest();
  // Index 1 is IMG_2.jpg because the damaged file sorts first.
  EXPECT_EQ(manifest.Pictures.at(1).File, folder_ / "IMG_2.jpg");
  EXPECT_EQ(manifest.Output, folder_ / "show.scr");
  EXPECT_EQ(manifest.Contents.Strings.ShowTitle, showpack::FolderName(folder_.Path()));
  // There is no file to save to, so Save throws; SaveAs is needed.
  EXPECT_THROW(document.Save(), base::Error);
}

TEST_F(ShowDocumentTest, AddingAFolderTakesItsPicturesInExplorersOrder) {
  WritePictures({"a.jpg", "more/x10.jpg", "more/x9.jpg", "more/background.jpg", "more/deeper/y.jpg"});
  folder_.Write("more/song.mid", "MThd");
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\n");
  std::vector<showpack::SkippedFile> skipped;
  // The folder's pictures are inserted after the existing one and their indices returned.
  // background.jpg is listed as an ordinary picture. Files in the folder come before its
  // subfolder, x9 before x10. The .mid file is not reported as skipped when pictures are added.
  const std::vector<size_t> added = document.AddFolder(FileList::Pictures, folder_ / "more", &skipped);
  EXPECT_THAT(added, ElementsAre(1, 2, 3, 4));
  EXPECT_THAT(Values(document),
              ElementsAre("a.jpg", "more/background.jpg", "more/x9.jpg", "more/x10.jpg", "more/deeper/y.jpg"));
  EXPECT_TRUE(skipped.empty());
  // The same folder read for melodies picks up only song.mid.
  document.AddFolder(FileList::Melodies, folder_ / "more");
  EXPECT_THAT(Values(document, FileList::Melodies), ElementsAre("more/song.mid"));
}

TEST_F(ShowDocumentTest, SavedElsewhereThePathsStillNameTheSameFiles) {
  WritePictures({"photos/a.jpg", "photos/b.jpg", "photos/bg.jpg"});
  ShowDocument document = ShowDocument::FromFolder(folder_ / "photos");
  document.SetPathSetting("show", "background", folder_ / "photos/bg.jpg");
  document.SetPathSetting("build", "setup", folder_ / "out/Setup.exe");
  fs::create_directories(folder_ / "shows");
  // Saving into a different folder rewrites each relative path so it still names the same file.
  // The output written next to the pictures becomes ../photos/show.scr.
  document.SaveAs(folder_ / "shows/trip.ini");
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(document.File(), folder_ / "shows/trip.ini");
  EXPECT_EQ(document.Setting("show", "background"), "../photos/bg.jpg");
  EXPECT_EQ(document.Setting("build", "output"), "../photos/show.scr");

  const showpack::Manifest saved = showpack::ReadManifest(document.File());
  // weakly_canonical removes the ".." so the resolved paths can be compared with the originals.
  EXPECT_EQ(fs::weakly_canonical(saved.Pictures.at(0).File), folder_ / "photos/a.jpg");
  EXPECT_EQ(fs::weakly_canonical(saved.Background->File), folder_ / "photos/bg.jpg");
  EXPECT_EQ(fs::weakly_canonical(saved.Setup), folder_ / "out/Setup.exe");
}

TEST_F(ShowDocumentTest, AnEmptyShowHoldsAbsolutePathsUntilSaved) {
  WritePictures({"pics/a.jpg"});
  ShowDocument document = ShowDocument::Empty();
  EXPECT_TRUE(document.Entries(FileList::Pictures).empty());
  // An empty show has no picture, so it cannot be read as a manifest yet.
  EXPECT_THROW(document.Manifest(), showpack::ManifestError);  // no picture yet
  const fs::path a = folder_ / "pics/a.jpg";
  document.AddFiles(FileList::Pictures, std::span(&a, 1));
  // Until the show is saved, an added file is stored as its absolute path with forward slashes.
  EXPECT_EQ(document.Entries(FileList::Pictures).at(0).Value, showpack::GenericUtf8OfPath(a));
  EXPECT_EQ(document.Manifest().Pictures.at(0).File, a);
  EXPECT_TRUE(document.Manifest().Output.empty());  // asked for at the first build

  // Saving makes the path relative to the manifest's folder, and the saved manifest's title is
  // that folder's name.
  document.SaveAs(folder_ / "new.ini");
  EXPECT_EQ(document.Entries(FileList::Pictures).at(0).Value, "pics/a.jpg");
  EXPECT_EQ(showpack::ReadManifest(folder_ / "new.ini").Contents.Strings.ShowTitle, showpack::FolderName(folder_.Path()));
}

TEST_F(ShowDocumentTest, AFailedSaveLeavesTheDocumentAsItWas) {
  WritePictures({"a.jpg"});
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\n");
  document.SetSetting("show", "seconds", "9");
  const std::string text = document.Text();
  // The target folder does not exist, so SaveAs throws. The text, the file name and the modified
  // flag all stay as they were before the call.
  EXPECT_THROW(document.SaveAs(folder_ / "no/such/folder/x.ini"), base::IoError);
  EXPECT_EQ(document.Text(), text);
  EXPECT_EQ(document.File(), folder_ / "show.ini");
  EXPECT_TRUE(document.Modified());
}

TEST_F(ShowDocumentTest, EveryEditIsOneStepToUndoAndRedo) {
  WritePictures({"a.jpg", "b.jpg", "c.jpg"});
  const std::string opened = "[pictures]\npicture = a.jpg\npicture = b.jpg\n[captions]\nb.jpg = Bee\n";
  ShowDocument document = OpenWritten(opened);
  const fs::path c = folder_ / "c.jpg";
  // texts[0] is the opened text; each edit adds the text after it.
  std::vector<std::string> texts{document.Text()};
  const std::function<void()> edits[] = {
      [&] { document.SetSetting("show", "seconds", "9"); },
      [&] { document.AddFiles(FileList::Pictures, std::span(&c, 1)); },
      [&] { document.MoveByOne(FileList::Pictures, std::vector<size_t>{2}, -1); },
      // The picture and its caption go in one step, and come back in one.
      [&] { document.Remove(FileList::Pictures, std::vector<size_t>{2}); },
      [&] { document.ResetSetting("show", "seconds"); },
  };
  for (const auto& edit : edits) {
    edit();
    texts.push_back(document.Text());
  }
  // Trace: adding c gives a b c, and moving index 2 up gives a c b, so b and its caption are still
  // there. Removing index 2 then takes b and "Bee" together.
  EXPECT_THAT(texts[3], ::testing::HasSubstr("b.jpg = Bee"));
  EXPECT_THAT(texts[4], ::testing::Not(::testing::HasSubstr("Bee")));
  // Undo steps back through every text in turn, down to the one opened. At that point the document
  // is unmodified again.
  for (size_t i = texts.size() - 1; i > 0; --i) {
    ASSERT_TRUE(document.CanUndo());
    document.Undo();
    EXPECT_EQ(document.Text(), texts[i - 1]) << "undoing edit " << i;
  }
  EXPECT_FALSE(document.CanUndo());
  EXPECT_FALSE(document.Modified());
  document.Redo();
  document.Redo();
  EXPECT_EQ(document.Text(), texts[2]);
  EXPECT_TRUE(document.Modified());
  // After saving texts[2], undoing moves away from the saved text, so the document counts as
  // modified again.
  document.Save();
  document.Undo();
  EXPECT_TRUE(document.Modified());  // the saved text is the one undone
  document.SetSetting("show", "title", "New");
  EXPECT_FALSE(document.CanRedo());  // a new edit ends the steps undone
}

TEST_F(ShowDocumentTest, SavedElsewhereTheStepsBeforeAreNoLongerUndone) {
  WritePictures({"a.jpg"});
  ShowDocument document = OpenWritten("[pictures]\npicture = a.jpg\n");
  document.SetSetting("show", "seconds", "9");
  fs::create_directories(folder_ / "elsewhere");
  document.SaveAs(folder_ / "elsewhere/show.ini");
  // The text before named a.jpg beside the old manifest; undone here it would name no file.
  EXPECT_FALSE(document.CanUndo());
  EXPECT_FALSE(document.Modified());
  EXPECT_NO_THROW(document.Manifest());
}

TEST_F(ShowDocumentTest, SavingOntoAFullDiskKeepsTheManifestThatWasThere) {
  WritePictures({"a.jpg"});
  const std::string saved = "[pictures]\npicture = a.jpg\n";
  ShowDocument document = OpenWritten(saved);
  document.SetSetting("show", "seconds", "9");
  // The new text is written beside the manifest first; here that write meets a full device.
  fs::create_symlink("/dev/full", folder_ / "show.ini.partial");
  try {
    document.Save();
    ADD_FAILURE() << "saved";
  } catch (const base::IoError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("No space left on device"));
  }
  EXPECT_EQ(ReadText(folder_ / "show.ini"), saved);
  // symlink_status checks the link itself rather than /dev/full, so this shows that the failed
  // save removed the partial file.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "show.ini.partial")));
  EXPECT_TRUE(document.Modified());
}

}  // namespace
}  // namespace studio
