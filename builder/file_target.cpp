#include "builder/file_target.h"

#include <span>

namespace showpack {

FileTarget::FileTarget(base::FileSystem& files, const std::string& path)
    : file_(files.Create(path)), target_(VIPS_TARGET(vips_target_custom_new()), vips::STEAL) {
  g_signal_connect(target_.get_target(), "write", G_CALLBACK(OnWrite), this);
}

// The target may outlive this object in a libvips cache; it must not call back into it.
FileTarget::~FileTarget() { g_signal_handlers_disconnect_by_data(target_.get_target(), this); }

gint64 FileTarget::OnWrite(VipsTargetCustom*, const void* data, gint64 length, void* self) {
  auto& target = *static_cast<FileTarget*>(self);
  if (target.writeFailure_) return -1;
  try {
    target.file_->Write(std::span(static_cast<const uint8_t*>(data), size_t(length)));
    return length;
  } catch (...) {
    target.writeFailure_ = std::current_exception();
    return -1;
  }
}

void FileTarget::RethrowWriteFailure() const {
  if (writeFailure_) std::rethrow_exception(writeFailure_);
}

}  // namespace showpack
