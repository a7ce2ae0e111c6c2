#pragma once
// Writes a show package in the standard packing: every member directly after its table, in
// table order, without gaps; picture offsets from the package start, music offsets from the
// music section start. The package is appended to whatever the stream already holds (the
// player's executable image).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/error.h"
#include "package/show_package.h"

namespace package {

// The contents cannot form a package (empty member, bad extension, text too long, too big).
class InvalidShow : public base::Error {
 public:
  using base::Error::Error;
};

// One member's bytes, held in memory or read from a file when the package is written.
struct MemberSource {
  std::string Ext;  // with its leading dot; ignored for the preview
  std::vector<uint8_t> Bytes;
  std::filesystem::path File;  // used instead of Bytes when not empty

  static MemberSource FromBytes(std::vector<uint8_t> bytes, std::string ext = {});
  static MemberSource FromFile(std::filesystem::path file, std::string ext = {});
  int64_t Size() const;  // throws base::IoError when the file cannot be measured
};

struct ShowContents {
  // The settings fields (Seconds, ImageOrder, colours, GradientStyle, the flags, EffectSpeed);
  // sizes, counts and BackgroundExt are computed by the writer.
  ShowHeader Settings;
  ShowStrings Strings;
  std::optional<MemberSource> Preview;
  std::vector<MemberSource> Pictures;
  std::optional<MemberSource> Background;
  std::vector<MemberSource> Melodies;
};

struct PackagePlan {
  ShowHeader Header;  // HostFileSize 0, as stored
  std::vector<MemberEntry> PictureTable;
  std::vector<MemberEntry> MusicTable;
};

// Computes the header and tables; throws InvalidShow when the contents cannot be packed.
PackagePlan PlanPackage(const ShowContents& contents);

// Appends the package; throws InvalidShow or base::IoError.
void AppendPackage(std::ostream& out, const ShowContents& contents);

std::vector<uint8_t> PackageBytes(const ShowContents& contents);

}  // namespace package
