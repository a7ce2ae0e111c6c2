#include "builder/picture_codecs.h"

namespace showpack {

// The system's libvips decodes what it opens, and there is nothing else.
bool HasSystemDecoder() { return false; }

bool LibvipsDecodes(const vips::VImage&) { return true; }

std::optional<SystemPicture> DecodeWithSystem(const std::filesystem::path&) { return std::nullopt; }

}  // namespace showpack
