/*
 * Tests LoadPicture across its formats and the 24-bit BMP writer. The fixture gives each test an
 * empty folder of its own in the temporary folder, and Write puts encoded bytes there under a
 * chosen name, whose extension picks the decoder. Decoded pixels are compared with the source
 * bitmap, or with libjpeg's own decode for JPEG. Failures must surface as PictureError, or as
 * base::IoError from the writer, and their messages must name the file. FailingFileSystem injects
 * create, write, close and read failures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "player/pictures/bmp_writer.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_loader.h"
#include "player/pictures/tests/bitmap_assertions.h"
#include "player/pictures/tests/picture_fixtures.h"
#include "testsupport/failing_file_system.h"

namespace pictures {
namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;

class PictureLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the test, so tests never share files; clearing it first removes
    // anything left by a run that stopped before TearDown.
    dir_ = fs::temp_directory_path() /
           ("pictures_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    fixtures::WriteFile(path, bytes);
    return path;
  }

  fs::path dir_;
};

// 37 × 21 = 777 pixels, the limit used below; at 24 bits a row is 111 bytes, so each BMP row
// carries one padding byte to reach 112.
raster::Bitmap SmallPhoto() { return fixtures::MakePhoto(37, 21); }

TEST(PictureFormatTest, KnowsExactlyTheTableOfExtensionsInAnyCase) {
  struct Case {
    const char* Path;
    std::optional<PictureFormat> Format;
  };
  const Case cases[] = {
      {"a.bmp", PictureFormat::Bmp},
      {"C:\\Temp\\SSIMG.BMP", PictureFormat::Bmp},
      {"x.Ico", PictureFormat::Icon},
      {"x.wmf", PictureFormat::Metafile},
      {"x.EMF", PictureFormat::EnhancedMetafile},
      {"x.jpg", PictureFormat::Jpeg},
      {"x.JPEG", PictureFormat::Jpeg},
      {"/tmp/a.b/x.gif", PictureFormat::Gif},
      {"x.png", std::nullopt},
      {"x.tif", std::nullopt},
      {"x.jpe", std::nullopt},
      {"x.bmp.txt", std::nullopt},
      {"bmp", std::nullopt},
      {"dir.bmp/file", std::nullopt},
      {"dir.gif\\file", std::nullopt},
      {"x.", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(PictureFormatFromPath(c.Path), c.Format) << c.Path;
}

TEST_F(PictureLoaderTest, LoadsEachFormatFromAFile) {
  const raster::Bitmap photo = SmallPhoto();
  const Bytes jpeg = fixtures::EncodeJpeg(photo);
  // JPEG is lossy, so the result is compared with the libjpeg reference decode rather than with
  // the photo.
  EXPECT_TRUE(fixtures::SameBitmap(LoadPicture(Write("SSIMG.JPG", jpeg)).Pixels, fixtures::ReferenceJpegDecode(jpeg)));
  EXPECT_TRUE(fixtures::SameBitmap(LoadPicture(Write("a.bmp", EncodeBmp24(photo))).Pixels, photo));

  // A 2 × 1 screen with global palette {green, blue} and one frame at 0,0 holding indexes 1,0, so
  // the first pixel is blue and the second green.
  fixtures::GifSpec gif{2, 1, 0, {0x00FF00, 0x0000FF}, {{0, 0, {2, 1, {1, 0}}, {}, false, -1}}};
  const raster::Picture fromGif = LoadPicture(Write("a.Gif", fixtures::EncodeGif(gif)));
  EXPECT_EQ(fromGif.Pixels.At(0, 0), 0x0000FFu);
  EXPECT_EQ(fromGif.Pixels.At(1, 0), 0x00FF00u);

  // An empty Transparent mask means fully opaque, and the colour is expected back with a zero top
  // byte.
  fixtures::IconImageSpec icon{.Width = 1, .Height = 1, .BitCount = 24, .Palette = {}, .Values = {0xABCDEF},
                               .Transparent = {}, .Png = false};
  EXPECT_EQ(LoadPicture(Write("a.ico", fixtures::EncodeIco({icon}))).Pixels.At(0, 0), 0xABCDEFu);
}

TEST_F(PictureLoaderTest, DrawSizeReachesTheJpegDecoder) {
  const std::string path = Write("big.jpeg", fixtures::EncodeJpeg(fixtures::MakePhoto(160, 80)));
  // 160 × 80 drawn at 40 × 20 is a quarter each way, and the picture must come back at exactly the
  // draw size.
  const raster::Picture picture = LoadPicture(path, {.DrawSize = PictureSize{40, 20}, .Metafiles = {}});
  EXPECT_EQ(picture.Width(), 40);
  EXPECT_EQ(picture.Height(), 20);
}

TEST_F(PictureLoaderTest, ALowerPixelLimitRejectsLargerPictures) {
  const std::string path = Write("a.bmp", EncodeBmp24(SmallPhoto()));  // 37 × 21 = 777 pixels
  LoadOptions options;
  // The limit is inclusive: 777 pixels loads at MaxPixels 777 and fails at 776.
  options.MaxPixels = 777;
  EXPECT_NO_THROW(LoadPicture(path, options));
  options.MaxPixels = 776;
  EXPECT_THROW(LoadPicture(path, options), PictureError);
}

TEST_F(PictureLoaderTest, FailuresArePictureErrorsNamingTheFile) {
  const Bytes jpeg = fixtures::EncodeJpeg(SmallPhoto());
  const struct {
    const char* Name;
    std::string Path;
  } cases[] = {
      {"unknown extension", Write("a.png", jpeg)},
      {"no extension", Write("picture", jpeg)},
      {"missing file", (dir_ / "missing.jpg").string()},
      {"a folder", (dir_ / "sub.bmp").string()},
      {"data of another format", Write("a.bmp", jpeg)},
      {"empty file", Write("a.gif", {})},
      {"truncated", Write("cut.jpg", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() / 2))},
  };
  // The folder is created after the cases are listed, which is fine because nothing is loaded
  // until the loop.
  fs::create_directories(dir_ / "sub.bmp");
  for (const auto& c : cases) {
    try {
      LoadPicture(c.Path);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const PictureError& e) {
      // Only the file name, not the whole path, must appear in the message.
      EXPECT_NE(std::string(e.what()).find(fs::path(c.Path).filename().string()), std::string::npos)
          << c.Name << ": " << e.what();
    }
  }
}

TEST_F(PictureLoaderTest, MetafilesGoThroughTheHostRenderer) {
  // With no Metafiles renderer in the options, metafiles cannot be loaded at all.
  const std::string wmf = Write("a.WMF", {1, 2, 3});
  const std::string emf = Write("a.emf", {4, 5});
  EXPECT_THROW(LoadPicture(wmf), PictureError);
  EXPECT_THROW(LoadPicture(emf), PictureError);

  std::vector<std::pair<Bytes, PictureFormat>> calls;
  LoadOptions options;
  // The renderer records the bytes and format it is given, so the test can check that the file's
  // contents reach it unchanged and that its picture, Kind included, is what LoadPicture returns.
  options.Metafiles = [&](std::span<const uint8_t> data, PictureFormat format) {
    calls.emplace_back(Bytes(data.begin(), data.end()), format);
    raster::Picture picture;
    picture.Pixels = raster::Bitmap(3, 2, 0xFF112233);
    picture.Kind = raster::Transparency::Mask;
    return picture;
  };
  const raster::Picture picture = LoadPicture(wmf, options);
  LoadPicture(emf, options);
  EXPECT_EQ(picture.Kind, raster::Transparency::Mask);
  EXPECT_EQ(picture.Width(), 3);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], std::make_pair(Bytes{1, 2, 3}, PictureFormat::Metafile));
  EXPECT_EQ(calls[1], std::make_pair(Bytes{4, 5}, PictureFormat::EnhancedMetafile));

  // A renderer returning an empty picture is still a failure.
  options.Metafiles = [](std::span<const uint8_t>, PictureFormat) { return raster::Picture{}; };
  EXPECT_THROW(LoadPicture(wmf, options), PictureError) << "an empty rendering";
}

TEST_F(PictureLoaderTest, BmpWriterRoundTripsThroughTheLoader) {
  // Widths 1 to 5 give rows of 3, 6, 9, 12 and 15 bytes, which need 1, 2, 3, 0 and 1 padding
  // bytes, so every padding amount is covered.
  for (int32_t width : {1, 2, 3, 4, 5, 37}) {
    raster::Bitmap image = fixtures::MakePhoto(width, 9, uint32_t(width));
    // The writer drops the top byte, so the expected image is cleared to 0x123456 before the
    // comparison.
    image.Set(0, 0, 0xFF123456);  // the X byte is not written
    const std::string path = (dir_ / "Screen Saver Wallpaper.bmp").string();
    WriteBmp24(path, image);
    image.Set(0, 0, 0x123456);
    EXPECT_TRUE(fixtures::SameBitmap(LoadPicture(path).Pixels, image)) << "width " << width;
  }
}

TEST_F(PictureLoaderTest, AFailedBmpWriteLeavesNoFile) {
  struct Case {
    const char* Name;
    void (*Fail)(testsupport::FailingFileSystem&);
    const char* Message;
  };
  // Each failure must throw the exact message followed by the quoted path and leave no file
  // behind; failAfterBytes 10 stops the write inside the header.
  const Case cases[] = {
      {"cannot create", [](testsupport::FailingFileSystem& f) { f.failCreate = true; }, "cannot create the bitmap file"},
      {"disk full", [](testsupport::FailingFileSystem& f) { f.failAfterBytes = 10; }, "cannot write the bitmap file"},
      {"close fails", [](testsupport::FailingFileSystem& f) { f.failClose = true; }, "cannot write the bitmap file"},
  };
  const std::string path = (dir_ / "Screen Saver Wallpaper.bmp").string();
  for (const Case& c : cases) {
    testsupport::FailingFileSystem files;
    c.Fail(files);
    try {
      WriteBmp24(path, raster::Bitmap(4, 4), files);
      ADD_FAILURE() << c.Name << ": no error";
    } catch (const base::IoError& e) {
      EXPECT_EQ(std::string(e.what()), std::string(c.Message) + " \"" + path + "\"") << c.Name;
    }
    EXPECT_FALSE(fs::exists(path)) << c.Name;
  }
}

TEST_F(PictureLoaderTest, AFileThatCannotBeReadIsAPictureError) {
  const std::string path = Write("a.bmp", EncodeBmp24(raster::Bitmap(2, 2)));
  testsupport::FailingFileSystem files;
  // The very first read fails, and this must reach the caller as a PictureError, not as an I/O
  // error.
  files.failReadAfterBytes = 0;
  try {
    LoadPicture(path, {}, files);
    ADD_FAILURE() << "no error";
  } catch (const PictureError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot read the picture file \"" + path + "\"");
  }
}

TEST(BmpWriterTest, WritesAStandardBottomUpFile) {
  raster::Bitmap image(3, 2);
  image.Set(0, 0, 0x010203);  // top-left
  image.Set(2, 1, 0x0A0B0C);  // bottom-right
  const Bytes file = EncodeBmp24(image);
  // File size 78 = 54-byte headers + 2 rows × 12 bytes; data offset 54; 40-byte info header; width
  // 3; positive height 2, meaning bottom-up; one plane, 24 bits, no compression, 24 bytes of image
  // data.
  const Bytes expectedHeader = {
      'B', 'M', 78, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,                     // file header
      40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 24, 0, 0, 0,  // info header
      0xC4, 0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_EQ(file.size(), 78u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), expectedHeader);
  // The bottom row comes first, with each pixel stored blue, green, red, so 0x0A0B0C becomes 0C 0B
  // 0A, followed by 3 padding bytes to reach 12.
  const Bytes bottomRow = {0, 0, 0, 0, 0, 0, 0x0C, 0x0B, 0x0A, 0, 0, 0};
  const Bytes topRow = {0x03, 0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(Bytes(file.begin() + 54, file.begin() + 66), bottomRow);
  EXPECT_EQ(Bytes(file.begin() + 66, file.end()), topRow);
}

TEST(BmpWriterTest, EmptyBitmapsAndUnwritablePathsAreErrors) {
  // Encoding an empty bitmap is a PictureError, while a path that cannot be created is an IoError
  // from the writer.
  EXPECT_THROW(EncodeBmp24(raster::Bitmap()), PictureError);
  EXPECT_THROW(WriteBmp24("/nonexistent-folder/x.bmp", raster::Bitmap(1, 1)), base::IoError);
}

}  // namespace
}  // namespace pictures
