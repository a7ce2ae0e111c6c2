#pragma once
// The platform's part of DiskFileSystem: opening a file others may read but not change while
// we hold it, opening and removing files by their UTF-8 paths, and 64-bit positions. One implementation per platform (file_platform_posix.cpp,
// file_platform_win32.cpp), chosen by the build.
#include <cstdint>
#include <cstdio>
#include <string>

namespace base {

// Opens the file for reading in binary mode; nullptr when it cannot be opened.
std::FILE* OpenSharedRead(const std::string& path);

// Opens the file in a fopen mode ("wb", "ab", "rb"); nullptr when it cannot be opened.
std::FILE* OpenFile(const std::string& path, const char* mode);

// Removes the file; false when it could not be removed.
bool RemoveFile(const std::string& path);

// Moves to a position from the start; false on failure.
bool SeekTo(std::FILE* file, int64_t offset);

// Moves to the end and returns the file's length; -1 on failure.
int64_t SeekToEnd(std::FILE* file);

}  // namespace base
