/*
 * Scans a show folder into lists of pictures, melodies, a root preview and background, and skipped
 * files with their reasons, then turns those lists into the text of a starter manifest.
 * ScanShowFolder walks depth-first: each folder's files are sorted and classified before its
 * sub-folders are entered, also in name order, so paths come out folder by folder. StarterManifest
 * walks ManifestKeys in their given order, writing a section header whenever the section changes,
 * and gives each key a live line, a commented-out example or its default. The two functions share
 * only the FolderFiles value passed from one to the other.
 */
#include "builder/starter_manifest.h"

#include <algorithm>

#include "base/error.h"
#include "builder/manifest.h"
#include "builder/name_order.h"
#include "builder/folder_listing.h"
#include "builder/path_text.h"
#include "builder/picture_formats.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

// Why a file that is neither a picture nor a melody is left out.
std::string WhyLeftOut(const fs::path& file) {
  const std::string ext = LowerExtension(file);
  constexpr std::string_view kOtherSounds[] = {".ogg", ".oga", ".opus", ".flac", ".m4a", ".aac", ".aiff", ".ape"};
  constexpr std::string_view kVideos[] = {".mp4", ".mov", ".avi", ".mkv", ".webm", ".mts", ".3gp", ".wmv"};
  // Other sounds are checked first, then videos; any other extension gets the general reason,
  // which names the melody extensions.
  if (std::ranges::find(kOtherSounds, ext) != std::end(kOtherSounds)) {
    return "Windows does not play " + ext + " through MCI";
  }
  if (std::ranges::find(kVideos, ext) != std::end(kVideos)) return "a video; a show holds pictures and melodies";
  return "neither a picture showpack reads nor a melody (" + std::string(kMelodyExtensionList) + ")";
}

// The stem is passed through AsciiLower before the comparison, and callers pass lowercase stems.
bool IsStem(const fs::path& file, std::string_view stem) { return AsciiLower(Utf8OfPath(file.stem())) == stem; }

// Only the file names are compared, as UTF-8 through NameLess, because every path sorted here
// shares one parent folder.
bool NameOrder(const fs::path& a, const fs::path& b) {
  return NameLess(Utf8OfPath(a.filename()), Utf8OfPath(b.filename()));
}

// `root` stays fixed through the recursion, so relative paths can be built and the root-only rules
// (skipping the manifest, preview, background) can tell the root apart from `folder`.
void ScanInto(const fs::path& root, const fs::path& folder, FolderFiles& found) {
  std::vector<fs::path> files, folders;
  std::error_code error;
  // A listing failure is reported through `error` rather than thrown; the check after the loop
  // turns it into base::IoError, so nothing from a folder that failed to list is added.
  for (const FolderItem& item : ListFolder(folder, error)) {
    const std::string name = Utf8OfPath(item.Path.filename());
    // Hidden files and folders, and the manifest itself, are not the user's pictures.
    if (name.starts_with(".") || (folder == root && name.starts_with("show.ini"))) continue;
    // Items that are neither a folder nor a file are left out without a reason.
    if (item.Type == FolderItem::Kind::Folder) {
      folders.push_back(item.Path);
    } else if (item.Type == FolderItem::Kind::File) {
      files.push_back(item.Path);
    }
  }
  if (error) throw base::IoError("Cannot list the folder \"" + Utf8OfPath(folder) + "\": " + error.message());
  // Sorting after listing makes the order independent of the order the file system returns entries
  // in.
  std::sort(files.begin(), files.end(), NameOrder);
  std::sort(folders.begin(), folders.end(), NameOrder);
  for (const fs::path& file : files) {
    // Paths are stored relative to the root with '/', e.g. root/photos/1.jpg becomes
    // "photos/1.jpg".
    const std::string relative = GenericUtf8OfPath(file.lexically_relative(root));
    const bool picture = IsPictureFile(file);
    // Only the first picture in name order with the stem "preview" in the root is taken; a second
    // one, or one in a sub-folder, falls through to Pictures. The same holds for background.
    if (picture && folder == root && IsStem(file, "preview") && found.Preview.empty()) {
      found.Preview = relative;
    } else if (picture && folder == root && IsStem(file, "background") && found.Background.empty()) {
      found.Background = relative;
    } else if (picture) {
      found.Pictures.push_back(relative);
    } else if (IsMelodyFile(file)) {
      found.Melodies.push_back(relative);
    } else {
      found.Skipped.push_back({relative, WhyLeftOut(file)});
    }
  }
  // Sub-folders are scanned after all of this folder's files, so a folder's own pictures come
  // before those of its sub-folders.
  for (const fs::path& sub : folders) ScanInto(root, sub, found);
}

}  // namespace

FolderFiles ScanShowFolder(const fs::path& folder) {
  FolderFiles found;
  // The scan starts with the folder as both the root and the current folder.
  ScanInto(folder, folder, found);
  return found;
}

// Only the title goes through EscapeText; the scanned paths are written as they are.
std::string StarterManifest(const std::string& title, const FolderFiles& files) {
  std::string text =
      "# Show manifest. Paths are relative to this file. Lines starting with # are comments.\n"
      "# Build it with: showpack build show.ini\n"
      "# Pictures this showpack reads: " + PictureFormatsText() + ".\n";
  std::string section;
  // A header is written each time the section differs from the previous key's, so keys of one
  // section must be adjacent in ManifestKeys to share one header.
  for (const ManifestKey& key : ManifestKeys()) {
    if (key.Section != section) {
      section = key.Section;
      text += "\n[" + section + "]\n";
    }
    text += "# " + std::string(key.Help) + "\n";
    const auto line = [&](const std::string& value) { text += std::string(key.Name) + " = " + value + "\n"; };
    const auto commented = [&](const std::string& value) { text += "# " + std::string(key.Name) + " = " + value + "\n"; };
    if (key.Name == "title") {
      line(EscapeText(title));
    } else if (key.Name == "preview") {
      // Without a found preview, the key is written commented out with a sample name that the user
      // can fill in; background below works the same way.
      files.Preview.empty() ? commented("preview.jpg") : line(files.Preview);
    } else if (key.Name == "background") {
      files.Background.empty() ? commented("background.jpg") : line(files.Background);
    } else if (key.Name == "picture") {
      // One line per found picture; with none found, the key gets only its help line, and melodies
      // work the same way.
      for (const std::string& p : files.Pictures) line(p);
    } else if (key.Name == "melody") {
      for (const std::string& m : files.Melodies) line(m);
    } else if (key.Name == "output") {
      line("show.scr");
    } else if (key.Name.empty()) {
      // A section keyed by the pictures' paths.
      text += "# " + (files.Pictures.empty() ? std::string("picture.jpg") : files.Pictures.front()) + " = " +
              std::string(key.Example) + "\n";
    } else if (!key.Example.empty()) {
      // Any other key that has an example is written commented out; keys without one are written
      // live with their default.
      commented(std::string(key.Example));
    } else {
      line(std::string(key.Default));
    }
  }
  return text;
}

}  // namespace showpack
