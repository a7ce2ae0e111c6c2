/*
 * Writes a player program with a show package appended to it, and reads the package back out of
 * such a file. WriteShowFile first refuses a player that already carries a package. It then copies
 * the player and appends the package into a neighbouring ".partial" file, reads that file back as
 * a whole package, and only then renames it to the output name. ReadPlayerShow turns the package
 * reader's errors into messages that name the file.
 */
#include "tools/showpack/show_file.h"

#include <fstream>

#include "player/package/package_reader.h"
#include "tools/showpack/message_text.h"
#include "tools/showpack/utf8_file_system.h"

namespace showpack {

namespace fs = std::filesystem;

namespace {

void CheckPlayer(const fs::path& player) {
  std::error_code error;
  if (!fs::is_regular_file(player, error)) throw base::IoError("the player program \"" + player.string() + "\" does not exist");
  // MissingEndMark means nothing is appended, and that is the only case accepted. A header that
  // reads and a damaged package both fall through to the refusal below.
  try {
    package::ReadShowHeader(*Utf8FileSystem().OpenRead(player.string()));
  } catch (const package::MissingEndMark&) {
    return;
  } catch (const package::DamagedPackage&) {
  }
  throw base::Error("\"" + player.string() + "\" already carries a show; give the bare player program");
}

void CopyInto(std::ostream& out, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw base::IoError("Cannot open \"" + file.string() + "\"");
  out << in.rdbuf();
  if (!out) throw base::IoError("Cannot copy \"" + file.string() + "\"");
}

}  // namespace

void WriteShowFile(const fs::path& player, const package::ShowContents& contents, const fs::path& output) {
  CheckPlayer(player);
  fs::path temp = output;
  temp += ".partial";
  try {
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      if (!out) throw base::IoError("Cannot create \"" + temp.string() + "\"");
      CopyInto(out, player);
      package::AppendPackage(out, contents);
      // Closing flushes the stream, so a full device may only show up here. That is why the state
      // is checked after close and not just after the writes.
      out.close();
      if (!out) throw base::IoError("Cannot write \"" + temp.string() + "\"");
    }
    package::ReadShowPackage(*Utf8FileSystem().OpenRead(temp.string()));
    fs::rename(temp, output);
  } catch (...) {
    std::error_code ignored;
    // Any failure, the read-back included, deletes the partial file before the exception goes on.
    fs::remove(temp, ignored);
    throw;
  }
}

package::ShowPackage ReadPlayerShow(const fs::path& player) {
  const std::string why = WhyNotARegularFile(player);
  if (!why.empty()) throw base::IoError("\"" + Shortened(player.string()) + "\" " + why);
  try {
    return package::ReadShowPackage(*Utf8FileSystem().OpenRead(player.string()));
  } catch (const package::MissingEndMark&) {
    throw base::Error("\"" + player.string() + "\" holds no show");
  } catch (const package::DamagedPackage& e) {
    throw base::Error("\"" + player.string() + "\": " + e.what());
  }
}

}  // namespace showpack
