/*
 * Names the picture formats Windows decodes for showpack, by file extension, and words what to
 * install when Windows lacks the codec. One table drives everything: WindowsPictureFormatOf looks
 * an extension up in it, IsCameraRaw and MissingCodecMessage build on that look-up, and
 * WindowsPictureFormatsText joins the names in table order.
 */
#include "builder/windows_picture_formats.h"


#include "builder/path_text.h"

namespace showpack {

namespace {

// Order here sets the order of WindowsPictureFormatsText. The views point at literals, so copies
// of an entry stay valid.
constexpr WindowsPictureFormat kFormats[] = {
    {"HEIC/HEIF", "heic heif hif", "\"HEIF Image Extensions\" and \"HEVC Video Extensions\""},
    {"camera RAW", "dng cr2 cr3 crw nef nrw arw srf sr2 orf rw2 raf pef srw rwl 3fr erf kdc mrw mos iiq",
     "\"Raw Image Extension\""},
    {"JPEG XR", "jxr wdp hdp", ""},
    {"DDS", "dds", ""},
};

// A plain word walk: clang 14 with libstdc++ 12 (the fuzz build) cannot compile views::split.
bool Lists(std::string_view extensions, std::string_view extension) {
  // Only whole words match, so "nef2" does not match "nef".
  while (!extensions.empty()) {
    const size_t space = extensions.find(' ');
    if (extensions.substr(0, space) == extension) return true;
    if (space == std::string_view::npos) break;
    extensions.remove_prefix(space + 1);
  }
  return false;
}

}  // namespace

std::optional<WindowsPictureFormat> WindowsPictureFormatOf(const std::filesystem::path& file) {
  const std::string extension = LowerExtension(file);
  // The extension comes with its leading dot, so fewer than two characters means there is none, as
  // for "heic".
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

// Four names give "A, B, C and D"; a single name would stand alone.
std::string WindowsPictureFormatsText() {
  std::string text;
  for (size_t i = 0; i < std::size(kFormats); ++i) {
    if (i > 0) text += i + 1 == std::size(kFormats) ? " and " : ", ";
    text += kFormats[i].Name;
  }
  return text;
}

}  // namespace showpack
