#pragma once
// The real disk, except for the failures a test asks for. Each failure applies to the files whose
// path contains pathPart (every file while it is empty), so a test can break one copy of a run.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "base/error.h"
#include "base/file_system.h"

namespace testsupport {

class FailingFileSystem : public base::FileSystem {
 public:
  std::string pathPart;
  bool failOpen = false;          // OpenRead throws
  int64_t failReadAfterBytes = -1;  // a read fails once more bytes were read from one file; -1: never
  bool failCreate = false;        // Create and OpenAppend throw
  int64_t failAfterBytes = -1;    // a write fails once more bytes were written to one file; -1: never
  bool failClose = false;

  std::unique_ptr<base::ByteSource> OpenRead(const std::string& path) override {
    if (failOpen && Applies(path)) throw base::IoError("cannot open " + path);
    auto inner = base::DiskFileSystem().OpenRead(path);
    if (!Applies(path)) return inner;
    return std::make_unique<Input>(*this, std::move(inner));
  }

  std::unique_ptr<base::OutputFile> Create(const std::string& path) override {
    return Wrap(path, [&] { return base::DiskFileSystem().Create(path); });
  }

  std::unique_ptr<base::OutputFile> OpenAppend(const std::string& path) override {
    return Wrap(path, [&] { return base::DiskFileSystem().OpenAppend(path); });
  }

  bool Remove(const std::string& path) noexcept override { return base::DiskFileSystem().Remove(path); }

 private:
  bool Applies(const std::string& path) const { return path.find(pathPart) != std::string::npos; }

  template <typename Open>
  std::unique_ptr<base::OutputFile> Wrap(const std::string& path, Open open) {
    if (failCreate && Applies(path)) throw base::IoError("cannot create " + path);
    auto inner = open();
    if (!Applies(path)) return inner;
    return std::make_unique<Output>(*this, std::move(inner));
  }

  class Input : public base::ByteSource {
   public:
    Input(FailingFileSystem& owner, std::unique_ptr<base::ByteSource> inner) : owner_(owner), inner_(std::move(inner)) {}
    int64_t Size() const override { return inner_->Size(); }
    void ReadAt(int64_t offset, std::span<uint8_t> dest) const override {
      read_ += static_cast<int64_t>(dest.size());
      if (owner_.failReadAfterBytes >= 0 && read_ > owner_.failReadAfterBytes) throw base::IoError("read failed");
      inner_->ReadAt(offset, dest);
    }

   private:
    FailingFileSystem& owner_;
    std::unique_ptr<base::ByteSource> inner_;
    mutable int64_t read_ = 0;
  };

  class Output : public base::OutputFile {
   public:
    Output(FailingFileSystem& owner, std::unique_ptr<base::OutputFile> inner) : owner_(owner), inner_(std::move(inner)) {}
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
    std::unique_ptr<base::OutputFile> inner_;
    int64_t written_ = 0;
  };
};

}  // namespace testsupport
