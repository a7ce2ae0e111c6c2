// showpack gradients: one picture per gradient style, to see what a show's background looks like.
#include "gradient/gradient.h"
#include "builder/bmp_file.h"
#include "builder/path_text.h"
#include "tools/showpack/commands.h"
#include "tools/showpack/option_table.h"

namespace showpack {

namespace {

constexpr int32_t kMaxSide = 16384;

struct Options {
  std::filesystem::path Folder;
  pictures::PictureSize Size{800, 600};
  raster::ColorRef First = 0x400000;   // dark blue
  raster::ColorRef Second = 0xFF8040;  // to light blue
};

const OptionRow<Options> kOptions[] = {
    {"--size", true, [](Options& o, const std::string& v) { o.Size = SizeOption("--size", v, kMaxSide); }},
    {"--colors", true,
     [](Options& o, const std::string& v) {
       // Split at the first comma; each half must be a colour that ColourOption accepts.
       const size_t comma = v.find(',');
       if (comma == std::string::npos) throw UsageError("--colors wants #RRGGBB,#RRGGBB, not \"" + v + "\"");
       o.First = ColourOption("--colors", v.substr(0, comma));
       o.Second = ColourOption("--colors", v.substr(comma + 1));
     }},
};

}  // namespace

int RunGradients(const Arguments& args, const CommandContext& context) {
  Options o;
  ParseOptionTable<Options>(args, kOptions, o, [](Options& options, const std::string& arg) {
    // Exactly one positional argument, the output folder, is accepted.
    if (!options.Folder.empty()) throw UsageError("more than one output folder");
    options.Folder = PathOfUtf8(arg);
  });
  if (o.Folder.empty()) throw UsageError("no output folder");

  std::error_code error;
  // The error_code overload lets a failure become a base::IoError that names the folder, instead
  // of a filesystem_error.
  std::filesystem::create_directories(o.Folder, error);
  if (error) throw base::IoError("Cannot create " + Utf8OfPath(o.Folder) + ": " + error.message());
  const int32_t width = o.Size.Width, height = o.Size.Height;
  // One bitmap is reused: each style paints the whole rectangle over the previous one.
  raster::Bitmap picture(width, height);
  // Files are named by style number, from 0.bmp up to one below kStyleCount.
  for (uint8_t style = 0; style < gradient::kStyleCount; ++style) {
    gradient::PaintGradient(picture, style, o.First, o.Second, raster::Rect{0, 0, width, height});
    const auto file = o.Folder / (std::to_string(style) + ".bmp");
    WriteBmp24(file, picture);
    context.Out << Utf8OfPath(file) << "\n";
  }
  return 0;
}

}  // namespace showpack
