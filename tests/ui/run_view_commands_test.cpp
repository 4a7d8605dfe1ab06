// The run view's commands with scripted dialogs: every flow of the view as
// both windows see it - what each control shows, which buttons are enabled
// (and that a disabled one's command does nothing), where the dialogs start,
// what "Save picture..." writes and says, and the comparison.
#include "ui/run_view_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "compare/comparison_table.h"
#include "compare/run_comparison.h"
#include "fake_window.h"
#include "pictures/svg_writer.h"
#include "platform/decimal_separator.h"
#include "race_builder/race_file_builder.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"
#include "ui/run_view_texts.h"

namespace kolvari {
namespace {

using testing::CommandsHarness;
using testing::DialogAnswer;
using testing::ReadBytes;
using testing::TempFolder;
using PictureAnswer = testing::ScriptedRunViewDialogs::PictureAnswer;
using SaveShown = testing::ScriptedRunViewDialogs::SaveShown;
using Png = testing::ScriptedRunViewDialogs::PngEncoded;
using testing::ScriptedRunViewDialogs;
using Names = std::vector<std::string>;

const std::string kHint = run_view_text::kReadoutHint;

// The main window's commands and the run view's, the view following every
// load as the windows do.
class RunViewCommandsTest : public ::testing::Test, private RunListener {
protected:
    RunViewCommandsTest() {
        testing::MakeSyntheticRide({}).WriteTo(ride_);
        testing::MakeSyntheticRide({3000}).Name("Other").WriteTo(other_);
        testing::RaceFileBuilder().CutTo(0).WriteTo(empty_);
        // The ride again, 2.00 s faster to the finish.
        testing::MakeSyntheticRide({}).Name("Guide").Ticks(342, 5971, 11500).WriteTo(guide_);
        main_.commands.SetRunListener(this);
    }

    void RunChanged() override { view_.RunChanged(main_.commands.Run()); }

    void Open(const std::string& path) {
        main_.dialogs.openAnswers.push_back(DialogAnswer::Choose(path));
        main_.commands.ButtonClick(Button::Open);
    }
    void CompareWith(const std::string& path) {
        dialogs_.compareAnswers.push_back(DialogAnswer::Choose(path));
        view_.CompareWith();
    }
    const RunViewState& Shown() const { return window_.Shown(); }
    // The split table of `reference` against `run`, as kolvari-dat prints it.
    static std::string SplitTableOf(const std::string& reference, const std::string& run) {
        RaceSummary first;
        RaceSummary second;
        LoadRaceFile(reference, first);
        LoadRaceFile(run, second);
        return ComparisonText(CompareRuns(first, second), RegionalDecimalSeparator());
    }
    // Every button and the plane box disabled: no command may show a dialog.
    void ExpectEveryCommandRefused() {
        const std::size_t states = window_.states.size();
        view_.SavePicture();
        view_.CompareWith();
        view_.ChoosePlane(2);
        EXPECT_TRUE(dialogs_.saveShownWith.empty());
        EXPECT_TRUE(dialogs_.compareShownWith.empty());
        EXPECT_TRUE(errors_.messages.empty());
        EXPECT_EQ(window_.states.size(), states);
    }

    TempFolder temp_;
    const std::string ride_ = temp_.File("Replay_0.dat");
    const std::string other_ = temp_.File("Other.dat");
    const std::string empty_ = temp_.File("empty.dat");
    const std::string guide_ = temp_.File("Guide.dat");
    CommandsHarness main_;
    testing::ScriptedRunViewDialogs dialogs_;
    testing::RecordedErrors errors_;
    testing::RecordedRunView window_;
    RunViewCommands view_ {main_.commands.Run(), dialogs_, errors_, window_};
};

TEST_F(RunViewCommandsTest, BeforeAnyRunNothingIsShownAndNothingCanBeDone) {
    ASSERT_EQ(window_.states.size(), 1u);  // told at once
    const RunViewState& state = Shown();
    EXPECT_EQ(state.caption, "Run view");
    EXPECT_EQ(state.fileLabel, "");
    EXPECT_EQ(state.message.rfind("No race has been loaded yet.", 0), 0u);
    EXPECT_FALSE(state.picturesShown);
    EXPECT_FALSE(state.comparisonShown);
    EXPECT_FALSE(state.planeBoxEnabled);
    EXPECT_FALSE(state.savePictureEnabled);
    EXPECT_FALSE(state.compareEnabled);
    EXPECT_FALSE(state.clearComparisonEnabled);
    EXPECT_EQ(state.planeNames, Names({"Widest spread (x-y)", "x-y", "x-z", "y-z"}));
    EXPECT_EQ(state.comparisonLine, "");
    EXPECT_EQ(state.splitTable, "");
    ExpectEveryCommandRefused();
    view_.ClearComparison();
    EXPECT_EQ(window_.states.size(), 1u);
}

TEST_F(RunViewCommandsTest, OpenShowsTheRunAndAFailedLoadSaysWhy) {
    Open(ride_);
    EXPECT_EQ(Shown().caption, "Run view - Replay_0.dat");
    EXPECT_EQ(Shown().fileLabel, ride_);
    EXPECT_EQ(Shown().message, "");
    EXPECT_TRUE(Shown().picturesShown);
    EXPECT_FALSE(Shown().comparisonShown);
    EXPECT_TRUE(Shown().planeBoxEnabled);
    EXPECT_TRUE(Shown().savePictureEnabled);
    EXPECT_TRUE(Shown().compareEnabled);
    EXPECT_FALSE(Shown().clearComparisonEnabled);
    EXPECT_EQ(Shown().readout, kHint);
    EXPECT_EQ(view_.Model().Graph().geometry.lastTick, 12300);
    const unsigned version = Shown().picturesVersion;

    Open(empty_);
    EXPECT_EQ(Shown().caption, "Run view - empty.dat");
    EXPECT_EQ(Shown().message,
              "The last race file could not be loaded: Input file is empty. There is nothing to show.");
    EXPECT_FALSE(Shown().picturesShown);
    EXPECT_FALSE(Shown().savePictureEnabled);
    EXPECT_FALSE(Shown().compareEnabled);
    EXPECT_NE(Shown().picturesVersion, version);
    ExpectEveryCommandRefused();

    Open(other_);
    EXPECT_EQ(Shown().caption, "Run view - Other.dat");
    EXPECT_TRUE(Shown().picturesShown);
    EXPECT_EQ(view_.Model().Graph().geometry.lastTick, 3300);
}

TEST_F(RunViewCommandsTest, ThePlaneChosenStaysForTheNextRun) {
    Open(ride_);
    const unsigned version = Shown().picturesVersion;
    view_.ChoosePlane(2);
    EXPECT_EQ(Shown().currentPlane, 2);
    EXPECT_NE(Shown().picturesVersion, version);
    EXPECT_EQ(view_.Model().ShownPlane(), pictures::MapPlane::XZ);
    EXPECT_EQ(view_.Model().Map().geometry.plane, pictures::MapPlane::XZ);
    // Out of the list: nothing.
    for (const int outside : {-1, 4}) {
        view_.ChoosePlane(outside);
        EXPECT_EQ(Shown().currentPlane, 2);
    }
    Open(other_);
    EXPECT_EQ(Shown().currentPlane, 2);
    EXPECT_EQ(view_.Model().Map().geometry.plane, pictures::MapPlane::XZ);
}

TEST_F(RunViewCommandsTest, TheMouseOverTheGraphReadsOutTimeSpeedAndTick) {
    Open(ride_);
    view_.PictureSized(RunPicture::Graph, 700, 300);
    view_.PictureSized(RunPicture::Map, 700, 400);
    const pictures::GraphGeometry geometry = view_.Model().Graph().geometry;
    const unsigned overlay = Shown().overlayVersion;
    const double x = geometry.XOfTick(6000);
    view_.MouseMove(x, geometry.plotTop + 20);
    const std::optional<HoverReadout>& hover = view_.Model().Hover();
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(hover->tick, geometry.TickAtX(x));
    EXPECT_EQ(Shown().readout, hover->text);
    EXPECT_NE(hover->text.find(" km/h   tick " + std::to_string(hover->tick)), std::string::npos) << hover->text;
    EXPECT_NE(Shown().overlayVersion, overlay);
    EXPECT_EQ(view_.Overlay(RunPicture::Graph).items.size(), 2u);  // the cursor line and point
    EXPECT_EQ(view_.Overlay(RunPicture::Map).items.size(), 1u);     // the rider
    EXPECT_TRUE(view_.Overlay(RunPicture::Delta).items.empty());

    // Off the plot, after a leave, and after a new size: the hint again.
    view_.MouseMove(2, 2);
    EXPECT_EQ(Shown().readout, kHint);
    EXPECT_TRUE(view_.Overlay(RunPicture::Map).items.empty());
    view_.MouseMove(x, geometry.plotTop + 20);
    view_.MouseLeave();
    EXPECT_EQ(Shown().readout, kHint);
    view_.MouseMove(x, geometry.plotTop + 20);
    view_.PictureSized(RunPicture::Graph, 600, 300);
    EXPECT_EQ(Shown().readout, kHint);
    // Each picture is drawn at the size its view asks for.
    EXPECT_EQ(view_.Picture(RunPicture::Map, 500, 350).width, 500);
    EXPECT_EQ(view_.Picture(RunPicture::Graph, 640, 280).height, 280);
}

TEST_F(RunViewCommandsTest, SaveWritesPngOrSvgAndKeepsTheFilterChosen) {
    Open(ride_);
    view_.PictureSized(RunPicture::Graph, 700, 300);
    view_.PictureSized(RunPicture::Map, 700, 400);

    // A name without an extension takes the filter's.
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(temp_.File("pictures")), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_EQ(dialogs_.saveShownWith, std::vector<SaveShown>({{temp_.File("Replay_0.png"), PictureFormat::Png}}));
    EXPECT_EQ(dialogs_.pngEncoded, std::vector<Png>({{700, 300}, {700, 400}}));
    EXPECT_EQ(ReadBytes(temp_.File("pictures-graph.png")), "PNG 700x300");
    EXPECT_EQ(ReadBytes(temp_.File("pictures-map.png")), "PNG 700x400");
    EXPECT_EQ(Shown().readout,
              "Saved " + temp_.File("pictures-graph.png") + " and " + temp_.File("pictures-map.png"));
    EXPECT_EQ(dialogs_.saveTitles, Names({"Save the speed graph and the route map"}));

    // An extension that is neither PNG nor SVG is replaced with the filter's.
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(temp_.File("pic4.jpg")), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_EQ(ReadBytes(temp_.File("pic4-map.png")), "PNG 700x400");
    EXPECT_FALSE(std::filesystem::exists(temp_.File("pic4.jpg-graph.png")));
    dialogs_.pngEncoded.resize(2);

    // The name's extension wins over the filter; the SVG writer's text of the
    // pictures shown.
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(temp_.File("pictures.SVG")), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_EQ(ReadBytes(temp_.File("pictures-graph.svg")), pictures::PictureToSvg(view_.Model().Graph().picture));
    EXPECT_EQ(ReadBytes(temp_.File("pictures-map.svg")), pictures::PictureToSvg(view_.Model().Map().picture));
    EXPECT_EQ(dialogs_.pngEncoded.size(), 2u);

    // The filter confirmed is where the next dialog starts.
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(temp_.File("vector")), PictureFormat::Svg},
                            PictureAnswer {DialogAnswer::Cancel(), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_TRUE(std::filesystem::exists(temp_.File("vector-map.svg")));
    const std::string saved = Shown().readout;
    view_.SavePicture();
    EXPECT_EQ(dialogs_.saveShownWith.back(), (SaveShown {temp_.File("Replay_0.png"), PictureFormat::Svg}));
    // A cancel writes nothing and says nothing; the next mouse move takes the line away.
    EXPECT_EQ(Shown().readout, saved);
    view_.MouseMove(2, 2);
    EXPECT_EQ(Shown().readout, kHint);
    EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(RunViewCommandsTest, AFailedSaveGoesToTheErrorBox) {
    Open(ride_);
    struct Case {
        std::string chosen;
        std::optional<std::size_t> failing;  // the PNG that cannot be encoded: 0 the graph, 1 the map
        std::string message;
    };
    const std::vector<Case> cases = {
        {temp_.File("no such folder/p.svg"), std::nullopt,
         "Can't create file " + temp_.File("no such folder/p-graph.svg") + "."},
        {temp_.File("no such folder/p.png"), std::nullopt,
         "Can't create file " + temp_.File("no such folder/p-graph.png") + "."},
        {temp_.File("taken.png"), 0, "Can't write file " + temp_.File("taken-graph.png") + "."},
        {temp_.File("half.png"), 1, "Can't write file " + temp_.File("half-map.png") + "."},
    };
    // Older pictures of the names: a failed save leaves them as they were.
    for (const char* older : {"taken-graph.png", "taken-map.png", "half-map.png"}) {
        testing::WriteBytes(temp_.File(older), "older picture");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        errors_.messages.clear();
        dialogs_.pngEncoded.clear();
        dialogs_.pngFailsAt = c.failing;
        dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(c.chosen), PictureFormat::Png}};
        view_.SavePicture();
        EXPECT_EQ(errors_.messages, Names({c.message}));
        EXPECT_EQ(Shown().readout, kHint);
        // Stops at the first file that fails.
        if (c.failing) {
            EXPECT_EQ(dialogs_.pngEncoded.size(), *c.failing + 1);
        }
    }
    EXPECT_EQ(ReadBytes(temp_.File("taken-graph.png")), "older picture");
    EXPECT_EQ(ReadBytes(temp_.File("taken-map.png")), "older picture");
    EXPECT_EQ(ReadBytes(temp_.File("half-map.png")), "older picture");
    // The graph before the map that failed is saved.
    EXPECT_EQ(ReadBytes(temp_.File("half-graph.png")), ScriptedRunViewDialogs::FakePng(view_.Model().Graph().picture));
    // An error out of the dialog itself: the error box, and the view goes on.
    errors_.messages.clear();
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Fail("The file dialog failed"), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_EQ(errors_.messages, Names({"The file dialog failed."}));
    EXPECT_TRUE(Shown().savePictureEnabled);
}

TEST_F(RunViewCommandsTest, CompareShowsBothRunsAndTheLineNamesTheReference) {
    Open(ride_);
    CompareWith(guide_);
    // The first dialog starts at the run.
    EXPECT_EQ(dialogs_.compareShownWith, Names({ride_}));
    ASSERT_TRUE(view_.Model().Comparing());
    EXPECT_TRUE(Shown().comparisonShown);
    EXPECT_TRUE(Shown().picturesShown);
    EXPECT_TRUE(Shown().clearComparisonEnabled);
    EXPECT_TRUE(Shown().compareEnabled);
    EXPECT_EQ(Shown().comparisonLine, "Compared with " + guide_);
    EXPECT_EQ(Shown().splitTable, SplitTableOf(guide_, ride_));
    EXPECT_NE(Shown().splitTable.find("Finish time, s"), std::string::npos);
    // No read-out of two runs (the graph's x is a distance), and no hint.
    EXPECT_EQ(Shown().readout, "");
    view_.MouseMove(view_.Model().Graph().picture.width / 2.0, 40);
    EXPECT_FALSE(view_.Model().Hover().has_value());
    EXPECT_EQ(Shown().readout, "");

    // Three files while comparing.
    dialogs_.saveAnswers = {PictureAnswer {DialogAnswer::Choose(temp_.File("compared.png")), PictureFormat::Png}};
    view_.SavePicture();
    EXPECT_EQ(dialogs_.pngEncoded.size(), 3u);
    EXPECT_EQ(Shown().readout, "Saved " + temp_.File("compared-graph.png") + ", " + temp_.File("compared-map.png") +
                                   " and " + temp_.File("compared-delta.png"));
    // The dialog's title names the third picture.
    EXPECT_EQ(dialogs_.saveTitles, Names({"Save the speed graph, the route map and the time delta"}));

    // A cancel changes nothing; the next dialog starts at the reference.
    dialogs_.compareAnswers = {DialogAnswer::Cancel()};
    view_.CompareWith();
    EXPECT_EQ(dialogs_.compareShownWith.back(), guide_);
    EXPECT_EQ(view_.Model().ReferencePath(), guide_);

    // A reference whose track was not identified is compared all the same,
    // with a warning after the name.
    const std::string elsewhere = temp_.File("elsewhere.dat");
    testing::RaceFileBuilder far;
    for (int tick = 301; tick <= 500; ++tick) {
        far.Frame(10.0f, 10.0f + 0.125f * static_cast<float>(tick - 300), 10.0f);
    }
    far.Name("Elsewhere").Recording(500).Ticks(320, 0, 480).WriteTo(elsewhere);
    CompareWith(elsewhere);
    ASSERT_TRUE(view_.Model().Comparing());
    EXPECT_EQ(Shown().comparisonLine, "Compared with " + elsewhere + "   " + view_.Model().ComparisonMessage());
    EXPECT_EQ(view_.Model().ComparisonMessage(), "The track of the run compared with was not identified.");
    EXPECT_TRUE(errors_.messages.empty());
}

TEST_F(RunViewCommandsTest, AReferenceThatFailsIsNamedOnTheLineAndTheComparisonStaysAsItWas) {
    Open(ride_);
    const std::string failure = "The race file to compare with (empty.dat) could not be loaded: Input file is empty.";
    CompareWith(empty_);
    EXPECT_FALSE(view_.Model().Comparing());
    EXPECT_FALSE(Shown().comparisonShown);
    EXPECT_FALSE(Shown().clearComparisonEnabled);
    EXPECT_EQ(Shown().comparisonLine, failure);
    EXPECT_EQ(Shown().readout, kHint);
    EXPECT_TRUE(errors_.messages.empty());  // said on the line, not in a box

    // The next dialog starts at the file that failed.
    CompareWith(guide_);
    EXPECT_EQ(dialogs_.compareShownWith, Names({ride_, empty_}));
    EXPECT_EQ(Shown().comparisonLine, "Compared with " + guide_);
    CompareWith(empty_);
    EXPECT_TRUE(view_.Model().Comparing());
    EXPECT_TRUE(Shown().comparisonShown);
    EXPECT_EQ(Shown().comparisonLine, "Compared with " + guide_ + "   " + failure);

    // An error out of the dialog goes to the error box.
    dialogs_.compareAnswers = {DialogAnswer::Fail("No dialog today")};
    view_.CompareWith();
    EXPECT_EQ(errors_.messages, Names({"No dialog today."}));
    EXPECT_TRUE(view_.Model().Comparing());
}

TEST_F(RunViewCommandsTest, ClearGoesBackToTheOneRun) {
    Open(ride_);
    CompareWith(guide_);
    const unsigned version = Shown().picturesVersion;
    view_.ClearComparison();
    EXPECT_FALSE(view_.Model().Comparing());
    EXPECT_NE(Shown().picturesVersion, version);
    EXPECT_FALSE(Shown().comparisonShown);
    EXPECT_FALSE(Shown().clearComparisonEnabled);
    EXPECT_TRUE(Shown().compareEnabled);
    EXPECT_EQ(Shown().comparisonLine, "");
    EXPECT_EQ(Shown().splitTable, "");
    EXPECT_EQ(Shown().readout, kHint);
    // Nothing more to clear; the next comparison still starts at the reference last chosen.
    const std::size_t states = window_.states.size();
    view_.ClearComparison();
    EXPECT_EQ(window_.states.size(), states);
    dialogs_.compareAnswers = {DialogAnswer::Cancel()};
    view_.CompareWith();
    EXPECT_EQ(dialogs_.compareShownWith.back(), guide_);
}

TEST_F(RunViewCommandsTest, TheReferenceStaysWhileTheMainWindowOpensOtherRuns) {
    Open(ride_);
    CompareWith(guide_);
    const std::string first = Shown().splitTable;

    Open(other_);
    EXPECT_EQ(Shown().caption, "Run view - Other.dat");
    EXPECT_EQ(view_.Model().ReferencePath(), guide_);
    EXPECT_TRUE(Shown().comparisonShown);
    EXPECT_EQ(Shown().splitTable, SplitTableOf(guide_, other_));
    EXPECT_NE(Shown().splitTable, first);

    // A run that fails to load: its message alone; the reference is kept
    // and named, and can be cleared, not changed (no run to compare).
    Open(empty_);
    EXPECT_FALSE(Shown().picturesShown);
    EXPECT_FALSE(Shown().comparisonShown);
    EXPECT_EQ(Shown().splitTable, "");
    EXPECT_FALSE(Shown().compareEnabled);
    EXPECT_TRUE(Shown().clearComparisonEnabled);
    EXPECT_EQ(Shown().comparisonLine, "Compared with " + guide_);
    view_.CompareWith();
    EXPECT_EQ(dialogs_.compareShownWith.size(), 1u);

    Open(ride_);
    EXPECT_TRUE(Shown().comparisonShown);
    EXPECT_EQ(Shown().splitTable, first);

    // Cleared while the run is missing, the run that loads next is alone.
    Open(empty_);
    view_.ClearComparison();
    EXPECT_FALSE(Shown().clearComparisonEnabled);
    EXPECT_EQ(Shown().comparisonLine, "");
    Open(ride_);
    EXPECT_FALSE(Shown().comparisonShown);
    EXPECT_TRUE(errors_.messages.empty());
}

}  // namespace
}  // namespace kolvari
