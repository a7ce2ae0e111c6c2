// showpack gradients: one picture per gradient style, to see what a show's background looks like.
#include <charconv>
#include <string_view>

#include "gradient/gradient.h"
#include "tools/showpack/bmp_file.h"
#include "tools/showpack/commands.h"

namespace showpack {

namespace {

constexpr int32_t kMaxSide = 16384;

int32_t ParseNumber(std::string_view text, std::string_view what) {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw UsageError("bad " + std::string(what) + " \"" + std::string(text) + "\"");
  return value;
}

void ParseSize(std::string_view text, int32_t& width, int32_t& height) {
  const size_t x = text.find('x');
  if (x == std::string_view::npos) throw UsageError("--size wants WxH, got \"" + std::string(text) + "\"");
  width = ParseNumber(text.substr(0, x), "width");
  height = ParseNumber(text.substr(x + 1), "height");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    throw UsageError("--size must be 1x1 to " + std::to_string(kMaxSide) + "x" + std::to_string(kMaxSide));
}

// "#RRGGBB" as a colour value with red in the low byte.
raster::ColorRef ParseColor(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') throw UsageError("bad colour \"" + std::string(text) + "\", want #RRGGBB");
  uint32_t rgb = 0;
  const auto [end, error] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
  if (error != std::errc() || end != text.data() + 7)
    throw UsageError("bad colour \"" + std::string(text) + "\", want #RRGGBB");
  return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

void ParseColors(std::string_view text, raster::ColorRef& first, raster::ColorRef& second) {
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos) throw UsageError("--colors wants #RRGGBB,#RRGGBB");
  first = ParseColor(text.substr(0, comma));
  second = ParseColor(text.substr(comma + 1));
}

}  // namespace

int RunGradients(const Arguments& args, const CommandContext& context) {
  std::filesystem::path outDir;
  int32_t width = 800, height = 600;
  raster::ColorRef first = 0x400000, second = 0xFF8040;  // dark blue to light blue
  for (size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    if (arg == "--size" || arg == "--colors") {
      if (k + 1 >= args.size()) throw UsageError(arg + " needs a value");
      if (arg == "--size") ParseSize(args[++k], width, height);
      else ParseColors(args[++k], first, second);
    } else if (!arg.empty() && arg[0] == '-') {
      throw UsageError("unknown option \"" + arg + "\"");
    } else if (outDir.empty()) {
      outDir = arg;
    } else {
      throw UsageError("more than one output folder");
    }
  }
  if (outDir.empty()) throw UsageError("no output folder");

  std::error_code error;
  std::filesystem::create_directories(outDir, error);
  if (error) throw base::IoError("Cannot create " + outDir.string() + ": " + error.message());
  raster::Bitmap picture(width, height);
  for (uint8_t style = 0; style < gradient::kStyleCount; ++style) {
    gradient::PaintGradient(picture, style, first, second, raster::Rect{0, 0, width, height});
    const auto file = outDir / (std::to_string(style) + ".bmp");
    WriteBmp24(file, picture);
    context.Out << file.string() << "\n";
  }
  return 0;
}

}  // namespace showpack
