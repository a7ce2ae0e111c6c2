// Feeds arbitrary files to the package reader: every input must either read or raise
// DamagedPackage, and every member range it reports must lie inside the file.
#include <cstdint>
#include <cstdlib>

#include "package/package_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const base::MemoryByteSource source(std::span<const uint8_t>(data, size));
  try {
    const package::ShowPackage p = package::ReadShowPackage(source);
    auto check = [&](package::ByteRange r) {
      if (r.Offset < 0 || r.Size < 0 || r.Offset + r.Size > static_cast<int64_t>(size)) std::abort();
    };
    check(package::PreviewRange(p.Header));
    check(package::BackgroundRange(p.Header));
    for (const auto& e : p.PictureTable) check(package::PictureRange(p.Header, e));
    for (const auto& e : p.MusicTable) check(package::MelodyRange(p.Header, e));
  } catch (const package::DamagedPackage&) {
  }
  return 0;
}
