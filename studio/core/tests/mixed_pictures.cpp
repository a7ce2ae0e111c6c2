/*
 * Writes nine files into a folder, each made from the same 64 × 48 upright test image, and returns
 * their names with a damaged flag. The BMP, the CMYK JPEG, the 16-bit PNG with alpha and the
 * sideways JPEG each need an extra conversion step. "cut.jpg" holds only the first half of a
 * JPEG's bytes.
 */
#include "studio/core/tests/mixed_pictures.h"

#include <fstream>

#include "builder/tests/picture_files.h"
#include "builder/vips_images.h"
#include "player/pictures/bmp_writer.h"

namespace studio::testing {

namespace fs = std::filesystem;
using showpack::testing::Quadrants;
using showpack::testing::Save;
using vips::VImage;

std::vector<MixedPicture> WriteMixedPictures(const fs::path& folder) {
  const VImage upright = Quadrants(64, 48);
  // The BMP is made by reading back a temporary PNG and passing it to the 24-bit BMP writer. The
  // temporary file is deleted afterwards.
  Save(upright, folder / "bitmap.bmp.tmp.png");
  pictures::WriteBmp24((folder / "bitmap.bmp").string(),
                       showpack::BitmapOfImage(VImage::new_from_file((folder / "bitmap.bmp.tmp.png").c_str())));
  fs::remove(folder / "bitmap.bmp.tmp.png");
  // The upright image is converted from sRGB to CMYK before saving, so the JPEG stores four CMYK
  // bands.
  Save(upright.icc_transform("cmyk", VImage::option()->set("input_profile", "srgb")), folder / "cmyk.jpg", "[Q=95]");
  Save(upright, folder / "good.jpg", "[Q=95]");
  const std::vector<uint8_t> jpeg = showpack::testing::FileBytes(folder / "good.jpg");
  fs::remove(folder / "good.jpg");
  // Only the first half of the good JPEG's bytes are written. The full JPEG was deleted, so only
  // the cut copy stays in the folder.
  std::ofstream(folder / "cut.jpg", std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()),
                                                          std::streamsize(jpeg.size() / 2));
  Save(upright, folder / "drawing.gif");
  Save(upright, folder / "phone.heic", "[Q=90]");
  const VImage alpha = VImage::black(64, 48) + 65535;
  // Multiplying 8-bit values by 257 spreads 0..255 over 0..65535: 255 × 257 = 65535. The alpha
  // band is fully opaque, and the image is tagged as 16-bit RGB so the PNG is saved at that depth.
  Save((upright.cast(VIPS_FORMAT_USHORT) * 257)
           .cast(VIPS_FORMAT_USHORT)
           .bandjoin(alpha.cast(VIPS_FORMAT_USHORT))
           .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
       folder / "screenshot.png", "[bitdepth=16]");
  Save(showpack::testing::StoredWithOrientation(upright, 6), folder / "sideways.jpg", "[Q=95]");
  Save(upright, folder / "scan.tif");
  Save(upright, folder / "web.webp", "[Q=95]");
  // The names are listed alphabetically. cut.jpg is the only entry flagged damaged.
  return {{"bitmap.bmp"},     {"cmyk.jpg"},     {"cut.jpg", true}, {"drawing.gif"}, {"phone.heic"},
          {"scan.tif"},       {"screenshot.png"}, {"sideways.jpg"}, {"web.webp"}};
}

}  // namespace studio::testing
