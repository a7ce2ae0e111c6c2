// showpack build on folders of today's pictures: every format made right for the player.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sstream>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "player/pictures/bmp_writer.h"
#include "player/pictures/picture_loader.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

namespace fs = std::filesystem;
using testing::kQuadrantColours;
using testing::Quadrants;
using testing::Save;
using testing::ShowFolder;
using testing::Solid;
using testing::StoredWithOrientation;
using vips::VImage;

// Outcome of one build: ok only when RunBuild returned 0, error set only when it threw
// base::Error, and out kept either way.
struct Built {
  bool ok = false;
  std::string out;    // what the build printed
  std::string error;  // the error it raised
};

class PhotoFolderTest : public ::testing::Test {
 protected:
  // Puts a file at bin/saver.scr, next to the bin/showpack path each build passes in its context.
  void SetUp() override { folder_.Write("bin/saver.scr", "MZ stands in for the player program"); }

  fs::path Photo(const std::string& name) const { return folder_ / "photos" / name; }
  fs::path Show() const { return folder_ / "show.scr"; }

  // Rewrites photos/show.ini, so picture names resolve inside photos, and rebuilds show.scr over
  // any earlier one; terminal selects the carriage-return progress style checked in
  // ProgressLinesAndSummary. Only base::Error is caught, so any other exception fails the test.
  Built Build(const std::string& manifest, bool terminal = false) {
    folder_.Write("photos/show.ini", manifest);
    std::ostringstream out;
    Built built;
    try {
      built.ok = RunBuild({Photo("show.ini").string(), "-o", Show().string()},
                          CommandContext{folder_ / "bin/showpack", out, terminal}) == 0;
    } catch (const base::Error& e) {
      built.error = e.what();
    }
    built.out = out.str();
    return built;
  }

  ShowFolder folder_;
};

MATCHER(IsUpright, "shows the quadrants upright") {
  // Compares the colour seen in each quadrant with kQuadrantColours, so a turned or mirrored
  // picture fails.
  return testing::QuadrantsSeen(arg) == kQuadrantColours;
}

TEST_F(PhotoFolderTest, EveryExifOrientationEndsUpright) {
  std::string manifest = "[pictures]\n";
  for (int orientation = 1; orientation <= 8; ++orientation) {
    const std::string name = std::to_string(orientation) + ".jpg";
    // Each file holds the same upright picture stored as EXIF orientation n demands, so the build
    // must undo it.
    Save(StoredWithOrientation(Quadrants(64, 48), orientation), Photo(name), "[Q=95]");
    manifest += "picture = " + name + "\n";
  }
  const Built built = Build(manifest);
  ASSERT_TRUE(built.ok) << built.error;
  for (int orientation = 1; orientation <= 8; ++orientation) {
    // Pictures are packed in manifest order, so orientation n is entry n - 1.
    const raster::Picture packed = testing::PackedPicture(Show(), size_t(orientation - 1));
    EXPECT_EQ(packed.Width(), 64) << "orientation " << orientation;
    EXPECT_EQ(packed.Height(), 48) << "orientation " << orientation;
    EXPECT_THAT(packed.Pixels, IsUpright()) << "orientation " << orientation;
  }
  // Only the upright one needed nothing.
  EXPECT_EQ(testing::PackedPictureBytes(Show(), 0), testing::FileBytes(Photo("1.jpg")));
  // Orientation 1 is kept byte for byte and the other seven are rewritten.
  EXPECT_NE(built.out.find("8 pictures: 1 kept as they were, 7 converted"), std::string::npos) << built.out;
}

TEST_F(PhotoFolderTest, ColourProfilesAreConvertedToSrgb) {
  // sRGB (0, 200, 0) stored as Display P3 values with the P3 profile embedded; read without
  // the profile it would be about (90, 197, 58).
  const VImage srgb = Solid(32, 32, {0, 200, 0});
  Save(srgb.icc_transform("p3", VImage::option()->set("input_profile", "srgb")), Photo("p3.tif"));
  // The same through CMYK, whose JPEG the player would decode without any profile.
  const VImage muted = Solid(32, 32, {180, 120, 90});
  Save(muted.icc_transform("cmyk", VImage::option()->set("input_profile", "srgb")), Photo("cmyk.jpg"), "[Q=98]");
  const Built built = Build("[pictures]\npicture = p3.tif\npicture = cmyk.jpg\n");
  ASSERT_TRUE(built.ok) << built.error;
  // Sampled at the centre, away from the edges; the CMYK JPEG gets the looser bound of 8 against
  // 4.
  EXPECT_LE(testing::ChannelDistance(testing::PackedPicture(Show(), 0).Pixels.At(16, 16), raster::PixelFromRgb(0, 200, 0)), 4);
  EXPECT_LE(testing::ChannelDistance(testing::PackedPicture(Show(), 1).Pixels.At(16, 16), raster::PixelFromRgb(180, 120, 90)),
            8);
}

TEST_F(PhotoFolderTest, AlphaIsFlattenedOverTheBackColour) {
  // Left half transparent, right half opaque red; 8 and 16 bits per channel.
  const VImage colour = Solid(32, 16, {255, 0, 0});
  // Alpha is 0 over the left 16 columns and 255 over the right 16, giving a 32 × 16 mask matching
  // the colour image.
  const VImage alpha = VImage::black(16, 16).join(VImage::black(16, 16) + 255, VIPS_DIRECTION_HORIZONTAL);
  const VImage rgba = colour.bandjoin(alpha.cast(VIPS_FORMAT_UCHAR));
  Save(rgba, Photo("8bit.png"));
  // Multiplying by 257 maps 0..255 onto 0..65535 (255 × 257 = 65535); the RGB16 interpretation
  // makes the PNG save at 16 bits.
  Save((rgba.cast(VIPS_FORMAT_USHORT) * 257).cast(VIPS_FORMAT_USHORT).copy(
           VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
       Photo("16bit.png"), "[bitdepth=16]");
  // With a blue back colour, the transparent half must come out blue, the opaque half red, and the
  // packed picture without transparency.
  const Built built = Build("[show]\nback_color = #0000FF\n[pictures]\npicture = 8bit.png\npicture = 16bit.png\n");
  ASSERT_TRUE(built.ok) << built.error;
  for (size_t i = 0; i < 2; ++i) {
    const raster::Picture packed = testing::PackedPicture(Show(), i);
    EXPECT_EQ(packed.Kind, raster::Transparency::None);
    // (4, 8) lies in the transparent left half and (28, 8) in the opaque right half.
    EXPECT_LE(testing::ChannelDistance(packed.Pixels.At(4, 8), raster::PixelFromRgb(0, 0, 255)), 6) << i;
    EXPECT_LE(testing::ChannelDistance(packed.Pixels.At(28, 8), raster::PixelFromRgb(255, 0, 0)), 6) << i;
  }
}

TEST_F(PhotoFolderTest, MaxSizeShrinksKeepingTheShapeAndNeverEnlarges) {
  struct Case {
    int width, height;
    const char* maxSize;
    int packedWidth, packedHeight;
  };
  // Scaling keeps the shape: 400 × 300 in 200 × 200 halves to 200 × 150, and 100 × 50 is not
  // enlarged. Without max_size, 4000 × 2000 scales by 0.96 to 3840 × 1920 and 1000 × 3000 by 0.72
  // to 720 × 2160, both inside 3840 × 2160.
  const Case cases[] = {
      {400, 300, "200x200", 200, 150},   {300, 400, "200x200", 150, 200}, {100, 50, "200x200", 100, 50},
      {400, 300, "original", 400, 300},  {4000, 2000, "", 3840, 1920},    {1000, 3000, "", 720, 2160},
  };
  for (const Case& c : cases) {
    Save(Quadrants(c.width, c.height), Photo("p.png"));
    // An empty limit leaves out the [show] section altogether, so the default applies.
    const std::string show = *c.maxSize != '\0' ? std::string("[show]\nmax_size = ") + c.maxSize + "\n" : "";
    const Built built = Build(show + "[pictures]\npicture = p.png\n");
    ASSERT_TRUE(built.ok) << built.error;
    const raster::Picture packed = testing::PackedPicture(Show(), 0);
    EXPECT_EQ(packed.Width(), c.packedWidth) << c.width << "x" << c.height << " in " << c.maxSize;
    EXPECT_EQ(packed.Height(), c.packedHeight) << c.width << "x" << c.height << " in " << c.maxSize;
  }
}

TEST_F(PhotoFolderTest, PicturesThatNeedNothingArePackedByteForByte) {
  Save(Quadrants(64, 48), Photo("plain.jpg"), "[Q=90]");
  // The GIF is larger than the 320 × 240 limit and must still be packed unchanged.
  Save(Quadrants(640, 480), Photo("large.gif"));  // above max_size: GIFs stay as they are anyway
  folder_.Write("photos/picture.bmp", "");
  pictures::WriteBmp24(Photo("picture.bmp").string(), raster::Bitmap(40, 30, kQuadrantColours[1]));
  // A placeable metafile header followed by a standard one: drawn by Windows, so only checked.
  std::string wmf("\xD7\xCD\xC6\x9A", 4);
  wmf += std::string(18, '\0') + std::string("\x01\x00\x09\x00\x00\x03", 6) + std::string(12, '\0');
  folder_.Write("photos/drawing.wmf", wmf);
  const Built built = Build(
      "[show]\nmax_size = 320x240\n[pictures]\npicture = plain.jpg\npicture = large.gif\npicture = picture.bmp\n"
      "picture = drawing.wmf\n");
  ASSERT_TRUE(built.ok) << built.error;
  const char* const names[] = {"plain.jpg", "large.gif", "picture.bmp", "drawing.wmf"};
  for (size_t i = 0; i < std::size(names); ++i) {
    // Entry i must match the source file's bytes exactly.
    EXPECT_EQ(testing::PackedPictureBytes(Show(), i), testing::FileBytes(Photo(names[i]))) << names[i];
  }
  EXPECT_NE(built.out.find("4 pictures: 4 kept as they were, 0 converted"), std::string::npos) << built.out;
}

TEST_F(PhotoFolderTest, PlayerFormatsNeedingWorkAreConverted) {
  Save(Quadrants(640, 480), Photo("large.jpg"), "[Q=90]");
  // Both the JPEG and the BMP exceed 320 × 240, and profile.jpg carries a P3 profile, so all three
  // need work.
  pictures::WriteBmp24(Photo("large.bmp").string(), raster::Bitmap(640, 480, kQuadrantColours[3]));
  Save(Solid(64, 48, {0, 200, 0}).icc_transform("p3", VImage::option()->set("input_profile", "srgb")),
       Photo("profile.jpg"));
  const Built built =
      Build("[show]\nmax_size = 320x240\n[pictures]\npicture = large.jpg\npicture = large.bmp\npicture = profile.jpg\n");
  ASSERT_TRUE(built.ok) << built.error;
  std::ostringstream out;
  RunInfo({Show().string()}, CommandContext{{}, out});
  for (const char* line : {"picture 1: ", "picture 2: ", "picture 3: "}) {
    const size_t at = out.str().find(line);
    ASSERT_NE(at, std::string::npos);
    // The eight characters before the end of each picture line must read "ext .jpg": every
    // converted picture, the BMP included, is packed as JPEG.
    EXPECT_EQ(out.str().substr(out.str().find('\n', at) - 8, 8), "ext .jpg") << line;
  }
  // The 640 × 480 BMP was halved to fit 320 × 240.
  EXPECT_EQ(testing::PackedPicture(Show(), 1).Width(), 320);
  // Progress lines give the source size and the packed size.
  EXPECT_NE(built.out.find("[1/3] large.jpg 640x480 -> 320x240\n[2/3] large.bmp 640x480 -> 320x240\n"),
            std::string::npos)
      << built.out;
}

TEST_F(PhotoFolderTest, MixedFolderBuildsAndEveryPictureIsShownUpright) {
  const VImage upright = Quadrants(64, 48);
  Save(StoredWithOrientation(upright, 6), Photo("sideways.jpg"), "[Q=95]");
  Save(upright, Photo("phone.heic"), "[Q=90]");
  // A fully opaque 16-bit alpha band, so flattening must leave the colours as they are.
  const VImage alpha = VImage::black(64, 48) + 65535;
  Save((upright.cast(VIPS_FORMAT_USHORT) * 257)
           .cast(VIPS_FORMAT_USHORT)
           .bandjoin(alpha.cast(VIPS_FORMAT_USHORT))
           .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
       Photo("screenshot.png"), "[bitdepth=16]");
  Save(upright, Photo("web.webp"), "[Q=95]");
  Save(upright, Photo("scan.tif"));
  Save(upright.icc_transform("cmyk", VImage::option()->set("input_profile", "srgb")), Photo("print.jpg"), "[Q=95]");
  const char* const names[] = {"sideways.jpg", "phone.heic", "screenshot.png", "web.webp", "scan.tif", "print.jpg"};

  std::string all = "[pictures]\n";
  for (const char* name : names) all += std::string("picture = ") + name + "\n";
  const Built built = Build(all);
  ASSERT_TRUE(built.ok) << built.error;
  // Orientation 6 is stored 48 × 64; the line gives that stored size and the upright 64 × 48
  // packed size.
  EXPECT_NE(built.out.find("[1/6] sideways.jpg 48x64 -> 64x48\n"), std::string::npos) << built.out;
  // FirstFrame renders the show's first picture at 64 × 48 for comparison.
  EXPECT_THAT(testing::FirstFrame(Show(), 64, 48), IsUpright());

  // `showpack frame` shows a show's first picture: one show per picture.
  for (const char* name : names) {
    // Building with one picture at a time makes each format the first picture in turn.
    const Built one = Build(std::string("[pictures]\npicture = ") + name + "\n");
    ASSERT_TRUE(one.ok) << name << ": " << one.error;
    EXPECT_THAT(testing::FirstFrame(Show(), 64, 48), IsUpright()) << name;
  }
}

TEST_F(PhotoFolderTest, PictureThatCannotBeDecodedNamesFileLineAndReason) {
  Save(Quadrants(64, 48), Photo("good.jpg"));
  const std::vector<uint8_t> jpeg = testing::FileBytes(Photo("good.jpg"));
  // Cutting the files to half their length leaves a valid start with the rest missing.
  folder_.Write("photos/cut.jpg", std::string(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2)));
  Save(StoredWithOrientation(Quadrants(64, 48), 6), Photo("turned.jpg"));
  const std::vector<uint8_t> turned = testing::FileBytes(Photo("turned.jpg"));
  folder_.Write("photos/cut-turned.jpg", std::string(turned.begin(), turned.begin() + long(turned.size() / 2)));
  // A BMP header claiming 100000 × 100000 pixels of 24 bits, with no pixels after it.
  std::string huge("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xA0\x86\x01\0\xA0\x86\x01\0\x01\0\x18\0", 30);
  // The header is followed by 24 zero bytes and no pixel data.
  folder_.Write("photos/huge.bmp", huge + std::string(24, '\0'));
  folder_.Write("photos/text.png", "this is not a picture");
  folder_.Write("photos/text.gif", "GIF89a but nothing more");
  folder_.Write("photos/text.emf", "not a metafile at all, not even close to one");

  for (const char* name : {"cut.jpg", "cut-turned.jpg", "huge.bmp", "text.png", "text.gif", "text.emf"}) {
    const Built built = Build(std::string("[pictures]\npicture = good.jpg\n\npicture = ") + name + "\n");
    EXPECT_FALSE(built.ok) << name;
    const std::string expected = Photo("show.ini").string() + ":4: cannot read the picture \"" + name + "\": ";
    // rfind with position 0 tests whether the message starts with the expected prefix.
    EXPECT_EQ(built.error.rfind(expected, 0), 0u) << built.error;
    // At least six characters must follow the prefix, so a reason is given.
    EXPECT_GT(built.error.size(), expected.size() + 5) << "no reason given: " << built.error;
    EXPECT_FALSE(fs::exists(Show())) << name;
    // A failed build must leave nothing behind: the folder holds only bin and photos.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), {}), 2) << name;  // bin/, photos/
  }
}

TEST_F(PhotoFolderTest, PreviewIsA152By112BmpCoveringItsBox) {
  // A wide first picture: red | green | blue thirds. Covering 152 × 112 crops the sides.
  const VImage wide = Solid(100, 100, {255, 0, 0})
                          .join(Solid(100, 100, {0, 255, 0}), VIPS_DIRECTION_HORIZONTAL)
                          .join(Solid(100, 100, {0, 0, 255}), VIPS_DIRECTION_HORIZONTAL);
  Save(wide, Photo("wide.webp"), "[lossless=true]");
  const Built built = Build("[pictures]\npicture = wide.webp\n");
  ASSERT_TRUE(built.ok) << built.error;
  const std::vector<uint8_t> preview = testing::PackedPreviewBytes(Show());
  // 152 pixels of 3 bytes make 456-byte rows, already a multiple of 4, so there is no padding: 54
  // + 456 × 112.
  ASSERT_EQ(preview.size(), 54u + 152 * 3 * 112);
  // Offset 28 is the bits-per-pixel field of the info header.
  EXPECT_EQ(preview[28], 24);  // bits per pixel
  const raster::Picture decoded = pictures::DecodePicture(preview, pictures::PictureFormat::Bmp);
  ASSERT_EQ(decoded.Width(), 152);
  ASSERT_EQ(decoded.Height(), 112);
  // 300 × 100 scaled to a height of 112 is 336 wide; the middle 152 columns are 92 .. 244, in the
  // green third (112 .. 224) save 20 columns of red and blue at the sides.
  EXPECT_LE(testing::ChannelDistance(decoded.Pixels.At(76, 56), raster::PixelFromRgb(0, 255, 0)), 2);
  // Scaled thirds run 0..112, 112..224 and 224..336, and the crop starts at 92, so column 2 is
  // scaled column 94 (red), 149 is 241 (blue) and 30 is 122 (just inside the green).
  EXPECT_LE(testing::ChannelDistance(decoded.Pixels.At(2, 56), raster::PixelFromRgb(255, 0, 0)), 2);
  EXPECT_LE(testing::ChannelDistance(decoded.Pixels.At(149, 56), raster::PixelFromRgb(0, 0, 255)), 2);
  EXPECT_LE(testing::ChannelDistance(decoded.Pixels.At(30, 56), raster::PixelFromRgb(0, 255, 0)), 2);

  pictures::WriteBmp24(Photo("ready.bmp").string(), raster::Bitmap(152, 112, kQuadrantColours[2]));
  struct Case {
    const char* line;
    size_t previewSize;
  };
  // preview = none stores nothing, a ready BMP is stored as it is, and any other picture is made
  // into the 152 × 112 preview.
  for (const Case& c : {Case{"preview = none\n", 0}, Case{"preview = ready.bmp\n", fs::file_size(Photo("ready.bmp"))},
                        Case{"preview = wide.webp\n", 54 + 152 * 3 * 112}}) {
    ASSERT_TRUE(Build(std::string("[show]\n") + c.line + "[pictures]\npicture = wide.webp\n").ok) << c.line;
    std::ostringstream info;
    RunInfo({Show().string()}, CommandContext{{}, info});
    // The PreviewSize line from info gives the stored preview's byte count.
    EXPECT_NE(info.str().find("PreviewSize: " + std::to_string(c.previewSize) + "\n"), std::string::npos) << c.line;
  }
  ASSERT_TRUE(Build("[show]\npreview = ready.bmp\n[pictures]\npicture = wide.webp\n").ok);
  // A preview given as a BMP is packed byte for byte.
  EXPECT_EQ(testing::PackedPreviewBytes(Show()), testing::FileBytes(Photo("ready.bmp")));
}

TEST_F(PhotoFolderTest, ProgressLinesAndSummary) {
  Save(Quadrants(64, 48), Photo("a.jpg"));
  Save(Quadrants(64, 48), Photo("b.png"));
  Save(Quadrants(64, 48), Photo("c.jpg"));
  const std::string manifest = "[pictures]\npicture = a.jpg\npicture = b.png\npicture = c.jpg\n";

  const Built plain = Build(manifest);
  ASSERT_TRUE(plain.ok) << plain.error;
  // Plain output gives one line per picture; the PNG is counted as converted even at the same
  // size, and the summary follows.
  EXPECT_EQ(plain.out.rfind("[1/3] a.jpg 64x48 kept\n[2/3] b.png 64x48 -> 64x48\n[3/3] c.jpg 64x48 kept\n"
                            "3 pictures: 2 kept as they were, 1 converted; ",
                            0),
            0u)
      << plain.out;
  // The summary's byte figures, source and packed, are joined by " in -> ".
  EXPECT_NE(plain.out.find(" in -> "), std::string::npos) << plain.out;

  const Built terminal = Build(manifest, true);
  ASSERT_TRUE(terminal.ok) << terminal.error;
  // On a terminal, each line starts with a carriage return and ends with ESC [K, which clears the
  // rest of the line, so the next picture overwrites it.
  EXPECT_EQ(terminal.out.rfind("\r[1/3] a.jpg 64x48 kept\x1b[K\r[2/3] b.png", 0), 0u) << terminal.out;
  // Only the last progress line is ended with a newline, before the summary.
  EXPECT_NE(terminal.out.find("\r[3/3] c.jpg 64x48 kept\x1b[K\n3 pictures: "), std::string::npos) << terminal.out;
}

TEST_F(PhotoFolderTest, ThingsThatAreNotFilesSayWhatTheyAre) {
  Save(Quadrants(64, 48), Photo("good.jpg"));
  fs::create_directories(Photo("album.jpg"));
  // mkfifo creates a named pipe, readable and writable only by the owner.
  ASSERT_EQ(mkfifo(Photo("pipe.jpg").c_str(), 0600), 0);
  // The link is followed, so the message reports what it points at, not that it is a link.
  fs::create_symlink("/dev/zero", Photo("zero.jpg"));
  struct Case {
    const char* value;
    const char* message;
  };
  for (const Case& c : {Case{"album.jpg", "album.jpg\" is a folder, not a file"},
                        Case{"pipe.jpg", "pipe.jpg\" is a named pipe (FIFO), not a file"},
                        Case{"zero.jpg", "zero.jpg\" is a device, not a file"},
                        Case{"/dev/zero", "/dev/zero\" is a device, not a file"},
                        Case{"gone.jpg", "gone.jpg\" does not exist"}}) {
    const Built built = Build(std::string("[pictures]\npicture = ") + c.value + "\n");
    EXPECT_NE(built.error.find(c.message), std::string::npos) << built.error;
  }
}

// A photo as a camera writes it, with the moment it was taken.
VImage TakenOn(const VImage& image, const char* exifDateTime) {
  // copy_memory gives a separate image whose metadata can be set without touching the one passed
  // in.
  VImage tagged = image.copy_memory();
  // The EXIF DateTimeOriginal field, from which the {date} caption is filled in this test.
  tagged.set("exif-ifd2-DateTimeOriginal", exifDateTime);
  return tagged;
}

TEST_F(PhotoFolderTest, CaptionedPicturesAreConvertedWithTheCaptionDrawnIn) {
  Save(TakenOn(Quadrants(640, 480), "2024:07:12 14:03:22"), Photo("dated.jpg"), "[Q=90]");
  Save(Quadrants(640, 480), Photo("undated.jpg"), "[Q=90]");
  // Only the dated photo gets caption text; the undated one gets an empty caption.
  const Built built = Build("[show]\ncaption = {date}\n[pictures]\npicture = dated.jpg\npicture = undated.jpg\n");
  ASSERT_TRUE(built.ok) << built.error;
  // The photo without a date has no caption line left, so it needs nothing.
  EXPECT_EQ(testing::PackedPictureBytes(Show(), 1), testing::FileBytes(Photo("undated.jpg")));
  EXPECT_NE(built.out.find("2 pictures: 1 kept as they were, 1 converted; "), std::string::npos) << built.out;

  // The caption sits in the bottom right corner; the rest of the picture is as it was.
  const raster::Picture captioned = testing::PackedPicture(Show(), 0);
  const raster::Picture plain = testing::PackedPicture(Show(), 1);
  int changedInCorner = 0, changedElsewhere = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The corner is the right half of the bottom 40 rows, x >= 320 and y >= 440.
      const bool corner = x >= 320 && y >= 480 - 40;
      // A pixel counts as changed when a channel differs by more than 24, which JPEG noise alone
      // stays under.
      const bool changed = testing::ChannelDistance(captioned.Pixels.At(x, y), plain.Pixels.At(x, y)) > 24;
      (corner ? changedInCorner : changedElsewhere) += changed;
    }
  }
  // More than 200 pixels must change in the corner, and none outside it.
  EXPECT_GT(changedInCorner, 200);
  EXPECT_EQ(changedElsewhere, 0);

  // {date} said "12 July 2024": the same words written out give the same picture, another
  // language another one.
  const std::vector<uint8_t> withDate = testing::PackedPictureBytes(Show(), 0);
  ASSERT_TRUE(Build("[show]\ncaption = 12 July 2024\n[pictures]\npicture = dated.jpg\n").ok);
  // Writing the date out as text gives identical bytes, so {date} is expanded before drawing.
  EXPECT_EQ(testing::PackedPictureBytes(Show(), 0), withDate);
  ASSERT_TRUE(Build("[show]\ncaption = {date}\ncaption_language = de\n[pictures]\npicture = dated.jpg\n").ok);
  // With caption_language = de the date is worded differently, so the picture changes.
  EXPECT_NE(testing::PackedPictureBytes(Show(), 0), withDate);
}

TEST_F(PhotoFolderTest, PicturesThatKeepTheirPixelsGoWithoutCaptionAndTheSummarySaysSo) {
  Save(Quadrants(64, 48), Photo("plain.jpg"), "[Q=90]");
  pictures::WriteBmp24(Photo("picture.bmp").string(), raster::Bitmap(64, 48, kQuadrantColours[1]));
  Save(Quadrants(64, 48), Photo("other.jpg"), "[Q=90]");
  Save(Quadrants(64, 48), Photo("still.gif"));
  std::string wmf("\xD7\xCD\xC6\x9A", 4);
  wmf += std::string(18, '\0') + std::string("\x01\x00\x09\x00\x00\x03", 6) + std::string(12, '\0');
  folder_.Write("photos/drawing.wmf", wmf);
  const Built built = Build(
      "[show]\ncaption = {file}\n[captions]\nother.jpg =\n[pictures]\npicture = plain.jpg\npicture = picture.bmp\n"
      "picture = other.jpg\npicture = still.gif\npicture = drawing.wmf\n");
  ASSERT_TRUE(built.ok) << built.error;
  // A JPEG and a BMP that would be kept are converted for their caption.
  const char* const names[] = {"plain.jpg", "picture.bmp", "other.jpg", "still.gif", "drawing.wmf"};
  for (size_t i = 0; i < std::size(names); ++i) {
    // Only entries 2 onward keep their source bytes; the JPEG and BMP before them are converted to
    // carry the caption.
    EXPECT_EQ(testing::PackedPictureBytes(Show(), i) == testing::FileBytes(Photo(names[i])), i >= 2) << names[i];
  }
  EXPECT_NE(built.out.find("5 pictures: 3 kept as they were, 2 converted; "), std::string::npos) << built.out;
  // The GIF and the metafile are kept as they are and so go without their captions; the summary
  // counts them.
  EXPECT_NE(built.out.find(" out; 2 without their captions (GIF, icon or metafile); "), std::string::npos) << built.out;
}

}  // namespace
}  // namespace showpack
