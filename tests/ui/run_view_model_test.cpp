// The run view apart from any toolkit: which run it shows and what it says,
// the hover read-out, the plane, and the files "Save picture..." writes. And
// the commands' last run, which the run view follows.
#include "ui/run_view_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "analysis/load_race.h"
#include "compare/comparison_table.h"
#include "compare/run_comparison.h"
#include "fake_window.h"
#include "pictures/number_text.h"
#include "pictures/svg_writer.h"
#include "pictures/run_label.h"
#include "platform/decimal_separator.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::CommandsHarness;
using testing::DialogAnswer;
using testing::TempFolder;

// Counts the notifications, so a test can tell that a load told the listener once and a cancelled
// dialog not at all. It is told nothing about the run itself; a listener asks the commands for it.
class CountingListener final : public RunListener {
public:
    void RunChanged() override { ++changes; }
    int changes = 0;
};

// The main window's commands and a run view model, side by side but not connected. The listener
// only counts, so the model learns of a load when a test passes it `commands.Run()`. That lets a
// test look at the model between a load and the moment the view follows it.
class RunViewTest : public ::testing::Test {
protected:
    // The paths come from the member initializers, which run before this body, so the files can be
    // written here. No "missing.dat" is written: the tests use that name for a file that cannot be
    // opened.
    RunViewTest() {
        testing::MakeSyntheticRide({}).WriteTo(ride_);
        testing::RaceFileBuilder().CutTo(0).WriteTo(empty_);
        // Cut short but not empty, so its load ends in kWrongFile and not in the message for an
        // empty file.
        testing::RaceFileBuilder().Recording(9000).Name("SHORT").CutTo(27).WriteTo(cut_);
        harness_.commands.SetRunListener(&listener_);
    }

    // The answer is queued before the click because the click is what runs the scripted dialog.
    // Only the commands get the run; call `ShowRun` afterwards for the model to follow.
    void Open(const std::string& path) {
        harness_.dialogs.openAnswers.push_back(DialogAnswer::Choose(path));
        harness_.commands.ButtonClick(Button::Open);
    }

    // Declared ahead of the paths, whose initializers call `temp_.File`. Members are initialized
    // in the order of declaration, so moving it below them would use it before it exists.
    TempFolder temp_;
    const std::string ride_ = temp_.File("Replay_0.dat");
    const std::string empty_ = temp_.File("empty.dat");
    const std::string cut_ = temp_.File("cut.dat");
    CommandsHarness harness_;
    CountingListener listener_;
    RunViewModel model_;
};

TEST_F(RunViewTest, CommandsKeepTheLastLoadWithItsTraceAndTellTheListener) {
    EXPECT_EQ(harness_.commands.Run(), nullptr);
    Open(ride_);
    ASSERT_NE(harness_.commands.Run(), nullptr);
    // A share of the run of the test's own. Without it the reference taken next could dangle once
    // the following load replaces the run the commands keep.
    const SharedRun held = harness_.commands.Run();
    const LoadedRun& run = *held;
    EXPECT_EQ(run.path, ride_);
    EXPECT_TRUE(run.outcome.Loaded());
    // One frame per tick from 301 to 12300: 12300 - 301 + 1 = 12000.
    EXPECT_EQ(run.trace.size(), 12000u);
    EXPECT_EQ(run.summary, harness_.commands.Summary());
    EXPECT_EQ(listener_.changes, 1);

    // A cancelled dialog loads nothing and changes nothing.
    harness_.dialogs.openAnswers.push_back(DialogAnswer::Cancel());
    harness_.commands.ButtonClick(Button::Open);
    EXPECT_EQ(listener_.changes, 1);

    // Opens by path, without a dialog answer. The load fails, yet it counts as a change: the
    // listener is told and the failed run takes the place of the good one.
    harness_.commands.OpenFile(empty_);
    EXPECT_EQ(listener_.changes, 2);
    const LoadedRun& next = *harness_.commands.Run();
    EXPECT_EQ(next.path, empty_);
    EXPECT_EQ(next.outcome.status, LoadStatus::Empty);
    EXPECT_TRUE(next.trace.empty());
    // The run held before is a value of its own: the next load leaves it be.
    EXPECT_EQ(run.path, ride_);
    EXPECT_EQ(run.trace.size(), 12000u);
    // The failure is reported in the main window's rows too, apart from what the listener does
    // with it.
    EXPECT_EQ(harness_.view.Rows().front(), kInputFileIsEmpty);
}

TEST_F(RunViewTest, SaysPlainlyWhenNothingWasOpened) {
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::NothingOpened);
    // Before the first load `Run()` is null. `ShowRun` takes that as "nothing opened", the same
    // state a new model starts in.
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

// A failed load is a run with a path and an outcome but nothing to draw. The caption shows the
// bare file name, the file label the full path, and the message the load's own line.
TEST_F(RunViewTest, SaysPlainlyWhenTheLastLoadFailedAndNamesTheFile) {
    const std::vector<FailureCase> cases = {
        {"missing", "missing.dat", kCannotOpenInputFile},
        {"empty", "empty.dat", kInputFileIsEmpty},
        {"cut in its name", "cut.dat", kWrongFile},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A good run goes first, so that each failure has one to replace in the commands. The
        // model is not shown it; it sees just the failed load that follows.
        Open(ride_);
        Open(temp_.File(c.file));
        model_.ShowRun(harness_.commands.Run());
        EXPECT_EQ(model_.CurrentState(), RunViewModel::State::LoadFailed);
        EXPECT_EQ(model_.Caption(), "Run view - " + c.file);
        EXPECT_EQ(model_.FilePath(), temp_.File(c.file));
        // The load's line has no full stop of its own; the message adds it. For the empty file
        // that gives "Input file is empty. There is nothing to show."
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
    // Asserted, because the check after the next load would prove nothing if no read-out had been
    // set.
    ASSERT_TRUE(model_.HoverAt(g.XOfTick(5000), g.plotTop + 10.0).has_value());

    Open(cut_);
    model_.ShowRun(harness_.commands.Run());
    EXPECT_FALSE(model_.Hover().has_value());
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::LoadFailed);
}

TEST_F(RunViewTest, ATaskHoldsTheRunItDrawsAndComesBackStaleOnceTheRunChanged) {
    Open(ride_);
    // A weak pointer watches the ride without keeping it alive, so `expired()` tells whether
    // anyone else still holds it.
    std::weak_ptr<const LoadedRun> ride = harness_.commands.Run();
    model_.ShowRun(harness_.commands.Run());
    std::optional<PictureTask> task = model_.TaskFor(RunPicture::Graph);
    ASSERT_TRUE(task.has_value());

    // The main window opens the next file: nothing waits for the task, and
    // the task alone keeps the ride it draws.
    Open(cut_);
    // With this the model lets go of the ride, as the commands did when they loaded the next file.
    // The task is now its one remaining owner.
    model_.ShowRun(harness_.commands.Run());
    ASSERT_FALSE(ride.expired());
    BuiltPicture built = task->build();
    EXPECT_TRUE(std::get<pictures::SpeedGraph>(built).hasFrames);
    // Its picture is of a run no longer shown: refused.
    EXPECT_FALSE(model_.Install(task->which, task->generation, std::move(built)));
    // A refused result leaves the picture unbuilt; `Built` gives null instead of an outdated
    // picture.
    EXPECT_EQ(model_.Built(RunPicture::Graph), nullptr);
    // Destroys the task together with the share of the run it holds. The ride expires right after,
    // which shows that neither the model nor the refused result kept a share.
    task.reset();
    EXPECT_TRUE(ride.expired());
}

TEST_F(RunViewTest, HoverReadsTimeSpeedAndTickAndFindsTheRiderOnTheMap) {
    Open(ride_);
    const SharedRun shown = harness_.commands.Run();
    const LoadedRun& run = *shown;
    model_.ShowRun(shown);
    // Both sizes are set before the geometry is read: the positions depend on them, and a later
    // change of size would drop the read-out.
    model_.SetGraphSize(900, 300);
    model_.SetMapSize(900, 500);
    const pictures::GraphGeometry g = model_.Graph().geometry;

    // The trace starts at tick 301 and has a frame for every tick, so tick 6000 is at index 5699.
    const TraceFrame& frame = run.trace[6000 - 301];
    // The small nudge keeps rounding from landing on tick 5999. Some 12000 ticks share less than
    // 900 pixels, so 0.01 of a pixel is roughly 0.14 of a tick and still within the same frame.
    const std::optional<HoverReadout>& hover = model_.HoverAt(g.XOfTick(6000) + 0.01, g.plotTop + 1.0);
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(hover->tick, 6000);
    EXPECT_EQ(hover->speed, frame.speed);
    // Ticks are hundredths of a second and the time counts from the start tick. With the start at
    // 342 that is (6000 - 342) / 100 = 56.58, the time in the text checked below.
    EXPECT_DOUBLE_EQ(hover->seconds, (6000 - run.summary.StartTick) / 100.0);
    ASSERT_TRUE(hover->mapPoint.has_value());
    // The rider's point is the frame's position put through the map's own geometry, so it depends
    // on the map's size and plane as well as on the tick.
    EXPECT_EQ(*hover->mapPoint, model_.Map().geometry.ToPicture(frame.position));
    EXPECT_EQ(hover->text, "56.58 s   " + pictures::NumberLabel(frame.speed, 1) + " km/h   tick 6000");
    EXPECT_EQ(model_.Overlay(RunPicture::Graph).items.size(), 2u);
    ASSERT_EQ(model_.Overlay(RunPicture::Map).items.size(), 1u);

    // Outside the plot: nothing, and nothing drawn over the pictures.
    EXPECT_FALSE(model_.HoverAt(g.plotLeft - 3.0, g.plotTop + 10.0).has_value());
    // The x is that of a valid tick, so it is the height alone, just below the plot, that rules
    // this point out.
    EXPECT_FALSE(model_.HoverAt(g.XOfTick(6000), g.plotTop + g.plotHeight + 2.0).has_value());
    EXPECT_TRUE(model_.Overlay(RunPicture::Graph).items.empty());
    EXPECT_TRUE(model_.Overlay(RunPicture::Map).items.empty());

    // A new size moves everything: the read-out is forgotten.
    model_.HoverAt(g.XOfTick(6000), g.plotTop + 1.0);
    // With the graph narrowed from 900 to 700 the old x would belong to another tick, so the
    // read-out is dropped and not moved along.
    model_.SetGraphSize(700, 300);
    EXPECT_FALSE(model_.Hover().has_value());
}

// The keys walk the read-out along the plotted frames, a step or ten at a
// time, to either end and no further; each step reads what the mouse would.
TEST_F(RunViewTest, KeysMoveTheReadOutAlongThePlottedFrames) {
    Open(ride_);
    const SharedRun shown = harness_.commands.Run();
    model_.ShowRun(shown);
    model_.SetGraphSize(900, 300);
    model_.SetMapSize(900, 500);
    const pictures::GraphGeometry g = model_.Graph().geometry;
    // The keys reach frames that are both in the plotted range and in the trace. Each end is
    // therefore the narrower of the two, whichever that is.
    const std::int32_t first = std::max(g.firstTick, shown->trace.front().tick);
    const std::int32_t last = std::min(g.lastTick, shown->trace.back().tick);
    // Keeps the two ends far enough apart for the table below. Its steps go up to 11 ticks from
    // the first frame and 10 back from the last, and none may run into the other end by chance.
    ASSERT_LT(first + 30, last);

    struct Case {
        ReadoutMove move;
        std::int32_t tick;
    };
    // One walk, not separate cases: each move starts where the one before it ended, so the order
    // matters. From no read-out, Forward gives `first`, then `first + 1`, and TenForward `first +
    // 11`. A step past an end stops at the end, even when fewer than ten frames are left.
    const Case cases[] = {
        {ReadoutMove::Forward, first},  // from none: the first frame
        {ReadoutMove::Forward, first + 1},
        {ReadoutMove::TenForward, first + 11},
        {ReadoutMove::Back, first + 10},
        {ReadoutMove::TenBack, first},
        {ReadoutMove::Back, first},  // kept at the start
        {ReadoutMove::TenBack, first},
        {ReadoutMove::Finish, last},
        {ReadoutMove::Forward, last},  // kept at the finish
        {ReadoutMove::TenForward, last},
        {ReadoutMove::TenBack, last - 10},
        {ReadoutMove::Start, first},
    };
    // Copies, since each move replaces the read-out the model holds.
    std::vector<HoverReadout> reached;
    for (const Case& c : cases) {
        const std::optional<HoverReadout> moved = model_.MoveHover(c.move);
        ASSERT_TRUE(moved.has_value()) << static_cast<int>(c.move);
        EXPECT_EQ(moved->tick, c.tick) << static_cast<int>(c.move);
        reached.push_back(*moved);
    }
    // Where the mouse finds the same frame, it reads the same.
    int same = 0;
    for (const HoverReadout& moved : reached) {
        // The nudge lies just past the tick, as a pointer would. For the last tick that could fall
        // outside the plot, where there is no read-out, so x is held at the right edge.
        const double x = std::min(g.XOfTick(moved.tick) + 0.001, g.plotLeft + g.plotWidth);
        const std::optional<HoverReadout> pointed = model_.HoverAt(x, g.plotTop + 1.0);
        ASSERT_TRUE(pointed.has_value()) << moved.tick;
        // Many ticks share a pixel at this width, so the mouse may resolve to a neighbour of the
        // frame the keys reached. The two are compared only where they agree on the tick.
        if (pointed->tick == moved.tick) {
            EXPECT_EQ(moved.text, pointed->text);
            EXPECT_EQ(moved.mapPoint, pointed->mapPoint);
            EXPECT_EQ(moved.graphX, pointed->graphX);
            ++same;
        }
    }
    // Guards the loop above: had the mouse never hit the same tick, nothing would have been
    // compared.
    EXPECT_GT(same, 0);
    // The ring on the map follows the keys.
    model_.MoveHover(ReadoutMove::Finish);
    // `HoverAt` in the loop moved the read-out, which is why the keys set it again first. A frame
    // without a map point gets no ring, so the expected count follows `mapPoint`.
    EXPECT_EQ(model_.Overlay(RunPicture::Map).items.size(), model_.Hover()->mapPoint ? 1u : 0u);
    EXPECT_EQ(model_.Overlay(RunPicture::Graph).items.size(), 2u);
}

// Covers both ways of having no run: a model never shown anything, and one shown the null run the
// commands hold before the first load.
TEST_F(RunViewTest, KeysMoveNoReadOutWithoutARun) {
    for (ReadoutMove move : {ReadoutMove::Forward, ReadoutMove::Start, ReadoutMove::Finish}) {
        EXPECT_FALSE(model_.MoveHover(move).has_value());
    }
    model_.ShowRun(harness_.commands.Run());
    EXPECT_FALSE(model_.MoveHover(ReadoutMove::Finish).has_value());
}

TEST_F(RunViewTest, HoverOverABreakNamesIt) {
    Open(ride_);
    const SharedRun shown = harness_.commands.Run();
    const LoadedRun& run = *shown;
    model_.ShowRun(shown);
    // About 12000 ticks over 20000 pixels gives each tick more than one and a half pixels, so
    // pointing at a tick finds that frame and not a neighbour.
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
        // Compares just the end of the text, where the kind of break is named; what precedes it is
        // left open.
        EXPECT_EQ(hover->text.substr(hover->text.size() - kind.size()), kind);
    }
}

// `Plane` is the choice made and `ShownPlane` the plane it comes to. They differ for Widest, which
// is worked out from the route.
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
    // The entry for Widest names the plane it would give, not the one shown, so it still reads x-y
    // while y-z is chosen.
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::Widest), "Widest spread (x-y)");
}

// A picture task made before a change, run on a thread of its own after it:
// Install refuses it when the change touched its picture (it drew the old
// size, plane or run) and takes it otherwise.
TEST_F(RunViewTest, PictureTasksMadeBeforeAChangeAreStaleOnlyForThePicturesItTouched) {
    // A change to the model and which tasks made before it must then be refused. The two flags are
    // separate because each picture has a generation of its own.
    struct Change {
        const char* name;
        std::function<void()> apply;
        bool graphStale;
        bool mapStale;
    };
    // Each action works on `model_` as it is when called, so the table survives the model being
    // replaced in the loop. A new size for the time delta leaves the other two pictures valid.
    // Loading the same file again makes both stale, although they would look the same: it counts
    // as a new run.
    const std::vector<Change> changes = {
        {"graph resized", [this] { model_.SetGraphSize(500, 200); }, true, false},
        {"map resized", [this] { model_.SetMapSize(500, 300); }, false, true},
        {"time delta resized", [this] { model_.SetDeltaSize(500, 100); }, false, false},
        {"plane chosen", [this] { model_.ChoosePlane(PlaneChoice::YZ); }, false, true},
        {"run loaded again",
         [this] {
             Open(ride_);
             model_.ShowRun(harness_.commands.Run());
         },
         true, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Open(ride_);
        // A fresh model each time, so that no size or plane set by the change before carries over.
        model_ = RunViewModel();
        model_.ShowRun(harness_.commands.Run());
        // Drawn directly, before any change, as the pictures the tasks have to match later.
        const std::string graphSvg = pictures::PictureToSvg(model_.Graph().picture);
        const std::string mapSvg = pictures::PictureToSvg(model_.Map().picture);
        // Asking for the pictures above also built them in that model, and `TaskFor` gives no task
        // for a picture already built. A second fresh model has both still to draw.
        model_ = RunViewModel();
        model_.ShowRun(harness_.commands.Run());
        std::optional<PictureTask> graph = model_.TaskFor(RunPicture::Graph);
        std::optional<PictureTask> map = model_.TaskFor(RunPicture::Map);
        ASSERT_TRUE(graph && map);
        // Comes after the tasks are made and before they are built, the order in which a result
        // can turn stale.
        change.apply();
        BuiltPicture builtGraph;
        BuiltPicture builtMap;
        // The tasks run on another thread and after the change, so they must carry all they draw
        // from and not look at the model. The join ends the thread before its results are read.
        std::jthread([&] {
            builtGraph = graph->build();
            builtMap = map->build();
        }).join();
        // What the task drew is the picture as it was before the change.
        EXPECT_EQ(pictures::PictureToSvg(std::get<pictures::SpeedGraph>(builtGraph).picture), graphSvg);
        EXPECT_EQ(pictures::PictureToSvg(std::get<pictures::RouteMap>(builtMap).picture), mapSvg);
        // Passed as a copy and not moved, because the same result is offered a second time at the
        // end of the loop.
        EXPECT_EQ(model_.Install(RunPicture::Graph, graph->generation, builtGraph), !change.graphStale);
        EXPECT_EQ(model_.Install(RunPicture::Map, map->generation, builtMap), !change.mapStale);
        EXPECT_EQ(model_.Built(RunPicture::Graph) != nullptr, !change.graphStale);
        EXPECT_EQ(model_.Built(RunPicture::Map) != nullptr, !change.mapStale);
        // A picture installed is not asked for again; a stale one is.
        EXPECT_EQ(model_.TaskFor(RunPicture::Graph).has_value(), change.graphStale);
        EXPECT_EQ(model_.TaskFor(RunPicture::Map).has_value(), change.mapStale);
        // Twice is once: the second result of a generation is refused.
        EXPECT_FALSE(model_.Install(RunPicture::Graph, graph->generation, builtGraph));
    }
}

// A name chosen in the dialog with the filter selected there, and the format and three paths they
// must lead to.
struct PathsCase {
    std::string chosen;
    PictureFormat filter;
    PictureFormat format;
    std::string graph;
    std::string map;
    std::string delta;
};

class PicturePathsTable : public ::testing::TestWithParam<PathsCase> {};

TEST_P(PicturePathsTable, GraphAndMapBesideTheNameChosen) {
    const PathsCase& c = GetParam();
    // A static function of the name and the filter alone: it needs no model and no run. The
    // delta's path is filled in whether or not two runs are compared; `SavePictures` decides if it
    // is used.
    const PicturePaths paths = RunViewModel::PicturePathsFor(c.chosen, c.filter);
    EXPECT_EQ(paths.format, c.format);
    EXPECT_EQ(paths.graph, c.graph);
    EXPECT_EQ(paths.map, c.map);
    EXPECT_EQ(paths.delta, c.delta);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PicturePathsTable,
    ::testing::Values(
        PathsCase {"/home/r/run.png", PictureFormat::Svg, PictureFormat::Png, "/home/r/run-graph.png",
                   "/home/r/run-map.png", "/home/r/run-delta.png"},
        PathsCase {"run.SVG", PictureFormat::Png, PictureFormat::Svg, "run-graph.svg", "run-map.svg",
                   "run-delta.svg"},
        PathsCase {"run", PictureFormat::Svg, PictureFormat::Svg, "run-graph.svg", "run-map.svg", "run-delta.svg"},
        PathsCase {"my.folder/run", PictureFormat::Png, PictureFormat::Png, "my.folder/run-graph.png",
                   "my.folder/run-map.png", "my.folder/run-delta.png"},
        PathsCase {"C:\\my.folder\\run", PictureFormat::Png, PictureFormat::Png, "C:\\my.folder\\run-graph.png",
                   "C:\\my.folder\\run-map.png", "C:\\my.folder\\run-delta.png"},
        PathsCase {"pic4.jpg", PictureFormat::Png, PictureFormat::Png, "pic4-graph.png", "pic4-map.png",
                   "pic4-delta.png"},
        PathsCase {"/home/r/pic4.JPEG", PictureFormat::Svg, PictureFormat::Svg, "/home/r/pic4-graph.svg",
                   "/home/r/pic4-map.svg", "/home/r/pic4-delta.svg"},
        PathsCase {"my.folder/run.dat", PictureFormat::Svg, PictureFormat::Svg, "my.folder/run-graph.svg",
                   "my.folder/run-map.svg", "my.folder/run-delta.svg"},
        PathsCase {"run.2nd try", PictureFormat::Png, PictureFormat::Png, "run.2nd try-graph.png",
                   "run.2nd try-map.png", "run.2nd try-delta.png"}));

// Without a run there is just a plain name. With one, the proposal is the race file's full path
// with its extension replaced, so the dialog starts beside that file.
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
    // Fails the test if it is ever called, since SVG is written without the encoder. ADD_FAILURE
    // does not leave the function, so a value still has to be returned.
    const PngEncoder unused = [](const pictures::Picture&) -> std::optional<std::string> {
        ADD_FAILURE() << "no PNG asked for";
        return std::nullopt;
    };
    const SaveOutcome outcome = SavePictures(model_, paths, unused);
    EXPECT_TRUE(outcome.saved);
    // Two names joined by "and", because no comparison is on and there is no delta to save.
    EXPECT_EQ(outcome.message, "Saved " + paths.graph + " and " + paths.map);
    EXPECT_EQ(testing::ReadBytes(paths.graph), pictures::PictureToSvg(model_.Graph().picture));
    EXPECT_EQ(testing::ReadBytes(paths.map), pictures::PictureToSvg(model_.Map().picture));
}

TEST_F(RunViewTest, SavesPngThroughTheBindingAndStopsAtTheFirstFailure) {
    Open(ride_);
    model_.ShowRun(harness_.commands.Run());
    std::vector<int> encoded;
    bool succeed = true;
    // Captures by reference, so that setting `succeed` later changes what the same encoder does.
    // The recorded widths show which pictures were asked for and in what order.
    const PngEncoder encoder = [&](const pictures::Picture& picture) -> std::optional<std::string> {
        encoded.push_back(picture.width);
        if (!succeed) {
            return std::nullopt;
        }
        return "png " + std::to_string(picture.width);
    };
    // Different widths, 510 and 520, tell graph and map apart both in `encoded` and in the bytes
    // written.
    model_.SetGraphSize(510, 260);
    model_.SetMapSize(520, 400);
    const PicturePaths paths = RunViewModel::PicturePathsFor(temp_.File("pics"), PictureFormat::Png);
    EXPECT_TRUE(SavePictures(model_, paths, encoder).saved);
    EXPECT_EQ(encoded, (std::vector<int> {510, 520}));
    EXPECT_EQ(testing::ReadBytes(paths.graph), "png 510");
    EXPECT_EQ(testing::ReadBytes(paths.map), "png 520");

    // A picture the binding cannot encode: the pictures saved before stay.
    encoded.clear();
    succeed = false;
    // A new width, so that a file written by mistake would read "png 530" and not the "png 510"
    // still expected.
    model_.SetGraphSize(530, 260);
    const SaveOutcome failed = SavePictures(model_, paths, encoder);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.message, "Can't write file " + paths.graph);
    // The graph comes first and fails, so the map is not tried.
    EXPECT_EQ(encoded.size(), 1u);
    EXPECT_EQ(testing::ReadBytes(paths.graph), "png 510");
    EXPECT_EQ(testing::ReadBytes(paths.map), "png 520");

    // The encoder works again, which leaves the folder as the one cause of failure. The message
    // then says "create" where a failed encoding says "write".
    succeed = true;
    const PicturePaths nowhere =
        RunViewModel::PicturePathsFor(temp_.File("no such folder/pics.png"), PictureFormat::Png);
    EXPECT_EQ(SavePictures(model_, nowhere, encoder).message, "Can't create file " + nowhere.graph);
}

// The encoder offered would succeed and the folder exists, so it is the lack of a run that keeps
// the files from being written.
TEST_F(RunViewTest, SavesNothingWithoutARun) {
    model_.ShowRun(harness_.commands.Run());
    const PicturePaths paths = RunViewModel::PicturePathsFor(temp_.File("pics.svg"), PictureFormat::Svg);
    const SaveOutcome outcome =
        SavePictures(model_, paths, [](const pictures::Picture&) { return std::optional<std::string>("png"); });
    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(std::filesystem::exists(paths.graph));
}


// Comparing the run with a reference race file. The two-run pictures are
// drawn by builders that record what they were asked for, so these tests see
// which runs, names, sizes and plane go into each picture, and which picture
// ends where, apart from how the pictures look.

// What one builder of a two-run picture was given.
struct BuilderCall {
    char picture;  // 'g'raph, 'm'ap, 'd'elta
    // Pointers and not copies, so a test can check that a builder was handed the very summary the
    // commands hold. They are good only while those runs are held: do not follow them after
    // another run is opened.
    const RaceSummary* reference;
    const RaceSummary* run;
    std::string referenceLabel;
    std::string runLabel;
    int width;
    int height;
    // Meaningful for the map alone; the graph and the delta record XY as a filler.
    pictures::MapPlane plane;
};

// Each picture comes back with a width of its own, so it can be told apart.
constexpr int kComparedGraphWidth = 1001;
// None of the three is a width these tests ask for, so a picture with one of them can only have
// come from a recording builder.
constexpr int kComparedMapWidth = 1002;
constexpr int kDeltaWidth = 1003;

// Adds reference files and recording builders to the run view's fixture. The base class is
// complete before these members are initialized, so `temp_` can be used for the paths and the ride
// is already written. The builders live in `model_`: assigning a new RunViewModel to it would
// bring back the ordinary ones.
class RunComparisonTest : public RunViewTest {
protected:
    RunComparisonTest() {
        // The ride again, 0.50 s faster to the checkpoint and 2.00 s faster
        // to the finish: ticks 342, 5971, 11500 against 342, 6021, 11700.
        testing::MakeSyntheticRide({}).Name("Guide").Ticks(342, 5971, 11500).WriteTo(guide_);
        // A short ride from a place no track starts at, down a slope in y-z.
        testing::RaceFileBuilder other;
        // 200 frames, standing still up to tick 320. At tick 500 t is 180, so y has risen by 22.5
        // to 32.5 and z has fallen by 11.25 to -1.25, while x stays at 10.
        for (int tick = 301; tick <= 500; ++tick) {
            const float t = tick > 320 ? static_cast<float>(tick - 320) : 0.0f;
            other.Frame(10.0f, 10.0f + 0.125f * t, 10.0f - 0.0625f * t);
        }
        other.Name("Elsewhere").Recording(500).Ticks(320, 0, 480).WriteTo(elsewhere_);
        // The ride's times under another name, for a second run that gives the same split figures.
        testing::MakeSyntheticRide({}).Name("Second").WriteTo(second_);

        pictures::SpeedGraph graph;
        graph.picture.width = kComparedGraphWidth;
        pictures::RouteMap map;
        map.picture.width = kComparedMapWidth;
        pictures::DeltaGraph delta;
        delta.picture.width = kDeltaWidth;
        // The pictures of two runs are recorded; one run's are drawn.
        const PictureBuilders drawn = PictureBuilders::Drawn();
        PictureBuilders builders = drawn;
        // The stub picture and the ordinary builders are captured by value, since the lambda
        // outlives this constructor. With fewer than two runs the call passes through unrecorded,
        // so `calls_` counts the pictures of a comparison and nothing else.
        builders.graph = [this, graph, drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.graph(runs, request);
            }
            Record('g', runs, request.width, request.height, pictures::MapPlane::XY);
            return graph;
        };
        builders.map = [this, map, drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.map(runs, request);
            }
            Record('m', runs, request.width, request.height, request.plane);
            return map;
        };
        builders.delta = [this, delta, drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.delta(runs, request);
            }
            Record('d', runs, request.width, request.height, pictures::MapPlane::XY);
            return delta;
        };
        model_.UsePictureBuilders(std::move(builders));
    }

    // Relies on the order of the runs, the reference first and the run shown second, and must be
    // called with at least two of them.
    void Record(char picture, const pictures::DrawnRuns& runs, int width, int height, pictures::MapPlane plane) {
        calls_.push_back({picture, runs.runs[0].summary, runs.runs[1].summary, runs.runs[0].label, runs.runs[1].label,
                          width, height, plane});
    }

    // Opens `path` in the main window and lets the run view follow.
    void OpenAndShow(const std::string& path) {
        Open(path);
        model_.ShowRun(harness_.commands.Run());
    }

    // The summary a file loads to, as the pictures' labels are made from it.
    static RaceSummary Loaded(const std::string& path) {
        // Loaded afresh, apart from the model and the commands, so the expected values do not come
        // from what is being tested.
        RaceSummary summary;
        LoadRaceFile(path, summary);
        return summary;
    }

    const std::string guide_ = temp_.File("guide.dat");
    const std::string elsewhere_ = temp_.File("elsewhere.dat");
    const std::string second_ = temp_.File("second.dat");
    std::vector<BuilderCall> calls_;
};

TEST_F(RunComparisonTest, ComparesTheRunWithTheReferenceInEveryPicture) {
    OpenAndShow(ride_);
    const LoadedRun& run = *harness_.commands.Run();
    EXPECT_FALSE(model_.Comparing());
    ASSERT_TRUE(model_.CompareWith(guide_));
    EXPECT_TRUE(model_.Comparing());
    EXPECT_EQ(model_.ReferencePath(), guide_);
    EXPECT_EQ(model_.ComparisonMessage(), "");
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::Loaded);
    EXPECT_EQ(model_.Caption(), "Run view - Replay_0.dat");

    // A different size for each picture, so that one passed to the wrong builder would show in the
    // recorded calls.
    model_.SetGraphSize(700, 250);
    model_.SetMapSize(710, 420);
    model_.SetDeltaSize(720, 180);
    EXPECT_EQ(model_.Graph().picture.width, kComparedGraphWidth);
    EXPECT_EQ(model_.Map().picture.width, kComparedMapWidth);
    EXPECT_EQ(model_.Delta().picture.width, kDeltaWidth);
    ASSERT_EQ(calls_.size(), 3u);
    const std::string guideLabel = pictures::RunLabel(Loaded(guide_), guide_);
    const std::string runLabel = pictures::RunLabel(run.summary, ride_);
    // The calls are expected in the order the pictures were asked for above: each is built when it
    // is first wanted.
    const std::vector<std::pair<char, std::pair<int, int>>> sizes = {
        {'g', {700, 250}}, {'m', {710, 420}}, {'d', {720, 180}}};
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        SCOPED_TRACE(calls_[i].picture);
        EXPECT_EQ(calls_[i].picture, sizes[i].first);
        EXPECT_EQ(std::make_pair(calls_[i].width, calls_[i].height), sizes[i].second);
        ASSERT_NE(calls_[i].reference, nullptr);
        EXPECT_EQ(calls_[i].reference->RacerName, "Guide");
        // Same address: the run's summary reaches the builder without being copied. The reference
        // is checked by name instead, as the test has no pointer to the one the model loaded.
        EXPECT_EQ(calls_[i].run, &run.summary);
        EXPECT_EQ(calls_[i].referenceLabel, guideLabel);
        EXPECT_EQ(calls_[i].runLabel, runLabel);
    }
    // Built once until something changes.
    model_.Graph();
    model_.Map();
    model_.Delta();
    EXPECT_EQ(calls_.size(), 3u);

    // The graph's x is a distance now: no read-out of a tick.
    EXPECT_FALSE(model_.HoverAt(350.0, 100.0).has_value());
    EXPECT_TRUE(model_.Overlay(RunPicture::Graph).items.empty());
}

TEST_F(RunComparisonTest, SplitTableOfTheRunAgainstTheReference) {
    OpenAndShow(ride_);
    EXPECT_EQ(model_.SplitTableText(), "");
    ASSERT_TRUE(model_.CompareWith(guide_));
    const std::string text = model_.SplitTableText();
    EXPECT_EQ(text, ComparisonText(CompareRuns(Loaded(guide_), harness_.commands.Run()->summary),
                                   RegionalDecimalSeparator()));
    // Reference, run, delta and segment delta of each split.
    std::string splits = "Split                           Reference        Run      Delta    Segment\n"
                         "Checkpoint 1 time, s                56.29      56.79      +0.50      +0.50\n"
                         "Finish time, s                     111.58     113.58      +2.00      +1.50\n";
    const DecimalSeparator regional = RegionalDecimalSeparator();
    // The search goes on after the text put in. Where the regional separator is itself a dot,
    // starting again at the same place would find it for ever.
    for (std::size_t at = 0; (at = splits.find('.', at)) != std::string::npos;) {
        const std::string_view separator = regional.Text();
        splits.replace(at, 1, separator);
        at += separator.size();
    }
    EXPECT_EQ(text.substr(0, splits.size()), splits);

    // The run's own file as the reference: nothing gained, nothing lost.
    ASSERT_TRUE(model_.CompareWith(ride_));
    // Equal times give a delta without a sign: a blank stands where "+" or "-" would be, and the
    // text searched for ends at the zero after it.
    EXPECT_NE(model_.SplitTableText().find("Finish time, s                     113.58     113.58       0"),
              std::string::npos);
}

TEST_F(RunComparisonTest, SaysWhenTheReferencesTrackWasNotIdentified) {
    OpenAndShow(ride_);
    ASSERT_TRUE(model_.CompareWith(elsewhere_));
    const RaceSummary elsewhere = Loaded(elsewhere_);
    // The next checks need a reference with no known track and a run whose track name differs.
    // Only then could the message about different tracks have been given by mistake.
    ASSERT_EQ(elsewhere.TrackName, "not identified");
    ASSERT_NE(harness_.commands.Run()->summary.TrackName, elsewhere.TrackName);
    // Not "recorded on different tracks": where the reference was is not known.
    EXPECT_EQ(model_.ComparisonMessage(), "The track of the run compared with was not identified.");
    // Compared all the same.
    EXPECT_NE(model_.SplitTableText(), "");
    EXPECT_EQ(model_.Graph().picture.width, kComparedGraphWidth);

    // Two routes are seen in the plane the reference spreads most.
    EXPECT_EQ(model_.ShownPlane(), pictures::MapPlane::YZ);
    // The reference spreads over 22.5 in y and 11.25 in z but not at all in x, so its widest plane
    // is y-z, although the run alone would give x-y.
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::Widest), "Widest spread (y-z)");
    model_.Map();
    model_.ChoosePlane(PlaneChoice::XZ);
    model_.Map();
    // One graph and two maps: choosing another plane makes the map be drawn again and leaves the
    // graph as it is.
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[1].plane, pictures::MapPlane::YZ);
    EXPECT_EQ(calls_[2].plane, pictures::MapPlane::XZ);

    model_.ClearComparison();
    EXPECT_EQ(model_.ComparisonMessage(), "");
    // Without the reference, Widest is worked out from the run again, whatever plane is chosen at
    // the moment.
    EXPECT_EQ(model_.PlaneChoiceName(PlaneChoice::Widest), "Widest spread (x-y)");
}

TEST_F(RunComparisonTest, AReferenceThatDoesNotLoadLeavesTheComparisonAsItWas) {
    OpenAndShow(ride_);
    const std::vector<FailureCase> cases = {
        {"missing", "missing.dat", kCannotOpenInputFile},
        {"empty", "empty.dat", kInputFileIsEmpty},
        {"cut in its name", "cut.dat", kWrongFile},
    };
    // Run once without and once with a comparison, since "as it was" means something different in
    // each: nothing compared, or still compared with the guide.
    for (const bool comparing : {false, true}) {
        for (const FailureCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (comparing ? ", while comparing" : ""));
            // The model is shared by all the rounds, so a comparison left by the one before has to
            // go first.
            model_.ClearComparison();
            if (comparing) {
                ASSERT_TRUE(model_.CompareWith(guide_));
            }
            EXPECT_FALSE(model_.CompareWith(temp_.File(c.file)));
            EXPECT_EQ(model_.Comparing(), comparing);
            EXPECT_EQ(model_.ReferencePath(), comparing ? guide_ : "");
            // The bare file name is given, not the path. The message appears even while the
            // earlier comparison goes on, so a message does not mean that nothing is compared.
            EXPECT_EQ(model_.ComparisonMessage(),
                      "The race file to compare with (" + c.file + ") could not be loaded: " + c.line + ".");
            EXPECT_EQ(model_.SplitTableText().empty(), !comparing);
            // The run itself is shown as before.
            EXPECT_EQ(model_.CurrentState(), RunViewModel::State::Loaded);
            EXPECT_EQ(model_.Message(), "");
        }
    }
    // The failure is forgotten by the next comparison...
    ASSERT_TRUE(model_.CompareWith(guide_));
    EXPECT_EQ(model_.ComparisonMessage(), "");
    // ... and when the main window opens another run.
    EXPECT_FALSE(model_.CompareWith(cut_));
    // The same file opened again counts as another run, which is enough to drop the message.
    OpenAndShow(ride_);
    EXPECT_EQ(model_.ComparisonMessage(), "");
}

TEST_F(RunComparisonTest, ClearGoesBackToTheOneRun) {
    OpenAndShow(ride_);
    // Set before the comparison and not again after it, to show that the size outlasts both the
    // comparison and its clearing.
    model_.SetGraphSize(640, 300);
    ASSERT_TRUE(model_.CompareWith(guide_));
    EXPECT_EQ(model_.Graph().picture.width, kComparedGraphWidth);
    model_.ClearComparison();
    EXPECT_FALSE(model_.Comparing());
    EXPECT_EQ(model_.ReferencePath(), "");
    EXPECT_EQ(model_.SplitTableText(), "");
    // Drawn anew at the size asked for; a picture left over from the comparison would be 1001
    // wide.
    EXPECT_EQ(model_.Graph().picture.width, 640);
    EXPECT_EQ(model_.Map().picture.width, 640);
    // There is no delta of a single run: the picture is empty, with a width of 0.
    EXPECT_EQ(model_.Delta().picture.width, 0);
    // The one call is the graph drawn while comparing. What was asked for after the clearing went
    // to the ordinary builders.
    EXPECT_EQ(calls_.size(), 1u);
    // The read-out is back.
    const pictures::GraphGeometry g = model_.Graph().geometry;
    EXPECT_TRUE(model_.HoverAt(g.XOfTick(6000), g.plotTop + 10.0).has_value());
}

TEST_F(RunComparisonTest, TheReferenceStaysWhileTheMainWindowOpensRunAfterRun) {
    OpenAndShow(ride_);
    ASSERT_TRUE(model_.CompareWith(guide_));

    // A run that fails to load: no pictures, as without a comparison.
    OpenAndShow(cut_);
    // `Comparing` tells that a reference is kept, not that two runs are on show, so it stays true
    // although this run did not load.
    EXPECT_TRUE(model_.Comparing());
    EXPECT_EQ(model_.CurrentState(), RunViewModel::State::LoadFailed);
    EXPECT_EQ(model_.Message(),
              std::string("The last race file could not be loaded: ") + kWrongFile + ". There is nothing to show.");
    EXPECT_EQ(model_.SplitTableText(), "");
    EXPECT_EQ(model_.ComparisonMessage(), "");
    EXPECT_EQ(model_.Delta().picture.width, 0);
    // Choosing a reference draws nothing by itself, and without a loaded run the delta asked for
    // above did not reach a recording builder either.
    EXPECT_TRUE(calls_.empty());

    // The next run is compared with the same reference.
    OpenAndShow(second_);
    EXPECT_EQ(model_.ReferencePath(), guide_);
    EXPECT_EQ(model_.Caption(), "Run view - second.dat");
    EXPECT_EQ(model_.Delta().picture.width, kDeltaWidth);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].reference->RacerName, "Guide");
    // The address is that of the run now held by the commands, so the comparison has moved on to
    // the second run and kept nothing of the first.
    EXPECT_EQ(calls_[0].run, &harness_.commands.Run()->summary);
    EXPECT_EQ(calls_[0].runLabel, pictures::RunLabel(Loaded(second_), second_));
    EXPECT_NE(model_.SplitTableText().find("Finish time, s                     111.58     113.58"),
              std::string::npos);
}

TEST_F(RunComparisonTest, SavesTheTimeDeltaBesideTheGraphAndTheMap) {
    OpenAndShow(ride_);
    ASSERT_TRUE(model_.CompareWith(guide_));
    std::vector<int> encoded;
    // 0 matches none of the three widths, so nothing fails until it is set to one of them.
    int failAt = 0;  // the width of the picture that cannot be encoded
    const PngEncoder writer = [&](const pictures::Picture& picture) -> std::optional<std::string> {
        encoded.push_back(picture.width);
        if (picture.width == failAt) {
            return std::nullopt;
        }
        return "png " + std::to_string(picture.width);
    };
    const PicturePaths paths = RunViewModel::PicturePathsFor(temp_.File("pics"), PictureFormat::Png);
    const SaveOutcome outcome = SavePictures(model_, paths, writer);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.message, "Saved " + paths.graph + ", " + paths.map + " and " + paths.delta);
    EXPECT_EQ(encoded, (std::vector<int> {kComparedGraphWidth, kComparedMapWidth, kDeltaWidth}));
    EXPECT_EQ(testing::ReadBytes(paths.delta), "png " + std::to_string(kDeltaWidth));

    encoded.clear();
    failAt = kDeltaWidth;
    // Puts marked contents where the earlier save left its picture, so that the check below can
    // tell an untouched file from one written again.
    testing::WriteBytes(paths.delta, "older picture");
    const SaveOutcome failed = SavePictures(model_, paths, writer);
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.message, "Can't write file " + paths.delta);
    EXPECT_EQ(testing::ReadBytes(paths.delta), "older picture");

    // SVG: the three pictures shown.
    const PicturePaths svg = RunViewModel::PicturePathsFor(temp_.File("pics.svg"), PictureFormat::Png);
    // `failAt` still names the delta, yet this save succeeds: SVG text does not go through the
    // encoder.
    EXPECT_TRUE(SavePictures(model_, svg, writer).saved);
    EXPECT_EQ(testing::ReadBytes(svg.graph), pictures::PictureToSvg(model_.Graph().picture));
    EXPECT_EQ(testing::ReadBytes(svg.map), pictures::PictureToSvg(model_.Map().picture));
    EXPECT_EQ(testing::ReadBytes(svg.delta), pictures::PictureToSvg(model_.Delta().picture));

    // Without the comparison, no delta file.
    model_.ClearComparison();
    // A name not used before, so a delta file found under it could only come from this save. The
    // path for the delta is there all the same; with the comparison cleared it is not written to.
    const PicturePaths again = RunViewModel::PicturePathsFor(temp_.File("again.svg"), PictureFormat::Png);
    EXPECT_TRUE(SavePictures(model_, again, writer).saved);
    EXPECT_TRUE(std::filesystem::exists(again.map));
    EXPECT_FALSE(std::filesystem::exists(again.delta));
}

}  // namespace
}  // namespace kolvari
