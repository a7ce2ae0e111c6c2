// Thumbnails made in the background: every picture of a mixed folder upright within its box,
// the damaged one with its reason, and a cancelled queue delivering nothing more.
#include "studio/core/thumbnail_queue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "builder/tests/picture_files.h"
#include "builder/tests/show_folder.h"
#include "studio/core/tests/mixed_pictures.h"
#include "studio/core/tests/notify_latch.h"

namespace studio {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using showpack::testing::ShowFolder;

// Takes the queue's results as a window would: woken by its notify, taking them all.
class ResultCollector {
 public:
  // Handed to the queue as its notify, which the queue calls from a worker thread.
  std::function<void()> Notify() { return latch_.Notify(); }
  // Waits until `count` results have come (or 60 s have passed).
  std::map<uint64_t, ThumbnailResult> Collect(ThumbnailQueue& queue, size_t count) {
    std::map<uint64_t, ThumbnailResult> results;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    // Ends at count or at the deadline, so lost results fail the size check rather than hang the
    // test.
    while (results.size() < count && std::chrono::steady_clock::now() < deadline) {
      // Waits at most 50 ms each pass and then takes whatever has come, so results are still
      // picked up on the next pass if a wake-up is missed.
      latch_.Wait(50ms);
      // Keyed by Id; emplace keeps the first result if an Id came twice.
      for (ThumbnailResult& result : queue.TakeResults()) results.emplace(result.Id, std::move(result));
    }
    return results;
  }

 private:
  testing::NotifyLatch latch_;
};

TEST(ThumbnailQueueTest, MixedPicturesComeUprightInTheirBoxAndTheDamagedOneWithItsReason) {
  ShowFolder folder;
  const std::vector<testing::MixedPicture> pictures = testing::WriteMixedPictures(folder.Path());
  ResultCollector collector;
  ThumbnailQueue queue(collector.Notify());
  // Ids start at 100, so each result maps back to the picture at index id - 100.
  for (size_t i = 0; i < pictures.size(); ++i) queue.Enqueue(100 + i, folder / pictures[i].Name, {32, 32});
  const std::map<uint64_t, ThumbnailResult> results = collector.Collect(queue, pictures.size());
  ASSERT_EQ(results.size(), pictures.size());
  EXPECT_EQ(queue.Outstanding(), 0u);

  for (size_t i = 0; i < pictures.size(); ++i) {
    SCOPED_TRACE(pictures[i].Name);
    const ThumbnailResult& result = results.at(100 + i);
    if (pictures[i].Damaged) {
      EXPECT_FALSE(result.Readable);
      EXPECT_THAT(result.Reason, ::testing::HasSubstr("Premature end"));
      EXPECT_EQ(result.Pixels.Width(), 0);
      continue;
    }
    EXPECT_TRUE(result.Readable) << result.Reason;
    EXPECT_EQ(result.Reason, "");
    // Each readable picture is 64 x 48 upright; fitted into 32 x 32 it is halved to 32 x 24, and
    // its quadrant colours must come out where they belong.
    EXPECT_EQ(result.Size.Width, 64);
    EXPECT_EQ(result.Size.Height, 48);
    EXPECT_EQ(result.Pixels.Width(), 32);
    EXPECT_EQ(result.Pixels.Height(), 24);
    EXPECT_EQ(showpack::testing::QuadrantsSeen(result.Pixels), showpack::testing::kQuadrantColours);
  }
}

TEST(ThumbnailQueueTest, SmallPicturesAreNeverEnlargedAndMetafilesHaveNoPixels) {
  ShowFolder folder;
  showpack::testing::Save(showpack::testing::Quadrants(20, 10), folder / "small.png");
  // A placeable metafile header followed by a standard one: drawn by Windows, so only checked.
  std::string wmf("\xD7\xCD\xC6\x9A", 4);
  wmf += std::string(18, '\0') + std::string("\x01\x00\x09\x00\x00\x03", 6) + std::string(12, '\0');
  folder.Write("drawing.wmf", wmf);
  ResultCollector collector;
  // One worker, so the two pictures are made one at a time in the order enqueued.
  ThumbnailQueue queue(collector.Notify(), 1);
  queue.Enqueue(1, folder / "small.png", {96, 96});
  queue.Enqueue(2, folder / "drawing.wmf", {96, 96});
  const auto results = collector.Collect(queue, 2);
  ASSERT_EQ(results.size(), 2u);
  // 20 x 10 already fits 96 x 96, so it stays at its own size.
  EXPECT_EQ(results.at(1).Pixels.Width(), 20);
  EXPECT_EQ(results.at(1).Pixels.Height(), 10);
  EXPECT_TRUE(results.at(2).Readable) << results.at(2).Reason;
  EXPECT_EQ(results.at(2).Pixels.Width(), 0);
  EXPECT_FALSE(results.at(2).Reason.empty());
}

TEST(ThumbnailQueueTest, CancelledPicturesAreNeverDeliveredAndTheQueueGoesOn) {
  ShowFolder folder;
  const fs::path photo = showpack::testing::Save(showpack::testing::Quadrants(1600, 1200), folder / "photo.jpg");
  ResultCollector collector;
  ThumbnailQueue queue(collector.Notify());
  // Two hundred large pictures keep the workers busy while CancelAll runs.
  for (uint64_t id = 0; id < 200; ++id) queue.Enqueue(id, photo, {64, 64});
  queue.CancelAll();
  // CancelAll empties the waiting jobs, so only pictures already being made still count.
  EXPECT_LE(queue.Outstanding(), ThumbnailQueue::kDefaultWorkers);  // at most those being made
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  while (queue.Outstanding() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(queue.Outstanding(), 0u);
  // Those pictures finished after the cancel, and their results were dropped.
  EXPECT_TRUE(queue.TakeResults().empty());

  // A picture enqueued after the cancel is made and delivered as usual.
  queue.Enqueue(500, photo, {64, 64});
  const auto results = collector.Collect(queue, 1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results.begin()->first, 500u);
}

TEST(ThumbnailQueueTest, DestroyedWithWorkPendingItDropsItAndNotifiesNoMore) {
  ShowFolder folder;
  const fs::path photo = showpack::testing::Save(showpack::testing::Quadrants(1600, 1200), folder / "photo.jpg");
  // Atomic because notify runs on worker threads.
  std::atomic<int> notified{0};
  {
    ThumbnailQueue queue([&] { ++notified; });
    for (uint64_t id = 0; id < 500; ++id) queue.Enqueue(id, photo, {64, 64});
  }
  // The destructor has joined the workers by here, so the count taken now must not grow in the
  // next 50 ms.
  const int after = notified;
  std::this_thread::sleep_for(50ms);
  EXPECT_EQ(notified, after);
}

}  // namespace
}  // namespace studio
