// Windows decodes through WIC what the libvips beside showpack.exe cannot: HEIC with the HEIF
// and HEVC extensions installed, camera RAW with the Raw Image Extension, JPEG XR and DDS.
#include <windows.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdio>
#include <string>

#include "base/long_paths.h"
#include "base/wide_text.h"
#include "builder/path_text.h"
#include "builder/picture_codecs.h"
#include "builder/picture_preparation.h"
#include "builder/windows_picture_formats.h"

namespace showpack {

namespace {

using Microsoft::WRL::ComPtr;

// COM on this thread for one decode. The builder's workers have none yet; the Studio's window
// thread has a single-threaded one already, which serves as well.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// Larger than the player takes (1 GiB of pixels) is refused before anything is allocated.
constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 30;

std::string HexOf(HRESULT result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

[[noreturn]] void Fail(const std::filesystem::path& file, HRESULT result) {
  if (result == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || result == HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND) ||
      result == HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE)) {
    throw PictureFileError("Windows cannot open \"" + Utf8OfPath(file) + "\" (" + HexOf(result) + ")");
  }
  throw PictureFileError("Windows cannot decode it (WIC error " + HexOf(result) + ")");
}

void Check(const std::filesystem::path& file, HRESULT result) {
  if (FAILED(result)) Fail(file, result);
}

// The EXIF orientation, asked by the property name Windows maps onto each container and then
// by the JPEG and TIFF paths themselves (some decoders know only those); 1 when none answers.
int32_t OrientationOf(IWICBitmapFrameDecode* frame) {
  ComPtr<IWICMetadataQueryReader> reader;
  if (FAILED(frame->GetMetadataQueryReader(reader.GetAddressOf()))) return 1;
  for (const wchar_t* query : {L"System.Photo.Orientation", L"/app1/ifd/{ushort=274}", L"/ifd/{ushort=274}"}) {
    PROPVARIANT value;
    PropVariantInit(&value);
    int32_t orientation = 0;
    if (SUCCEEDED(reader->GetMetadataByName(query, &value)) && value.vt == VT_UI2) orientation = value.uiVal;
    PropVariantClear(&value);
    if (orientation >= 1 && orientation <= 8) return orientation;
  }
  return 1;
}

// The frame through its colour profile into sRGB, as 32-bit BGR, where the frame carries a
// profile and the transform takes it; nothing otherwise.
bool ConvertedToSrgb(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, ComPtr<IWICBitmapSource>& out) {
  UINT count = 0;
  if (FAILED(frame->GetColorContexts(0, nullptr, &count)) || count == 0) return false;
  ComPtr<IWICColorContext> source;
  ComPtr<IWICColorContext> srgb;
  ComPtr<IWICColorTransform> transform;
  if (FAILED(factory->CreateColorContext(source.GetAddressOf())) ||
      FAILED(factory->CreateColorContext(srgb.GetAddressOf()))) {
    return false;
  }
  IWICColorContext* contexts[1] = {source.Get()};
  UINT got = 0;
  if (FAILED(frame->GetColorContexts(1, contexts, &got)) || got == 0) return false;
  if (FAILED(srgb->InitializeFromExifColorSpace(1))) return false;  // 1: sRGB
  if (FAILED(factory->CreateColorTransformer(transform.GetAddressOf())) ||
      FAILED(transform->Initialize(frame, source.Get(), srgb.Get(), GUID_WICPixelFormat32bppBGR))) {
    return false;
  }
  return SUCCEEDED(transform.As(&out));
}

}  // namespace

bool HasSystemDecoder() { return true; }

// The Windows libvips reads HEIF files, so AVIF decodes, but it has no HEVC decoder: a HEIC
// photo's header opens and its pixels then fail with the decoder's seek errors.
bool LibvipsDecodes(const vips::VImage& header) {
  return header.get_typeof("heif-compression") == 0 || std::string(header.get_string("heif-compression")) != "hevc";
}

std::optional<SystemPicture> DecodeWithSystem(const std::filesystem::path& file) {
  const ComScope com;
  ComPtr<IWICImagingFactory> factory;
  Check(file,
        CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(factory.GetAddressOf())));
  ComPtr<IWICBitmapDecoder> decoder;
  const std::wstring path = base::Wide(base::ExtendedLengthPath(Utf8OfPath(std::filesystem::absolute(file))));
  const HRESULT opened = factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                                            WICDecodeMetadataCacheOnDemand, decoder.GetAddressOf());
  if (opened == WINCODEC_ERR_COMPONENTNOTFOUND) {
    if (!WindowsPictureFormatOf(file)) return std::nullopt;
    throw PictureFileError(MissingCodecMessage(file));
  }
  Check(file, opened);
  ComPtr<IWICBitmapFrameDecode> frame;
  Check(file, decoder->GetFrame(0, frame.GetAddressOf()));
  UINT width = 0;
  UINT height = 0;
  Check(file, frame->GetSize(&width, &height));
  if (width == 0 || height == 0 || uint64_t(width) * height * 4 > kMaxPixelBytes) {
    throw PictureFileError("the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, more than showpack takes");
  }
  ComPtr<IWICBitmapSource> srgb;
  ComPtr<IWICFormatConverter> converter;
  IWICBitmapSource* pixels = nullptr;
  if (ConvertedToSrgb(factory.Get(), frame.Get(), srgb)) {
    pixels = srgb.Get();
  } else {
    Check(file, factory->CreateFormatConverter(converter.GetAddressOf()));
    Check(file, converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                      WICBitmapPaletteTypeCustom));
    pixels = converter.Get();
  }
  SystemPicture picture;
  picture.Pixels = raster::Bitmap(int32_t(width), int32_t(height));
  const UINT stride = UINT(picture.Pixels.StrideBytes());
  Check(file, pixels->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(picture.Pixels.Data())));
  picture.Orientation = OrientationOf(frame.Get());
  return picture;
}

}  // namespace showpack
