#pragma once
// Finds the Authenticode signature a signing tool (signtool, osslsigncode) appends to a
// Windows program: a certificate table at the end of the file, named by the PE security
// directory. Data we append to a program (a show, an installer's payload) must be found in
// front of that table once the file is signed.
//
// Only a well-formed PE header is trusted: anything malformed, or a directory naming bytes
// outside the file, counts as unsigned, and no read leaves the file.
#include <cstdint>
#include <optional>

#include "base/byte_source.h"

namespace base {

// The certificate table's position in the file (the security directory holds a file offset,
// not a relative virtual address).
struct CertificateTable {
  int64_t Offset = 0;
  int64_t Size = 0;
  bool operator==(const CertificateTable&) const = default;
};

// The table the security directory of a PE32 or PE32+ image names, when it is not empty,
// starts after the headers and lies wholly inside the file. Throws IoError only when reading
// the file itself fails.
std::optional<CertificateTable> FindCertificateTable(const ByteSource& file);

// Where the file's own content ends. When the certificate table ends exactly at the end of
// the file, that is the table's start less the up to 7 zero bytes a signing tool pads the
// content with to a multiple of 8; otherwise it is the file's size.
int64_t EndBeforeSignature(const ByteSource& file);

}  // namespace base
