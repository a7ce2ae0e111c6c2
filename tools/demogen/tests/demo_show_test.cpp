#include "tools/demogen/demo_show.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gif_lib.h>
#include <jpeglib.h>

#include "base/error.h"
#include "tools/demogen/encoders.h"
#include "tools/demogen/image.h"

namespace demogen {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

struct Size {
  int Width = 0, Height = 0;
  bool operator==(const Size&) const = default;
};

Size JpegSize(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  Size size{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return size;
}

Size GifSize(const fs::path& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1) return {};
  Size size{gif->SWidth, gif->SHeight};
  DGifCloseFile(gif, &error);
  return size;
}

Size BmpSize(const fs::path& path) {
  std::vector<uint8_t> b = ReadBytes(path);
  if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || Le(b, 2, 4) != b.size() || Le(b, 28, 2) != 24) return {};
  return {static_cast<int>(Le(b, 18, 4)), static_cast<int>(Le(b, 22, 4))};
}

Size SizeOf(const fs::path& path, Format kind) {
  switch (kind) {
    case Format::Bmp:
      return BmpSize(path);
    case Format::Jpeg:
      return JpegSize(path);
    case Format::Gif:
      return GifSize(path);
  }
  return {};
}

class DemoShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("demogen-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(DemoShowTest, EveryPictureDecodesAtItsSize) {
  WriteDemoShow(folder_);
  for (const DemoPicture& picture : DemoPictures()) {
    EXPECT_EQ(SizeOf(folder_ / picture.Name, picture.Kind), (Size{picture.Width, picture.Height})) << picture.Name;
  }
  EXPECT_EQ(BmpSize(folder_ / "preview.bmp"), (Size{152, 112}));
  EXPECT_EQ(JpegSize(folder_ / "background.jpg"), (Size{128, 128}));
}

TEST_F(DemoShowTest, MelodyIsAPlayableWave) {
  WriteDemoShow(folder_);
  std::vector<uint8_t> wav = ReadBytes(folder_ / "melody.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Le(wav, 40, 4), wav.size() - 44);
  const double seconds = (wav.size() - 44) / 2.0 / Le(wav, 24, 4);
  EXPECT_GT(seconds, 3.0);
  EXPECT_LT(seconds, 30.0);
}

TEST_F(DemoShowTest, ManifestNamesEveryFileItWrote) {
  const fs::path manifest = WriteDemoShow(folder_);
  std::ifstream in(manifest);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  for (const DemoPicture& picture : DemoPictures()) {
    EXPECT_NE(text.find("picture = " + picture.Name + "\n"), std::string::npos) << picture.Name;
  }
  for (const char* line : {"preview = preview.bmp\n", "background = background.jpg\n", "melody = melody.wav\n",
                           "[show]\n", "title = Glimmer Demo\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(EncoderTest, GifKeepsColoursOfTheCube) {
  Image image(3, 1);
  image.Set(0, 0, {255, 0, 0});
  image.Set(1, 0, {0, 102, 255});
  image.Set(2, 0, {250, 250, 250});  // nearest cube colour: white
  const fs::path path = fs::temp_directory_path() / ("demogen-cube-" + std::to_string(::getpid()) + ".gif");
  WriteGif(path, image);
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  const ColorMapObject* map = gif->SColorMap;
  auto colour = [&](int x) {
    GifColorType c = map->Colors[gif->SavedImages[0].RasterBits[x]];
    return std::vector<int>{c.Red, c.Green, c.Blue};
  };
  EXPECT_EQ(colour(0), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(colour(1), (std::vector<int>{0, 102, 255}));
  EXPECT_EQ(colour(2), (std::vector<int>{255, 255, 255}));
  DGifCloseFile(gif, &error);
  fs::remove(path);
}

TEST(EncoderTest, UnwritableFileThrows) {
  Image image(4, 4);
  const fs::path path = "/nonexistent-folder/picture";
  EXPECT_THROW(WriteJpeg(path.string() + ".jpg", image, 80), base::IoError);
  EXPECT_THROW(WriteGif(path.string() + ".gif", image), base::IoError);
  EXPECT_THROW(WriteBmp(path.string() + ".bmp", image), base::IoError);
}

}  // namespace
}  // namespace demogen
