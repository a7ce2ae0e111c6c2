/*
 * Builds a show from a manifest and reports the totals as text. BuildShow checks the output
 * folders first, then prepares every picture, with the background appended last, into a scratch
 * folder beside the output. A callback counts totals and tells the observer about each picture.
 * Unreadable pictures stop the build unless skipping is asked for. The readable ones go into the
 * show contents with a preview, and the show file is written, followed by the installer if one is
 * asked for. Two guard objects remove the scratch folder always and the show file on any later
 * failure, so a failed build leaves no output behind.
 */
#include "builder/build_show.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "builder/message_text.h"
#include "builder/folder_listing.h"
#include "builder/path_text.h"
#include "builder/show_file.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

// Decimal units, one decimal place: 12345678 bytes is 12345.678 after the first division, then
// 12.345678 with unit MB, giving "12.3 MB". Below 1000 bytes the exact count is printed instead.
std::string ByteText(int64_t bytes) {
  char text[32];
  if (bytes < 1000) {
    std::snprintf(text, sizeof text, "%lld bytes", static_cast<long long>(bytes));
  } else {
    const char* const units[] = {"KB", "MB", "GB", "TB"};
    double value = double(bytes) / 1000;
    size_t unit = 0;
    // The unit index stops at TB, so a larger size is still printed in TB with a value of 1000 or
    // more.
    for (; value >= 1000 && unit + 1 < std::size(units); ++unit) value /= 1000;
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
  }
  return text;
}

std::string LeftOutText(int captionsLeftOut) {
  // Empty for zero, so FormatTotals then joins the byte part straight onto the time.
  if (captionsLeftOut == 0) return "";
  return std::to_string(captionsLeftOut) + " without " + (captionsLeftOut == 1 ? "its caption" : "their captions") +
         " (GIF, icon or metafile); ";
}

std::string FileName(const fs::path& path) { return Utf8OfPath(path.filename()); }

// A file about to be written needs its folder: said before any work, and about the folder the
// user named rather than a temporary file in it.
void CheckOutputFolder(const fs::path& output) {
  const fs::path folder = output.parent_path();
  // A bare file name has no parent and is written in the current folder, so nothing is checked.
  if (folder.empty()) return;
  std::error_code error;
  // The error code is not read: a missing folder yields not_found, and any other failure yields a
  // type other than directory, which is reported as not a folder.
  const fs::file_status status = fs::status(folder, error);
  if (status.type() == fs::file_type::not_found) {
    throw base::IoError("the folder \"" + Shortened(Utf8OfPath(folder)) + "\" does not exist");
  }
  if (status.type() != fs::file_type::directory) {
    throw base::IoError("\"" + Shortened(Utf8OfPath(folder)) + "\" is not a folder");
  }
}

// Where converted pictures wait until they are packed: a folder beside the output, removed
// whatever happens.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& output) : path_(output) {
    // For "show.scr" the folder is "show.scr.pictures.partial". A leftover one from an earlier run
    // is removed first, because create_directory returns false for a folder that already exists.
    path_ += ".pictures.partial";
    std::error_code error;
    RemoveFolderTree(path_, error);
    if (!fs::create_directory(path_, error)) {
      throw base::IoError("Cannot create the folder \"" + Utf8OfPath(path_) + "\": " + error.message());
    }
  }
  // Runs on every exit from BuildShow, including a throw, so converted pictures never outlive the
  // build.
  ~ScratchFolder() {
    std::error_code ignored;
    RemoveFolderTree(path_, ignored);
  }
  // Copies are deleted so that only one object ever removes the folder.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// The preview the manifest asks for: its own file, the first readable picture that can be
// drawn here, or none.
std::optional<package::MemberSource> MakeShowPreview(const Manifest& manifest, const std::vector<bool>& readable) {
  const PictureJob* source = nullptr;
  if (manifest.Preview == PreviewChoice::File) source = &manifest.PreviewFile;
  if (manifest.Preview == PreviewChoice::FirstPicture) {
    // readable is indexed like the prepared jobs, so it also covers every index of
    // manifest.Pictures; the first readable picture the preview can be made from is chosen.
    for (size_t i = 0; i < manifest.Pictures.size() && source == nullptr; ++i) {
      if (readable[i] && CanMakePreviewFrom(manifest.Pictures[i].File)) source = &manifest.Pictures[i];
    }
  }
  if (source == nullptr) return std::nullopt;
  try {
    return MakePreview(source->File, manifest.Options.BackColor);
  } catch (const PictureFileError& e) {
    // The error is reported at the manifest line of the picture or preview file that was used.
    throw ManifestError(Utf8OfPath(manifest.File), source->Line,
                        "cannot make the preview from \"" + Shortened(FileName(source->File)) + "\": " + e.what());
  }
}

// Removes the file unless Keep() was called: a show written but not followed by its installer.
class RemoveUnlessKept {
 public:
  explicit RemoveUnlessKept(fs::path file) : file_(std::move(file)) {}
  ~RemoveUnlessKept() {
    std::error_code ignored;
    if (!kept_) fs::remove(file_, ignored);
  }
  void Keep() { kept_ = true; }

 private:
  fs::path file_;
  bool kept_ = false;
};

// The default flag is never set, so an observer that does not override CancelFlag never cancels a
// build.
const std::atomic<bool> kNeverCancelled{false};

}  // namespace

const std::atomic<bool>& BuildObserver::CancelFlag() const { return kNeverCancelled; }

std::string UnreadablePicture::Message(const fs::path& manifestFile) const {
  return Utf8OfPath(manifestFile) + ":" + std::to_string(Line) + ": cannot read the picture \"" + Shortened(Name) +
         "\": " + Reason;
}

namespace {

std::string UnreadableText(const std::vector<UnreadablePicture>& pictures, const fs::path& manifestFile) {
  std::string text;
  for (const UnreadablePicture& picture : pictures) text += picture.Message(manifestFile) + "\n";
  // The picture count and the wording follow the number of pictures: "it)" for one, "them)" for
  // more.
  text += CountOf(pictures.size(), "picture", "pictures") +
          " cannot be read; nothing was written (--skip-unreadable builds the show without " +
          (pictures.size() == 1 ? "it)" : "them)");
  return text;
}

}  // namespace

UnreadablePicturesError::UnreadablePicturesError(const std::vector<UnreadablePicture>& pictures,
                                                 const fs::path& manifestFile)
    : base::Error(UnreadableText(pictures, manifestFile)), Pictures(pictures) {}

BuildReport BuildShow(const Manifest& manifest, const BuildOutputs& outputs, BuildObserver& observer) {
  const auto start = std::chrono::steady_clock::now();
  const std::atomic<bool>& cancel = observer.CancelFlag();
  // Both folders are checked before the scratch folder exists, so a wrong output path fails with
  // nothing created.
  CheckOutputFolder(outputs.Show);
  if (!outputs.Setup.empty()) {
    CheckOutputFolder(outputs.Setup);
    // Refused before anything is written.
    SetupTextsFor(manifest.Contents.Strings, manifest.InstallName);
  }

  // Declared before any picture work so that its destructor removes the converted files on every
  // later return or throw.
  const ScratchFolder scratch(outputs.Show);
  std::vector<PictureJob> jobs = manifest.Pictures;
  // The background goes last, so its index is jobs.size() - 1 and outcomes.back() belongs to it.
  if (manifest.Background) jobs.push_back(*manifest.Background);

  BuildReport report;
  std::vector<UnreadablePicture> unreadable;
  std::vector<PictureOutcome> outcomes =
      PrepareShowPictures(jobs, manifest.Options, scratch.Path(), cancel, [&](size_t i, const PictureOutcome& outcome) {
        if (!outcome.Picture) {
          unreadable.push_back({i, jobs[i].Line, FileName(jobs[i].File), outcome.Failure});
          observer.PictureUnreadable(unreadable.back());
          return;
        }
        const PreparedPicture& picture = *outcome.Picture;
        (picture.Kept ? report.Totals.Kept : report.Totals.Converted) += 1;
        report.Totals.CaptionsLeftOut += picture.CaptionLeftOut;
        report.Totals.BytesIn += picture.BytesIn;
        report.Totals.BytesOut += picture.BytesOut;
        // Count is jobs.size(), so it includes the background when there is one.
        observer.PictureDone({i, jobs.size(), FileName(jobs[i].File), picture.Stored, picture.Packed, picture.Kept});
      }, *outputs.Files);
  // Thrown before any output file is written; the scratch folder still goes.
  if (!unreadable.empty() && !outputs.SkipUnreadable) throw UnreadablePicturesError(unreadable, manifest.File);

  std::vector<bool> readable;
  for (const PictureOutcome& outcome : outcomes) readable.push_back(outcome.Picture.has_value());
  package::ShowContents contents = manifest.Contents;
  // Only the first manifest.Pictures.size() outcomes are show pictures; the background's outcome
  // is handled on its own below.
  for (size_t i = 0; i < manifest.Pictures.size(); ++i) {
    if (outcomes[i].Picture) contents.Pictures.push_back(std::move(outcomes[i].Picture->Member));
  }
  if (contents.Pictures.empty()) {
    throw ManifestError(Utf8OfPath(manifest.File), manifest.Pictures.front().Line,
                        "no picture of the show can be read; nothing was written");
  }
  // An unreadable background skipped under SkipUnreadable simply leaves the show without one.
  if (manifest.Background && outcomes.back().Picture) contents.Background = std::move(outcomes.back().Picture->Member);
  contents.Preview = MakeShowPreview(manifest, readable);
  // The last cancel check before the show file is written.
  if (cancel) throw BuildCancelled();
  WriteShowFile(outputs.Player, contents, outputs.Show);
  // From here on, any throw (file_size, a cancel, the installer) removes the show file, because
  // Keep() is reached only at the end.
  RemoveUnlessKept show(outputs.Show);
  report.Pictures = contents.Pictures.size();
  report.Melodies = contents.Melodies.size();
  report.ShowBytes = int64_t(fs::file_size(outputs.Show));
  report.Skipped = std::move(unreadable);
  if (!outputs.Setup.empty()) {
    if (cancel) throw BuildCancelled();
    report.Setup = WriteSetupFile(outputs.Installer, outputs.Show, manifest.InstallName, outputs.Setup);
    report.SetupBytes = int64_t(fs::file_size(outputs.Setup));
  }
  // Reached only after the show file and any installer are written, so the show file stays.
  show.Keep();
  report.Totals.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return report;
}

std::string FormatTotals(const BuildTotals& totals) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", totals.Seconds);
  // For 1 kept and 2 converted with 12345678 bytes in and 2100000 out: "3 pictures: 1 kept as they
  // were, 2 converted; 12.3 MB in -> 2.1 MB out; 1.2 s".
  return CountOf(size_t(totals.Kept + totals.Converted), "picture", "pictures") + ": " + std::to_string(totals.Kept) +
         " kept as they were, " + std::to_string(totals.Converted) + " converted; " + ByteText(totals.BytesIn) +
         " in -> " + ByteText(totals.BytesOut) + " out; " + LeftOutText(totals.CaptionsLeftOut) + seconds;
}

}  // namespace showpack
