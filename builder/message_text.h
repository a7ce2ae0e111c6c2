#pragma once
// Pieces of the messages showpack prints: what a path given as a file turns out to be (rather
// than "not found"), and values echoed from the command line or a manifest, shortened.
#include <filesystem>
#include <string>
#include <string_view>

namespace showpack {

// Empty for a regular file (or a link to one); otherwise why it cannot be read as one:
// "does not exist", "is a folder, not a file", "is a device, not a file", ...
std::string WhyNotARegularFile(const std::filesystem::path& path);

// A value echoed in a message: whole when short, else its start, "..." and its length, so a
// 10 000-character line does not fill the terminal.
std::string Shortened(std::string_view text);

// "1 picture", "2 pictures", "1 melody", "0 melodies".
std::string CountOf(size_t count, std::string_view one, std::string_view many);

}  // namespace showpack
