// The run view apart from any toolkit: which run it shows and what it says,
// the hover read-out, the plane, and the files "Save picture..." writes. And
// the commands' last run, which the run view follows.
#include "ui/run_view_model.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "fake_window.h"
#include "pictures/number_text.h"
#include "pictures/svg_writer.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::CommandsHarness;
using testing::DialogAnswer;
using testing::TempFolder;

class CountingListener final : public RunListener {
public:
    void RunChanged() override { ++changes; }
    int changes = 0;
};

class RunViewTest : public ::testing::Test {
protected:
    RunViewTest() {
        testing::MakeSyntheticRide({}).WriteTo(ride_);
        testing::RaceFileBuilder().CutTo(0).WriteTo(empty_);
        testing::RaceFileBuilder().Recording(9000).Name("SHORT").CutTo(27).WriteTo(cut_);
        harness_.commands.SetRunListener(&listener_);
    }

    void Open(const std::string& path) {
        harness_.dialogs.openAnswers.push_back(DialogAnswer::Choose(path));
        harness_.commands.ButtonClick(Button::Open);
    }

    TempFolder temp_;
    const std::string ride_ = temp_.File("Replay_0.dat");
    const std::string empty_ = temp_.File("empty.dat");
    const std::string cut_ = temp_.File("cut.dat");
    CommandsHarness harness_;
    CountingListener listener_;
    RunViewModel model_;
};

TEST_F(RunViewTest, CommandsKeepTheLastLoadWithItsTraceAndTellTheListener) {
    EXPECT_FALSE(harness_.commands.Run().opened);
    Open(ride_);
    const LastRun& run = harness_.commands.Run();
    EXPECT_TRUE(run.opened);
    EXPECT_FALSE(run.interrupted);
    EXPECT_EQ(run.path, ride_);
    EXPECT_TRUE(run.outcome.Loaded());
    EXPECT_EQ(run.trace.size(), 12000u);
    EXPECT_EQ(run.summary, harness_.commands.Summary());
    EXPECT_EQ(listener_.changes, 1);

    // A cancelled dialog loads nothing and changes nothing.
    harness_.dialogs.openAnswers.push_back(DialogAnswer::Cancel());
    harness_.commands.ButtonClick(Button::Open);
    EXPECT_EQ(listener_.changes, 1);

    harness_.commands.OpenFile(empty_);
    EXPECT_EQ(listener_.changes, 2);
    EXPECT_EQ(run.path, empty_);
    EXPECT_EQ(run.outcome.status, LoadStatus::Empty);
    EXPECT_TRUE(run.trace.empty());
    EXPECT_EQ(harness_.view.Rows().front(), kInputFileIsEmpty);
}

TEST_F(RunViewTest, SaysPlainlyWhenNothingWasOpened) {
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::NothingOpened);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::NothingOpened);
    EXPECT_EQ(model_.Caption(), "Run view");
    EXPECT_EQ(model_.FilePath(), "");
    EXPECT_NE(model_.Message().find("No race has been loaded yet"), std::string::npos);
    EXPECT_FALSE(model_.HoverAt(300.0, 150.0).has_value());
}

struct FailureCase {
    const char* what;
    std::string file;
    const char* line;
};

TEST_F(RunViewTest, SaysPlainlyWhenTheLastLoadFailedAndNamesTheFile) {
    const std::vector<FailureCase> cases = {
        {"missing", "missing.dat", kCannotOpenInputFile},
        {"empty", "empty.dat", kInputFileIsEmpty},
        {"cut in its name", "cut.dat", kWrongFile},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(ride_);
        Open(temp_.File(c.file));
        model_.ShowRun(harness_.commands.Run());
        EXPECT_EQ(model_.CurrentState(), RunViewModel::State::LoadFailed);
        EXPECT_EQ(model_.Caption(), "Run view - " + c.file);
        EXPECT_EQ(model_.FilePath(), temp_.File(c.file));
        EXPECT_EQ(model_.Message(),
                  std::string("The last race file could not be loaded: ") + c.line + ". There is nothing to show.");
    }
}

TEST_F(RunViewTest, FollowsTheRunAndForgetsTheMouse) {
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::Loaded);
    EXPECT_EQ(model_.Message(), "");
    EXPECT_EQ(model_.Caption(), "Run view - Replay_0.dat");
    const pictures::GraphGeometry g = model_.Graph().geometry;
    ASSERT_TRUE(model_.HoverAt(g.XOfTick(5000), g.plotTop + 10.0).has_value());

    Open(cut_);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_FALSE(model_.Hover().has_value());
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::LoadFailed);
}

TEST_F(RunViewTest, HoverReadsTimeSpeedAndTickAndFindsTheRiderOnTheMap) {
    Open(ride_);
    const LastRun& run = harness_.commands.Run();
    model_.ShowRun(run);
    model_.SetGraphSize(900, 300);
    model_.SetMapSize(900, 500);
    const pictures::GraphGeometry g = model_.Graph().geometry;

    const TraceFrame& frame = run.trace[6000 - 301];
    const std::optional<HoverReadout>& hover = model_.HoverAt(g.XOfTick(6000) + 0.01, g.plotTop + 1.0);
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(hover->tick, 6000);
    EXPECT_EQ(hover->speed, frame.speed);
    EXPECT_DOUBLE_EQ(hover->seconds, (6000 - run.summary.StartTick) / 100.0);
    ASSERT_TRUE(hover->mapPoint.has_value());
    EXPECT_EQ(*hover->mapPoint, model_.Map().geometry.ToPicture(frame.position));
    EXPECT_EQ(hover->text, "56.58 s   " + pictures::FixedText(frame.speed, 1) + " km/h   tick 6000");
    EXPECT_EQ(model_.GraphOverlay().items.size(), 2u);
    ASSERT_EQ(model_.MapOverlay().items.size(), 1u);

    // Outside the plot: nothing, and nothing drawn over the pictures.
    EXPECT_FALSE(model_.HoverAt(g.plotLeft - 3.0, g.plotTop + 10.0).has_value());
    EXPECT_FALSE(model_.HoverAt(g.XOfTick(6000), g.plotTop + g.plotHeight + 2.0).has_value());
    EXPECT_TRUE(model_.GraphOverlay().items.empty());
    EXPECT_TRUE(model_.MapOverlay().items.empty());

    // A new size moves everything: the read-out is forgotten.
    model_.HoverAt(g.XOfTick(6000), g.plotTop + 1.0);
    model_.SetGraphSize(700, 300);
    EXPECT_FALSE(model_.Hover().has_value());
}

TEST_F(RunViewTest, HoverOverABreakNamesIt) {
    Open(ride_);
    const LastRun& run = harness_.commands.Run();
    model_.ShowRun(run);
    model_.SetGraphSize(20000, 300);  // wide enough to point at a single tick
    for (const TraceFrame& frame : run.trace) {
        if (frame.kind != FrameKind::DistanceBreak && frame.kind != FrameKind::SpeedBreak) {
            continue;
        }
        const pictures::GraphGeometry g = model_.Graph().geometry;
        const std::optional<HoverReadout>& hover = model_.HoverAt(g.XOfTick(frame.tick), g.plotTop + 5.0);
        ASSERT_TRUE(hover.has_value());
        EXPECT_EQ(hover->tick, frame.tick);
        const std::string kind = frame.kind == FrameKind::DistanceBreak ? "distance break" : "speed break";
        EXPECT_EQ(hover->text.substr(hover->text.size() - kind.size()), kind);
    }
}

TEST_F(RunViewTest, MapPlaneIsTheWidestUnlessChosen) {
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_EQ(model_.Plane(), PlaneChoice::Widest);
    EXPECT_EQ(model_.ShownPlane(), pictures::MapPlane::XY);
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::Widest), "Widest spread (x-y)");
    EXPECT_EQ(model_.Map().geometry.plane, pictures::MapPlane::XY);
    model_.ChoosePlane(PlaneChoice::YZ);
    EXPECT_EQ(model_.ShownPlane(), pictures::MapPlane::YZ);
    EXPECT_EQ(model_.Map().geometry.plane, pictures::MapPlane::YZ);
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::XZ), "x-z");
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::Widest), "Widest spread (x-y)");
}

struct PathsCase {
    std::string chosen;
    PictureFormat filter;
    PictureFormat format;
    std::string graph;
    std::string map;
};

class PicturePathsTable : public ::testing::TestWithParam<PathsCase> {};

TEST_P(PicturePathsTable, GraphAndMapBesideTheNameChosen) {
    const PathsCase& c = GetParam();
    const PicturePaths paths = RunViewModel::PicturePathsFor(c.chosen, c.filter);
    EXPECT_EQ(paths.format, c.format);
    EXPECT_EQ(paths.graph, c.graph);
    EXPECT_EQ(paths.map, c.map);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PicturePathsTable,
    ::testing::Values(
        PathsCase {"/home/r/run.png", PictureFormat::Svg, PictureFormat::Png, "/home/r/run-graph.png",
                   "/home/r/run-map.png"},
        PathsCase {"run.SVG", PictureFormat::Png, PictureFormat::Svg, "run-graph.svg", "run-map.svg"},
        PathsCase {"run", PictureFormat::Svg, PictureFormat::Svg, "run-graph.svg", "run-map.svg"},
        PathsCase {"my.folder/run", PictureFormat::Png, PictureFormat::Png, "my.folder/run-graph.png",
                   "my.folder/run-map.png"},
        PathsCase {"C:\\my.folder\\run", PictureFormat::Png, PictureFormat::Png, "C:\\my.folder\\run-graph.png",
                   "C:\\my.folder\\run-map.png"},
        PathsCase {"run.jpg", PictureFormat::Png, PictureFormat::Png, "run.jpg-graph.png", "run.jpg-map.png"}));

TEST_F(RunViewTest, ProposesTheRaceFileNameWithPng) {
    EXPECT_EQ(model_.ProposedPictureName(), "run.png");
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_EQ(model_.ProposedPictureName(), temp_.File("Replay_0.png"));
}

TEST_F(RunViewTest, SavesSvgFilesThatAreThePicturesShown) {
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    model_.SetGraphSize(500, 260);
    model_.SetMapSize(500, 400);
    const PicturePaths paths = RunViewModel::PicturePathsFor(temp_.File("pics.svg"), PictureFormat::Png);
    const PngWriter unused = [](const pictures::Picture&, const std::string&) {
        ADD_FAILURE() << "no PNG asked for";
        return false;
    };
    const SaveOutcome outcome = SavePictures(model_, paths, unused);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.message, "Saved " + paths.graph + " and " + paths.map);
    EXPECT_EQ(testing::ReadBytes(paths.graph), pictures::PictureToSvg(model_.Graph().picture));
    EXPECT_EQ(testing::ReadBytes(paths.map), pictures::PictureToSvg(model_.Map().picture));
}

TEST_F(RunViewTest, SavesPngThroughTheBindingAndStopsAtTheFirstFailure) {
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    std::vector<std::pair<int, std::string>> written;
    bool succeed = true;
    const PngWriter writer = [&](const pictures::Picture& picture, const std::string& path) {
        written.emplace_back(picture.width, path);
        return succeed;
    };
    model_.SetGraphSize(510, 260);
    model_.SetMapSize(520, 400);
    const PicturePaths paths = RunViewModel::PicturePathsFor("out/pics", PictureFormat::Png);
    EXPECT_TRUE(SavePictures(model_, paths, writer).saved);
    EXPECT_EQ(written, (std::vector<std::pair<int, std::string>> {{510, "out/pics-graph.png"}, {520, "out/pics-map.png"}}));

    written.clear();
    succeed = false;
    const SaveOutcome failed = SavePictures(model_, paths, writer);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.message, "Can't write file out/pics-graph.png");
    EXPECT_EQ(written.size(), 1u);

    const PicturePaths nowhere =
        RunViewModel::PicturePathsFor(temp_.File("no such folder/pics.svg"), PictureFormat::Png);
    EXPECT_EQ(SavePictures(model_, nowhere, writer).message, "Can't create file " + nowhere.graph);
}

TEST_F(RunViewTest, SavesNothingWithoutARun) {
    model_.ShowRun(harness_.commands.Run());
    const PicturePaths paths = RunViewModel::PicturePathsFor(temp_.File("pics.svg"), PictureFormat::Svg);
    const SaveOutcome outcome = SavePictures(model_, paths, [](const pictures::Picture&, const std::string&) {
        return true;
    });
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(std::filesystem::exists(paths.graph));
}

}  // namespace
}  // namespace kolvari
