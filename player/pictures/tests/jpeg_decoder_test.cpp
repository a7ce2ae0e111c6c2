/*
 * Checks DecodeJpeg against libjpeg itself. Files are encoded by fixtures::EncodeJpeg from a
 * synthetic photo, and the results are compared with fixtures::ReferenceJpegDecode at the same
 * scale. Other tests check colour accuracy, gray and inverted-CMYK input, and how the optional
 * draw size picks a scale of n/8. They also check that damage and the size limit, applied to the
 * scaled size, raise PictureError.
 */
#include <gtest/gtest.h>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/tests/bitmap_assertions.h"
#include "player/pictures/tests/picture_fixtures.h"

namespace pictures {
namespace {

using fixtures::Bytes;
using fixtures::JpegKind;

const raster::Bitmap& Photo() {
  // Built on first use and shared by every test in this file.
  static const raster::Bitmap photo = fixtures::MakePhoto(203, 131);
  return photo;
}

TEST(JpegDecoderTest, DecodesLikeLibjpegItself) {
  for (JpegKind kind : {JpegKind::Color, JpegKind::Gray, JpegKind::Progressive}) {
    const Bytes file = fixtures::EncodeJpeg(Photo(), kind);
    const raster::Picture picture = DecodeJpeg(file, std::nullopt);
    EXPECT_EQ(picture.Kind, raster::Transparency::None);
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, fixtures::ReferenceJpegDecode(file))) << int(kind);
  }
}

TEST(JpegDecoderTest, ColoursAreCloseToTheEncodedPicture) {
  // At quality 100 the decoded photo must stay within a mean difference of 3 from the source
  // bitmap.
  const raster::Picture picture = DecodeJpeg(fixtures::EncodeJpeg(Photo(), JpegKind::Color, 100), std::nullopt);
  EXPECT_LT(fixtures::MeanDifference(picture.Pixels, Photo()), 3.0);
}

TEST(JpegDecoderTest, GrayPicturesHaveEqualChannels) {
  // EncodeJpeg feeds the green channel as the gray sample, so the decoder must spread one value
  // over all three channels.
  const raster::Picture picture = DecodeJpeg(fixtures::EncodeJpeg(Photo(), JpegKind::Gray), std::nullopt);
  const raster::Pixel p = picture.Pixels.At(50, 60);
  EXPECT_EQ(raster::RedOf(p), raster::GreenOf(p));
  EXPECT_EQ(raster::BlueOf(p), raster::GreenOf(p));
}

TEST(JpegDecoderTest, AdobeCmykIsReadAsInvertedInks) {
  // EncodeJpeg stores R, G and B as the first three inks with the fourth at 255, so reading them
  // back should give roughly the photo again.
  const Bytes file = fixtures::EncodeJpeg(Photo(), JpegKind::AdobeCmyk, 100);
  const raster::Picture picture = DecodeJpeg(file, std::nullopt);
  EXPECT_LT(fixtures::MeanDifference(picture.Pixels, Photo()), 3.0);
}

TEST(JpegDecoderTest, ChoosesTheSmallestScaleNotSmallerThanTheDrawSize) {
  const Bytes file = fixtures::EncodeJpeg(fixtures::MakePhoto(800, 600), JpegKind::Color);
  struct Case {
    std::optional<PictureSize> Draw;
    unsigned ScaleNum;
  };
  // The scale is the smallest n/8 whose output covers both draw sides. 100 × 75 fits 1/8 exactly,
  // 101 needs 2/8 (200), and 401 needs 5/8 (500) because 4/8 gives only 400. A draw size of zero
  // or at least the file's size keeps 8/8.
  const Case cases[] = {
      {std::nullopt, 8},       {PictureSize{100, 75}, 1},  {PictureSize{101, 75}, 2},
      {PictureSize{400, 300}, 4}, {PictureSize{401, 1}, 5}, {PictureSize{1, 301}, 5},
      {PictureSize{800, 600}, 8}, {PictureSize{2000, 2000}, 8}, {PictureSize{100, 600}, 8},
      {PictureSize{0, 0}, 8},
  };
  for (const Case& c : cases) {
    const raster::Picture picture = DecodeJpeg(file, c.Draw);
    EXPECT_EQ(picture.Width(), int32_t(800 * c.ScaleNum / 8)) << c.ScaleNum;
    EXPECT_EQ(picture.Height(), int32_t(600 * c.ScaleNum / 8)) << c.ScaleNum;
    EXPECT_TRUE(fixtures::SameBitmap(picture.Pixels, fixtures::ReferenceJpegDecode(file, c.ScaleNum)));
    // The size in the file stays known, so a scaled picture is placed as the full one would be.
    EXPECT_EQ(picture.SourceWidth(), 800);
    EXPECT_EQ(picture.SourceHeight(), 600);
  }
}

TEST(JpegDecoderTest, TruncatedAndDamagedFilesArePictureErrors) {
  const Bytes file = fixtures::EncodeJpeg(Photo(), JpegKind::Color);
  // Cuts run from an empty file up to one missing three bytes, which takes off the end-of-image
  // marker and part of the last scan.
  for (size_t cut : {size_t(0), size_t(1), size_t(2), size_t(20), size_t(200), file.size() / 2, file.size() - 3}) {
    EXPECT_THROW(DecodeJpeg(Bytes(file.begin(), file.begin() + cut), std::nullopt), PictureError) << cut;
  }
  const Bytes progressive = fixtures::EncodeJpeg(Photo(), JpegKind::Progressive);
  EXPECT_THROW(DecodeJpeg(Bytes(progressive.begin(), progressive.begin() + progressive.size() / 2), std::nullopt),
               PictureError);
  EXPECT_THROW(DecodeJpeg(Bytes(100, 0x42), std::nullopt), PictureError);
}

// The frame header's height and width, patched to a picture far beyond the limit.
Bytes WithFrameSize(Bytes file, uint16_t width, uint16_t height) {
  // After the 0xFF 0xC0 marker come two bytes of segment length and one of precision, then the
  // big-endian height and width. Only a baseline frame header matches this search.
  for (size_t i = 0; i + 8 < file.size(); ++i) {
    if (file[i] == 0xFF && file[i + 1] == 0xC0) {
      file[i + 5] = uint8_t(height >> 8);
      file[i + 6] = uint8_t(height);
      file[i + 7] = uint8_t(width >> 8);
      file[i + 8] = uint8_t(width);
      return file;
    }
  }
  ADD_FAILURE() << "no frame header";
  return file;
}

TEST(JpegDecoderTest, SizeLimitAppliesAfterScaling) {
  // At 1/8 scale, 20000 × 20000 becomes 2500 × 2500, which is why the second call asks for exactly
  // that draw size.
  const Bytes huge = WithFrameSize(fixtures::EncodeJpeg(Photo(), JpegKind::Color), 20000, 20000);
  try {
    DecodeJpeg(huge, std::nullopt);
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
  // At 1/8 the same file is small enough; it then fails only because its data is short.
  try {
    DecodeJpeg(huge, PictureSize{2500, 2500});
    FAIL() << "no error";
  } catch (const PictureError& e) {
    EXPECT_EQ(std::string(e.what()).find("too large"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace pictures
