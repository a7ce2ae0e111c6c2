// Builds on a worker: the events the window takes, the command line's bytes, unreadable
// pictures and their retry, and cancelling that leaves nothing behind.
#include "studio/core/build_job.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "studio/core/show_document.h"
#include "studio/core/tests/mixed_pictures.h"
#include "studio/core/tests/notify_latch.h"

namespace studio {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using showpack::testing::ShowFolder;

// Collects every path under `folder`, subfolders and the files in them alike. A set taken before a
// build and compared with one taken after shows whether the build left any file or folder behind.
std::set<fs::path> FilesUnder(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& item : fs::recursive_directory_iterator(folder)) files.insert(item.path());
  return files;
}

// The window's side of a job: woken by its notify, takes the events until the result.
class EventTaker {
 public:
  // The job is given this notify, so each event it posts wakes Wait below rather than leaving it
  // to its 100 ms timeout.
  std::function<void()> Notify() { return latch_.Notify(); }
  // Takes events until the result, calling `onProgress` for each progress event.
  BuildResult TakeUntilResult(BuildJob& job, const std::function<void(const showpack::PictureProgress&)>& onProgress = {}) {
    // Each round waits at most 100 ms and then takes whatever events are queued, so events are
    // still collected if a wake-up is missed. The 120 s deadline bounds a build that never reports
    // a result.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (std::chrono::steady_clock::now() < deadline) {
      latch_.Wait(100ms);
      for (BuildEvent& event : job.TakeEvents()) {
        // The first result ends the wait. Any event after it in the same batch is not looked at.
        // Every other event is taken as progress and kept in arrival order.
        if (auto* result = std::get_if<BuildResult>(&event)) return std::move(*result);
        Progress.push_back(std::get<showpack::PictureProgress>(event));
        if (onProgress) onProgress(Progress.back());
      }
    }
    // With no result in time the failure is recorded and an empty result is returned, so the
    // caller's checks on Outcome fail as well.
    ADD_FAILURE() << "no result";
    return {};
  }
  std::vector<showpack::PictureProgress> Progress;

 private:
  testing::NotifyLatch latch_;
};

class BuildJobTest : public ::testing::Test {
 protected:
  // SetUp writes the file Player() names before each test, so every build finds a player file at
  // that path.
  void SetUp() override { folder_.Write("bin/saver.scr", "MZ stands in for the player program"); }
  fs::path Player() const { return folder_ / "bin/saver.scr"; }
  fs::path Photos() const { return folder_ / "photos"; }

  ShowFolder folder_;
};

TEST_F(BuildJobTest, TheStudiosBuildIsTheCommandLinesBuildOfTheSavedManifest) {
  testing::WriteMixedPictures(Photos());
  ShowDocument document = ShowDocument::FromFolder(Photos());
  const std::vector<ListEntry> entries = document.Entries(FileList::Pictures);
  for (size_t i = 0; i < entries.size(); ++i) {
    // The unreadable cut.jpg is removed so this build has nothing to refuse. Of the pictures
    // WriteMixedPictures writes, 8 remain.
    if (entries[i].Value == "cut.jpg") document.Remove(FileList::Pictures, std::vector<size_t>{i});
  }
  // Moving the entries at 3 and 4 up one place makes the built order differ from the folder's
  // order. The progress names are then checked against this edited order.
  document.MoveByOne(FileList::Pictures, std::vector<size_t>{3, 4}, -1);
  document.SetSetting("show", "seconds", "4");
  document.SetSetting("show", "max_size", "40x40");
  // The saved show.ini is what the command line reads below. The Studio builds from
  // document.Manifest(), so both must come from the same edited document.
  document.SaveAs(Photos() / "show.ini");

  EventTaker taker;
  // With these outputs the show is written to Photos()/show.scr, the file compared with the
  // command line's output at the end.
  BuildJob job(document.Manifest(), OutputsOf(document.Manifest(), Player(), {}), taker.Notify());
  const BuildResult result = taker.TakeUntilResult(job);
  ASSERT_EQ(result.Outcome, BuildOutcome::Built) << result.Error;
  EXPECT_TRUE(job.Finished());
  EXPECT_EQ(result.Report.Pictures, 8u);
  EXPECT_EQ(result.Report.ShowBytes, int64_t(fs::file_size(Photos() / "show.scr")));
  ASSERT_EQ(taker.Progress.size(), 8u);
  const std::vector<ListEntry> built = document.Entries(FileList::Pictures);
  for (size_t i = 0; i < taker.Progress.size(); ++i) {
    EXPECT_EQ(taker.Progress[i].Index, i);
    EXPECT_EQ(taker.Progress[i].Count, 8u);
    EXPECT_EQ(taker.Progress[i].Name, built[i].Value);
  }

  // The command line's own program, as a maker runs it.
  const std::string command = std::string("'") + SHOWPACK_PROGRAM + "' build '" + (Photos() / "show.ini").string() +
                              "' -o '" + (folder_ / "cli.scr").string() + "' --player '" + Player().string() +
                              "' >/dev/null";
  // std::system returns 0 only when the shell reports that the command line succeeded. Its output
  // is thrown away.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // The two shows must match byte for byte, not only in size.
  EXPECT_EQ(showpack::testing::FileBytes(Photos() / "show.scr"), showpack::testing::FileBytes(folder_ / "cli.scr"));
}

TEST_F(BuildJobTest, UnreadablePicturesStopTheBuildAndTheRetryLeavesThemOut) {
  testing::WriteMixedPictures(Photos());
  const showpack::Manifest manifest = ShowDocument::FromFolder(Photos()).Manifest();
  const std::set<fs::path> before = FilesUnder(folder_.Path());
  showpack::BuildOutputs outputs = OutputsOf(manifest, Player(), {});

  EventTaker taker;
  // The job is held in an optional so that emplace can destroy the refused job before starting the
  // retry with the same notify.
  std::optional<BuildJob> job(std::in_place, manifest, outputs, taker.Notify());
  const BuildResult refused = taker.TakeUntilResult(*job);
  ASSERT_EQ(refused.Outcome, BuildOutcome::Unreadable) << refused.Error;
  ASSERT_EQ(refused.Unreadable.size(), 1u);
  EXPECT_EQ(refused.Unreadable[0].Name, "cut.jpg");
  // The reason is the decoder's own message for the truncated file.
  EXPECT_THAT(refused.Unreadable[0].Reason, ::testing::HasSubstr("Premature end"));
  EXPECT_THAT(refused.Error, ::testing::HasSubstr("nothing was written"));
  // A refused build must leave the folder exactly as it was, with no partial show and no scratch
  // files.
  EXPECT_EQ(FilesUnder(folder_.Path()), before);

  // With SkipUnreadable set, the retry builds the 8 readable pictures and reports cut.jpg as
  // skipped instead of stopping.
  outputs.SkipUnreadable = true;
  job.emplace(manifest, outputs, taker.Notify());
  const BuildResult built = taker.TakeUntilResult(*job);
  ASSERT_EQ(built.Outcome, BuildOutcome::Built) << built.Error;
  EXPECT_EQ(built.Report.Pictures, 8u);
  ASSERT_EQ(built.Report.Skipped.size(), 1u);
  EXPECT_EQ(built.Report.Skipped[0].Name, "cut.jpg");
  EXPECT_TRUE(fs::exists(outputs.Show));
}

TEST_F(BuildJobTest, ACancelledBuildLeavesNothingBehind) {
  // Forty 1200 × 900 pictures make the build long enough for the cancel to arrive before it
  // finishes.
  for (int i = 0; i < 40; ++i) {
    showpack::testing::Save(showpack::testing::Quadrants(1200, 900), Photos() / ("p" + std::to_string(i) + ".png"));
  }
  const showpack::Manifest manifest = ShowDocument::FromFolder(Photos()).Manifest();
  const std::set<fs::path> before = FilesUnder(folder_.Path());

  EventTaker taker;
  BuildJob job(manifest, OutputsOf(manifest, Player(), {}), taker.Notify());
  // Cancel is called at the first progress event. Events keep being taken until the job posts its
  // result.
  const BuildResult result = taker.TakeUntilResult(job, [&](const showpack::PictureProgress&) { job.Cancel(); });
  EXPECT_EQ(result.Outcome, BuildOutcome::Cancelled);
  // Fewer than 40 progress events shows that the cancel stopped the build partway.
  EXPECT_LT(taker.Progress.size(), 40u);
  EXPECT_EQ(FilesUnder(folder_.Path()), before);
  ASSERT_TRUE(job.Result().has_value());
  EXPECT_EQ(job.Result()->Outcome, BuildOutcome::Cancelled);
}

TEST_F(BuildJobTest, DestroyingARunningJobCancelsItAndLeavesNothingBehind) {
  for (int i = 0; i < 20; ++i) {
    showpack::testing::Save(showpack::testing::Quadrants(1200, 900), Photos() / ("p" + std::to_string(i) + ".png"));
  }
  const showpack::Manifest manifest = ShowDocument::FromFolder(Photos()).Manifest();
  const std::set<fs::path> before = FilesUnder(folder_.Path());
  { BuildJob job(manifest, OutputsOf(manifest, Player(), {}), [] {}); }
  EXPECT_EQ(FilesUnder(folder_.Path()), before);
}

TEST_F(BuildJobTest, OtherFailuresComeAsTheEnginesMessage) {
  testing::WriteMixedPictures(Photos());
  const showpack::Manifest manifest = ShowDocument::FromFolder(Photos()).Manifest();
  showpack::BuildOutputs outputs = OutputsOf(manifest, Player(), {});
  // Pointing the show into a folder that does not exist makes the engine fail. Its message is
  // passed through unchanged in Error.
  outputs.Show = folder_ / "nodir/show.scr";
  EventTaker taker;
  BuildJob job(manifest, outputs, taker.Notify());
  const BuildResult result = taker.TakeUntilResult(job);
  EXPECT_EQ(result.Outcome, BuildOutcome::Failed);
  EXPECT_THAT(result.Error, ::testing::HasSubstr("does not exist"));
}

}  // namespace
}  // namespace studio
