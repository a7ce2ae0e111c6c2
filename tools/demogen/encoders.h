#pragma once
// Writers for the demo files. Each throws base::IoError when the file cannot be written.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/demogen/image.h"

namespace demogen {

void WriteBmp(const std::filesystem::path& path, const Image& image);  // 24-bit, bottom-up
void WriteJpeg(const std::filesystem::path& path, const Image& image, int quality);
void WriteGif(const std::filesystem::path& path, const Image& image);  // 6×6×6 colour cube

// 16-bit mono PCM.
void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate);

}  // namespace demogen
