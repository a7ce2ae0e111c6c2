/*
 * Creates and removes the headless host's private temporary folder, and decodes pictures with the
 * player's own loader.
 */
#include "builder/headless_show_host.h"

#include <random>

#include "base/error.h"
#include "player/show/picture_loading.h"

namespace showpack {

HeadlessShowHost::HeadlessShowHost(std::filesystem::path playerFile, int32_t width, int32_t height)
    : playerFile_(std::move(playerFile)), width_(width), height_(height) {
  std::random_device random;
  // The random number in the name keeps hosts that run side by side in separate folders.
  temp_ = std::filesystem::temp_directory_path() / ("showpack-" + std::to_string(random()));
  std::error_code error;
  std::filesystem::create_directories(temp_, error);
  if (error) throw base::IoError("cannot make the folder " + temp_.string() + ": " + error.message());
}

HeadlessShowHost::~HeadlessShowHost() {
  std::error_code ignored;
  // Errors are ignored so the destructor never throws; a folder that cannot be removed is left
  // behind without notice.
  std::filesystem::remove_all(temp_, ignored);
}

show::LoadedPicture HeadlessShowHost::LoadPicture(const std::string& path, const show::PictureScaleHint& hint) {
  // Decoded as the Windows player decodes it, so the frames agree pixel for pixel.
  return show::LoadPictureFile(path, hint, {});
}

}  // namespace showpack
