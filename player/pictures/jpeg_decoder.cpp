#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

#include "player/pictures/decoders.h"
#include "player/pictures/picture_error.h"
#include "player/pictures/picture_limits.h"

namespace pictures {

namespace {

// libjpeg's working memory (the coefficient buffers of progressive files) is capped so a
// small damaged file cannot ask for gigabytes; with no backing store, more is an error.
constexpr long kJpegWorkMemory = 256L << 20;

struct ErrorManager {
  jpeg_error_mgr Base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void ExitOnError(j_common_ptr cinfo) {
  ErrorManager* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->Message);
  std::longjmp(err->Jump, 1);
}

// Most warnings about corrupt data are ignored (libjpeg recovers), but image data that ends
// early, with the file or at a marker, is a damaged file, not a picture with a grey bottom.
void EmitMessage(j_common_ptr cinfo, int level) {
  const int code = cinfo->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) ExitOnError(cinfo);
}

void OutputNothing(j_common_ptr) {}

struct JpegJob {
  const uint8_t* Data = nullptr;
  size_t Size = 0;
  JDIMENSION DrawWidth = 0;  // 0: decode at full size
  JDIMENSION DrawHeight = 0;
  int64_t MaxPixels = kMaxPicturePixels;
  raster::Bitmap* Out = nullptr;
  JDIMENSION FileWidth = 0;  // the picture's size before scaling
  JDIMENSION FileHeight = 0;
  char Message[JMSG_LENGTH_MAX] = {};
};

// Sizes the output bitmap; on failure leaves a message and returns false. Never throws, as it
// runs between libjpeg calls.
bool SizeOutput(JpegJob* job, JDIMENSION width, JDIMENSION height) noexcept {
  try {
    CheckPictureSize(width, height, job->MaxPixels);
    job->Out->SetSize(int32_t(width), int32_t(height));
    return true;
  } catch (const std::bad_alloc&) {
    std::snprintf(job->Message, sizeof job->Message, "not enough memory for %ux%u pixels",
                  unsigned(width), unsigned(height));
  } catch (const std::exception& e) {
    std::snprintf(job->Message, sizeof job->Message, "%s", e.what());
  }
  return false;
}

// Colour from Adobe-style CMYK, where the stored values are inverted (0 = full ink).
inline raster::Pixel FromInvertedCmyk(const JSAMPLE* s) {
  const unsigned k = s[3];
  return raster::PixelFromRgb(uint8_t((s[0] * k + 127) / 255), uint8_t((s[1] * k + 127) / 255),
                              uint8_t((s[2] * k + 127) / 255));
}

// The whole libjpeg conversation, in one function without destructors, because libjpeg leaves
// it by longjmp on any error. Returns false with job->Message set when the file is rejected.
bool RunJpegDecode(JpegJob* job) {
  jpeg_decompress_struct cinfo;
  std::memset(&cinfo, 0, sizeof cinfo);
  ErrorManager err;
  cinfo.err = jpeg_std_error(&err.Base);
  err.Base.error_exit = ExitOnError;
  err.Base.emit_message = EmitMessage;
  err.Base.output_message = OutputNothing;
  if (setjmp(err.Jump)) {
    std::memcpy(job->Message, err.Message, sizeof job->Message);
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  cinfo.mem->max_memory_to_use = kJpegWorkMemory;
  jpeg_mem_src(&cinfo, job->Data, static_cast<unsigned long>(job->Size));
  jpeg_read_header(&cinfo, TRUE);
  job->FileWidth = cinfo.image_width;
  job->FileHeight = cinfo.image_height;

  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  const bool inverted = cinfo.saw_Adobe_marker;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRX;
  cinfo.scale_denom = 8;
  cinfo.scale_num = 8;
  if (job->DrawWidth > 0 && job->DrawHeight > 0) {
    for (unsigned num = 1; num <= 8; ++num) {
      cinfo.scale_num = num;
      jpeg_calc_output_dimensions(&cinfo);
      if (cinfo.output_width >= job->DrawWidth && cinfo.output_height >= job->DrawHeight) break;
    }
  }
  jpeg_calc_output_dimensions(&cinfo);
  if (!SizeOutput(job, cinfo.output_width, cinfo.output_height)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_start_decompress(&cinfo);

  const JDIMENSION width = cinfo.output_width;
  JSAMPARRAY cmykRow = nullptr;
  if (cmyk) cmykRow = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE, width * 4, 1);
  constexpr int kBatch = 16;
  JSAMPROW rows[kBatch];
  while (cinfo.output_scanline < cinfo.output_height) {
    const JDIMENSION first = cinfo.output_scanline;
    if (cmyk) {
      jpeg_read_scanlines(&cinfo, cmykRow, 1);
      raster::Pixel* dst = job->Out->Row(int32_t(first));
      const JSAMPLE* src = cmykRow[0];
      if (inverted) {
        for (JDIMENSION x = 0; x < width; ++x) dst[x] = FromInvertedCmyk(src + 4 * x);
      } else {
        for (JDIMENSION x = 0; x < width; ++x) {
          const JSAMPLE c[4] = {JSAMPLE(255 - src[4 * x]), JSAMPLE(255 - src[4 * x + 1]),
                                JSAMPLE(255 - src[4 * x + 2]), JSAMPLE(255 - src[4 * x + 3])};
          dst[x] = FromInvertedCmyk(c);
        }
      }
      continue;
    }
    const JDIMENSION want = std::min<JDIMENSION>(kBatch, cinfo.output_height - first);
    for (JDIMENSION i = 0; i < want; ++i) {
      rows[i] = reinterpret_cast<JSAMPROW>(job->Out->Row(int32_t(first + i)));
    }
    const JDIMENSION got = jpeg_read_scanlines(&cinfo, rows, want);
    // libjpeg fills the X byte with 0xFF; opaque pictures keep it at 0.
    for (JDIMENSION i = 0; i < got; ++i) {
      raster::Pixel* p = job->Out->Row(int32_t(first + i));
      for (JDIMENSION x = 0; x < width; ++x) p[x] &= 0x00FFFFFFu;
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

raster::Picture DecodeJpeg(std::span<const uint8_t> data, std::optional<PictureSize> drawSize,
                           int64_t maxPixels) {
  raster::Picture picture;
  JpegJob job;
  job.Data = data.data();
  job.Size = data.size();
  if (drawSize && drawSize->Width > 0 && drawSize->Height > 0) {
    job.DrawWidth = JDIMENSION(drawSize->Width);
    job.DrawHeight = JDIMENSION(drawSize->Height);
  }
  job.MaxPixels = maxPixels;
  job.Out = &picture.Pixels;
  if (data.size() > 0xFFFFFFFFu || !RunJpegDecode(&job)) {
    throw PictureError(std::string("JPEG: ") + (job.Message[0] ? job.Message : "the file is too large"));
  }
  if (int64_t(job.FileWidth) != picture.Width() || int64_t(job.FileHeight) != picture.Height()) {
    picture.FileWidth = int32_t(job.FileWidth);
    picture.FileHeight = int32_t(job.FileHeight);
  }
  return picture;
}

}  // namespace pictures
