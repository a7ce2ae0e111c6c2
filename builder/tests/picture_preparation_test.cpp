// Preparing pictures large enough to be read in strips: a caption at any position, on any
// kind of source, still reads the picture in the order its loader can give it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "builder/picture_preparation.h"
#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "builder/vips_images.h"

namespace showpack {
namespace {

namespace fs = std::filesystem;
using testing::Quadrants;
using testing::Save;
using testing::StoredWithOrientation;
using vips::VImage;

// Tall enough to be decoded strip by strip, so a read that goes back up fails (the rows, not
// the width, decide it; a 2560 x 1600 photo fails alike).
constexpr int kWidth = 400;
constexpr int kHeight = 1200;
// A colour none of the quadrants has, so the caption's pixels can be told from the picture's.
constexpr std::array<uint8_t, 3> kCaptionColour = {255, 0, 255};

struct Source {
  const char* Name;
  const char* File;
  const char* SaveOptions;
  int Orientation;
  std::optional<PictureSize> MaxSize;
};

// The share of each ninth of the picture (the top row left to right, then the middle and the
// bottom rows) that is the caption's colour.
std::array<double, 9> CaptionShareByNinth(const VImage& packed) {
  const VImage rgb = packed.extract_band(0, VImage::option()->set("n", 3)).cast(VIPS_FORMAT_INT);
  const VImage distance = (rgb - std::vector<double>{255, 0, 255}).abs().bandor();
  const VImage caption = (distance < 60) / 255.0;
  std::array<double, 9> shares{};
  const int w = packed.width() / 3;
  const int h = packed.height() / 3;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) shares[size_t(row * 3 + column)] = caption.crop(column * w, row * h, w, h).avg();
  }
  return shares;
}

TEST(PicturePreparationTest, CaptionsAtEveryPositionOnPicturesReadInStrips) {
  StartVips();
  testing::ShowFolder folder;
  const Source sources[] = {
      {"JPEG kept as it is but for its caption", "upright.jpg", "[Q=85]", 1, std::nullopt},
      {"JPEG shrunk", "shrunk.jpg", "[Q=85]", 1, PictureSize{300, 900}},
      {"JPEG turned by its EXIF orientation", "turned.jpg", "[Q=85]", 6, std::nullopt},
      {"JPEG turned and shrunk", "turned-shrunk.jpg", "[Q=85]", 8, PictureSize{300, 900}},
      {"PNG", "picture.png", "[compression=1]", 1, std::nullopt},
      {"TIFF turned by its orientation tag", "turned.tif", "", 6, std::nullopt},
  };
  for (const Source& source : sources) {
    const VImage upright = Quadrants(kWidth, kHeight);
    const fs::path file = Save(StoredWithOrientation(upright, source.Orientation), folder / source.File,
                               source.SaveOptions);
    for (size_t position = 0; position < CaptionPositions().size(); ++position) {
      SCOPED_TRACE(std::string(source.Name) + ", caption at " + std::string(CaptionPositions()[position].Name));
      PictureOptions options;
      options.MaxSize = source.MaxSize;
      options.Quality = 90;
      options.Captions.Style.Position = &CaptionPositions()[position];
      options.Captions.Style.Colour = kCaptionColour;
      options.Captions.Style.LineShare = 0.03;
      const fs::path converted = folder / ("converted-" + std::to_string(position) + ".jpg");
      PreparedPicture prepared;
      try {
        prepared = PreparePicture(file, converted, options, PictureCaption{"Lake", {}});
      } catch (const base::Error& e) {
        ADD_FAILURE() << e.what();
        continue;
      }
      const VImage packed = VImage::new_from_file(converted.c_str());
      const PictureSize expected = source.MaxSize.value_or(PictureSize{upright.width(), upright.height()});
      EXPECT_EQ(prepared.Packed.Width, expected.Width);
      EXPECT_EQ(packed.width(), expected.Width);
      EXPECT_EQ(packed.height(), expected.Height);

      // The caption is in its position's ninth of the picture and nowhere else.
      const std::array<double, 9> shares = CaptionShareByNinth(packed);
      for (size_t ninth = 0; ninth < shares.size(); ++ninth) {
        const bool captioned = ninth == size_t(CaptionPositions()[position].Vertical) * 3 +
                                            size_t(CaptionPositions()[position].Horizontal);
        if (captioned) {
          EXPECT_GT(shares[ninth], 0.001) << "ninth " << ninth;
        } else {
          EXPECT_LT(shares[ninth], 0.0001) << "ninth " << ninth;
        }
      }
    }
  }
}

}  // namespace
}  // namespace showpack
