#pragma once
// Writing a player file that carries a show: the player program followed by the package.
#include <filesystem>

#include "package/package_reader.h"
#include "package/package_writer.h"

namespace showpack {

// Copies `player`, appends the package, reads the result back as a check, and only then puts
// it in place under `output`; on any failure no output file is left behind. Throws base::Error.
void WriteShowFile(const std::filesystem::path& player, const package::ShowContents& contents,
                   const std::filesystem::path& output);

// The show a player file carries, signed or not. Throws base::Error naming the file when it
// holds no show or a damaged one.
package::ShowPackage ReadPlayerShow(const std::filesystem::path& player);

}  // namespace showpack
