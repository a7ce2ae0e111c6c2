/*
 * Writes and reads player files that carry a show. WriteShowFile checks the player is bare, copies
 * it and appends the package into a ".partial" sibling, reads that back as a package, and renames
 * it into place only then. ReadPlayerShow turns the package reader's failures into errors naming
 * the file.
 */
#include "builder/show_file.h"

#include <cerrno>
#include <fstream>

#include "base/file_system.h"
#include "builder/message_text.h"
#include "builder/path_text.h"
#include "builder/write_failure.h"
#include "package/package_reader.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

void CheckPlayer(const fs::path& player) {
  std::error_code error;
  if (!fs::is_regular_file(player, error)) throw base::IoError("the player program \"" + Utf8OfPath(player) + "\" does not exist");
  // Only a missing end mark counts as bare; a header that reads, or a damaged package, both reach
  // the error below.
  try {
    package::ReadShowHeader(*base::DiskFileSystem().OpenRead(Utf8OfPath(player)));
  } catch (const package::MissingEndMark&) {
    return;
  } catch (const package::DamagedPackage&) {
  }
  throw base::Error("\"" + Utf8OfPath(player) + "\" already carries a show; give the bare player program");
}

void CopyInto(std::ostream& out, const fs::path& file, const fs::path& written) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw base::IoError("Cannot open \"" + Utf8OfPath(file) + "\"");
  // Cleared so errno afterwards reflects this copy alone.
  errno = 0;
  out << in.rdbuf();
  if (!out) throw WriteFailure(written);
}

}  // namespace

void WriteShowFile(const fs::path& player, const package::ShowContents& contents, const fs::path& output) {
  CheckPlayer(player);
  fs::path temp = output;
  temp += ".partial";
  try {
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) throw base::IoError("Cannot create \"" + Utf8OfPath(temp) + "\"");
      CopyInto(out, player, temp);
      errno = 0;
      try {
        package::AppendPackage(out, contents);
      } catch (const base::IoError&) {
        // A failed stream means the write failed; otherwise the error came from reading a member
        // and passes on unchanged.
        if (!out) throw WriteFailure(temp);
        throw;  // reading a member failed
      }
      // Closing flushes the buffer, so a write that fails late shows only here.
      out.close();
      if (!out) throw WriteFailure(temp);
    }
    package::ReadShowPackage(*base::DiskFileSystem().OpenRead(Utf8OfPath(temp)));
    fs::rename(temp, output);
  } catch (...) {
    // The error_code form keeps a failed removal from replacing the exception being rethrown.
    std::error_code ignored;
    fs::remove(temp, ignored);
    throw;
  }
}

package::ShowPackage ReadPlayerShow(const fs::path& player) {
  // An empty answer means the path is a regular file.
  const std::string why = WhyNotARegularFile(player);
  if (!why.empty()) throw base::IoError("\"" + Shortened(Utf8OfPath(player)) + "\" " + why);
  try {
    return package::ReadShowPackage(*base::DiskFileSystem().OpenRead(Utf8OfPath(player)));
  } catch (const package::MissingEndMark&) {
    throw base::Error("\"" + Utf8OfPath(player) + "\" holds no show");
  } catch (const package::DamagedPackage& e) {
    throw base::Error("\"" + Utf8OfPath(player) + "\": " + e.what());
  }
}

}  // namespace showpack
