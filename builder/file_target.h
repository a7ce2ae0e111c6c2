#pragma once
// A libvips target that writes through base::FileSystem. libvips reports a failed write as one
// of its own errors, which reads like the picture's fault ("wbuffer_write: write failed"); here
// the file's own IoError is kept and thrown instead, naming the file being written.
#include <vips/vips8>

#include <exception>
#include <memory>
#include <string>

#include "base/file_system.h"

namespace showpack {

class FileTarget {
 public:
  // Creates the file (throws base::IoError when it cannot).
  FileTarget(base::FileSystem& files, const std::string& path);
  ~FileTarget();
  FileTarget(const FileTarget&) = delete;
  FileTarget& operator=(const FileTarget&) = delete;

  vips::VTarget& Target() { return target_; }

  // Runs `save` (a libvips save into Target()) and closes the file. A failed write throws its
  // IoError; any other failure of `save` is thrown as it is.
  template <typename Save>
  void Write(Save save) {
    try {
      save(target_);
    } catch (const vips::VError&) {
      RethrowWriteFailure();
      throw;
    }
    RethrowWriteFailure();
    file_->Close();
  }

 private:
  static gint64 OnWrite(VipsTargetCustom* target, const void* data, gint64 length, void* self);
  void RethrowWriteFailure() const;

  std::unique_ptr<base::OutputFile> file_;
  std::exception_ptr writeFailure_;
  vips::VTarget target_;
};

}  // namespace showpack
