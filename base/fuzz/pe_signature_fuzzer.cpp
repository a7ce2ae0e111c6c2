// libFuzzer entry: the input is a whole program file. Whatever its header says, the signature
// reader never reads outside the file, a table it reports lies inside the file after the
// headers, and the content's end is the file's size or the table's start less the zero padding.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

#include "base/byte_source.h"
#include "base/pe_signature.h"

namespace {

// A reader that fails the run, rather than throwing, at any read outside the file.
class StrictSource : public base::ByteSource {
 public:
  explicit StrictSource(std::span<const uint8_t> bytes) : inner_(bytes) {}
  int64_t Size() const override { return inner_.Size(); }
  void ReadAt(int64_t offset, std::span<uint8_t> dest) const override {
    if (offset < 0 || offset > Size() || static_cast<int64_t>(dest.size()) > Size() - offset) std::abort();
    inner_.ReadAt(offset, dest);
  }

 private:
  base::MemoryByteSource inner_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const StrictSource file(bytes);
  const int64_t fileSize = file.Size();
  const std::optional<base::CertificateTable> table = base::FindCertificateTable(file);
  const int64_t end = base::EndBeforeSignature(file);
  if (table) {
    if (table->Offset <= 0 || table->Size <= 0 || table->Offset > fileSize - table->Size) std::abort();
  }
  if (table && table->Offset + table->Size == fileSize) {
    // Only zeros may stand between the content and the table, at most 7 of them.
    if (end > table->Offset || table->Offset - end > 7) std::abort();
    for (int64_t at = end; at < table->Offset; ++at) {
      if (bytes[size_t(at)] != 0) std::abort();
    }
  } else if (end != fileSize) {
    std::abort();
  }
  return 0;
}
