#pragma once
// The caption keys of a manifest, read apart from the others: in [show] caption, date_format,
// caption_language, caption_position, caption_font, caption_size and caption_color, and the
// [captions] section, "PATH = text" for one picture ("PATH =" for none). PATH is a path as it
// stands in [pictures], or a file such a path matched. Once the whole manifest is read, every
// picture gets its caption.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/showpack/ini_file.h"
#include "tools/showpack/picture_caption.h"

namespace showpack {

struct Manifest;

inline constexpr std::string_view kCaptionSection = "captions";

class CaptionKeys {
 public:
  explicit CaptionKeys(std::string fileName) : fileName_(std::move(fileName)) {}

  // Takes the entry when it is a caption key, checking its value; throws ManifestError
  // naming its line for a wrong value or a key given twice.
  bool Take(const IniEntry& entry);

  // Writes the caption settings into the manifest's picture options and the caption of each
  // picture into its job. `ini` is the manifest the pictures came from; throws ManifestError
  // for a [captions] path that is no picture of the show.
  void Apply(Manifest& manifest, const IniFile& ini, const std::filesystem::path& folder) const;

 private:
  struct Override {
    std::string Path;
    std::string Template;
    int Line = 0;
  };
  std::string fileName_;
  std::vector<std::string> seenShowKeys_;
  std::string template_;
  CaptionSettings settings_;
  std::vector<Override> overrides_;
};

}  // namespace showpack
