/*
 * Gives each test its own folder under the system temp directory, made in SetUp and removed with
 * its contents in TearDown. Tests derive from TempFolderTest, build paths inside that folder with
 * PathOf, and use the static helpers to make repeatable payloads and to write or read whole files
 * in binary mode.
 */
#pragma once
// A temporary folder per test and generated payloads; FailingFileSystem makes the disk fail on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "testsupport/failing_file_system.h"

namespace installer {

class TempFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // A number from std::random_device goes into the folder name, so tests running at the same
    // time are unlikely to share a folder.
    folder_ = std::filesystem::temp_directory_path() / ("installer-test-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

  // The same seed always yields the same bytes, so a test can rebuild its expected content; only
  // the low 8 bits of each generator output are kept.
  static std::vector<uint8_t> Bytes(size_t count, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    return bytes;
  }

  static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::filesystem::path folder_;
};

using testsupport::FailingFileSystem;

}  // namespace installer
