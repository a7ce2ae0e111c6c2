/*
 * Tests ParseManifest and ReadManifest: a show.ini text of [show], [pictures] and [music] sections
 * becomes a Manifest. Its Contents hold the player's strings, settings and melodies, while
 * pictures, preview and background keep the file and manifest line they came from. Each case
 * builds a fresh ShowFolder with AddFiles, because the parser looks at the named files: they must
 * exist, not be empty and be of a usable kind. Parse errors are ManifestError messages that begin
 * with the manifest path and line. A manifest file that cannot be read as short text gives
 * base::IoError.
 */
#include "builder/manifest.h"

#include <gtest/gtest.h>

#include "builder/effect_list.h"
#include "builder/tests/show_folder.h"

namespace showpack {
namespace {

using testing::ShowFolder;

// Files most cases refer to.
void AddFiles(const ShowFolder& folder) {
  // The names cover each check: mixed-case extensions, numbered photos for name order, a text file
  // a wildcard must skip, an empty picture, an unread format, and melodies with a good, an
  // over-long or no extension.
  folder.Write("a.jpg", "JPEG-a");
  folder.Write("b.GIF", "GIF-b");
  folder.Write("photos/2.jpeg", "JPEG-2");
  folder.Write("photos/1.jpg", "JPEG-1");
  folder.Write("photos/10.jpg", "JPEG-10");
  folder.Write("photos/notes.txt", "text");
  folder.Write("preview.bmp", "BM");
  folder.Write("tile.bmp", "BM-tile");
  folder.Write("song.mp3", "ID3");
  folder.Write("tune.mid", "MThd");
  // Zero bytes, for the "file is empty" check.
  folder.Write("empty.jpg", "");
  folder.Write("picture.psd", "8BPS");
  // These two fail the melody extension check, "tune.music" for its length and "tune" for having
  // none.
  folder.Write("tune.music", "x");
  folder.Write("tune", "x");
}

// Places the manifest at show.ini inside the folder, so relative entries are found in the folder
// and every message starts with that path.
Manifest Parse(const ShowFolder& folder, const std::string& text) {
  return ParseManifest(text, folder / "show.ini");
}

TEST(ManifestTest, EveryKeyIsRead) {
  ShowFolder folder;
  AddFiles(folder);
  const Manifest m = Parse(folder,
                           "# a comment\n"
                           "[show]\n"
                           "title = Lakes and Hills\n"
                           "about = First line\\nSecond \\\\ line\n"
                           "website = http://example.org/\n"
                           "f1_link = http://example.org/help\n"
                           "exit_link = http://example.org/bye\n"
                           "seconds = 60\n"
                           "order = mixed\n"
                           "stretch = yes\n"
                           "resize = no\n"
                           "loop = no\n"
                           "mute = yes\n"
                           "shuffle = yes\n"
                           "desktop_start = yes\n"
                           "effect_speed = 10\n"
                           "back_color = #102030\n"
                           "gradient_color = #A0b0C0\n"
                           "gradient_style = 8\n"
                           "effects = 1-3, \"Box In\"\n"
                           "preview = preview.bmp\n"
                           "background = tile.bmp\n"
                           "install_name = lakes.scr\n"
                           "max_size = 1920x1080\n"
                           "quality = 75\n"
                           "\n"
                           "[pictures]\n"
                           "picture = b.GIF\n"
                           "picture = a.jpg\n"
                           "[music]\n"
                           "melody = tune.mid\n"
                           "melody = song.mp3\n");
  const package::ShowContents& c = m.Contents;
  EXPECT_EQ(c.Strings.ShowTitle, "Lakes and Hills");
  // A backslash followed by n in a value becomes CR LF, and a doubled backslash becomes one
  // backslash.
  EXPECT_EQ(c.Strings.AboutText, "First line\r\nSecond \\ line");
  EXPECT_EQ(c.Strings.WebsiteLink, "http://example.org/");
  EXPECT_EQ(c.Strings.F1Link, "http://example.org/help");
  EXPECT_EQ(c.Strings.ExitLink, "http://example.org/bye");
  // "Box In" is effect 70 (0x46), the same as "box in" in the effect list tests, sorted after 1 to
  // 3.
  EXPECT_EQ(c.Strings.EffectSelection, std::string("\x01\x02\x03\x46", 4));
  EXPECT_EQ(c.Settings.Seconds, 60);
  EXPECT_EQ(c.Settings.ImageOrder, package::Mixed);
  EXPECT_TRUE(c.Settings.Stretch);
  EXPECT_FALSE(c.Settings.Resize);
  EXPECT_FALSE(c.Settings.Loop);
  EXPECT_TRUE(c.Settings.Mute);
  EXPECT_TRUE(c.Settings.Shuffle);
  EXPECT_TRUE(c.Settings.DesktopStart);
  EXPECT_EQ(c.Settings.EffectSpeed, 10);
  // Colours are stored with red in the low byte: #102030 gives 0x00302010.
  EXPECT_EQ(c.Settings.BackColor, 0x00302010u);
  EXPECT_EQ(c.Settings.GradientColor, 0x00C0B0A0u);
  EXPECT_EQ(c.Settings.GradientStyle, 8);
  EXPECT_EQ(m.Preview, PreviewChoice::File);
  EXPECT_EQ(m.PreviewFile.File, folder / "preview.bmp");
  // Lines count from 1 and include the comment line, so preview is the manifest's 21st line.
  EXPECT_EQ(m.PreviewFile.Line, 21);
  ASSERT_TRUE(m.Background.has_value());
  EXPECT_EQ(m.Background->File, folder / "tile.bmp");
  ASSERT_EQ(m.Pictures.size(), 2u);
  EXPECT_EQ(m.Pictures[0].File, folder / "b.GIF");
  // Pictures stay in the order they are listed, not in name order: b.GIF comes before a.jpg.
  EXPECT_EQ(m.Pictures[0].Line, 28);
  EXPECT_EQ(m.Pictures[1].File, folder / "a.jpg");
  EXPECT_EQ(m.Pictures[1].Line, 29);
  ASSERT_TRUE(m.Options.MaxSize.has_value());
  EXPECT_EQ(m.Options.MaxSize->Width, 1920);
  EXPECT_EQ(m.Options.MaxSize->Height, 1080);
  EXPECT_EQ(m.Options.Quality, 75);
  // The build options carry back_color as well as the player settings.
  EXPECT_EQ(m.Options.BackColor, 0x00302010u);
  ASSERT_EQ(c.Melodies.size(), 2u);
  EXPECT_EQ(c.Melodies[0].Ext, ".mid");
  EXPECT_EQ(c.Melodies[1].Ext, ".mp3");
  EXPECT_EQ(m.InstallName, "lakes.scr");
}

TEST(ManifestTest, DefaultsForEveryKey) {
  ShowFolder folder;
  AddFiles(folder);
  const Manifest m = Parse(folder, "[pictures]\npicture = a.jpg\n");
  const package::ShowContents& c = m.Contents;
  // Without a title, the show is named after its folder.
  EXPECT_EQ(c.Strings.ShowTitle, folder.Path().filename().string());
  EXPECT_EQ(c.Strings.AboutText, "");
  EXPECT_EQ(c.Strings.WebsiteLink, "");
  EXPECT_EQ(c.Strings.F1Link, "");
  EXPECT_EQ(c.Strings.ExitLink, "");
  EXPECT_EQ(FormatEffectList(c.Strings.EffectSelection), "all");
  EXPECT_EQ(c.Settings.Seconds, 10);
  EXPECT_EQ(c.Settings.ImageOrder, package::Sequential);
  EXPECT_FALSE(c.Settings.Stretch);
  EXPECT_TRUE(c.Settings.Resize);
  EXPECT_TRUE(c.Settings.Loop);
  EXPECT_FALSE(c.Settings.Mute);
  EXPECT_FALSE(c.Settings.Shuffle);
  EXPECT_FALSE(c.Settings.DesktopStart);
  EXPECT_EQ(c.Settings.EffectSpeed, 5);
  EXPECT_EQ(c.Settings.BackColor, 0x000000u);
  // By the same red-in-low-byte rule, the default gradient 0x800000 is #000080 in manifest
  // notation.
  EXPECT_EQ(c.Settings.GradientColor, 0x800000u);
  EXPECT_EQ(c.Settings.GradientStyle, 1);
  EXPECT_EQ(m.Preview, PreviewChoice::FirstPicture);
  EXPECT_FALSE(m.Background.has_value());
  // MaxSize is set to 3840x2160 even without the key; only "original" leaves it empty.
  ASSERT_TRUE(m.Options.MaxSize.has_value());
  EXPECT_EQ(m.Options.MaxSize->Width, 3840);
  EXPECT_EQ(m.Options.MaxSize->Height, 2160);
  EXPECT_EQ(m.Options.Quality, 90);
  EXPECT_TRUE(c.Melodies.empty());
  EXPECT_EQ(m.InstallName, "");
}

TEST(ManifestTest, WildcardsExpandInNameOrder) {
  ShowFolder folder;
  AddFiles(folder);
  // The wildcard sits between two plain entries, and its matches take its place, sorted among
  // themselves; notes.txt is left out because *.jp*g does not match it.
  const Manifest m = Parse(folder, "[pictures]\npicture = a.jpg\npicture = photos/*.jp*g\npicture = b.GIF\n");
  std::vector<std::string> names;
  for (const auto& p : m.Pictures) names.push_back(p.File.lexically_relative(folder.Path()).generic_string());
  // Digit runs by value, as Explorer lists them.
  EXPECT_EQ(names, (std::vector<std::string>{"a.jpg", "photos/1.jpg", "photos/2.jpeg", "photos/10.jpg", "b.GIF"}));
  EXPECT_EQ(m.Pictures[2].Line, 3);
}

TEST(ManifestTest, MistakesNameFileAndLine) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  // 65536 bytes, one more than the 65535 a title may hold.
  const std::string longTitle = "[show]\ntitle = " + std::string(65536, 't') + "\n[pictures]\npicture = a.jpg\n";
  const Case cases[] = {
      {"missing picture", "[pictures]\npicture = a.jpg\npicture = gone.jpg\n", "gone.jpg\" does not exist"},
      {"missing melody", "[pictures]\npicture = a.jpg\n[music]\nmelody = gone.mp3\n", "gone.mp3\" does not exist"},
      {"empty picture", "[pictures]\npicture = empty.jpg\n", ":2: file is empty"},
      {"picture format", "[pictures]\npicture = picture.psd\n", ":2: \"picture.psd\" is not a picture showpack reads"},
      {"melody as picture", "[pictures]\npicture = song.mp3\n", ":2: \"song.mp3\" is not a picture"},
      {"melody ext too long", "[pictures]\npicture = a.jpg\n[music]\nmelody = tune.music\n",
       ":4: the melody \"tune.music\" needs an extension"},
      {"melody without ext", "[pictures]\npicture = a.jpg\n[music]\nmelody = tune\n", ":4: the melody \"tune\""},
      {"no match", "[pictures]\npicture = photos/*.bmp\n", ":2: no file matches photos/*.bmp"},
      {"wildcard folder", "[pictures]\npicture = p*/1.jpg\n", ":2: wildcards are allowed in the file name only"},
      {"seconds 0", "[show]\nseconds = 0\n", ":2: seconds must be a whole number from 1 to 60, not \"0\""},
      {"seconds 61", "[show]\nseconds = 61\n", ":2: seconds must be a whole number from 1 to 60"},
      {"seconds text", "[show]\nseconds = ten\n", ":2: seconds must be a whole number"},
      {"seconds fraction", "[show]\nseconds = 5.5\n", ":2: seconds must be a whole number"},
      {"speed", "[show]\neffect_speed = 11\n", ":2: effect_speed must be a whole number from 1 to 10"},
      {"style", "[show]\ngradient_style = 0\n", ":2: gradient_style must be a whole number from 1 to 8"},
      {"order", "[show]\norder = shuffled\n", ":2: order must be sequential, random or mixed"},
      {"flag", "[show]\nloop = maybe\n", ":2: loop must be yes or no, not \"maybe\""},
      {"colour name", "[show]\nback_color = red\n", ":2: back_color must be a colour #RRGGBB"},
      {"colour short", "[show]\ngradient_color = #12345\n", ":2: gradient_color must be a colour"},
      {"effects", "[show]\neffects = 1-200\n", ":2: effects: \"1-200\" is not an effect number"},
      {"effect name", "[show]\neffects = \"Fade\"\n", ":2: effects: there is no effect named \"Fade\""},
      {"preview format", "[show]\npreview = song.mp3\n", ":2: \"song.mp3\" is not a picture"},
      {"background format", "[show]\nbackground = picture.psd\n", ":2: \"picture.psd\" is not a picture"},
      {"max_size one side", "[show]\nmax_size = 1920\n", ":2: max_size must be WxH (each side 1 to 65535) or original"},
      {"max_size zero", "[show]\nmax_size = 0x100\n", ":2: max_size must be WxH"},
      {"max_size words", "[show]\nmax_size = big\n", ":2: max_size must be WxH"},
      {"max_size too large", "[show]\nmax_size = 100x70000\n", ":2: max_size must be WxH"},
      {"quality 0", "[show]\nquality = 0\n", ":2: quality must be a whole number from 1 to 100"},
      {"quality 101", "[show]\nquality = 101\n", ":2: quality must be a whole number from 1 to 100"},
      {"background several", "[show]\nbackground = photos/*.jpg\n", ":2: background names one file"},
      {"background empty value", "[show]\nbackground =\n", ":2: background must be a file path"},
      {"title too long", longTitle.c_str(), ":2: title is 65536 bytes long; at most 65535 fit"},
      {"unknown key", "[show]\ncolour = #000000\n", ":2: unknown key \"colour\" in [show]"},
      {"key in wrong section", "[pictures]\nseconds = 5\n", ":2: unknown key \"seconds\" in [pictures]"},
      {"unknown section", "[show]\n[extras]\nx = 1\n", ":2: unknown section [extras]"},
      {"key before section", "title = x\n", ":1: \"title\" comes before any [section]"},
      {"no equals", "[show]\ntitle\n", ":2: expected \"key = value\""},
      {"open section", "[show\n", ":1: a section line must end with ']'"},
      {"twice", "[show]\nseconds = 5\nseconds = 6\n", ":3: \"seconds\" is given twice"},
      {"no pictures", "[show]\ntitle = x\n[pictures]\n", "the show has no picture"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so no case depends on files another left behind.
    ShowFolder folder;
    AddFiles(folder);
    std::string text = c.text;
    // Cases about [show] alone still need a picture to get past the last check.
    if (text.find("[pictures]") == std::string::npos && text.rfind("[show]", 0) == 0) {
      text += "[pictures]\npicture = a.jpg\n";
    }
    try {
      Parse(folder, text);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const ManifestError& e) {
      const std::string message = e.what();
      // rfind at position 0 checks that the message starts with the manifest path and a colon; the
      // line number follows, as the expected fragments show.
      EXPECT_EQ(message.rfind((folder / "show.ini").string() + ":", 0), 0u) << c.name << ": " << message;
      EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
  }
}

TEST(ManifestTest, PreviewAndMaxSizeChoices) {
  ShowFolder folder;
  AddFiles(folder);
  EXPECT_EQ(Parse(folder, "[show]\npreview = none\n[pictures]\npicture = a.jpg\n").Preview, PreviewChoice::None);
  EXPECT_EQ(Parse(folder, "[show]\npreview = a.jpg\n[pictures]\npicture = a.jpg\n").Preview, PreviewChoice::File);
  // "original" leaves MaxSize empty, unlike the 3840x2160 default.
  EXPECT_FALSE(Parse(folder, "[show]\nmax_size = original\n[pictures]\npicture = a.jpg\n").Options.MaxSize.has_value());
}

// A line of 10 000 characters is not echoed whole.
TEST(ManifestTest, LongValuesAreShortenedInMessages) {
  const std::string huge(10000, 'x');
  // Covers a long line without '=', a long number, a long key, a long effect list and a long
  // picture path.
  for (const std::string& text : {"[show]\n" + huge + "\n", "[show]\nseconds = " + huge + "\n",
                                  "[show]\n" + huge + " = 1\n", "[show]\neffects = " + huge + "\n",
                                  "[pictures]\npicture = " + huge + ".jpg\n"}) {
    ShowFolder folder;
    AddFiles(folder);
    try {
      Parse(folder, text);
      ADD_FAILURE() << "accepted";
    } catch (const ManifestError& e) {
      // 400 bytes leaves room for the path, line and message, but not for the 10000-character
      // value.
      EXPECT_LT(std::string(e.what()).size(), 400u) << e.what();
    }
  }
}

TEST(ManifestTest, ManifestThatIsNoShortTextIsRefused) {
  ShowFolder folder;
  AddFiles(folder);
  // resize_file pads the valid text with zeros up to 5 MiB (5 << 20 bytes), past the 4 MiB limit.
  const auto large = folder.Write("large.ini", "[pictures]\npicture = a.jpg\n");
  std::filesystem::resize_file(large, 5 << 20);
  struct Case {
    std::filesystem::path file;
    const char* message;
  };
  // /dev/zero yields bytes without end, the padded file is too large by its size, and the folder
  // is not a file; each must be refused.
  for (const Case& c : {Case{"/dev/zero", "is larger than 4 MiB"}, Case{large, "is larger than 4 MiB"},
                        Case{folder.Path(), "is a folder, not a file"}}) {
    try {
      ReadManifest(c.file);
      ADD_FAILURE() << c.file << " accepted";
    } catch (const base::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(ManifestTest, TextEscapesRoundTrip) {
  for (const char* text : {"", "plain", "two\r\nlines", "back\\slash", "\\n literally", "lone\nnewline"}) {
    // The cases include a literal backslash-n and a bare LF, both of which must come back
    // unchanged.
    EXPECT_EQ(UnescapeText(EscapeText(text)), text);
  }
  EXPECT_EQ(UnescapeText("C:\\path"), "C:\\path");  // other backslashes stay as they are
}

TEST(ManifestTest, MissingManifestIsAnError) {
  // A manifest that does not exist is an IoError, not a ManifestError.
  EXPECT_THROW(ReadManifest("/nonexistent/show.ini"), base::IoError);
}

}  // namespace
}  // namespace showpack
