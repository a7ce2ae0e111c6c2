// showpack new FOLDER: writes FOLDER/show.ini listing the pictures and melodies found there and
// in its sub-folders, and says which files it left out and why.
#include "builder/message_text.h"
#include "builder/manifest.h"
#include "builder/path_text.h"
#include "builder/picture_formats.h"
#include "builder/starter_manifest.h"
#include "tools/showpack/commands.h"

namespace showpack {

namespace fs = std::filesystem;

int RunNew(const Arguments& args, const CommandContext& context) {
  // Exactly one argument, the folder, is accepted.
  if (args.size() != 1) throw UsageError("give exactly one folder");
  const fs::path folder = PathOfUtf8(args[0]);
  const std::string folderText = Utf8OfPath(folder);
  std::error_code error;
  // With the error_code overload, a path that cannot be examined gives false, so it is reported as
  // not a folder instead of throwing.
  if (!fs::is_directory(folder, error)) throw base::Error("\"" + folderText + "\" is not a folder");
  const fs::path manifest = folder / "show.ini";
  // An existing show.ini is not overwritten.
  if (fs::exists(manifest, error)) throw base::Error("\"" + Utf8OfPath(manifest) + "\" already exists");

  const FolderFiles files = ScanShowFolder(folder);
  // Skipped files are listed before the check below, so they are printed even when no picture is
  // found.
  for (const SkippedFile& skipped : files.Skipped) context.Out << "skipped " << skipped.Name << ": " << skipped.Reason << "\n";
  if (files.Pictures.empty()) {
    throw base::Error("found no picture (" + PictureFormatsText() + ") in \"" + folderText + "\" or its sub-folders");
  }
  // The manifest is written only once at least one picture has been found.
  WriteManifestText(manifest, StarterManifest(FolderName(folder), files));
  context.Out << "wrote " << Utf8OfPath(manifest) << ": " << CountOf(files.Pictures.size(), "picture", "pictures") << ", "
              << CountOf(files.Melodies.size(), "melody", "melodies");
  if (!files.Skipped.empty()) context.Out << "; " << files.Skipped.size() << " skipped";
  context.Out << "\n";
  return 0;
}

}  // namespace showpack
