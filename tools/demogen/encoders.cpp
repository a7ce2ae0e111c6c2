#include "tools/demogen/encoders.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <gif_lib.h>
#include <jpeglib.h>

#include "base/error.h"

namespace demogen {

namespace {

void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void WriteAll(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw base::IoError("cannot write " + path.string());
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// libjpeg reports errors through error_exit, which must not return: it jumps back to the
// setjmp in EncodeJpeg, which keeps no object with a destructor for that reason.
struct JpegErrors {
  jpeg_error_mgr Manager;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

void JumpOnJpegError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  (*info->err->format_message)(info, errors->Message);
  std::longjmp(errors->Jump, 1);
}

bool EncodeJpeg(std::FILE* file, const Image& image, int quality, JpegErrors& errors) {
  jpeg_compress_struct info{};
  info.err = jpeg_std_error(&errors.Manager);
  errors.Manager.error_exit = JumpOnJpegError;
  if (setjmp(errors.Jump) != 0) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, file);
  info.image_width = static_cast<JDIMENSION>(image.Width);
  info.image_height = static_cast<JDIMENSION>(image.Height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&image.Pixels[static_cast<size_t>(info.next_scanline) * image.Width * 3]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

uint8_t CubeLevel(uint8_t v) { return static_cast<uint8_t>((v * 5 + 127) / 255); }

}  // namespace

void WriteBmp(const std::filesystem::path& path, const Image& image) {
  const uint32_t stride = (static_cast<uint32_t>(image.Width) * 3 + 3) & ~3u;
  const uint32_t dataSize = stride * static_cast<uint32_t>(image.Height);
  std::vector<uint8_t> out;
  out.reserve(54 + dataSize);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + dataSize, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, static_cast<uint32_t>(image.Width), 4);
  PutLe(out, static_cast<uint32_t>(image.Height), 4);
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, dataSize, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int y = image.Height - 1; y >= 0; --y) {
    size_t rowStart = out.size();
    for (int x = 0; x < image.Width; ++x) {
      Rgb c = image.Get(x, y);
      out.push_back(c.B);
      out.push_back(c.G);
      out.push_back(c.R);
    }
    out.resize(rowStart + stride, 0);
  }
  WriteAll(path, out);
}

void WriteJpeg(const std::filesystem::path& path, const Image& image, int quality) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.string().c_str(), "wb"));
  if (!file) throw base::IoError("cannot write " + path.string());
  JpegErrors errors{};
  if (!EncodeJpeg(file.get(), image, quality, errors)) {
    throw base::IoError("cannot write " + path.string() + ": " + errors.Message);
  }
  if (std::fflush(file.get()) != 0) throw base::IoError("cannot write " + path.string());
}

void WriteGif(const std::filesystem::path& path, const Image& image) {
  GifColorType palette[256] = {};
  for (int i = 0; i < 216; ++i) {
    palette[i].Red = static_cast<GifByteType>(i / 36 * 51);
    palette[i].Green = static_cast<GifByteType>(i / 6 % 6 * 51);
    palette[i].Blue = static_cast<GifByteType>(i % 6 * 51);
  }
  int error = 0;
  GifFileType* gif = EGifOpenFileName(path.string().c_str(), false, &error);
  if (gif == nullptr) throw base::IoError("cannot write " + path.string() + ": " + GifErrorString(error));
  ColorMapObject* map = GifMakeMapObject(256, palette);
  bool ok = map != nullptr && EGifPutScreenDesc(gif, image.Width, image.Height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, image.Width, image.Height, false, nullptr) == GIF_OK;
  std::vector<GifPixelType> line(static_cast<size_t>(image.Width));
  for (int y = 0; ok && y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      Rgb c = image.Get(x, y);
      line[static_cast<size_t>(x)] = static_cast<GifPixelType>(CubeLevel(c.R) * 36 + CubeLevel(c.G) * 6 + CubeLevel(c.B));
    }
    ok = EGifPutLine(gif, line.data(), image.Width) == GIF_OK;
  }
  GifFreeMapObject(map);
  if (EGifCloseFile(gif, &error) != GIF_OK || !ok) throw base::IoError("cannot write " + path.string());
}

void WriteWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate) {
  const uint32_t dataSize = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  auto tag = [&out](const char* text) { out.insert(out.end(), text, text + 4); };
  tag("RIFF");
  PutLe(out, 36 + dataSize, 4);
  tag("WAVE");
  tag("fmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, 1, 2);  // mono
  PutLe(out, static_cast<uint32_t>(sampleRate), 4);
  PutLe(out, static_cast<uint32_t>(sampleRate) * 2, 4);
  PutLe(out, 2, 2);
  PutLe(out, 16, 2);
  tag("data");
  PutLe(out, dataSize, 4);
  for (int16_t s : samples) PutLe(out, static_cast<uint16_t>(s), 2);
  WriteAll(path, out);
}

}  // namespace demogen
