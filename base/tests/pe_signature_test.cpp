/*
 * Builds PE32 and PE32+ images with testsupport::PeImage, edits their headers and checks two
 * functions: EndBeforeSignature, which gives where the content ends before a signature, and
 * FindCertificateTable. Every case in kEndCases runs for both image kinds. A case with no expected
 * offset must give the file's size, so an unsigned, malformed or tampered image counts as all
 * content. The truncation test reads from MemoryByteSource, which throws on any read outside the
 * bytes.
 */
#include "base/pe_signature.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "testsupport/pe_image.h"

namespace base {
namespace {

using testsupport::kPe32;
using testsupport::kPe32Plus;
using Image = testsupport::PeImage;
using ImageKind = testsupport::PeImageKind;

// Reads the image from memory, so no file is written.
int64_t EndOf(const Image& image) { return EndBeforeSignature(MemoryByteSource(image.Bytes)); }

// The headers are 312 (PE32) or 328 (PE32+) bytes, both multiples of 8.
const std::string kAligned = "show....MOSAICPACK......";  // 24 bytes: no padding
const std::string kPadded = "show.MOSAICPACK";             // 15 bytes: one zero byte
const std::string kPaddedFive = "MOSAICPACK.";             // 11 bytes: five zero bytes

struct EndCase {
  const char* Name;
  std::string Content;
  std::function<void(Image&)> Change;
  std::optional<int64_t> FromContentEnd;  // expected end relative to the content's end; none: the file's size
};

// In the trailing-zeros case, 21 content bytes after PE32's 312-byte headers end at 333. The table
// starts at the next multiple of 8, 336, and dropping at most 7 zero bytes before it gives 329,
// which is 4 before the content's end. PE32+ gives 349, 352 and 345, the same -4.
const EndCase kEndCases[] = {
    {"unsigned", kPadded, [](Image&) {}, std::nullopt},
    {"signed, content a multiple of 8", kAligned, [](Image& i) { i.Sign(); }, 0},
    {"signed, one padding byte", kPadded, [](Image& i) { i.Sign(); }, 0},
    {"signed, five padding bytes", kPaddedFive, [](Image& i) { i.Sign(); }, 0},
    {"signed with a one-byte table", kPadded, [](Image& i) { i.Sign(1); }, 0},
    {"content ending in zeros loses them up to 7 bytes before the table",
     std::string("show.MOSAICPACK") + std::string(6, '\0'), [](Image& i) { i.Sign(); }, -4},
    {"bytes appended after signing", kPadded, [](Image& i) { i.Sign().Append(10, 'x'); }, std::nullopt},
    {"table reaching past the end", kPadded,
     [](Image& i) {
       i.Sign(16);
       // Sets the size field that follows the table's offset to 17, one byte more than the 16
       // written, so the table claims a byte past the end.
       i.Put32(i.SecurityEntry() + 4, 17);
     },
     std::nullopt},
    {"table starting past the end", kPadded, [](Image& i) { i.SetSecurity(0x7FFFFFF0, 16); }, std::nullopt},
    {"offset and size wrapping 32 bits", kPadded,
     [](Image& i) {
       i.Sign(16);
       // An offset of 0xFFFFFFF8 plus the file's size plus 8 wraps past 32 bits to a small sum,
       // which must not pass as in range.
       i.SetSecurity(0xFFFFFFF8u, static_cast<uint32_t>(i.Size()) + 8);
     },
     std::nullopt},
    {"table inside the headers", kPadded, [](Image& i) { i.SetSecurity(0, static_cast<uint32_t>(i.Size())); },
     std::nullopt},
    {"empty table", kPadded, [](Image& i) { i.Sign(0); }, std::nullopt},
    {"no MZ", kPadded,
     [](Image& i) {
       i.Sign();
       i.Bytes[0] = 'Z';
     },
     std::nullopt},
    {"PE header pointer past the end", kPadded,
     [](Image& i) {
       i.Sign();
       // Points the PE header offset at 0x3C beyond the file.
       i.Put32(0x3C, 0xFFFFFFF0u);
     },
     std::nullopt},
    {"no PE signature", kPadded,
     [](Image& i) {
       i.Sign();
       i.Bytes[Image::kPeHeader + 2] = 'X';
     },
     std::nullopt},
    {"unknown optional header", kPadded,
     [](Image& i) {
       i.Sign();
       // Writes an optional-header magic that matches neither image kind.
       i.Put16(Image::kOptionalHeader, 0x107);
     },
     std::nullopt},
    {"only four data directories", kPadded,
     [](Image& i) {
       i.Sign();
       // With 4 directories the security entry, the fifth, is not present.
       i.Put32(Image::kOptionalHeader + i.Kind.DirectoryCount, 4);
     },
     std::nullopt},
    {"optional header too short for the security entry", kPadded,
     [](Image& i) {
       i.Sign();
       // The directory count stays unchanged, but the stated header size ends one byte before the
       // fifth 8-byte entry ends.
       i.Put16(Image::kOptionalHeaderSizeField, static_cast<uint16_t>(i.Kind.Directories + 4 * 8 + 7));
     },
     std::nullopt},
};

TEST(PeSignatureTest, EndBeforeSignatureOfEachImageKind) {
  for (const ImageKind& kind : {kPe32, kPe32Plus}) {
    for (const EndCase& c : kEndCases) {
      SCOPED_TRACE(std::string(kind.Name) + ": " + c.Name);
      Image image(kind, c.Content);
      c.Change(image);
      const int64_t expected = c.FromContentEnd ? image.ContentEnd + *c.FromContentEnd : image.Size();
      EXPECT_EQ(expected, EndOf(image));
    }
  }
}

// The table is located by the directory's offset and size even after bytes are appended, whereas
// EndBeforeSignature then gives the whole file.
TEST(PeSignatureTest, FindsTheTableTheSecurityDirectoryNames) {
  for (const ImageKind& kind : {kPe32, kPe32Plus}) {
    SCOPED_TRACE(kind.Name);
    Image image(kind, kPaddedFive);
    image.Sign(48);
    const int64_t start = image.Size() - 48;
    image.Append(3, 'x');  // no longer at the end, still named
    EXPECT_EQ((CertificateTable{start, 48}), FindCertificateTable(MemoryByteSource(image.Bytes)));
  }
}

// Every cut of a signed image, and files too short for a DOS header, are read without a
// read outside the file (MemoryByteSource throws on one).
TEST(PeSignatureTest, TruncatedImagesAreUnsigned) {
  for (const ImageKind& kind : {kPe32, kPe32Plus}) {
    Image image(kind, kPadded);
    image.Sign();
    // Each cut, from 0 bytes up to one byte short of the signed image, must read as unsigned and
    // return its own length.
    for (size_t size = 0; size < image.Bytes.size(); ++size) {
      SCOPED_TRACE(std::string(kind.Name) + " cut to " + std::to_string(size));
      const std::vector<uint8_t> cut(image.Bytes.begin(), image.Bytes.begin() + static_cast<ptrdiff_t>(size));
      EXPECT_EQ(static_cast<int64_t>(size), EndBeforeSignature(MemoryByteSource(cut)));
    }
  }
}

}  // namespace
}  // namespace base
