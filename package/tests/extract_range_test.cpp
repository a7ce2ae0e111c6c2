/*
 * Tests ExtractRange, which copies a byte range of a source file into a destination file. Each
 * test writes a patterned source a little over three chunks long into a per-process temporary
 * folder. It then copies through a FailingFileSystem that can be told to fail creation, reads,
 * writes or the close. On success, the destination must hold exactly the requested slice. On any
 * failure, a base::IoError must be raised and no destination may remain, not even an older file.
 */
#include "package/extract_range.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "base/error.h"
#include "testsupport/failing_file_system.h"

namespace package {
namespace {
namespace fs = std::filesystem;

class ExtractRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("extract-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    // A source whose every byte tells its position, so a shifted copy shows.
    source_.resize(3 * size_t(kExtractChunkSize) + 77);
    // The i / 251 term breaks the 256-byte period of i * 7, so a slice copied from a shifted
    // offset does not repeat the expected bytes.
    for (size_t i = 0; i < source_.size(); ++i) source_[i] = uint8_t((i * 7 + i / 251) & 0xFF);
    std::ofstream(Source(), std::ios::binary).write(reinterpret_cast<const char*>(source_.data()),
                                                    std::streamsize(source_.size()));
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Source() const { return (folder_ / "source.scr").string(); }
  std::string Dest() const { return (folder_ / "SSIMG.jpg").string(); }
  std::vector<uint8_t> ReadDest() const {
    std::ifstream in(Dest(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  // There is no bounds check, so callers keep offset + size within the source.
  std::vector<uint8_t> Slice(int64_t offset, int64_t size) const {
    return std::vector<uint8_t>(source_.begin() + offset, source_.begin() + offset + size);
  }

  fs::path folder_;
  std::vector<uint8_t> source_;
  testsupport::FailingFileSystem files_;
};

TEST_F(ExtractRangeTest, CopiesExactRangesAcrossChunkBoundaries) {
  // The sizes sit at, one above and one below a chunk, plus more than two chunks. They start at
  // unaligned offsets so chunk edges never line up with the range.
  const std::pair<int64_t, int64_t> cases[] = {
      {0, 1},
      {5, kExtractChunkSize},
      {5, kExtractChunkSize + 1},
      {1, kExtractChunkSize - 1},
      {100, 2 * kExtractChunkSize + 3},
  };
  for (const auto& [offset, size] : cases) {
    ExtractRange(files_, Source(), Dest(), offset, size);
    EXPECT_EQ(ReadDest(), Slice(offset, size)) << offset << "+" << size;
  }
}

TEST_F(ExtractRangeTest, SizeZeroMeansTheWholeSource) {
  ExtractRange(files_, Source(), Dest(), 0, 0);
  EXPECT_EQ(ReadDest(), source_);
  // From an offset, the whole length runs past the end of the source.
  EXPECT_THROW(ExtractRange(files_, Source(), Dest(), 10, 0), base::IoError);
}

TEST_F(ExtractRangeTest, ReplacesAnExistingFile) {
  // The old file is far longer than the ten copied bytes, so a destination that was not truncated
  // would keep a tail and fail the comparison.
  std::ofstream(Dest(), std::ios::binary) << std::string(1000000, 'x');
  ExtractRange(files_, Source(), Dest(), 3, 10);
  EXPECT_EQ(ReadDest(), Slice(3, 10));
}

TEST_F(ExtractRangeTest, FailuresRaiseIoErrors) {
  EXPECT_THROW(ExtractRange(files_, (folder_ / "missing").string(), Dest(), 0, 1), base::IoError);
  EXPECT_THROW(ExtractRange(files_, Source(), (folder_ / "no" / "dir.bin").string(), 0, 1), base::IoError);
  // This range ends one byte past the source's end.
  EXPECT_THROW(ExtractRange(files_, Source(), Dest(), int64_t(source_.size()) - 5, 6), base::IoError);
  EXPECT_THROW(ExtractRange(files_, Source(), Dest(), -1, 6), base::IoError);
}

TEST_F(ExtractRangeTest, AFailedCopyLeavesNoDestination) {
  struct Case {
    const char* name;
    int64_t offset;
    int64_t size;
    bool diskFull;  // the destination is the device that is always full
  };
  const int64_t length = int64_t(source_.size());
  const Case cases[] = {
      {"source ends after whole chunks", 0, length + 1, false},
      {"range starts past the end", length - 5, 6, false},
      {"range starts before the source", -1, 6, false},
      {"disk full", 0, length, true},
  };
  for (const Case& c : cases) {
    if (c.diskFull) {
      // Writes to /dev/full fail with a full-disk error. The check below uses symlink_status so
      // that the link itself must be gone, not just its target.
      fs::create_symlink("/dev/full", Dest());
    } else {
      std::ofstream(Dest(), std::ios::binary) << "an older copy";
    }
    EXPECT_THROW(ExtractRange(files_, Source(), Dest(), c.offset, c.size), base::IoError) << c.name;
    EXPECT_FALSE(fs::exists(fs::symlink_status(Dest()))) << c.name;
    fs::remove(Dest());
  }
}

TEST_F(ExtractRangeTest, ACopyFailingPartWayLeavesNoDestination) {
  struct Case {
    const char* name;
    void (*fail)(testsupport::FailingFileSystem&);
  };
  const Case cases[] = {
      {"first read", [](testsupport::FailingFileSystem& f) { f.failReadAfterBytes = 0; }},
      {"read after a chunk", [](testsupport::FailingFileSystem& f) { f.failReadAfterBytes = kExtractChunkSize; }},
      {"first write", [](testsupport::FailingFileSystem& f) { f.failAfterBytes = 0; }},
      {"write after a chunk", [](testsupport::FailingFileSystem& f) { f.failAfterBytes = kExtractChunkSize; }},
      {"close", [](testsupport::FailingFileSystem& f) { f.failClose = true; }},
  };
  for (const Case& c : cases) {
    // Each case starts from a fresh FailingFileSystem so an earlier case's failure setting cannot
    // carry over.
    files_ = testsupport::FailingFileSystem();
    c.fail(files_);
    std::ofstream(Dest(), std::ios::binary) << "an older copy";
    // Size 0 copies the whole multi-chunk source, so failures set after one chunk's worth of bytes
    // strike mid-copy.
    EXPECT_THROW(ExtractRange(files_, Source(), Dest(), 0, 0), base::IoError) << c.name;
    EXPECT_FALSE(fs::exists(Dest())) << c.name;
  }
}

TEST_F(ExtractRangeTest, ADestinationThatCannotBeCreatedIsAnIoError) {
  files_.failCreate = true;
  EXPECT_THROW(ExtractRange(files_, Source(), Dest(), 0, 1), base::IoError);
  EXPECT_FALSE(fs::exists(Dest()));
}

}  // namespace
}  // namespace package
