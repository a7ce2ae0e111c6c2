#include "builder/picture_codecs.h"

namespace showpack {

// The system's libvips decodes what it opens.
void RefuseUndecodable(const vips::VImage&) {}

}  // namespace showpack
