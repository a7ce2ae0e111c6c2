#include "builder/windows_picture_formats.h"

#include <gtest/gtest.h>

#include <string>

namespace showpack {
namespace {

struct FormatCase {
  const char* File;
  const char* Format;  // nullptr: not one Windows reads for showpack
  const char* Codec;   // what the message names, nullptr when Windows has it built in
};

TEST(WindowsPictureFormats, ExtensionsNameTheFormatAndWhatToInstall) {
  const FormatCase cases[] = {
      {"IMG_0001.HEIC", "HEIC/HEIF", "\"HEIF Image Extensions\" and \"HEVC Video Extensions\""},
      {"a/b/photo.heif", "HEIC/HEIF", "\"HEIF Image Extensions\" and \"HEVC Video Extensions\""},
      {"DSC_0001.NEF", "camera RAW", "\"Raw Image Extension\""},
      {"IMG_0001.dng", "camera RAW", "\"Raw Image Extension\""},
      {"_MG_0001.cr3", "camera RAW", "\"Raw Image Extension\""},
      {"scan.JXR", "JPEG XR", nullptr},
      {"texture.dds", "DDS", nullptr},
      // Not Windows's alone, or not pictures; a name that merely contains an extension is none.
      {"photo.jpg", nullptr, nullptr},
      {"heic", nullptr, nullptr},
      {"notes.heic.txt", nullptr, nullptr},
      {"archive.nef2", nullptr, nullptr},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.File);
    const auto format = WindowsPictureFormatOf(c.File);
    ASSERT_EQ(format.has_value(), c.Format != nullptr);
    const std::string message = MissingCodecMessage(c.File);
    if (c.Format == nullptr) {
      EXPECT_EQ(message, "Windows has no decoder for this picture");
      continue;
    }
    EXPECT_EQ(format->Name, c.Format);
    EXPECT_EQ(IsCameraRaw(c.File), std::string(c.Format) == "camera RAW");
    if (c.Codec != nullptr) {
      EXPECT_EQ(message, "Windows has no decoder for " + std::string(c.Format) + " pictures: install " + c.Codec +
                             " from the Microsoft Store, or export the picture as JPEG");
    } else {
      EXPECT_EQ(message, "Windows has no decoder for " + std::string(c.Format) + " pictures");
    }
  }
}

}  // namespace
}  // namespace showpack
