#include "player/show/picture_loading.h"

namespace show {

LoadedPicture LoadPictureFile(const std::string& path, const PictureScaleHint& hint,
                              const pictures::MetafileRenderer& metafiles, base::FileSystem& files) {
  pictures::LoadOptions options;
  // Fitting keeps the aspect ratio inside the box, so a decode at least as large as the box
  // in both directions is never smaller than what is drawn.
  if (hint.Width > 0 && hint.Height > 0) options.DrawSize = pictures::PictureSize{hint.Width, hint.Height};
  options.Metafiles = metafiles;
  LoadedPicture loaded;
  loaded.Picture = pictures::LoadPicture(path, options, files);
  loaded.Width = loaded.Picture.SourceWidth();
  loaded.Height = loaded.Picture.SourceHeight();
  return loaded;
}

}  // namespace show
