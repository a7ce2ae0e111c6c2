// libFuzzer entry: the input is an installer file's tail, its size taken as the file's size.
// Whatever the trailer holds, decoding either refuses it or yields values that are safe to act
// on and that encode back to a trailer decoding to the same values.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/links.h"
#include "installer/core/install_trailer.h"
#include "installer/core/setup_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace installer;
  if (size < static_cast<size_t>(kTailSize)) return 0;
  auto tail = std::span<const uint8_t, kTailSize>(data + size - kTailSize, kTailSize);
  InstallTrailer trailer;
  try {
    trailer = DecodeInstallTrailer(tail, static_cast<int64_t>(size));
  } catch (const CorruptInstallerError&) {
    return 0;
  }
  if (trailer.SetupSize <= kTailSize || trailer.SetupSize > static_cast<int64_t>(size)) std::abort();
  if (!IsSafeSetupFileName(trailer.SetupFileName)) std::abort();
  if (!trailer.SetupLink.empty() && !base::IsOpenableLink(trailer.SetupLink)) std::abort();
  InstallTrailer again = DecodeInstallTrailer(EncodeInstallTrailer(trailer), size);
  if (again.SetupSize != trailer.SetupSize || again.SetupFileName != trailer.SetupFileName ||
      again.SetupTitle != trailer.SetupTitle || again.SetupLink != trailer.SetupLink) {
    std::abort();
  }
  return 0;
}
