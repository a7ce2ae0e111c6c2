/*
 * Tests monitor handling. LayOutMonitors builds a virtual screen, a primary and a list of
 * background monitors from the desktop's monitors. AssignMonitors splits these into picture
 * monitors and background monitors, and MonitorAt finds the monitor under the pointer. Full-screen
 * shows are then run on a desktop with a primary and a taller portrait monitor left of it. These
 * runs check that the other monitor gets a cover whose background is composed for its own size,
 * that covers close with the show, and that pointer moves are measured in virtual-screen
 * coordinates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/pictures/bmp_writer.h"
#include "player/show/monitor_layout.h"
#include "player/show/tests/show_fixture.h"

namespace show::testing {
namespace {

using raster::Rect;

// One desktop for the parameterised layout test, named so each instance shows in the test output.
struct LayoutCase {
  const char* name;
  std::vector<Monitor> monitors;
  Rect virtualScreen;
  Rect primary;
  std::vector<Rect> backgrounds;
};

class LayOutMonitorsTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayOutMonitorsTest, PlacesTheShowOnThePrimaryAndABackgroundOnEveryOther) {
  const LayoutCase& c = GetParam();
  const MonitorLayout layout = LayOutMonitors(c.monitors);
  EXPECT_EQ(layout.VirtualScreen, c.virtualScreen);
  EXPECT_EQ(layout.Primary, c.primary);
  EXPECT_EQ(layout.Backgrounds, c.backgrounds);
}

// The virtual screen is the union of the monitors with area; with none marked primary the first is
// used. Monitors lying inside the primary's area get no background, and a zero-width monitor is
// left out of the union too.
INSTANTIATE_TEST_SUITE_P(
    Desktops, LayOutMonitorsTest,
    ::testing::Values(
        LayoutCase{"Single", {{{0, 0, 1024, 768}, true}}, {0, 0, 1024, 768}, {0, 0, 1024, 768}, {}},
        LayoutCase{"SmallerLeftOfThePrimary",
                   {{{0, 0, 1024, 768}, true}, {{-800, 0, 0, 600}, false}},
                   {-800, 0, 1024, 768},
                   {0, 0, 1024, 768},
                   {{-800, 0, 0, 600}}},
        LayoutCase{"AboveThePrimaryListedFirst",
                   {{{-320, -1440, 2240, 0}, false}, {{0, 0, 1920, 1080}, true}},
                   {-320, -1440, 2240, 1080},
                   {0, 0, 1920, 1080},
                   {{-320, -1440, 2240, 0}}},
        LayoutCase{"PortraitRightOfThePrimary",
                   {{{0, 0, 1920, 1080}, true}, {{1920, -420, 3000, 1500}, false}},
                   {0, -420, 3000, 1500},
                   {0, 0, 1920, 1080},
                   {{1920, -420, 3000, 1500}}},
        LayoutCase{"ThreeInARowPrimaryInTheMiddle",
                   {{{-1280, 0, 0, 1024}, false}, {{0, 0, 1600, 900}, true}, {{1600, 100, 2368, 1466}, false}},
                   {-1280, 0, 2368, 1466},
                   {0, 0, 1600, 900},
                   {{-1280, 0, 0, 1024}, {1600, 100, 2368, 1466}}},
        LayoutCase{"NoneMarkedPrimaryTakesTheFirst",
                   {{{0, 0, 800, 600}, false}, {{800, 0, 1600, 600}, false}},
                   {0, 0, 1600, 600},
                   {0, 0, 800, 600},
                   {{800, 0, 1600, 600}}},
        LayoutCase{"CloneOfThePrimaryGetsNoWindow",
                   {{{0, 0, 1024, 768}, true}, {{0, 0, 1024, 768}, false}, {{0, 0, 800, 600}, false}},
                   {0, 0, 1024, 768},
                   {0, 0, 1024, 768},
                   {}},
        LayoutCase{"MonitorWithoutAreaLeftOut",
                   {{{-640, 0, -640, 480}, false}, {{0, 0, 1024, 768}, true}},
                   {0, 0, 1024, 768},
                   {0, 0, 1024, 768},
                   {}},
        LayoutCase{"NoMonitors", {}, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AssignMonitorsTest, EveryMonitorShowsPicturesOrThePrimaryAlone) {
  // The third monitor gives no refresh rate, so it is expected to report 0.
  const MonitorLayout layout =
      LayOutMonitors({{{-1280, 0, 0, 1024}, false, 75}, {{0, 0, 1600, 900}, true, 60}, {{1600, 100, 2368, 1466}, false}});
  const MonitorRoles every = AssignMonitors(layout, true);
  // With every monitor showing pictures, the primary comes first and the others keep their listed
  // order.
  EXPECT_EQ(every.Pictures, (std::vector<Rect>{{0, 0, 1600, 900}, {-1280, 0, 0, 1024}, {1600, 100, 2368, 1466}}));
  EXPECT_EQ(every.PictureRefreshRates, (std::vector<int32_t>{60, 75, 0})) << "each monitor's rate goes with it";
  EXPECT_TRUE(every.Backgrounds.empty());

  const MonitorRoles primaryAlone = AssignMonitors(layout, false);
  EXPECT_EQ(primaryAlone.Pictures, (std::vector<Rect>{layout.Primary}));
  EXPECT_EQ(primaryAlone.PictureRefreshRates, (std::vector<int32_t>{60}));
  EXPECT_EQ(primaryAlone.Backgrounds, layout.Backgrounds) << "the other monitors as without the setting";

  EXPECT_TRUE(AssignMonitors(LayOutMonitors({}), true).Pictures.empty());
}

TEST(AssignMonitorsTest, ThePointerIsOnTheMonitorHoldingIt) {
  // The primary and a smaller monitor left of it, top-aligned.
  const std::vector<Rect> monitors = {{0, 0, 1024, 768}, {-800, 0, 0, 600}};
  // Right and bottom edges are exclusive: (1023, 767) is on the primary, while (1024, 0) and
  // (-400, 600) are on no monitor and yield index 0.
  const std::pair<raster::Point, size_t> cases[] = {
      {{0, 0}, 0},      {{1023, 767}, 0}, {{-1, 0}, 1},  {{-800, 599}, 1},
      {{-400, 600}, 0},  // below the smaller monitor: on none
      {{1024, 0}, 0},    // right of the primary: on none
  };
  for (const auto& [at, monitor] : cases) {
    EXPECT_EQ(MonitorAt(monitors, at), monitor) << at.X << "," << at.Y;
  }
}

// A show whose background member is a 3 × 2 tile with a different left column.
package::ShowContents ShowWithTiledBackground(raster::Bitmap& tile) {
  auto show = MakeShow(1, 0);
  tile = raster::Bitmap(3, 2, raster::PixelFromRgb(200, 0, 0));
  tile.Set(0, 0, raster::PixelFromRgb(0, 200, 0));
  tile.Set(0, 1, raster::PixelFromRgb(0, 200, 0));
  show.Background = package::MemberSource::FromBytes(pictures::EncodeBmp24(tile), ".bmp");
  return show;
}

// The portrait monitor spans y from −200 to 800, so it reaches above and below the 600-high
// primary.
const std::vector<Monitor> kPrimaryAndPortraitLeft = {{{0, 0, 800, 600}, true}, {{-600, -200, 0, 800}, false}};

// A show on the primary and a portrait monitor left of it, the other monitors showing the
// background (the viewer setting EveryMonitor off).
void CoverThePortraitMonitor(ShowRun& run) {
  run.Host->MonitorList = kPrimaryAndPortraitLeft;
  // With EveryMonitor off, the portrait monitor gets a background cover rather than a picture
  // window.
  StoreEveryMonitor(*run.Host, false);
}

TEST(MonitorCoverTest, OtherMonitorsGetTheTiledBackgroundComposedForTheirSize) {
  raster::Bitmap tile;
  ShowRun run(ShowWithTiledBackground(tile), Mode::FullScreen);
  CoverThePortraitMonitor(run);
  run.Start();
  const auto& covers = run.Host->Covers;
  ASSERT_EQ(covers.size(), 1u);
  EXPECT_EQ(covers[0].Bounds, (Rect{-600, -200, 0, 800}));
  const raster::Bitmap& background = covers[0].Background;
  ASSERT_EQ(background.Width(), 600);
  ASSERT_EQ(background.Height(), 1000) << "a portrait monitor taller than the primary is covered whole";
  // The sample points take in both tile phases and rows past the primary's height, showing that
  // the tiling starts at the cover's own top-left.
  for (int32_t y : {0, 1, 599, 600, 999}) {
    for (int32_t x : {0, 1, 2, 3, 599}) {
      EXPECT_EQ(background.At(x, y), tile.At(x % 3, y % 2)) << x << "," << y;
    }
  }
  EXPECT_EQ(run.TheShow->Surface().Width(), 800) << "the show itself stays composed for the primary";
  EXPECT_TRUE(run.TheShow->Loaded().BackgroundGraphic.Pixels.IsEmpty()) << "the decoded member is freed once used";
}

TEST(MonitorCoverTest, OtherMonitorsGetTheGradientComposedForTheirSize) {
  auto show = MakeShow(1, 0);
  show.Settings.GradientStyle = 2;
  show.Settings.BackColor = 0x000000FF;
  show.Settings.GradientColor = 0x00FF0000;
  ShowRun run(show, Mode::FullScreen);
  CoverThePortraitMonitor(run);
  run.Start();
  ASSERT_EQ(run.Host->Covers.size(), 1u);
  const package::ShowHeader& header = run.TheShow->Loaded().Header;
  const raster::Bitmap expected = ComposeBackground(header, raster::Picture(), 600, 1000);
  // The cover must match a gradient composed at 600 × 1000, not one cut from the primary's 800 ×
  // 600 gradient.
  EXPECT_TRUE(run.Host->Covers[0].Background == expected);
  EXPECT_FALSE(expected == ComposeBackground(header, raster::Picture(), 800, 600))
      << "the gradient depends on the size it is composed for";
}

TEST(MonitorCoverTest, CoversGoWithTheShow) {
  ShowRun run(MakeShow(1, 0), Mode::FullScreen);
  CoverThePortraitMonitor(run);
  run.Start();
  ASSERT_EQ(run.Host->Covers.size(), 1u);
  run.Host->Pending.push_back(KeyEvent(InputKind::KeyDown));
  // A key press ends the show; the host's CloseWindow drops the covers before the show closes.
  run.Host->DeliverPending();
  EXPECT_TRUE(run.Host->WindowClosed);
  EXPECT_TRUE(run.Host->Covers.empty());
}

TEST(MonitorCoverTest, OnlyTheFullScreenShowCoversMonitors) {
  for (Mode mode : {Mode::Preview, Mode::Configuration}) {
    SCOPED_TRACE(int(mode));
    ShowRun run(MakeShow(1, 0), mode);
    run.Host->MonitorList = kPrimaryAndPortraitLeft;
    run.Start();
    // No monitor query at all shows these modes never look at the desktop's layout.
    EXPECT_EQ(run.Host->MonitorQueries, 0);
    EXPECT_TRUE(run.Host->Covers.empty());
  }
}

TEST(MonitorCoverTest, MouseMovesAreComparedOnTheVirtualScreen) {
  // The left monitor's cover has its client origin at (-600, -200).
  const raster::Point left{-600, -200};
  struct Case {
    const char* name;
    raster::Point start;  // the pointer when the show started, in screen coordinates
    InputEvent move;
    bool ends;
  };
  // Adding the left origin puts (306, 300) at (−294, 100), six pixels from the start, which ends
  // the show; (295, 305) is five pixels off on each axis and does not. From (−3, 100), the point
  // (3, 100) on the primary is six away and (2, 100) five.
  const Case cases[] = {
      {"still on the left monitor", {-300, 100}, PointerAt(300, 300, left), false},
      {"five pixels on the left monitor", {-300, 100}, PointerAt(295, 305, left), false},
      {"six pixels on the left monitor", {-300, 100}, PointerAt(306, 300, left), true},
      {"from the left monitor onto the primary", {-3, 100}, PointerAt(3, 100), true},
      {"just across the edge onto the primary", {-3, 100}, PointerAt(2, 100), false},
      {"from the primary onto the left monitor", {400, 300}, PointerAt(590, 500, left), true},
      {"left of the primary's client area", {-3, 100}, PointerAt(-2, 100), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRun run(MakeShow(1, 0), Mode::FullScreen);
    run.Host->MonitorList = kPrimaryAndPortraitLeft;
    run.Host->Cursor = c.start;
    run.Start();
    run.Host->Pending.push_back(c.move);
    run.Host->DeliverPending();
    EXPECT_EQ(run.Host->WindowClosed, c.ends);
  }
}

}  // namespace
}  // namespace show::testing
