#include "base/long_paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A folder name that makes any path below it long enough for the extended form.
const std::string kDeep(base::kLongPathFrom, 'd');

struct FormCase {
  std::string Path;
  std::string Extended;
};

TEST(LongPaths, AbsolutePathsFromTheLimitOnGetTheExtendedForm) {
  const FormCase cases[] = {
      {"C:\\" + kDeep + "\\a.jpg", "\\\\?\\C:\\" + kDeep + "\\a.jpg"},
      // Windows no longer turns '/' into '\' nor resolves "." and ".." after the prefix.
      {"c:/" + kDeep + "/x/../a.jpg", "\\\\?\\c:\\" + kDeep + "\\a.jpg"},
      {"D:\\.\\" + kDeep + "\\\\sub\\.\\a.jpg", "\\\\?\\D:\\" + kDeep + "\\sub\\a.jpg"},
      {"C:\\..\\..\\" + kDeep, "\\\\?\\C:\\" + kDeep},
      {"C:\\" + kDeep + "\\", "\\\\?\\C:\\" + kDeep},
      {"\\\\server\\share\\" + kDeep, "\\\\?\\UNC\\server\\share\\" + kDeep},
      {"//server/share/" + kDeep + "/a", "\\\\?\\UNC\\server\\share\\" + kDeep + "\\a"},
      // Names in any script pass through as their UTF-8 bytes.
      {"C:\\Été\\写真\\" + kDeep, "\\\\?\\C:\\Été\\写真\\" + kDeep},
  };
  for (const FormCase& c : cases) EXPECT_EQ(base::ExtendedLengthPath(c.Path), c.Extended) << c.Path;
}

TEST(LongPaths, OtherPathsStayAsTheyAre) {
  const std::string unchanged[] = {
      "C:\\short\\a.jpg",                   // below the limit
      "C:/short/../a.jpg",                  // below the limit, even unresolved
      "\\\\?\\C:\\" + kDeep,               // already extended
      "\\\\.\\pipe\\" + kDeep,             // a device
      "photos\\" + kDeep,                  // relative: made absolute by the caller first
      "C:" + kDeep,                        // relative to drive C's current folder
      "\\" + kDeep,                        // relative to the current drive
      "/home/" + kDeep,                    // not a Windows path
  };
  for (const std::string& path : unchanged) EXPECT_EQ(base::ExtendedLengthPath(path), path) << path;
}

TEST(LongPaths, PlainPathTakesThePrefixAway) {
  const FormCase cases[] = {
      {"C:\\a\\b", "\\\\?\\C:\\a\\b"},
      {"\\\\server\\share\\a", "\\\\?\\UNC\\server\\share\\a"},
      {"C:\\a\\b", "C:\\a\\b"},
      {"relative\\a", "relative\\a"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(base::PlainPath(c.Extended), c.Path) << c.Extended;
  const std::string long_path = "C:\\" + kDeep + "\\a";
  EXPECT_EQ(base::PlainPath(base::ExtendedLengthPath(long_path)), long_path);
}

}  // namespace
