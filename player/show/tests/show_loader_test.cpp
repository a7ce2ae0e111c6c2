/*
 * Checks that reading a show file reports each stage to a trace sink, and that the host changes
 * only when the loaded show is applied. The tests also cover a configuration load stopping after
 * the controls, the EveryMonitor setting coming from the store, and links being filtered. A
 * parameterised suite damages one stage at a time. It expects the load to fail with the trace
 * ending on that stage, a single damaged-file message, termination, and no background file left
 * behind. An unopenable file instead surfaces as a thrown base::IoError.
 */
#include "player/show/show_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/file_system.h"
#include "package/package_reader.h"
#include "player/pictures/bmp_writer.h"
#include "player/show/tests/show_fixture.h"

namespace show::testing {
namespace {
namespace fs = std::filesystem;

// Seven stages, each written as its name and then "Success". A failed stage leaves its name as the
// last line.
const std::vector<std::string> kFullTrace = {
    "Checking mark",      "Success", "Loading Extradata",
    "Success",            "Reading registry data", "Success",
    "Changing controls to defualt values", "Success", "Reading images",
    "Success",            "Reading background", "Success",
    "Reading music",      "Success"};

std::vector<std::string> TraceLines(FakeShowHost& host) {
  std::ifstream in(host.TempFolder() + "errors.log", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::string> lines;
  std::string all = text.str();
  size_t start = 0;
  // Splits only on CR LF. The check after the loop fails if any text follows the last CR LF.
  for (size_t end; (end = all.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(all.substr(start, end - start));
  }
  EXPECT_EQ(start, all.size()) << "every line ends with CR LF";
  return lines;
}

void PatchFile(const fs::path& file, int64_t offset, const std::string& bytes) {
  // Opening for both reading and writing keeps the file's length and overwrites bytes in place.
  std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
  io.seekp(offset);
  io.write(bytes.data(), std::streamsize(bytes.size()));
}

package::PackageLayout LayoutOfFile(const fs::path& file) {
  return package::LayoutOf(package::ReadShowHeader(*base::DiskFileSystem().OpenRead(file)));
}

TEST(ShowLoaderTest, FullLoadTracesEveryStage) {
  ShowRun run(MakeShow(2, 1), Mode::FullScreen);
  const LoadOutcome loaded = LoadWholeShow(*run.Host);
  ASSERT_TRUE(loaded.Applied);
  EXPECT_EQ(TraceLines(*run.Host), kFullTrace);
  EXPECT_EQ(loaded.Show.PictureTable.size(), 2u);
  EXPECT_EQ(loaded.Show.MusicTable.size(), 1u);
  // The header's host file size equals the whole file on disk, including the bytes before the
  // package.
  EXPECT_EQ(loaded.Show.Header.HostFileSize, int32_t(fs::file_size(run.File)));
  EXPECT_EQ(run.Host->Title, "Test Show");
  EXPECT_EQ(run.Host->Caption, "Test Show");
  EXPECT_EQ(run.Host->WindowColor, 0x00102030u);
  // Seconds = 5 in MakeShow becomes a 5000 ms timer.
  EXPECT_EQ(run.Host->TimerInterval, 5000);
  EXPECT_TRUE(run.Host->Messages.empty());

  // Two loads append to the same log.
  ASSERT_TRUE(LoadWholeShow(*run.Host).Applied);
  // The log is appended to rather than rewritten on each load.
  EXPECT_EQ(TraceLines(*run.Host).size(), 2 * kFullTrace.size());
}

TEST(ShowLoaderTest, ReadingLeavesTheHostAloneUntilTheLoadIsApplied) {
  ShowRun run(MakeShow(2, 1), Mode::FullScreen);
  FakeShowHost& host = *run.Host;
  std::vector<std::string> lines;
  const LoadedShow loaded =
      ReadShow(host, host, LoadExtent::WholeShow, [&](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(lines, kFullTrace) << "every line through the sink given";
  EXPECT_TRUE(run.Host->TempFiles().empty()) << "no log written by a sink of one's own";
  // Before ApplyLoadedShow, the host still carries its defaults: an empty caption and the title
  // "Screen Saver".
  EXPECT_EQ(host.Caption, "");
  EXPECT_EQ(host.Title, "Screen Saver");
  ASSERT_TRUE(loaded.Panel.has_value());
  EXPECT_EQ(loaded.Panel->EffectSpeed, 4);

  ASSERT_TRUE(ApplyLoadedShow(host, loaded, LoadExtent::WholeShow));
  EXPECT_EQ(host.Caption, "Test Show");
  EXPECT_EQ(host.Panel.EffectSpeed, 4);
  EXPECT_EQ(host.WindowColor, 0x00102030u);
}

TEST(ShowLoaderTest, EveryMonitorComesFromTheStoreAlone) {
  for (const bool stored : {false, true}) {
    ShowRun run(MakeShow(2, 1), Mode::FullScreen);
    run.Host->Store.Keys["\\Software\\Glimmerbox\\Test Show"]["EveryMonitor"] = stored ? 1 : 0;
    const LoadOutcome loaded = LoadWholeShow(*run.Host);
    EXPECT_EQ(loaded.Show.Options.EveryMonitor, stored);
    EXPECT_EQ(run.Host->Panel.EveryMonitor, stored);
  }
  ShowRun fresh(MakeShow(2, 1), Mode::FullScreen);
  // With no stored value, EveryMonitor defaults to on.
  EXPECT_TRUE(LoadWholeShow(*fresh.Host).Show.Options.EveryMonitor) << "on until the user turns it off";
}

TEST(ShowLoaderTest, ConfigurationLoadStopsAfterTheControls) {
  auto show = MakeShow(2, 1);
  show.Strings.WebsiteLink = "https://example.org/";
  ShowRun run(show, Mode::Configuration);
  // The first eight lines run through the controls stage and its "Success". Pictures, background
  // and music are not read.
  const std::vector<std::string> expected(kFullTrace.begin(), kFullTrace.begin() + 8);
  EXPECT_EQ(TraceLines(*run.Host), expected);
  EXPECT_TRUE(run.TheShow->Loaded().PictureTable.empty());
  EXPECT_TRUE(run.TheShow->Background().IsEmpty());
  EXPECT_EQ(run.Host->WindowColor, 0u) << "the configuration keeps its window colour";
  EXPECT_TRUE(run.Host->WebsiteButtonVisible);
  EXPECT_EQ(run.Host->Panel.EffectSpeed, 4);
}

TEST(ShowLoaderTest, LinksThatAreNotWebAddressesAreDroppedAtLoad) {
  struct Case {
    const char* link;
    bool kept;
  };
  // Only the web and mail links are kept. An empty link, a file link and a plain path are all
  // cleared, and the Website button's visibility follows.
  const Case cases[] = {{"", false}, {"http://example.org", true}, {"mailto:me@example.org", true},
                        {"file:///C:/x.exe", false}, {"C:\\Windows\\notepad.exe", false}};
  for (const Case& c : cases) {
    auto show = MakeShow(0, 0);
    show.Strings.WebsiteLink = show.Strings.F1Link = show.Strings.ExitLink = c.link;
    ShowRun run(show, Mode::Configuration);
    const std::string expected = c.kept ? c.link : "";
    // The About box, the Website button, F1 and the end of the show all read these.
    const package::ShowStrings& loaded = run.TheShow->Loaded().Strings;
    EXPECT_EQ(loaded.WebsiteLink, expected) << c.link;
    EXPECT_EQ(loaded.F1Link, expected) << c.link;
    EXPECT_EQ(loaded.ExitLink, expected) << c.link;
    EXPECT_EQ(run.Host->WebsiteButtonVisible, c.kept) << c.link;
  }
}

// One damaged stage: the damage to apply, the trace line expected last, and the caption of the
// single message.
struct FailureCase {
  const char* name;
  // Damages the show file or the store; returns nothing.
  void (*damage)(ShowRun&);
  const char* lastLine;
  const char* caption;
};

class ShowLoaderFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ShowLoaderFailureTest, ReportsDamageAndTheLastLineNamesTheStage) {
  const FailureCase& c = GetParam();
  auto show = MakeShow(2, 1);
  // A background is added so that the background stage has something to read and fail on.
  show.Background = package::MemberSource::FromBytes(SolidBmp(8, 8, 0x123456), ".bmp");
  ShowRun run(show, Mode::FullScreen);
  c.damage(run);
  EXPECT_FALSE(LoadWholeShow(*run.Host).Applied);
  const auto lines = TraceLines(*run.Host);
  ASSERT_FALSE(lines.empty());
  // Failures in the first three stages carry the caption "Screen Saver", and later ones the show's
  // title.
  EXPECT_EQ(lines.back(), c.lastLine);
  ASSERT_EQ(run.Host->Messages.size(), 1u);
  EXPECT_EQ(run.Host->Messages[0], std::string(c.caption) + "|" + kDamagedFileText);
  EXPECT_TRUE(run.Host->Terminated);
  EXPECT_FALSE(fs::exists(run.Host->TempFolder() + "SSBG.bmp"));
}

// Each damage overwrites bytes at a fixed place, counted from the file's end or from a section
// offset found by LayoutOfFile, or else stores a setting as a string.
const FailureCase kFailureCases[] = {
    {"EndMark", [](ShowRun& r) { PatchFile(r.File, int64_t(fs::file_size(r.File)) - 10, "MOSAICPACX"); },
     "Checking mark", "Screen Saver"},
    {"TotalSizeTooLarge",
     [](ShowRun& r) { PatchFile(r.File, int64_t(fs::file_size(r.File)) - 114, std::string("\xff\xff\xff\x7f", 4)); },
     "Loading Extradata", "Screen Saver"},
    {"WrongSettingType",
     [](ShowRun& r) { r.Host->Store.Keys["\\Software\\Glimmerbox\\Test Show"]["Seconds"] = std::string("9"); },
     "Reading registry data", "Screen Saver"},
    {"BadPictureExtension",
     [](ShowRun& r) { PatchFile(r.File, LayoutOfFile(r.File).PictureSection + 8, ".b/p"); },
     "Reading images", "Test Show"},
    {"BackgroundUndecodable",
     [](ShowRun& r) { PatchFile(r.File, LayoutOfFile(r.File).Background, "XX"); },
     "Reading background", "Test Show"},
    {"BadMusicEntry",
     [](ShowRun& r) { PatchFile(r.File, LayoutOfFile(r.File).MusicSection + 4, std::string("\0\0\0\0", 4)); },
     "Reading music", "Test Show"},
};

// The case name becomes the test's name, so a failure shows which stage broke.
INSTANTIATE_TEST_SUITE_P(Stages, ShowLoaderFailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShowLoaderTest, UnopenableFileReachesTheCaller) {
  ShowRun run(MakeShow(1, 0), Mode::FullScreen);
  run.Host->OwnFile = run.Host->Root / "missing.scr";
  // A file that cannot be opened is thrown to the caller rather than reported through the trace
  // and a message.
  EXPECT_THROW(ReadShow(*run.Host, *run.Host, LoadExtent::WholeShow, TraceLog(*run.Host)), base::IoError);
}

}  // namespace
}  // namespace show::testing
