/*
 * Tests the effect gallery end to end: animated GIF writing, recording a transition run as frames,
 * naming files after effects, parsing effect lists, and the effects command. ReadGif decodes a
 * written GIF back through giflib into Bitmaps and, on request, per-frame delays, so tests can
 * compare pixels and timing with what they wrote. The tests that write files do so inside a
 * ShowFolder.
 */
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <sstream>

#include "builder/gallery.h"
#include "builder/gif_writer.h"
#include "builder/tests/show_folder.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

using raster::Bitmap;
using testing::ShowFolder;

// Decodes a GIF into its frames, for comparing pixel by pixel.
std::vector<Bitmap> ReadGif(const std::string& path, std::vector<int>* delays = nullptr) {
  int error = 0;
  // On failure giflib returns null and sets error; the test then records a failure and returns no
  // frames instead of reading through a null handle.
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  EXPECT_NE(gif, nullptr);
  if (gif == nullptr) return {};
  // DGifSlurp loads every image and extension block into SavedImages, which both the pixel loop
  // and DGifSavedExtensionToGCB read afterwards.
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  std::vector<Bitmap> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    // A frame's own colour map, when present, takes precedence over the screen-wide one.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    Bitmap b(image.ImageDesc.Width, image.ImageDesc.Height);
    for (int32_t y = 0; y < b.Height(); ++y) {
      for (int32_t x = 0; x < b.Width(); ++x) {
        // RasterBits holds one palette index per pixel, row after row with the width as stride:
        // pixel (3, 2) of a 60-wide frame is entry 123.
        const GifColorType c = map->Colors[image.RasterBits[y * b.Width() + x]];
        b.Set(x, y, raster::PixelFromRgb(c.Red, c.Green, c.Blue));
      }
    }
    frames.push_back(std::move(b));
    if (delays != nullptr) {
      // The braces zero the block before giflib fills in the delay, which GIF counts in hundredths
      // of a second.
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      delays->push_back(control.DelayTime);
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

TEST(GalleryTest, GifKeepsTheFramesExactly) {
  ShowFolder folder;
  const Bitmap a = GalleryOldPicture(60, 40), b = GalleryNewPicture(60, 40);
  const std::string path = (folder / "run.gif").string();
  // Each entry pairs a frame with its delay, and the frames must stay alive during the call.
  WriteAnimatedGif(path, {{&a, 100}, {&b, 5}});
  std::vector<int> delays;
  const auto frames = ReadGif(path, &delays);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_TRUE(frames[0] == a);
  EXPECT_TRUE(frames[1] == b);
  EXPECT_EQ(delays, (std::vector<int>{100, 5}));
}

// Red steps by 4 across and green by 4 down, giving 4096 colours, far more than a GIF palette's
// 256, so the writer has to reduce them.
TEST(GalleryTest, GifWithManyColoursIsReducedNotRefused) {
  ShowFolder folder;
  Bitmap many(64, 64);
  for (int32_t y = 0; y < 64; ++y) {
    for (int32_t x = 0; x < 64; ++x) many.Set(x, y, raster::PixelFromRgb(uint8_t(x * 4), uint8_t(y * 4), 200));
  }
  const std::string path = (folder / "many.gif").string();
  WriteAnimatedGif(path, {{&many, 10}});
  const auto frames = ReadGif(path);
  ASSERT_EQ(frames.size(), 1u);
  // At x = 63 red is 252; masking with 0xE0 lets reduction move the low bits but requires the
  // value to stay at 224 or above.
  EXPECT_EQ(raster::RedOf(frames[0].At(63, 0)) & 0xE0, 0xE0);
  EXPECT_EQ(raster::GreenOf(frames[0].At(0, 0)), 0);
}

TEST(GalleryTest, RunStartsWithTheOldFrameAndEndsWithTheNew) {
  const Bitmap a = GalleryOldPicture(80, 60), b = GalleryNewPicture(80, 60);
  // Six frames means the old picture, four in between and the new one.
  const auto frames = RecordRun(5, a, b, 16, 4);  // "Slide From Left", 16 steps
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_TRUE(frames.front() == a);
  EXPECT_TRUE(frames.back() == b);
  // The new frame comes in from the left: each frame has more columns covered.
  int32_t previous = 0;
  for (size_t i = 1; i + 1 < frames.size(); ++i) {
    // Counts the leading columns on row 30 that differ from the old picture; each middle frame
    // must cover strictly more than the one before.
    int32_t columns = 0;
    while (columns < 80 && frames[i].At(columns, 30) != a.At(columns, 30)) ++columns;
    EXPECT_GT(columns, previous) << "frame " << i;
    previous = columns;
  }
}

TEST(GalleryTest, FileStemsAndEffectRanges) {
  // Stems are the effect number padded to three digits plus its name; 105 has no name, 0 is a
  // plain copy.
  EXPECT_EQ(GalleryFileStem(23), "023-unfold-from-left");
  EXPECT_EQ(GalleryFileStem(82), "082-propeller-counter-clockwise");
  EXPECT_EQ(GalleryFileStem(0), "000-plain-copy");
  EXPECT_EQ(GalleryFileStem(105), "105-unnamed");
  // Ranges expand inclusively and single numbers stand alone, in the order given; 108 is accepted
  // and 109 refused.
  EXPECT_EQ(ParseEffectRanges("1-3,65,108"), (std::vector<int32_t>{1, 2, 3, 65, 108}));
  for (const char* bad : {"", "1-", "3-1", "109", "-1", "a", "1,,2"}) {
    EXPECT_THROW(ParseEffectRanges(bad), base::Error) << bad;
  }
}

TEST(GalleryTest, CommandWritesAStripAndAnAnimationPerEffect) {
  ShowFolder folder;
  std::ostringstream out;
  const Arguments args{(folder / "out").string(), "--size", "40x30", "--steps", "8", "--only",
                       "5,69"};
  // The stream collects the command's printed output, which the test does not read.
  EXPECT_EQ(RunEffects(args, CommandContext{{}, out}), 0);
  for (const char* name : {"005-slide-from-left", "069-box-out"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / "out" / (std::string(name) + ".bmp"))) << name;
    const auto frames = ReadGif((folder / "out" / (std::string(name) + ".gif")).string());
    ASSERT_GE(frames.size(), 2u) << name;
    // The last frame of each animation must be exactly the new picture at the requested size.
    EXPECT_TRUE(frames.back() == GalleryNewPicture(40, 30)) << name;
  }
  // A size without its height, and a missing output folder, are usage errors.
  EXPECT_THROW(RunEffects({"x", "--size", "40"}, CommandContext{{}, out}), UsageError);
  EXPECT_THROW(RunEffects({"--steps", "8"}, CommandContext{{}, out}), UsageError);
}

}  // namespace
}  // namespace showpack
