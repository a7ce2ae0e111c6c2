#pragma once
// A temporary folder per test, generated payloads, and a file system that fails on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "base/error.h"
#include "installer/core/installer_files.h"

namespace installer {

class TempFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("installer-test-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }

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

// The real disk, except that writing fails once more than failAfterBytes bytes were written
// to one file, or closing fails.
class FailingFileSystem : public FileSystem {
 public:
  int64_t failAfterBytes = -1;  // -1: writes never fail
  bool failClose = false;

  std::unique_ptr<base::ByteSource> OpenRead(const std::string& path) override { return DiskFileSystem().OpenRead(path); }

  std::unique_ptr<OutputFile> Create(const std::string& path) override {
    return std::make_unique<Output>(*this, DiskFileSystem().Create(path));
  }

  void Remove(const std::string& path) noexcept override { DiskFileSystem().Remove(path); }

 private:
  class Output : public OutputFile {
   public:
    Output(FailingFileSystem& owner, std::unique_ptr<OutputFile> inner) : owner_(owner), inner_(std::move(inner)) {}
    void Write(std::span<const uint8_t> bytes) override {
      written_ += static_cast<int64_t>(bytes.size());
      if (owner_.failAfterBytes >= 0 && written_ > owner_.failAfterBytes) throw base::IoError("disk full");
      inner_->Write(bytes);
    }
    void Close() override {
      if (owner_.failClose) throw base::IoError("close failed");
      inner_->Close();
    }

   private:
    FailingFileSystem& owner_;
    std::unique_ptr<OutputFile> inner_;
    int64_t written_ = 0;
  };
};

}  // namespace installer
