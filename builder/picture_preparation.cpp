#include "builder/picture_preparation.h"

#include <algorithm>
#include <fstream>
#include <span>

#include "builder/file_target.h"
#include "builder/path_text.h"
#include "builder/picture_codecs.h"
#include "builder/picture_date.h"
#include "builder/vips_errors.h"
#include "builder/vips_images.h"
#include "builder/windows_picture_formats.h"
#include "player/pictures/bmp_writer.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_loader.h"

namespace showpack {

namespace fs = std::filesystem;
using pictures::PictureFormat;
using vips::VImage;

namespace {

// The player refuses larger picture files as well.
constexpr std::streamoff kMaxFileBytes = std::streamoff(1) << 30;

std::vector<uint8_t> ReadFileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw PictureFileError("cannot open the file");
  const std::streamoff size = in.tellg();
  if (size > kMaxFileBytes) throw PictureFileError("the file is larger than 1 GiB");
  std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
  in.seekg(0);
  if (size < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), size)) throw PictureFileError("cannot read the file");
  return bytes;
}

// Decoded as the player decodes it.
raster::Picture DecodeAsPlayer(std::span<const uint8_t> bytes, PictureFormat format,
                               const pictures::LoadOptions& options = {}) {
  try {
    return pictures::DecodePicture(bytes, format, options);
  } catch (const pictures::PictureError& e) {
    throw PictureFileError(e.what());
  }
}

uint32_t LittleEndianAt(std::span<const uint8_t> bytes, size_t offset, size_t count) {
  uint32_t value = 0;
  for (size_t i = count; i-- > 0;) value = value << 8 | (offset + i < bytes.size() ? bytes[offset + i] : 0);
  return value;
}

// Metafiles are drawn by Windows when the player shows them; here only their header is checked.
void CheckMetafileHeader(std::span<const uint8_t> bytes, PictureFormat format) {
  if (format == PictureFormat::EnhancedMetafile) {
    if (LittleEndianAt(bytes, 0, 4) != 1 || LittleEndianAt(bytes, 40, 4) != 0x464D4520) {
      throw PictureFileError("not an enhanced metafile (no EMF header)");
    }
    return;
  }
  const bool placeable = LittleEndianAt(bytes, 0, 4) == 0x9AC6CDD7;
  const size_t header = placeable ? 22 : 0;
  const uint32_t type = LittleEndianAt(bytes, header, 2);
  if (bytes.size() < header + 18 || (type != 1 && type != 2) || LittleEndianAt(bytes, header + 2, 2) != 9) {
    throw PictureFileError("not a Windows metafile (no WMF header)");
  }
}

bool Fits(PictureSize size, const PictureOptions& options) {
  return !options.MaxSize || (size.Width <= options.MaxSize->Width && size.Height <= options.MaxSize->Height);
}

PictureSize SizeOf(const raster::Picture& picture) { return {picture.SourceWidth(), picture.SourceHeight()}; }
PictureSize SizeOf(const VImage& image) { return {image.width(), image.height()}; }

bool IsPlayerDecodedFormat(std::optional<PictureFormat> format) {
  return format == PictureFormat::Bmp || format == PictureFormat::Icon || format == PictureFormat::Gif;
}

bool IsMetafile(std::optional<PictureFormat> format) {
  return format == PictureFormat::Metafile || format == PictureFormat::EnhancedMetafile;
}

// A picture opened for its pixels: bmp, ico and gif decoded by the player's own decoders, so
// they look as the player shows them; every other format through its libvips header, the
// pixels left to the thumbnail below.
struct OpenedPicture {
  fs::path File;
  std::optional<PictureFormat> Format;
  std::vector<uint8_t> Bytes;              // the player-decoded formats' file
  std::optional<raster::Picture> Decoded;  // the player-decoded formats
  std::optional<VImage> Header;            // the others
  PictureSize Stored;
  bool HasProfile = false;  // an embedded ICC profile
  bool BySystem = false;    // Header holds the pixels the system decoded (sRGB, orientation to apply)
};

// The pixels the system decoded, its orientation left to the thumbnail as libvips's are.
VImage ImageOfSystemPicture(const SystemPicture& decoded) {
  VImage image = ImageOfBitmap(decoded.Pixels);
  image.set(VIPS_META_ORIENTATION, decoded.Orientation);
  return image;
}

OpenedPicture Open(const fs::path& file) {
  OpenedPicture picture{file, pictures::PictureFormatFromPath(Utf8OfPath(file)), {}, {}, {}, {}, false, false};
  if (IsPlayerDecodedFormat(picture.Format)) {
    picture.Bytes = ReadFileBytes(file);
    picture.Decoded = DecodeAsPlayer(picture.Bytes, *picture.Format);
    picture.Stored = SizeOf(*picture.Decoded);
    return picture;
  }
  // What no libvips loader here decodes goes to the system's decoders, where there are some.
  std::optional<SystemPicture> decoded;
  if (IsCameraRaw(file) && HasSystemDecoder()) decoded = DecodeWithSystem(file);
  if (!decoded) {
    try {
      picture.Header =
          VImage::new_from_file(VipsFileName(file).c_str(), VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL));
    } catch (const vips::VError&) {
      decoded = DecodeWithSystem(file);
      if (!decoded) throw;
    }
  }
  if (!decoded && !LibvipsDecodes(*picture.Header)) {
    decoded = DecodeWithSystem(file);
    if (!decoded) throw PictureFileError(MissingCodecMessage(file));
  }
  if (decoded) {
    picture.Header = ImageOfSystemPicture(*decoded);
    picture.BySystem = true;
  }
  picture.Stored = SizeOf(*picture.Header);
  picture.HasProfile = picture.Header->get_typeof(VIPS_META_ICC_NAME) != 0;
  return picture;
}

// A JPEG the player shows right as it is: upright, no colour profile, not CMYK, small enough.
bool JpegNeedsNothing(const OpenedPicture& picture, const PictureOptions& options) {
  const VImage& header = *picture.Header;
  return picture.Format == PictureFormat::Jpeg && header.get_typeof("vips-loader") != 0 &&
         std::string(header.get_string("vips-loader")) == "jpegload" &&
         vips_image_get_orientation(header.get_image()) == 1 && !picture.HasProfile &&
         header.interpretation() != VIPS_INTERPRETATION_CMYK && Fits(picture.Stored, options);
}

bool HasLoader(const OpenedPicture& picture, std::initializer_list<std::string_view> loaders) {
  if (!picture.Header || picture.Header->get_typeof("vips-loader") == 0) return false;
  const std::string_view loader = picture.Header->get_string("vips-loader");
  return std::ranges::any_of(loaders, [&](std::string_view l) { return loader.starts_with(l); });
}

// A drawing rather than pixels (SVG, PDF): drawn at the size it will be shown.
bool IsVectorPicture(const OpenedPicture& picture) { return HasLoader(picture, {"svgload", "pdfload"}); }

// Linear light of a scene, brighter than a screen shows (HDR, EXR).
bool IsSceneLight(const OpenedPicture& picture) { return HasLoader(picture, {"radload", "openexrload"}); }

// libvips's thumbnail: shrink-on-load where the format has it, then a Lanczos 3 reduction,
// with the EXIF orientation applied. An embedded profile is converted to sRGB; without one
// libvips's own colour conversion applies (CMYK through its built-in profile), since a fallback
// import profile would also be applied to sRGB pixels.
VImage Thumbnail(const OpenedPicture& picture, PictureSize box, VipsSize size, VipsInteresting crop) {
  vips::VOption* options = VImage::option()->set("height", box.Height)->set("size", size)->set("crop", crop);
  if (picture.HasProfile) options->set("export_profile", "srgb");
  // ImageMagick reports a TGA's bottom-up row order as an orientation, having already turned
  // the rows upright.
  if (HasLoader(picture, {"magickload"})) options->set("no_rotate", true);
  if (picture.Decoded) return ImageOfPicture(*picture.Decoded).thumbnail_image(box.Width, options);
  if (picture.BySystem) return picture.Header->thumbnail_image(box.Width, options);
  if (IsSceneLight(picture)) {
    // Tone-mapped before anything converts it to sRGB, which would clip the highlights.
    const VImage scene =
        VImage::new_from_file(VipsFileName(picture.File).c_str(), VImage::option()->set("fail_on", VIPS_FAIL_ON_ERROR));
    return ToneMapped(scene).thumbnail_image(box.Width, options);
  }
  return VImage::thumbnail(VipsFileName(picture.File).c_str(), box.Width, options->set("fail_on", VIPS_FAIL_ON_ERROR));
}

// Runs `step`, turning libvips's failures into PictureFileError with this picture's reason
// alone (vips_errors.h).
template <typename Step>
auto WithVipsReason(Step step) {
  return RunWithOwnVipsReason<PictureFileError>(step);
}

}  // namespace

PreparedPicture PreparePicture(const fs::path& file, const fs::path& convertedFile, const PictureOptions& options,
                               const std::optional<PictureCaption>& caption, base::FileSystem& files) {
  StartVips();
  PreparedPicture result;
  const auto captionText = [&](const std::optional<VImage>& header) {
    if (!caption) return std::string();
    CaptionFields fields = caption->Fields;
    if (header) fields.Taken = DateTakenOf(*header);
    return CaptionText(caption->Template, fields, options.Captions.Dates);
  };
  const auto keep = [&](PictureSize size) {
    result.Member = package::MemberSource::FromFile(file, LowerExtension(file));
    result.Kept = true;
    result.Stored = result.Packed = size;
    result.BytesIn = result.BytesOut = result.Member.Size();
    return result;
  };
  const std::optional<PictureFormat> format = pictures::PictureFormatFromPath(Utf8OfPath(file));
  if (IsMetafile(format)) {
    CheckMetafileHeader(ReadFileBytes(file), *format);
    result.CaptionLeftOut = !captionText(std::nullopt).empty();
    return keep({});
  }
  return WithVipsReason([&] {
    const OpenedPicture picture = Open(file);
    const std::string text = captionText(picture.Header);
    // GIFs and icons stay as they are whatever their size: the player draws their transparency.
    if (picture.Decoded && format != PictureFormat::Bmp) {
      result.CaptionLeftOut = !text.empty();
      return keep(picture.Stored);
    }
    if (picture.Decoded && text.empty() && Fits(picture.Stored, options)) return keep(picture.Stored);
    if (picture.Header && text.empty() && JpegNeedsNothing(picture, options)) {
      // Decoded at 1/8 scale: every byte is still read, so damage shows, at little cost.
      pictures::LoadOptions smallest;
      smallest.DrawSize = PictureSize{1, 1};
      DecodeAsPlayer(ReadFileBytes(file), *format, smallest);
      return keep(picture.Stored);
    }
    const int32_t kUnbounded = VIPS_MAX_COORD;  // a run-time value since libvips 8.18
    const PictureSize box = options.MaxSize.value_or(PictureSize{kUnbounded, kUnbounded});
    const VipsSize size = IsVectorPicture(picture) && options.MaxSize ? VIPS_SIZE_BOTH : VIPS_SIZE_DOWN;
    VImage out = OpaqueSrgb(Thumbnail(picture, box, size, VIPS_INTERESTING_NONE), options.BackColor);
    if (!text.empty()) out = DrawCaption(out, text, options.Captions.Style).Image;
    FileTarget(files, Utf8OfPath(convertedFile)).Write([&](vips::VTarget& target) {
      out.jpegsave_target(target, VImage::option()->set("Q", options.Quality)->set("strip", true));
    });
    result.Member = package::MemberSource::FromFile(convertedFile, ".jpg");
    result.Stored = picture.Stored;
    result.Packed = SizeOf(out);
    result.BytesIn = int64_t(fs::file_size(file));
    result.BytesOut = result.Member.Size();
    return result;
  });
}

std::optional<DateTaken> PictureDateTaken(const fs::path& file) {
  const std::optional<PictureFormat> format = pictures::PictureFormatFromPath(Utf8OfPath(file));
  if (IsPlayerDecodedFormat(format) || IsMetafile(format)) return std::nullopt;
  StartVips();
  return WithVipsReason([&] { return DateTakenOf(VImage::new_from_file(Utf8OfPath(file).c_str())); });
}

bool CanMakePreviewFrom(const fs::path& file) {
  return !IsMetafile(pictures::PictureFormatFromPath(Utf8OfPath(file)));
}

package::MemberSource MakePreview(const fs::path& file, raster::ColorRef backColor) {
  StartVips();
  if (!CanMakePreviewFrom(file)) throw PictureFileError("a preview cannot be drawn from a metafile");
  return WithVipsReason([&] {
    const OpenedPicture picture = Open(file);
    const bool uncompressed24Bits = LittleEndianAt(picture.Bytes, 28, 2) == 24 && LittleEndianAt(picture.Bytes, 30, 4) == 0;
    if (picture.Format == PictureFormat::Bmp && uncompressed24Bits && picture.Stored.Width == kPreviewSize.Width &&
        picture.Stored.Height == kPreviewSize.Height) {
      return package::MemberSource::FromFile(file, ".bmp");
    }
    const VImage cover = Thumbnail(picture, kPreviewSize, VIPS_SIZE_BOTH, VIPS_INTERESTING_CENTRE);
    return package::MemberSource::FromBytes(pictures::EncodeBmp24(BitmapOfImage(OpaqueSrgb(cover, backColor))), ".bmp");
  });
}

PictureThumbnail MakeThumbnail(const fs::path& file, PictureSize box, raster::ColorRef backColor) {
  StartVips();
  const std::optional<PictureFormat> format = pictures::PictureFormatFromPath(Utf8OfPath(file));
  if (IsMetafile(format)) {
    CheckMetafileHeader(ReadFileBytes(file), *format);
    return {};
  }
  return WithVipsReason([&] {
    const OpenedPicture picture = Open(file);
    const VImage thumbnail = OpaqueSrgb(Thumbnail(picture, box, VIPS_SIZE_DOWN, VIPS_INTERESTING_NONE), backColor);
    PictureSize upright = picture.Stored;
    // Orientations 5 to 8 turn the picture a quarter: its upright width is the stored height.
    if (picture.Header && vips_image_get_orientation(picture.Header->get_image()) >= 5) {
      std::swap(upright.Width, upright.Height);
    }
    return PictureThumbnail{BitmapOfImage(thumbnail), upright};
  });
}

}  // namespace showpack
