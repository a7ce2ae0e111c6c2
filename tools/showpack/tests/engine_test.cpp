// The build engine on a real camera folder: every unreadable picture in one run, the formats
// libvips reads, the [build] outputs, cancelling, and `new` on a folder tree.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "builder/build_show.h"
#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "testsupport/failing_file_system.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

namespace fs = std::filesystem;
using testing::Quadrants;
using testing::Save;
using testing::ShowFolder;
using vips::VImage;

constexpr std::string_view kPlayer = "MZ stands in for the player program";

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { folder_.Write("bin/saver.scr", kPlayer); }

  fs::path Photo(const std::string& name) const { return folder_ / "photos" / name; }
  fs::path Manifest() const { return Photo("show.ini"); }
  CommandContext Context() { return CommandContext{folder_ / "bin/showpack", out_}; }

  // Runs build with the arguments after the manifest; returns the error it raised, if any.
  std::string Build(const std::string& manifest, Arguments args) {
    // Each call rewrites photos/show.ini and puts its path before the given arguments. An empty
    // return means the build raised nothing.
    folder_.Write("photos/show.ini", manifest);
    args.insert(args.begin(), Manifest().string());
    try {
      RunBuild(args, Context());
    } catch (const base::Error& e) {
      return e.what();
    }
    return {};
  }

  // Everything in the folder but bin/ and the pictures: what a build left behind.
  std::vector<std::string> LeftBehind() const {
    std::vector<std::string> names;
    for (const auto& item : fs::recursive_directory_iterator(folder_.Path())) {
      const std::string name = item.path().filename().string();
      // Counts as left behind any .scr file outside bin/, where saver.scr lives, and any name
      // containing "partial", such as show.scr.partial.
      if (name.find(".scr") != std::string::npos && item.path().parent_path().filename() != "bin") names.push_back(name);
      if (name.find("partial") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  ShowFolder folder_;
  std::ostringstream out_;
};

TEST_F(EngineTest, EveryUnreadablePictureIsReportedInOneRunAndNothingIsWritten) {
  Save(Quadrants(64, 48), Photo("good.jpg"));
  const std::vector<uint8_t> jpeg = testing::FileBytes(Photo("good.jpg"));
  // Keeps only the first half of good.jpg's bytes, which gives a cut JPEG.
  folder_.Write("photos/IMG_7.jpg", std::string(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
  folder_.Write("photos/text.png", "this is not a picture");
  Save(Quadrants(64, 48), Photo("fine.png"));
  const std::string manifest =
      "[pictures]\npicture = good.jpg\npicture = IMG_7.jpg\npicture = fine.png\n\npicture = text.png\n";

  const std::string error = Build(manifest, {"-o", (folder_ / "show.scr").string()});
  const std::string file = Manifest().string();
  // The first error starts the message, the second follows on its own line, and a summary line
  // closes it.
  EXPECT_EQ(error.rfind(file + ":3: cannot read the picture \"IMG_7.jpg\": ", 0), 0u) << error;
  const size_t second = error.find("\n" + file + ":6: cannot read the picture \"text.png\": ");
  ASSERT_NE(second, std::string::npos) << error;
  // Each names its own reason: the PNG's is not the JPEG's.
  const std::string firstLine = error.substr(0, error.find('\n'));
  const std::string secondLine = error.substr(second + 1, error.find('\n', second + 1) - second - 1);
  EXPECT_EQ(secondLine.find("IMG_7"), std::string::npos) << secondLine;
  EXPECT_EQ(firstLine.find("text.png\":"), firstLine.npos) << firstLine;
  EXPECT_NE(error.find("\n2 pictures cannot be read; nothing was written"), std::string::npos) << error;
  EXPECT_TRUE(LeftBehind().empty()) << ::testing::PrintToString(LeftBehind());

  out_.str("");
  // With --skip-unreadable the same failures become warnings and the two readable pictures are
  // packed. good.jpg is packed unchanged, so packed picture 0 equals the file's bytes.
  ASSERT_EQ(Build(manifest, {"-o", (folder_ / "show.scr").string(), "--skip-unreadable"}), "");
  const std::string printed = out_.str();
  EXPECT_NE(printed.find("warning: " + file + ":3: cannot read the picture \"IMG_7.jpg\": "), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("warning: 2 pictures left out"), std::string::npos) << printed;
  EXPECT_NE(printed.find(": 2 pictures, 0 melodies, "), std::string::npos) << printed;
  EXPECT_EQ(testing::PackedPictureBytes(folder_ / "show.scr", 0), jpeg);
}

TEST_F(EngineTest, PicturesFailingTogetherEachGiveTheirOwnReason) {
  // Both workers fail over and over at once; libvips's text of one must never reach another.
  Save(Quadrants(640, 480), Photo("whole.png"));
  const std::vector<uint8_t> png = testing::FileBytes(Photo("whole.png"));
  std::vector<std::string> names;
  std::string manifest = "[pictures]\n";
  // An even i gives a cut file holding the first third of a PNG's bytes; an odd i gives text.
  // Every third name ends in .jpg whatever its content, so i = 0 is cut0.jpg and i = 1 is
  // junk1.png.
  for (int i = 0; i < 24; ++i) {
    const bool truncated = i % 2 == 0;
    const std::string name = (truncated ? "cut" : "junk") + std::to_string(i) + (i % 3 == 0 ? ".jpg" : ".png");
    folder_.Write("photos/" + name, truncated ? std::string(png.begin(), png.begin() + long(png.size() / 3))
                                              : "not a picture but " + name);
    names.push_back(name);
    manifest += "picture = " + name + "\n";
  }
  const std::string error = Build(manifest, {"-o", (folder_ / "show.scr").string()});
  std::istringstream lines(error);
  std::string line;
  std::set<std::string> cutReasons;
  for (const std::string& name : names) {
    // The error holds one line per picture, in manifest order.
    ASSERT_TRUE(std::getline(lines, line)) << error;
    const std::string prefix = "cannot read the picture \"" + name + "\": ";
    const size_t at = line.find(prefix);
    ASSERT_NE(at, std::string::npos) << line;
    const std::string reason = line.substr(at + prefix.size());
    for (const std::string& other : names) {
      if (other != name) {
        EXPECT_EQ(reason.find(other), std::string::npos) << name << ": " << reason;
      }
    }
    // libvips names the file it has no loader for; a damaged file gets the decoder's words.
    const bool junk = name.starts_with("junk");
    // Only the junk files have their own name and the unknown-format words in their reason.
    EXPECT_EQ(reason.find(name) != std::string::npos, junk) << reason;
    EXPECT_EQ(reason.find("not a known file format") != std::string::npos, junk) << reason;
    if (!junk) cutReasons.insert(reason);
  }
  // Every cut file fails alike: one reason, never doubled by another's text.
  EXPECT_EQ(cutReasons.size(), 1u) << ::testing::PrintToString(cutReasons);
  EXPECT_TRUE(LeftBehind().empty()) << ::testing::PrintToString(LeftBehind());
}

class RecordUnreadable : public BuildObserver {
 public:
  // Records the name of each picture reported unreadable; a failed write must record none.
  void PictureUnreadable(const UnreadablePicture& picture) override { unreadable.push_back(picture.Name); }
  std::vector<std::string> unreadable;
};

TEST_F(EngineTest, AFailedWriteIsReportedOnceNamingTheFileAndNeverBlamesThePictures) {
  std::string manifest = "[pictures]\n";
  for (int i = 0; i < 6; ++i) {
    Save(Quadrants(640, 480), Photo(std::to_string(i) + ".png"));
    manifest += "picture = " + std::to_string(i) + ".png\n";
  }
  folder_.Write("photos/show.ini", manifest);
  struct Case {
    const char* name;
    void (*breakIt)(testsupport::FailingFileSystem&);
    const char* message;
  };
  const Case cases[] = {
      {"the disk fills up", [](testsupport::FailingFileSystem& f) { f.failAfterBytes = 2000; }, "disk full"},
      {"no file can be made", [](testsupport::FailingFileSystem& f) { f.failCreate = true; }, "3.jpg"},
      {"closing fails", [](testsupport::FailingFileSystem& f) { f.failClose = true; }, "close failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::FailingFileSystem files;
    // The pictures are 0.png to 5.png. The third one, index 2, converts to the scratch file 3.jpg,
    // because scratch files are numbered from 1.
    files.pathPart = "3.jpg";  // the third picture's converted copy
    c.breakIt(files);
    BuildOutputs outputs{folder_ / "bin/saver.scr", folder_ / "show.scr", {}, {}, false};
    outputs.Files = &files;
    RecordUnreadable observer;
    try {
      BuildShow(ReadManifest(Manifest()), outputs, observer);
      ADD_FAILURE() << "built";
    } catch (const base::IoError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
    EXPECT_TRUE(observer.unreadable.empty()) << ::testing::PrintToString(observer.unreadable);
    EXPECT_TRUE(LeftBehind().empty()) << ::testing::PrintToString(LeftBehind());
  }

  // The show file itself, written beside its final name, meets a full device.
  fs::create_symlink("/dev/full", folder_ / "show.scr.partial");
  const std::string error = Build(manifest, {"-o", (folder_ / "show.scr").string()});
  EXPECT_EQ(error, "Cannot write \"" + (folder_ / "show.scr.partial").string() + "\": No space left on device");
  EXPECT_TRUE(LeftBehind().empty()) << ::testing::PrintToString(LeftBehind());
}

TEST_F(EngineTest, PicturesAreTakenWhenLibvipsHasALoader) {
  const VImage quadrants = Quadrants(64, 48);
  Save(quadrants, Photo("avif-orientation-6.avif"), "[compression=av1,lossless=true]");
  Save(quadrants, Photo("rgba-correct.ppm"));
  quadrants.magicksave(Photo("targa.tga").c_str(), VImage::option()->set("format", "TGA"));
  folder_.Write("photos/logo.svg",
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"48\">"
                "<rect width=\"32\" height=\"24\" fill=\"#E61414\"/><rect x=\"32\" width=\"32\" height=\"24\" "
                "fill=\"#14C814\"/><rect y=\"24\" width=\"32\" height=\"24\" fill=\"#1414E6\"/>"
                "<rect x=\"32\" y=\"24\" width=\"32\" height=\"24\" fill=\"#FAFAFA\"/></svg>");
  folder_.Write("photos/notes.txt", "not a picture");
  const std::string pictures =
      "[pictures]\npicture = avif-orientation-6.avif\npicture = rgba-correct.ppm\npicture = targa.tga\n"
      "picture = logo.svg\n";

  // With max_size = 640x480, the SVG at index 3 is drawn 640 wide, while the 64-pixel pictures
  // stay 64 wide.
  ASSERT_EQ(Build("[show]\nmax_size = 640x480\n" + pictures, {"-o", (folder_ / "show.scr").string()}), "");
  for (size_t i = 0; i < 4; ++i) {
    const raster::Picture packed = testing::PackedPicture(folder_ / "show.scr", i);
    EXPECT_EQ(testing::QuadrantsSeen(packed.Pixels), testing::kQuadrantColours) << i;
    EXPECT_FALSE(packed.Pixels.Width() == 0) << i;
    // A drawing is drawn at the size it is shown; pixels are never enlarged.
    EXPECT_EQ(packed.Width(), i == 3 ? 640 : 64) << i;
  }
  const std::string error = Build(pictures + "picture = notes.txt\n", {"-o", (folder_ / "show.scr").string()});
  EXPECT_NE(error.find(":6: \"notes.txt\" is not a picture showpack reads: a picture must be one of JPEG, GIF, BMP"),
            std::string::npos)
      << error;
}

TEST_F(EngineTest, SceneLightIsToneMapped) {
  // Linear light far above 1: clipped it would be a white frame.
  const VImage bright = (Quadrants(64, 48).cast(VIPS_FORMAT_FLOAT) / 255.0 * 40.0)
                            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_scRGB));
  fs::create_directories(Photo(""));
  bright.radsave(Photo("sky.hdr").c_str());
  ASSERT_EQ(Build("[pictures]\npicture = sky.hdr\n", {"-o", (folder_ / "show.scr").string()}), "");
  const raster::Picture packed = testing::PackedPicture(folder_ / "show.scr", 0);
  const raster::Pixel red = packed.Pixels.At(8, 8);
  // The red quadrant at (8, 8) must stay clearly red, and the white one at (56, 40) must stay
  // under 255. That shows values above 1 were mapped down rather than clipped.
  EXPECT_GT(raster::RedOf(red), raster::GreenOf(red) + 60);
  EXPECT_LT(raster::RedOf(packed.Pixels.At(56, 40)), 255);
}

TEST_F(EngineTest, BuildSectionNamesTheOutputs) {
  Save(Quadrants(64, 48), Photo("a.jpg"));
  folder_.Write("bin/setup.exe", "MZ stands in for setup");
  // The [build] paths are taken relative to the manifest's folder, giving photos/out/lakes.scr and
  // photos/out/LakesSetup.exe.
  const std::string manifest = "[pictures]\npicture = a.jpg\n[build]\noutput = out/lakes.scr\nsetup = out/LakesSetup.exe\n";
  fs::create_directories(Photo("out"));
  ASSERT_EQ(Build(manifest, {}), "");
  EXPECT_TRUE(fs::exists(Photo("out/lakes.scr")));
  EXPECT_TRUE(fs::exists(Photo("out/LakesSetup.exe")));

  // -o takes precedence over the [build] output.
  ASSERT_EQ(Build(manifest, {"-o", (folder_ / "other.scr").string()}), "");
  EXPECT_TRUE(fs::exists(folder_ / "other.scr"));

  try {
    folder_.Write("photos/show.ini", "[pictures]\npicture = a.jpg\n");
    // With neither -o nor a [build] output, build must raise a UsageError.
    RunBuild({Manifest().string()}, Context());
    FAIL();
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("the output file is missing"), std::string::npos) << e.what();
  }
}

TEST_F(EngineTest, AMissingOutputFolderIsNamed) {
  Save(Quadrants(64, 48), Photo("a.jpg"));
  const std::string error = Build("[pictures]\npicture = a.jpg\n", {"-o", (folder_ / "nodir/x.scr").string()});
  // The missing parent folder is named in the error, and no partial file is made.
  EXPECT_EQ(error, "the folder \"" + (folder_ / "nodir").string() + "\" does not exist");
  EXPECT_TRUE(LeftBehind().empty());
}

class CancelAfterFirstPicture : public BuildObserver {
 public:
  // Sets the flag once the first picture is done; CancelFlag hands out that same flag.
  void PictureDone(const PictureProgress&) override { cancel_ = true; }
  const std::atomic<bool>& CancelFlag() const override { return cancel_; }

 private:
  std::atomic<bool> cancel_{false};
};

TEST_F(EngineTest, CancellingLeavesNothingBehind) {
  std::string manifest = "[pictures]\n";
  for (int i = 0; i < 6; ++i) {
    Save(Quadrants(640, 480), Photo(std::to_string(i) + ".png"));
    manifest += "picture = " + std::to_string(i) + ".png\n";
  }
  folder_.Write("photos/show.ini", manifest);
  CancelAfterFirstPicture observer;
  const BuildOutputs outputs{folder_ / "bin/saver.scr", folder_ / "show.scr", {}, {}, false};
  // Cancelling must raise BuildCancelled and leave no .scr or partial file.
  EXPECT_THROW(BuildShow(ReadManifest(Manifest()), outputs, observer), BuildCancelled);
  EXPECT_TRUE(LeftBehind().empty()) << ::testing::PrintToString(LeftBehind());
}

TEST_F(EngineTest, NewTakesSubFoldersAndSaysWhatItSkipped) {
  Save(Quadrants(16, 16), Photo("IMG_10.jpg"));
  Save(Quadrants(16, 16), Photo("img_2.JPG"));
  Save(Quadrants(16, 16), Photo("2023 Trip/b.png"));
  Save(Quadrants(16, 16), Photo("2023 Trip/A.jpg"));
  Save(Quadrants(16, 16), Photo("preview.jpg"));
  folder_.Write("photos/music/theme.mp3", "ID3");
  folder_.Write("photos/music/extra.ogg", "OggS");
  folder_.Write("photos/notes.txt", "hello");
  folder_.Write("photos/.hidden.jpg", "not listed");

  // new walks sub-folders: four pictures, since preview.jpg becomes the preview, and theme.mp3 as
  // the one melody. extra.ogg and notes.txt are reported as skipped, while .hidden.jpg is neither
  // listed nor counted.
  ASSERT_EQ(RunNew({Photo("").string()}, Context()), 0);
  const std::string printed = out_.str();
  EXPECT_NE(printed.find("skipped music/extra.ogg: Windows does not play .ogg through MCI\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("skipped notes.txt: "), std::string::npos) << printed;
  EXPECT_NE(printed.find(": 4 pictures, 1 melody; 2 skipped\n"), std::string::npos) << printed;
  const std::string manifest = testing::ReadText(Manifest());
  EXPECT_NE(manifest.find("preview = preview.jpg\n"), std::string::npos) << manifest;
  // Top-level files come first, with names compared without case and numbers compared by value, so
  // img_2.JPG precedes IMG_10.jpg. Then come the files in "2023 Trip/", where A.jpg precedes
  // b.png.
  EXPECT_NE(manifest.find("picture = img_2.JPG\npicture = IMG_10.jpg\npicture = 2023 Trip/A.jpg\n"
                          "picture = 2023 Trip/b.png\n"),
            std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find("melody = music/theme.mp3\n"), std::string::npos) << manifest;

  // The starter builds as it is, to its [build] output.
  out_.str("");
  // With no -o, the starter builds to photos/show.scr, its own [build] output.
  ASSERT_EQ(RunBuild({Manifest().string()}, Context()), 0);
  EXPECT_NE(out_.str().find(": 4 pictures, 1 melody, "), std::string::npos) << out_.str();
  EXPECT_TRUE(fs::exists(Photo("show.scr")));
}

TEST_F(EngineTest, FrameComposesTheNthPictureAsPng) {
  Save(testing::Solid(64, 48, {200, 0, 0}), Photo("a.jpg"));
  Save(Quadrants(64, 48), Photo("b.png"));
  ASSERT_EQ(Build("[pictures]\npicture = a.jpg\npicture = b.png\n", {"-o", (folder_ / "show.scr").string()}), "");
  const fs::path png = folder_ / "second.png";
  // --picture counts from 1, so 2 is b.png, and its top-right quadrant must come out green.
  ASSERT_EQ(RunFrame({(folder_ / "show.scr").string(), "--size", "64x48", "--picture", "2", png.string()}, Context()),
            0);
  const VImage frame = VImage::new_from_file(png.c_str());
  EXPECT_EQ(std::string(frame.get_string("vips-loader")), "pngload");
  EXPECT_EQ(frame.width(), 64);
  const std::vector<double> topRight = frame.getpoint(56, 8);
  EXPECT_LT(topRight[0], 60);
  EXPECT_GT(topRight[1], 150);
  // Picture 3 is past the show's two pictures and raises an error; 0 is no picture number at all
  // and raises a usage error.
  EXPECT_THROW(RunFrame({(folder_ / "show.scr").string(), "--picture", "3", png.string()}, Context()), base::Error);
  EXPECT_THROW(RunFrame({(folder_ / "show.scr").string(), "--picture", "0", png.string()}, Context()), UsageError);
}

}  // namespace
}  // namespace showpack
