/*
 * Tests the gradients command, which writes one 24-bit BMP per style, 0 to 12, into the output
 * folder and refuses malformed arguments with UsageError. ReadBytes and U32 read the files raw so
 * that header fields and the first pixel can be checked without a BMP decoder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "builder/tests/show_folder.h"
#include "tools/showpack/commands.h"

namespace showpack {
namespace {

using testing::ShowFolder;

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  // Reads a little-endian 32-bit field; the top byte is widened before shifting by 24 so it does
  // not overflow an int. Bytes 05 00 00 00 give 5.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

int RunCommand(const Arguments& args) {
  std::ostringstream out;
  return RunGradients(args, CommandContext{{}, out});
}

TEST(GradientsCommandTest, WritesOneBitmapPerStyle) {
  ShowFolder folder;
  const auto dir = folder / "out";
  ASSERT_EQ(RunCommand({dir.string(), "--size", "5x3", "--colors", "#FF0000,#0000FF"}), 0);
  for (int style = 0; style <= 12; ++style) {
    const auto bytes = ReadBytes(dir / (std::to_string(style) + ".bmp"));
    // 5 pixels of 3 bytes make 15, padded to 16 because BMP rows are 4-byte aligned: 54 + 48
    // bytes.
    ASSERT_EQ(bytes.size(), 54u + 16 * 3) << style;  // rows of 15 bytes padded to 16
    EXPECT_EQ(bytes[0], 'B');
    // Offsets 18 and 22 are the width and height fields of the 40-byte info header.
    EXPECT_EQ(U32(bytes, 18), 5u);
    EXPECT_EQ(U32(bytes, 22), 3u);
  }
  // At 256 wide, style 0 gives column k to band k: the first colour at the left.
  ASSERT_EQ(RunCommand({dir.string(), "--size", "256x2", "--colors", "#FF0000,#0000FF"}), 0);
  const auto style0 = ReadBytes(dir / "0.bmp");
  // BMP stores pixels blue, green, red with the bottom row first, so bytes 54 and 56 are the blue
  // and red of the leftmost pixel.
  EXPECT_EQ(style0[54], 0x00);      // blue
  EXPECT_EQ(style0[54 + 2], 0xFF);  // red
}

TEST(GradientsCommandTest, RejectsBadArguments) {
  ShowFolder folder;
  const std::string dir = (folder / "out").string();
  // In order: no folder, size without value, size without height, zero width, negative height, too
  // large, one colour, a named colour, a colour without '#', a misspelt option, two folders.
  const std::vector<Arguments> bad = {
      {},
      {dir, "--size"},
      {dir, "--size", "100"},
      {dir, "--size", "0x10"},
      {dir, "--size", "10x-1"},
      {dir, "--size", "99999x10"},
      {dir, "--colors", "#FF0000"},
      {dir, "--colors", "#FF0000,blue"},
      {dir, "--colors", "FF0000,#00FF00"},
      {dir, "--colours", "#FF0000,#00FF00"},
      {dir, dir},
  };
  for (const Arguments& args : bad) EXPECT_THROW(RunCommand(args), UsageError) << ::testing::PrintToString(args);
}

}  // namespace
}  // namespace showpack
