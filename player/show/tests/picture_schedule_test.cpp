/*
 * Checks PictureSchedule, which shares one PictureOrder among several monitors that change
 * pictures in turn. Each change is a BeginChange that reports the picture coming in, followed by
 * an EndChange. Shown gives what a monitor holds, −1 for the desktop. The tests pin down the
 * staggering of change times by ChangeOffset, and that a single monitor consumes the order and the
 * generator just as a one-monitor show does. They also check that pictures are not duplicated
 * across monitors when there are enough of them, and how a panorama's parts reach the other
 * monitors without using up the pictures those monitors had chosen.
 */
#include "player/show/picture_schedule.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "package/show_package.h"

namespace show {
namespace {

constexpr int32_t kOrders[] = {package::Sequential, package::Random, package::Mixed};

// Members are built in declaration order, random then order then schedule, because each is
// constructed over the one before it. The seed is set only after all three exist.
struct Schedule {
  explicit Schedule(uint32_t seed = 77) : order(random) { random.Seed = seed; }

  // One change of `monitor`, from its beginning to its end.
  PictureChange Change(int32_t monitor) {
    const PictureChange change = schedule.BeginChange(monitor);
    schedule.EndChange(monitor);
    return change;
  }
  std::vector<int32_t> OnScreen() const {
    std::vector<int32_t> shown;
    for (int32_t k = 0; k < schedule.MonitorCount(); ++k) shown.push_back(schedule.Shown(k));
    return shown;
  }

  base::RandomGenerator random;
  PictureOrder order;
  PictureSchedule schedule{order};
};

std::string Describe(int32_t orderKind, int32_t pictures, int32_t monitors, uint32_t seed) {
  return "order " + std::to_string(orderKind) + ", " + std::to_string(pictures) + " pictures, " +
         std::to_string(monitors) + " monitors, seed " + std::to_string(seed);
}

TEST(PictureScheduleTest, ChangeOffsetsSpreadThePictureTime) {
  struct Case {
    int32_t Monitor, Monitors, Milliseconds, Offset;
  } const cases[] = {
      {0, 1, 10000, 0},    {0, 2, 10000, 0},    {1, 2, 10000, 5000}, {1, 3, 10000, 3333},
      {2, 3, 10000, 6666}, {2, 3, 60000, 40000}, {1, 2, 1000, 500},  {1, 0, 10000, 0},
  };
  // The offset is monitor × milliseconds ÷ monitors, rounded down. Monitor 1 of 3 at 10000 ms
  // gives 3333, monitor 2 of 60000 gives 40000, and zero monitors gives 0 rather than a division.
  for (const Case& c : cases) {
    EXPECT_EQ(ChangeOffset(c.Monitor, c.Monitors, c.Milliseconds), c.Offset)
        << "monitor " << c.Monitor << " of " << c.Monitors << ", " << c.Milliseconds << " ms";
  }
}

// A show on one monitor drives the order so: one advance for the first picture and one after
// every picture; each change draws its effect in between.
TEST(PictureScheduleTest, OneMonitorTakesThePicturesAndDrawsOfAShowOnOneMonitor) {
  for (const int32_t kind : kOrders) {
    for (const int32_t n : {1, 2, 5}) {
      for (const bool desktop : {false, true}) {
        SCOPED_TRACE(Describe(kind, n, 1, 77) + (desktop ? ", desktop start" : ""));
        base::RandomGenerator random;
        random.Seed = 77;
        PictureOrder order(random);
        order.Reset(n, kind);
        // The reference order is advanced once for the first picture. A picture start records that
        // picture and advances again, while a desktop start leaves it for the first change.
        order.Advance();
        std::vector<int32_t> expected;
        if (!desktop) {
          expected.push_back(order.Current());
          order.Advance();
        }
        for (int change = 0; change < 12; ++change) {
          expected.push_back(order.Current());
          // This draw falls between BeginChange and EndChange as an effect draw would. The
          // schedule must therefore advance the order only at EndChange, or a random order would
          // take the draw in a different place.
          random.Random(102);
          order.Advance();
        }

        Schedule s;
        if (desktop) {
          s.schedule.StartWithDesktop(1, n, kind);
          EXPECT_EQ(s.schedule.Shown(0), -1);
        } else {
          s.schedule.StartWithPictures(1, n, kind);
        }
        std::vector<int32_t> taken;
        if (!desktop) taken.push_back(s.schedule.Shown(0));
        for (int change = 0; change < 12; ++change) {
          taken.push_back(s.schedule.BeginChange(0).Picture);
          s.random.Random(102);
          s.schedule.EndChange(0);
        }
        EXPECT_EQ(taken, expected);
        // Equal seeds after all changes show the schedule makes no generator draws beyond those of
        // its order.
        EXPECT_EQ(s.random.Seed, random.Seed) << "no draw of its own";
      }
    }
  }
}

TEST(PictureScheduleTest, SequentialMonitorsShowConsecutivePicturesInTurn) {
  Schedule s;
  s.schedule.StartWithPictures(3, 5, package::Sequential);
  EXPECT_EQ(s.OnScreen(), (std::vector<int32_t>{0, 1, 2}));
  std::vector<int32_t> changes;
  for (int turn = 0; turn < 7; ++turn) changes.push_back(s.Change(turn % 3).Picture);
  // With 3 monitors and 5 pictures, the start shows 0, 1, 2. The turns on monitors 0, 1, 2, 0, 1,
  // 2, 0 bring 3, 4, 0, 1, 2, 3, 4, which leaves 4 on monitor 0, 2 on monitor 1 and 3 on monitor
  // 2.
  EXPECT_EQ(changes, (std::vector<int32_t>{3, 4, 0, 1, 2, 3, 4}));
  EXPECT_EQ(s.OnScreen(), (std::vector<int32_t>{4, 2, 3}));
}

// Whatever the order, while there are at least as many pictures as monitors no picture is on two
// monitors at once, and a change brings a picture other than the one it replaces while some
// picture is on no monitor.
TEST(PictureScheduleTest, NoPictureOnTwoMonitorsAtOnce) {
  for (const int32_t kind : kOrders) {
    for (const auto& [monitors, pictures] : {std::pair{2, 2}, {2, 3}, {3, 3}, {3, 4}, {3, 10}, {2, 40}}) {
      for (const uint32_t seed : {1u, 77u, 4242u}) {
        SCOPED_TRACE(Describe(kind, pictures, monitors, seed));
        for (const bool desktop : {false, true}) {
          Schedule s(seed);
          if (desktop) {
            s.schedule.StartWithDesktop(monitors, pictures, kind);
          } else {
            s.schedule.StartWithPictures(monitors, pictures, kind);
          }
          for (int turn = 0; turn < 60; ++turn) {
            const int32_t monitor = turn % monitors;
            const int32_t before = s.schedule.Shown(monitor);
            const int32_t brought = s.Change(monitor).Picture;
            std::vector<int32_t> onScreen;  // pictures, not the desktop
            for (const int32_t shown : s.OnScreen()) {
              // −1 marks a monitor still on the desktop, and several may share it, so only picture
              // indexes count as duplicates.
              if (shown >= 0) onScreen.push_back(shown);
            }
            ASSERT_EQ(std::set<int32_t>(onScreen.begin(), onScreen.end()).size(), onScreen.size())
                << "turn " << turn << (desktop ? ", desktop start" : "");
            // With as many pictures as monitors, for example 2 and 2, the only picture on no other
            // monitor is the one being replaced, so a change may bring it back.
            if (pictures > monitors) {
              ASSERT_NE(brought, before) << "turn " << turn;
            }
          }
        }
      }
    }
  }
}

TEST(PictureScheduleTest, FewerPicturesThanMonitorsRepeatAcrossMonitorsAndStillChange) {
  Schedule s;
  s.schedule.StartWithPictures(3, 2, package::Sequential);
  // With 3 monitors and 2 pictures, the sequence wraps at the start, so monitor 2 repeats picture
  // 0. Each change must still differ from what that monitor held.
  EXPECT_EQ(s.OnScreen(), (std::vector<int32_t>{0, 1, 0}));
  for (int turn = 0; turn < 6; ++turn) {
    const int32_t before = s.schedule.Shown(turn % 3);
    EXPECT_NE(s.Change(turn % 3).Picture, before) << "turn " << turn;
  }
}

TEST(PictureScheduleTest, OnePictureOrNoneOnEveryMonitor) {
  for (const int32_t kind : kOrders) {
    for (const int32_t pictures : {0, 1}) {
      SCOPED_TRACE(Describe(kind, pictures, 3, 77));
      Schedule s;
      s.schedule.StartWithPictures(3, pictures, kind);
      // Three copies of pictures − 1: −1 on every monitor for no pictures, and 0 for one picture.
      const std::vector<int32_t> every(3, pictures - 1);
      EXPECT_EQ(s.OnScreen(), every);
      for (int turn = 0; turn < 4; ++turn) EXPECT_EQ(s.Change(turn % 3).Picture, pictures - 1);
      EXPECT_EQ(s.OnScreen(), every);
    }
  }
}

TEST(PictureScheduleTest, APanoramaReachesTheOtherMonitorsAtTheirChanges) {
  Schedule s;
  s.schedule.StartWithPictures(3, 6, package::Sequential);
  // Monitor 1 brings picture 4 and finds it spans the monitors.
  EXPECT_EQ(s.Change(0).Picture, 3);
  const PictureChange panorama = s.schedule.BeginChange(1);
  EXPECT_EQ(panorama.Picture, 4);
  EXPECT_FALSE(panorama.PanoramaPart);
  // SpanPicture is called between BeginChange and EndChange, once the monitor finds that picture 4
  // spans the monitors.
  s.schedule.SpanPicture(1);
  s.schedule.EndChange(1);

  for (const int32_t monitor : {2, 0}) {
    const int32_t chosen = s.schedule.Next(monitor);
    const PictureChange part = s.Change(monitor);
    EXPECT_EQ(part.Picture, 4) << "monitor " << monitor;
    EXPECT_TRUE(part.PanoramaPart);
    EXPECT_EQ(s.schedule.Next(monitor), chosen) << "a part leaves the chosen picture for later";
  }
  EXPECT_EQ(s.OnScreen(), (std::vector<int32_t>{4, 4, 4}));
  // The rotation is back at the monitor that brought the panorama: each takes what it chose.
  std::vector<int32_t> after;
  // Monitor 1 takes 1, monitor 2 takes 5 and monitor 0 takes 0. The panorama parts did not consume
  // what monitors 2 and 0 had chosen, as Next showed.
  for (const int32_t monitor : {1, 2, 0}) after.push_back(s.Change(monitor).Picture);
  EXPECT_EQ(after, (std::vector<int32_t>{1, 5, 0}));
}

}  // namespace
}  // namespace show
