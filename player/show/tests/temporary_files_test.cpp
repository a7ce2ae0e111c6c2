// Every way a member's copy can fail, on each path that makes one: the copy in the temporary
// folder goes, and so does a half-written wallpaper.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"
#include "player/show/tests/show_fixture.h"

namespace show::testing {
namespace {
namespace fs = std::filesystem;

using testsupport::FailingFileSystem;

// Pairs a label for SCOPED_TRACE with a function that arms one failure on a fresh
// FailingFileSystem.
struct FailurePoint {
  const char* name;
  void (*set)(FailingFileSystem&);
};

const FailurePoint kCreate{"cannot be created", [](FailingFileSystem& f) { f.failCreate = true; }};
// A limit of zero bytes makes the very first write fail, as on a full disk.
const FailurePoint kDiskFull{"disk full", [](FailingFileSystem& f) { f.failAfterBytes = 0; }};
const FailurePoint kClose{"close fails", [](FailingFileSystem& f) { f.failClose = true; }};
const FailurePoint kOpen{"cannot be opened", [](FailingFileSystem& f) { f.failOpen = true; }};
// A read limit of zero makes the first read fail.
const FailurePoint kRead{"read fails", [](FailingFileSystem& f) { f.failReadAfterBytes = 0; }};

// Failures writing a file, and reading it (or the player file) back.
const FailurePoint kWriteFailures[] = {kCreate, kDiskFull, kClose};
const FailurePoint kReadFailures[] = {kOpen, kRead};

// Resets the host's disk first, so only one failure is armed at a time. pathPart limits that
// failure to paths containing the given text.
void Fail(FakeShowHost& host, const std::string& pathPart, const FailurePoint& point) {
  host.Disk = FailingFileSystem();
  host.Disk.pathPart = pathPart;
  point.set(host.Disk);
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

// The player file's name can differ from run to run, so each run's own name is looked up.
std::string PlayerFileName(const ShowRun& run) { return run.File.filename().string(); }

TEST(TemporaryFilesTest, AFailedPictureLeavesNoCopyAndTheShowGoesOn) {
  std::vector<std::pair<std::string, FailurePoint>> cases;
  for (const FailurePoint& p : kWriteFailures) cases.emplace_back("SSIMG", p);
  // Open and read failures on SSIMG hit the decoder reading the picture copy back.
  for (const FailurePoint& p : kReadFailures) cases.emplace_back("SSIMG", p);  // the decoder's read
  // This run is never started; it only supplies a player file name to mark the cases that target
  // the player file.
  ShowRun probe(MakeShow(1, 0), Mode::FullScreen);
  for (const FailurePoint& p : kReadFailures) cases.emplace_back(PlayerFileName(probe), p);
  for (const auto& [part, point] : cases) {
    SCOPED_TRACE(part + ": " + point.name);
    ShowRun run(MakeShow(3, 0), Mode::FullScreen);
    run.Start();
    // Cases marked with the probe's player file name are retargeted to this run's player file.
    Fail(*run.Host, part == PlayerFileName(probe) ? PlayerFileName(run) : part, point);
    run.Host->Advance(5000);
    EXPECT_EQ(run.TheShow->ShownIndex(), 0);
    EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
    // Clearing the failure shows the show goes on: the next tick skips the failed picture 1 and
    // shows picture 2.
    run.Host->Disk = FailingFileSystem();
    run.Host->Advance(5000);
    EXPECT_EQ(run.TheShow->ShownIndex(), 2);
  }
}

// Each write and read failure on the background's SSBG copy must make the load fail. Exactly one
// damaged-file message is shown and no copy is left.
TEST(TemporaryFilesTest, AFailedBackgroundLeavesNoCopy) {
  std::vector<FailurePoint> points(std::begin(kWriteFailures), std::end(kWriteFailures));
  points.insert(points.end(), std::begin(kReadFailures), std::end(kReadFailures));
  for (const FailurePoint& point : points) {
    SCOPED_TRACE(point.name);
    auto show = MakeShow(1, 0);
    show.Background = package::MemberSource::FromBytes(SolidBmp(8, 8, 0x123456), ".bmp");
    ShowRun run(show, Mode::FullScreen);
    Fail(*run.Host, "SSBG", point);
    EXPECT_FALSE(LoadWholeShow(*run.Host).Applied);
    EXPECT_EQ(run.Host->Messages.size(), 1u) << "the damaged-file report";
    EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
  }
}

// Failures writing errors.log itself must not fail the load or produce any message.
TEST(TemporaryFilesTest, ATraceLogThatCannotBeWrittenNeverFailsTheLoad) {
  for (const FailurePoint& point : kWriteFailures) {
    SCOPED_TRACE(point.name);
    ShowRun run(MakeShow(1, 1), Mode::FullScreen);
    Fail(*run.Host, "errors.log", point);
    EXPECT_TRUE(LoadWholeShow(*run.Host).Applied);
    EXPECT_TRUE(run.Host->Messages.empty());
  }
}

TEST(TemporaryFilesTest, AMelodyThatCannotBeCopiedOrPlayedLeavesNoCopy) {
  std::vector<FailurePoint> points(std::begin(kWriteFailures), std::end(kWriteFailures));
  // This case arms no disk failure; the test below makes the media device refuse to open the file
  // instead.
  points.push_back({"no device plays it", [](FailingFileSystem&) {}});
  for (const FailurePoint& point : points) {
    SCOPED_TRACE(point.name);
    ShowRun run(MakeShow(2, 2), Mode::FullScreen);
    Fail(*run.Host, "SSSND", point);
    // Only the case whose label matches sets FailOpen; the other cases leave the device working.
    run.Host->MediaDevice.FailOpen = std::string(point.name) == "no device plays it";
    run.Start();
    EXPECT_EQ(run.TheShow->ShownIndex(), 0) << "the pictures go on";
    EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
  }
}

// In preview mode, a failed copy or read of SSIMG.BMP makes Start throw. The temporary folder is
// then left completely empty, without even errors.log.
TEST(TemporaryFilesTest, AFailedPreviewPictureLeavesNoCopy) {
  std::vector<FailurePoint> points(std::begin(kWriteFailures), std::end(kWriteFailures));
  points.insert(points.end(), std::begin(kReadFailures), std::end(kReadFailures));
  for (const FailurePoint& point : points) {
    SCOPED_TRACE(point.name);
    auto show = MakeShow(1, 0);
    show.Preview = package::MemberSource::FromBytes(SolidBmp(10, 10, raster::PixelFromRgb(9, 8, 7)));
    ShowRun run(show, Mode::Preview);
    Fail(*run.Host, "SSIMG.BMP", point);
    EXPECT_THROW(run.Start(), base::Error);
    EXPECT_TRUE(run.Host->TempFiles().empty());
  }
}

// Failures on the temporary SSWIMG copy or on the wallpaper file itself must leave both target
// folders empty and no wallpaper applied. The write failures on the wallpaper file hit both
// folders, since both file names contain "Screen Saver Wallpaper".
TEST(TemporaryFilesTest, AFailedWallpaperLeavesNoCopyAndNoPartialFile) {
  std::vector<std::pair<std::string, FailurePoint>> cases;
  for (const FailurePoint& p : kWriteFailures) cases.emplace_back("SSWIMG", p);
  for (const FailurePoint& p : kReadFailures) cases.emplace_back("SSWIMG", p);
  for (const FailurePoint& p : kWriteFailures) cases.emplace_back("Screen Saver Wallpaper", p);
  for (const auto& [part, point] : cases) {
    SCOPED_TRACE(part + ": " + point.name);
    ShowRun run(MakeShow(2, 0), Mode::FullScreen);
    run.Start();
    Fail(*run.Host, part, point);
    EXPECT_THROW(run.TheShow->SetShownPictureAsWallpaper(), base::IoError);
    EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
    EXPECT_TRUE(FilesIn(run.Host->Root / "windows").empty());
    EXPECT_TRUE(FilesIn(run.Host->Root / "appdata").empty());
    EXPECT_EQ(run.Host->WallpaperApplied, 0);
  }
}

TEST(TemporaryFilesTest, AWallpaperTheWindowsFolderRefusesPartWayGoesToAppData) {
  for (const FailurePoint& point : kWriteFailures) {
    SCOPED_TRACE(point.name);
    ShowRun run(MakeShow(2, 0), Mode::FullScreen);
    run.Start();
    // Here the failure only matches paths under the Windows folder, so the fallback write to the
    // application-data folder succeeds.
    Fail(*run.Host, (run.Host->Root / "windows").string(), point);
    run.TheShow->SetShownPictureAsWallpaper();
    EXPECT_TRUE(FilesIn(run.Host->Root / "windows").empty());
    EXPECT_EQ(FilesIn(run.Host->Root / "appdata"), std::vector<std::string>{"Screen Saver Wallpaper.bmp"});
    EXPECT_EQ(run.Host->TempFiles(), std::vector<std::string>{"errors.log"});
  }
}

}  // namespace
}  // namespace show::testing
