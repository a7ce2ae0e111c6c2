#pragma once
// A starter manifest for a folder: the pictures and melodies found in it and its sub-folders,
// folder by folder in name order, and every key with its default and help line; keys that are
// not needed (the captions, the installer's name) are written commented out with an example.
#include <filesystem>
#include <string>
#include <vector>

namespace showpack {

struct SkippedFile {
  std::string Name;    // relative to the folder, with '/'
  std::string Reason;  // "Windows does not play .ogg through MCI"
};

struct FolderFiles {
  std::vector<std::string> Pictures;  // relative to the folder, with '/'
  std::vector<std::string> Melodies;
  std::string Preview;     // preview.* in the folder itself
  std::string Background;  // background.* in the folder itself
  std::vector<SkippedFile> Skipped;
};

// Throws base::IoError when the folder cannot be listed.
FolderFiles ScanShowFolder(const std::filesystem::path& folder);

std::string StarterManifest(const std::string& title, const FolderFiles& files);

}  // namespace showpack
