/*
 * Tests the build, info and new commands end to end on a temporary show folder. Invoke runs one
 * command with its output captured in a string stream. It also passes a program path, empty unless
 * given, from which the default player is looked up; most tests pass --player instead.
 * AddShowFiles fills the folder with a short text as the player, three small pictures, a preview,
 * a background tile and two melodies. The tests then check what build writes, what info prints
 * back, and which errors leave no file behind.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "player/pictures/bmp_writer.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

using testing::ReadText;
using testing::ShowFolder;

// This text is 35 characters long, so a package appended after it starts at byte 35.
constexpr std::string_view kPlayer = "MZ stands in for the player program";

// Returns the command's status and copies its printed text into out only when out is given.
// Exceptions pass straight through to the test.
int Invoke(int (*command)(const Arguments&, const CommandContext&), const Arguments& args, std::string* out = nullptr,
        const std::filesystem::path& program = {}) {
  std::ostringstream stream;
  const int status = command(args, CommandContext{program, stream});
  if (out != nullptr) *out = stream.str();
  return status;
}

// Small pictures the player reads as they are, so they are packed byte for byte.
void AddShowFiles(const ShowFolder& folder) {
  folder.Write("player/saver.scr", kPlayer);
  testing::Save(testing::Quadrants(32, 24), folder / "show/1.jpg");
  testing::Save(testing::Quadrants(24, 32), folder / "show/2.jpeg");
  testing::Save(testing::Quadrants(16, 16), folder / "show/3.gif");
  folder.Write("show/preview.bmp", "");
  pictures::WriteBmp24((folder / "show/preview.bmp").string(), raster::Bitmap(152, 112, 0x336699));
  folder.Write("show/tile.bmp", "");
  pictures::WriteBmp24((folder / "show/tile.bmp").string(), raster::Bitmap(8, 8, 0x996633));
  // "ID3 a" is 5 bytes and "RIFF b" is 6, the sizes info reports for the two melodies.
  folder.Write("show/a.mp3", "ID3 a");
  folder.Write("show/b.wav", "RIFF b");
}



TEST(ShowpackTest, InfoPrintsBackEveryValueOfTheManifest) {
  ShowFolder folder;
  AddShowFiles(folder);
  folder.Write("show/show.ini",
               "[show]\n"
               "title = Lakes\n"
               "about = Photos of lakes\\nby me\n"
               "website = http://example.org/\n"
               "f1_link = http://example.org/f1\n"
               "exit_link = http://example.org/exit\n"
               "seconds = 17\n"
               "order = random\n"
               "stretch = yes\n"
               "resize = no\n"
               "loop = no\n"
               "mute = yes\n"
               "shuffle = yes\n"
               "desktop_start = yes\n"
               "effect_speed = 3\n"
               "back_color = #102030\n"
               "gradient_color = #405060\n"
               "gradient_style = 6\n"
               "effects = 1-22, 65, 77-95\n"
               "preview = preview.bmp\n"
               "background = tile.bmp\n"
               "[pictures]\n"
               "picture = *.jp*g\n"
               "picture = 3.gif\n"
               "[music]\n"
               "melody = b.wav\n"
               "melody = a.mp3\n");
  const auto output = folder / "out/lakes.scr";
  std::filesystem::create_directories(output.parent_path());
  std::string built;
  ASSERT_EQ(Invoke(RunBuild,
                {(folder / "show/show.ini").string(), "-o", output.string(), "--player",
                 (folder / "player/saver.scr").string()},
                &built),
            0);
  // "*.jp*g" matches 1.jpg and 2.jpeg, and 3.gif is added after them, which makes three pictures.
  EXPECT_NE(built.find("3 pictures, 2 melodies"), std::string::npos) << built;
  // The output begins with the player's bytes unchanged.
  EXPECT_EQ(ReadText(output).substr(0, kPlayer.size()), kPlayer);

  std::string info;
  ASSERT_EQ(Invoke(RunInfo, {output.string()}, &info), 0);
  // Picture offsets count from the package start, after the preview and the picture table (3 × 16).
  const auto size = [&](const char* name) { return int64_t(std::filesystem::file_size(folder / "show" / name)); };
  const int64_t preview = size("preview.bmp");
  const int64_t pictures = size("1.jpg") + size("2.jpeg") + size("3.gif");
  // The package start is the 35 bytes of kPlayer. Melodies keep manifest order: b.wav at offset 32
  // with 6 bytes, then a.mp3 at 38 with 5, so MusicSectionSize is 32 + 6 + 5 = 43. Picture 1 sits
  // at preview + 48, and each later picture follows the sizes before it.
  const std::string lines[] = {
      "package start: 35\n", "ImageCount: 3\n", "MusicCount: 2\n", "Seconds: 17\n", "ImageOrder: random\n",
      "PreviewSize: " + std::to_string(preview) + "\n", "ImageSectionSize: " + std::to_string(48 + pictures) + "\n",
      "BackgroundSize: " + std::to_string(size("tile.bmp")) + "\n", "MusicSectionSize: 43\n",
      "BackColor: #102030\n", "GradientColor: #405060\n", "GradientStyle: 6\n", "Stretch: yes\n",
      "Resize: no\n", "Loop: no\n", "Mute: yes\n", "Shuffle: yes\n", "DesktopStart: yes\n",
      "EffectSpeed: 3\n", "BackgroundExt: .bmp\n", "ShowTitle: Lakes\n",
      "AboutText: Photos of lakes\\nby me\n", "WebsiteLink: http://example.org/\n", "Reserved3: \n",
      "Reserved8: \n", "F1Link: http://example.org/f1\n", "ExitLink: http://example.org/exit\n",
      "EffectSelection: 1-22, 65, 77-95\n",
      "picture 1: offset " + std::to_string(preview + 48) + ", size " + std::to_string(size("1.jpg")) + ", ext .jpg\n",
      "picture 2: offset " + std::to_string(preview + 48 + size("1.jpg")) + ", size " + std::to_string(size("2.jpeg")) +
          ", ext .jpeg\n",
      "picture 3: offset " + std::to_string(preview + 48 + size("1.jpg") + size("2.jpeg")) + ", size " +
          std::to_string(size("3.gif")) + ", ext .gif\n",
      "melody 1: offset 32, size 6, ext .wav\n", "melody 2: offset 38, size 5, ext .mp3\n"};
  for (const std::string& line : lines) {
    EXPECT_NE(info.find(line), std::string::npos) << "missing line: " << line << "in\n" << info;
  }
}

TEST(ShowpackTest, FailedBuildLeavesNoFile) {
  ShowFolder folder;
  AddShowFiles(folder);
  folder.Write("show/show.ini", "[show]\nseconds = 99\n[pictures]\npicture = 1.jpg\n");
  const auto output = folder / "show.scr";
  try {
    Invoke(RunBuild, {(folder / "show/show.ini").string(), "-o", output.string(), "--player",
                   (folder / "player/saver.scr").string()});
    ADD_FAILURE() << "built";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("show.ini:2: seconds must be"), std::string::npos) << e.what();
  }
  // Only player/ and show/ remain in the folder: there is no output file and no partial file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);  // player/, show/
}

TEST(ShowpackTest, BuildRefusesAPlayerThatAlreadyCarriesAShow) {
  ShowFolder folder;
  AddShowFiles(folder);
  folder.Write("show/show.ini", "[pictures]\npicture = 1.jpg\n");
  const Arguments first = {(folder / "show/show.ini").string(), "-o", (folder / "one.scr").string(), "--player",
                           (folder / "player/saver.scr").string()};
  // one.scr now carries a show, so using it as the player must be refused and two.scr never
  // created.
  ASSERT_EQ(Invoke(RunBuild, first), 0);
  const Arguments second = {(folder / "show/show.ini").string(), "-o", (folder / "two.scr").string(), "--player",
                            (folder / "one.scr").string()};
  EXPECT_THROW(Invoke(RunBuild, second), base::Error);
  EXPECT_FALSE(std::filesystem::exists(folder / "two.scr"));
}

TEST(ShowpackTest, DefaultPlayerBesideShowpackOrInTheWindowsBuild) {
  ShowFolder folder;
  folder.Write("build/native/bin/showpack", "");
  const auto program = folder / "build/native/bin/showpack";
  // Nothing lies beside showpack in build/native/bin and there is no player in build/win32/bin
  // yet, so the result is an empty path.
  EXPECT_EQ(FindDefaultPlayer(program), std::filesystem::path());

  folder.Write("build/win32/bin/saver.scr", kPlayer);
  // A player in the sibling build/win32/bin is found while none sits beside showpack.
  EXPECT_EQ(FindDefaultPlayer(program), folder / "build/win32/bin/saver.scr");

  folder.Write("build/native/bin/saver.scr", kPlayer);
  // Once a saver.scr sits beside showpack, it is taken over the win32 one.
  EXPECT_EQ(FindDefaultPlayer(program), folder / "build/native/bin/saver.scr");

  testing::Save(testing::Quadrants(8, 8), folder / "build/native/bin/show/1.jpg");
  folder.Write("build/native/bin/show/show.ini", "[pictures]\npicture = 1.jpg\n");
  // A build given no --player then uses the player that was found.
  EXPECT_EQ(Invoke(RunBuild, {(folder / "build/native/bin/show/show.ini").string(), "-o", (folder / "x.scr").string()},
                nullptr, program),
            0);
}

TEST(ShowpackTest, BuildWithoutAnyPlayerIsAnError) {
  ShowFolder folder;
  AddShowFiles(folder);
  folder.Write("show/show.ini", "[pictures]\npicture = 1.jpg\n");
  try {
    // No saver.scr lies beside tools/showpack, so the error must point to --player.
    Invoke(RunBuild, {(folder / "show/show.ini").string(), "-o", (folder / "x.scr").string()}, nullptr,
        folder / "tools/showpack");
    ADD_FAILURE() << "built";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("--player"), std::string::npos) << e.what();
  }
}

TEST(ShowpackTest, CommandLineMistakes) {
  // A manifest without -o is a mistake only when it names no output itself (EngineTest).
  const Arguments cases[] = {{}, {"show.ini", "-o"}, {"show.ini", "-o", "x", "--shiny"},
                             {"a.ini", "b.ini", "-o", "x"}};
  for (const Arguments& args : cases) EXPECT_THROW(Invoke(RunBuild, args), UsageError);
  EXPECT_THROW(Invoke(RunInfo, {}), UsageError);
  EXPECT_THROW(Invoke(RunNew, {"a", "b"}), UsageError);
}

TEST(ShowpackTest, InfoOnAFileWithoutAShow) {
  ShowFolder folder;
  const auto file = folder.Write("plain.exe", "MZ nothing appended");
  try {
    Invoke(RunInfo, {file.string()});
    ADD_FAILURE() << "no error";
  } catch (const base::Error& e) {
    EXPECT_NE(std::string(e.what()).find("holds no show"), std::string::npos) << e.what();
  }
  // A missing path and a folder both raise IoError, each with its own wording.
  for (const auto& [path, message] : {std::pair{folder / "missing.scr", "does not exist"},
                                      std::pair{folder.Path(), "is a folder, not a file"}}) {
    try {
      Invoke(RunInfo, {path.string()});
      ADD_FAILURE() << path << ": no error";
    } catch (const base::IoError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(ShowpackTest, NewWritesAManifestThatBuilds) {
  ShowFolder folder;
  AddShowFiles(folder);
  testing::Save(testing::Quadrants(8, 8), folder / "show/background.jpg");
  testing::Save(testing::Quadrants(8, 8), folder / "show/screenshot.png");
  folder.Write("show/notes.txt", "not a member");
  std::string out;
  // Five pictures are listed. preview.bmp and background.jpg do not appear among them, because
  // they are named by the preview and background keys. tile.bmp stays a picture, and notes.txt is
  // left out.
  ASSERT_EQ(Invoke(RunNew, {(folder / "show").string()}, &out), 0);
  EXPECT_NE(out.find("5 pictures, 2 melodies"), std::string::npos) << out;
  const std::string manifest = ReadText(folder / "show/show.ini");
  for (const char* line : {"title = show\n", "preview = preview.bmp\n", "background = background.jpg\n",
                           "picture = 1.jpg\npicture = 2.jpeg\npicture = 3.gif\npicture = screenshot.png\npicture = tile.bmp\n",
                           "melody = a.mp3\nmelody = b.wav\n",
                           // The caption keys are offered, commented out, from the key table.
                           "# caption = {date}\n", "# caption_position = bottom-right\n", "[captions]\n",
                           "# 1.jpg = "}) {
    EXPECT_NE(manifest.find(line), std::string::npos) << line << "in\n" << manifest;
  }
  // show.ini exists by now, so a second new must throw rather than replace it.
  EXPECT_THROW(Invoke(RunNew, {(folder / "show").string()}), base::Error);  // never overwrites

  ASSERT_EQ(Invoke(RunBuild, {(folder / "show/show.ini").string(), "-o", (folder / "show.scr").string(), "--player",
                           (folder / "player/saver.scr").string()}),
            0);
  std::string info;
  ASSERT_EQ(Invoke(RunInfo, {(folder / "show.scr").string()}, &info), 0);
  // The starter manifest builds to EffectSelection "all" and a background that keeps its .jpg
  // extension.
  EXPECT_NE(info.find("EffectSelection: all\n"), std::string::npos) << info;
  EXPECT_NE(info.find("BackgroundExt: .jpg\n"), std::string::npos) << info;
}

TEST(ShowpackTest, NewNeedsPictures) {
  ShowFolder folder;
  folder.Write("song.mp3", "ID3");
  // A folder holding only music raises an error and writes no show.ini.
  EXPECT_THROW(Invoke(RunNew, {folder.Path().string()}), base::Error);
  EXPECT_FALSE(std::filesystem::exists(folder / "show.ini"));
}

}  // namespace
}  // namespace showpack
