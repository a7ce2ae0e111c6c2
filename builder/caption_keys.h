#pragma once
// What the caption rows of the manifest's key table read: in [show] caption, date_format,
// caption_language, caption_position, caption_font, caption_size and caption_color, and the
// [captions] section, "PATH = text" for one picture ("PATH =" for none). PATH is a path as it
// stands in [pictures], or a file such a path matched. The template and the [captions] entries
// wait in a CaptionDraft until the whole manifest is read: a caption needs every picture and
// the title.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "builder/ini_file.h"
#include "builder/picture_job.h"

namespace showpack {

struct CaptionOverride {
  std::string Path;      // as written in [captions]
  std::string Template;  // empty: no caption
  int Line = 0;
};

struct CaptionDraft {
  std::string Template;  // [show] caption
  std::vector<CaptionOverride> Overrides;
  std::set<std::filesystem::path> OverridePaths;  // lexically normal, to find a path given twice
};

// "3 %", "3%", "2.5 %" or a bare "3", from 0.5 % to 25 %, as a share of the height (0.03).
std::optional<double> ParseCaptionSize(std::string_view text);
inline constexpr std::string_view kCaptionSizeForm = "a share of the picture's height from 0.5 % to 25 %, such as 3 %";

// Adds a [captions] entry; throws CaptionError for a path given twice or a wrong template.
void AddCaptionOverride(CaptionDraft& draft, const IniEntry& entry);

// Gives every picture its caption: the template or its [captions] entry (empty: none). `ini` is the
// manifest the pictures came from (`manifestFile`, for messages), `folder` its folder; throws
// ManifestError for a [captions] path that is no picture of the show.
void AssignCaptions(std::vector<PictureJob>& pictures, const std::string& showTitle, const CaptionDraft& draft,
                    const IniFile& ini, const std::filesystem::path& manifestFile, const std::filesystem::path& folder);

}  // namespace showpack
