#pragma once
// Writing the demo files through the project's own writers: BMP as the player writes its
// wallpaper, JPEG and GIF as the builder writes them. Each throws base::IoError when the file
// cannot be written.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/demogen/image.h"

namespace demogen {

enum class Format { Bmp, Jpeg, Gif };

void WritePicture(const std::filesystem::path& path, const Image& image, Format kind);

// 16-bit mono PCM.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace demogen
