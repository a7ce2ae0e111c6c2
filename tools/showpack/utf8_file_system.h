#pragma once
// The builder's files: base::FileSystem with UTF-8 paths on every system. (DiskFileSystem takes
// the players' narrow ANSI paths, which on Windows cannot name every file a show folder holds.)
#include "base/file_system.h"

namespace showpack {

base::FileSystem& Utf8FileSystem();

}  // namespace showpack
