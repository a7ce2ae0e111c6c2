#include "builder/windows_picture_formats.h"

#include <algorithm>
#include <ranges>

#include "builder/path_text.h"

namespace showpack {

namespace {

constexpr WindowsPictureFormat kFormats[] = {
    {"HEIC/HEIF", "heic heif hif", "\"HEIF Image Extensions\" and \"HEVC Video Extensions\""},
    {"camera RAW", "dng cr2 cr3 crw nef nrw arw srf sr2 orf rw2 raf pef srw rwl 3fr erf kdc mrw mos iiq",
     "\"Raw Image Extension\""},
    {"JPEG XR", "jxr wdp hdp", ""},
    {"DDS", "dds", ""},
};

bool Lists(std::string_view extensions, std::string_view extension) {
  return std::ranges::any_of(std::views::split(extensions, ' '),
                             [&](auto word) { return std::string_view(word.begin(), word.end()) == extension; });
}

}  // namespace

std::optional<WindowsPictureFormat> WindowsPictureFormatOf(const std::filesystem::path& file) {
  const std::string extension = LowerExtension(file);
  if (extension.size() < 2) return std::nullopt;
  for (const WindowsPictureFormat& format : kFormats) {
    if (Lists(format.Extensions, std::string_view(extension).substr(1))) return format;
  }
  return std::nullopt;
}

bool IsCameraRaw(const std::filesystem::path& file) {
  const std::optional<WindowsPictureFormat> format = WindowsPictureFormatOf(file);
  return format && format->Name == "camera RAW";
}

std::string MissingCodecMessage(const std::filesystem::path& file) {
  const std::optional<WindowsPictureFormat> format = WindowsPictureFormatOf(file);
  if (!format) return "Windows has no decoder for this picture";
  const std::string missing = "Windows has no decoder for " + std::string(format->Name) + " pictures";
  if (format->Codec.empty()) return missing;
  return missing + ": install " + std::string(format->Codec) + " from the Microsoft Store, or export the picture as JPEG";
}

std::string WindowsPictureFormatsText() {
  std::string text;
  for (size_t i = 0; i < std::size(kFormats); ++i) {
    if (i > 0) text += i + 1 == std::size(kFormats) ? " and " : ", ";
    text += kFormats[i].Name;
  }
  return text;
}

}  // namespace showpack
