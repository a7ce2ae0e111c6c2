/*
 * Writes the demo show into a folder: each entry of the picture table is painted into a fresh
 * Image and encoded in its format, then a fixed preview, a tiled background and the melody are
 * written, and show.ini comes last. The manifest loops over the same table as the pictures, so the
 * files listed and the files written cannot drift apart.
 */
#include "tools/demogen/demo_show.h"

#include <fstream>

#include "base/error.h"
#include "tools/demogen/encoders.h"
#include "tools/demogen/image.h"
#include "tools/demogen/melody.h"
#include "tools/demogen/painters.h"

namespace demogen {

namespace {

// Paints a new image of the given size and encodes it; any base::IoError from the encoder passes
// straight to the caller.
void Render(const std::filesystem::path& path, int width, int height, Format kind, void (*paint)(Image&)) {
  Image image(width, height);
  paint(image);
  WritePicture(path, image, kind);
}

}  // namespace

// A function-local static, built on the first call and shared afterwards. The same painter can
// serve several entries, e.g. PaintSunset at 1024 × 768 and at 1200 × 360.
const std::vector<DemoPicture>& DemoPictures() {
  // Larger, smaller and differently shaped than common screens, so every scaling path shows.
  static const std::vector<DemoPicture> pictures = {
      {"sunset.jpg", 1024, 768, Format::Jpeg, PaintSunset},
      {"plasma.gif", 640, 480, Format::Gif, PaintPlasma},
      {"rings.bmp", 800, 600, Format::Bmp, PaintRings},
      {"mountains.jpg", 1600, 1200, Format::Jpeg, PaintMountains},
      {"mosaic.gif", 320, 240, Format::Gif, PaintMosaic},
      {"panorama.jpg", 1200, 360, Format::Jpeg, PaintSunset},
      {"portrait.bmp", 360, 600, Format::Bmp, PaintPlasma},
  };
  return pictures;
}

std::filesystem::path WriteDemoShow(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const DemoPicture& picture : DemoPictures()) {
    Render(folder / picture.Name, picture.Width, picture.Height, picture.Kind, picture.Paint);
  }
  Render(folder / "preview.bmp", 152, 112, Format::Bmp, PaintPreview);
  Render(folder / "background.jpg", 128, 128, Format::Jpeg, PaintTile);
  WriteWav(folder / "melody.wav", SynthesiseMelody(), kMelodyRate);

  const std::filesystem::path manifest = folder / "show.ini";
  std::ofstream out(manifest);
  // The about line holds a literal backslash followed by n, written as \\n in the C++ string.
  out << "# The demo show, written by demogen.\n"
         "[show]\n"
         "title = Glimmer Demo\n"
         "about = Procedurally drawn pictures\\nMade by demogen\n"
         "seconds = 4\n"
         "effects = all\n"
         "preview = preview.bmp\n"
         "background = background.jpg\n"
         "\n[pictures]\n";
  for (const DemoPicture& picture : DemoPictures()) out << "picture = " << picture.Name << "\n";
  out << "\n[music]\nmelody = melody.wav\n";
  // A stream stays failed once any write fails, so this single check also catches earlier failed
  // writes and a manifest that could not be opened.
  if (!out.flush()) throw base::IoError("cannot write " + manifest.string());
  return manifest;
}

}  // namespace demogen
