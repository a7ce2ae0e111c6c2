#pragma once
// Building a show: every picture of a manifest made right for the player, then the player file
// and, if asked, the installer. The engine behind `showpack build` and any other front end:
// it reports through an observer and writes nothing to a terminal.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "builder/manifest.h"
#include "builder/setup_file.h"
#include "builder/show_preparation.h"

namespace showpack {

struct BuildOutputs {
  std::filesystem::path Player;     // the saver.scr to start from
  std::filesystem::path Show;       // the player file to write
  std::filesystem::path Setup;      // the installer to write as well; empty for none
  std::filesystem::path Installer;  // the setup.exe it starts from (with Setup)
  bool SkipUnreadable = false;      // build without the pictures that cannot be read
  base::FileSystem* Files = &base::DiskFileSystem();  // where converted pictures are written
};

// A picture that cannot be read: where the manifest names it and why.
struct UnreadablePicture {
  size_t Index = 0;  // in the show's pictures (the background comes after them)
  int Line = 0;
  std::string Name;
  std::string Reason;
  // "show.ini:12: cannot read the picture "IMG_7.jpg": REASON"
  std::string Message(const std::filesystem::path& manifestFile) const;
};

// Pictures that cannot be read, without --skip-unreadable; what() has one line for each and a
// last line saying how many. Nothing was written.
class UnreadablePicturesError : public base::Error {
 public:
  UnreadablePicturesError(const std::vector<UnreadablePicture>& pictures, const std::filesystem::path& manifestFile);
  std::vector<UnreadablePicture> Pictures;
};

struct PictureProgress {
  size_t Index = 0;  // 0-based, in build order: the pictures, then the background
  size_t Count = 0;
  std::string Name;  // the file name
  PictureSize Stored;
  PictureSize Packed;
  bool Kept = false;  // packed as it is; else converted
};

struct BuildTotals {
  int Kept = 0;
  int Converted = 0;
  int CaptionsLeftOut = 0;  // GIFs, icons and metafiles that had a caption to draw
  int64_t BytesIn = 0;
  int64_t BytesOut = 0;
  double Seconds = 0;
};

class BuildObserver {
 public:
  virtual ~BuildObserver() = default;
  virtual void PictureDone(const PictureProgress&) {}
  virtual void PictureUnreadable(const UnreadablePicture&) {}
  // Polled between and while pictures are prepared; a set flag ends the build within the time
  // one picture takes, with BuildCancelled and nothing left behind.
  virtual const std::atomic<bool>& CancelFlag() const;
};

struct BuildReport {
  BuildTotals Totals;
  size_t Pictures = 0;
  size_t Melodies = 0;
  int64_t ShowBytes = 0;
  std::vector<UnreadablePicture> Skipped;  // with SkipUnreadable
  std::optional<SetupTexts> Setup;         // when an installer was written
  int64_t SetupBytes = 0;
};

// Throws ManifestError, UnreadablePicturesError, BuildCancelled or base::Error; on any failure
// no output file is left.
BuildReport BuildShow(const Manifest& manifest, const BuildOutputs& outputs, BuildObserver& observer);

// "3 pictures: 1 kept as they were, 2 converted; 12.3 MB in -> 2.1 MB out; 1.2 s", with
// "2 without their captions (GIF, icon or metafile); " before the time when captions were left out.
std::string FormatTotals(const BuildTotals& totals);

}  // namespace showpack
