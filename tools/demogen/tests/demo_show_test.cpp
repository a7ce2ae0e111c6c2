/*
 * Tests for the demo show writer. Each fixture test generates the whole show in its own temporary
 * folder and checks it through independent readers: the player's picture loader for sizes, a
 * byte-level read of the WAV header, and a text search of the manifest. A last test checks that
 * every picture format throws IoError for a path that cannot be written.
 */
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

#include "base/error.h"
#include "player/pictures/picture_loader.h"
#include "tools/demogen/encoders.h"
#include "tools/demogen/image.h"

namespace demogen {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Reads a little-endian value at b[at]; the loop starts from the highest byte, so the bytes 0x34,
// 0x12 give 0x1234.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

struct Size {
  int Width = 0, Height = 0;
  bool operator==(const Size&) const = default;
};

// The size the player's own decoders read from the file.
Size SizeOf(const fs::path& path) {
  // Goes through the player's loader rather than the demo writers, so a file the player cannot
  // decode fails here.
  const raster::Picture picture = pictures::LoadPicture(path.string());
  return {picture.Pixels.Width(), picture.Pixels.Height()};
}

class DemoShowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the name keeps concurrent test processes apart; removing the folder first
    // clears leftovers from an earlier run.
    folder_ = fs::temp_directory_path() / ("demogen-test-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TEST_F(DemoShowTest, EveryPictureDecodesAtItsSize) {
  WriteDemoShow(folder_);
  for (const DemoPicture& picture : DemoPictures()) {
    EXPECT_EQ(SizeOf(folder_ / picture.Name), (Size{picture.Width, picture.Height})) << picture.Name;
  }
  EXPECT_EQ(SizeOf(folder_ / "preview.bmp"), (Size{152, 112}));
  EXPECT_EQ(SizeOf(folder_ / "background.jpg"), (Size{128, 128}));
}

TEST_F(DemoShowTest, MelodyIsAPlayableWave) {
  WriteDemoShow(folder_);
  std::vector<uint8_t> wav = ReadBytes(folder_ / "melody.wav");
  // 44 is the header the writer produces, so a larger file holds at least one sample.
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  // The RIFF size excludes its own 8-byte tag and size field.
  EXPECT_EQ(Le(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
  // Offset 40 is the data chunk size, which must cover everything after the 44-byte header.
  EXPECT_EQ(Le(wav, 40, 4), wav.size() - 44);
  // (size - 44) / 2 is the sample count for 2-byte mono samples, divided by the sample rate stored
  // at offset 24.
  const double seconds = (wav.size() - 44) / 2.0 / Le(wav, 24, 4);
  EXPECT_GT(seconds, 3.0);
  EXPECT_LT(seconds, 30.0);
}

TEST_F(DemoShowTest, ManifestNamesEveryFileItWrote) {
  const fs::path manifest = WriteDemoShow(folder_);
  std::ifstream in(manifest);
  std::string text{std::istreambuf_iterator<char>(in), {}};
  for (const DemoPicture& picture : DemoPictures()) {
    // The trailing newline is part of the search, so a manifest line carrying a longer name with
    // the same start does not pass.
    EXPECT_NE(text.find("picture = " + picture.Name + "\n"), std::string::npos) << picture.Name;
  }
  for (const char* line : {"preview = preview.bmp\n", "background = background.jpg\n", "melody = melody.wav\n",
                           "[show]\n", "title = Glimmer Demo\n"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

TEST(EncoderTest, UnwritableFileThrows) {
  Image image(4, 4);
  // A path under a folder that does not exist, so opening fails for every writer.
  const fs::path path = "/nonexistent-folder/picture";
  for (const Format kind : {Format::Jpeg, Format::Gif, Format::Bmp}) {
    EXPECT_THROW(WritePicture(path, image, kind), base::IoError) << int(kind);
  }
}

}  // namespace
}  // namespace demogen
