// The league page's pictures: the folder beside the page, and the time deltas
// drawn from the runs kept as they came in, whatever their order.
#include "league/page_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "compare/run_alignment.h"
#include "league/league_page.h"
#include "league/track_board.h"
#include "pictures/drawn_runs.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/run_label.h"
#include "race_builder/league_ride.h"
#include "support/temp_folder.h"

namespace kolvari::league {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// Given to PagePictures to shape its messages. It adds only the "> " in front; the line end in the
// expected messages does not come from here.
std::string Line(const std::string& text) { return "> " + text; }

// One ride's file with all that was loaded from it, kept so that the expected pictures can be
// drawn without going through PagePictures.
struct LoadedRun {
    std::string path;
    RaceSummary summary;
    RaceTrace trace;
    LeagueRun run;
};

// The files of every picture in `folder`, by name.
std::map<std::string, std::string> PicturesIn(const std::string& folder) {
    // Sorted by name, so two sets of pictures compare equal whatever order the file system lists
    // them in.
    std::map<std::string, std::string> pictures;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pictures[entry.path().filename().string()] = ReadBytes(entry.path().string());
    }
    return pictures;
}

// Two tracks; on each a racer with a tie (the first in path order is the
// best), one with a faster run under review, one whose best comes last; and a
// run on no track.
class PagePicturesTest : public ::testing::Test {
protected:
    // By index, the first track ranks runs 9 (Bo, 6050), 5 (Cy, 6300) and 0 (Ann, 6400, tied with
    // run 2); run 3 is Cy's faster run under review. The second has runs 7 (Ann) and 10 (Cy) level
    // at 6800, then run 6 (Bo, 6900). Run 8 is the one on no track. The tests below name runs by
    // these indices, so a ride added or moved here changes them.
    void SetUp() override {
        const std::vector<testing::LeagueRide> rides = {
            {0, "Ann", 6400}, {0, "Bo", 6100},        {0, "Ann", 6400}, {0, "Cy", 5000, true},
            {1, "Ann", 7000}, {0, "Cy", 6300},        {1, "Bo", 6900},  {1, "Ann", 6800},
            {3, "Ann", 4000}, {0, "Bo", 6050, false}, {1, "Cy", 6800},
        };
        // The same i names the file, is handed to MakeLeagueRun and is the position in both
        // vectors. That is what lets a board's place.run index loadedRuns directly.
        for (std::size_t i = 0; i < rides.size(); ++i) {
            LoadedRun loaded;
            loaded.path = races.File("run" + std::to_string(i) + ".dat");
            testing::MakeLeagueRide(rides[i]).WriteTo(loaded.path);
            const LoadOutcome outcome = LoadRaceFile(loaded.path, loaded.summary, &loaded.trace);
            // A fatal failure in SetUp keeps the test's body from running, so no test works on a
            // shortened list of runs.
            ASSERT_TRUE(outcome.Loaded());
            loaded.run = MakeLeagueRun(i, loaded.path, outcome, loaded.summary);
            // Copied before the next line moves `loaded` away; in the other order this would read
            // a moved-from run.
            runs.push_back(loaded.run);
            loadedRuns.push_back(std::move(loaded));
        }
    }

    // Every delta picture as drawn straight from the two runs.
    std::map<std::string, std::string> ExpectedDeltas(const std::vector<TrackBoard>& boards) const {
        // A board without places adds nothing, and its front() is never asked for, since that
        // happens only inside the loop over places. The leader is also aligned with itself, so it
        // has a delta picture like the other ranked runs.
        std::map<std::string, std::string> deltas;
        for (const TrackBoard& board : boards) {
            for (const BoardPlace& place : board.places) {
                const LoadedRun& leader = loadedRuns[board.places.front().run];
                const LoadedRun& run = loadedRuns[place.run];
                const RunAlignment alignment = AlignRuns(leader.summary, leader.trace, run.summary, run.trace);
                deltas[DeltaPictureName(place.run)] = pictures::TimeDeltaSvg(
                    {{{&leader.summary, &leader.trace, pictures::RunLabel(leader.summary, leader.path)},
                      {&run.summary, &run.trace, pictures::RunLabel(run.summary, run.path)}},
                     &alignment});
            }
        }
        return deltas;
    }

    // The paths in run order, so that a run's index finds its file when WriteDeltas has to read it
    // again.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const LoadedRun& loaded : loadedRuns) {
            paths.push_back(loaded.path);
        }
        return paths;
    }

    // Holds the rides' files for the whole test. They must outlast SetUp, because a ranked run
    // whose trace was not kept is read from its path once more.
    TempFolder races;
    std::vector<LoadedRun> loadedRuns;
    std::vector<LeagueRun> runs;
};

// Feeds the same eleven runs in three orders, each into a new folder, and expects the same bytes
// each time. The expected deltas come from the boards and the loaded runs alone, so they cannot
// depend on which traces PagePictures chose to keep.
TEST_F(PagePicturesTest, DrawsEachRankedRunsDeltaFromTheRunsKeptInAnyOrder) {
    const std::vector<TrackBoard> boards = BuildTrackBoards(runs);
    std::size_t places = 0;
    for (const TrackBoard& board : boards) {
        places += board.places.size();
    }
    // Makes sure there are deltas to compare: with empty boards, the expected and the written
    // deltas could both be empty and still match.
    ASSERT_EQ(places, 6u);  // Ann, Bo and Cy on each track
    const std::map<std::string, std::string> expected = ExpectedDeltas(boards);

    std::vector<std::size_t> order(runs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Forwards, backwards and a mixed order. The mixed one lists each index from 0 to 10 once and
    // has to be extended when a ride is added. The orders start with 0, 10 and 5, so the first
    // index is enough to tell them apart in the trace of a failure.
    const std::vector<std::vector<std::size_t>> orders = {
        order, {order.rbegin(), order.rend()}, {5, 2, 9, 0, 10, 3, 7, 1, 8, 4, 6}};
    for (const std::vector<std::size_t>& taken : orders) {
        SCOPED_TRACE(taken.front());
        TempFolder pages;
        std::ostringstream messages;
        PagePictures pictures(pages.File("RESULTS.html"), messages, Line);
        ASSERT_TRUE(pictures.Drawing());
        EXPECT_EQ(pictures.Link(), "RESULTS_files");
        for (const std::size_t i : taken) {
            std::vector<std::string> failures;
            // A copy, because TakeRun is given the trace to keep. The original is needed again for
            // the next order and for the expected graph and map.
            RaceTrace trace = loadedRuns[i].trace;
            pictures.TakeRun(runs[i], loadedRuns[i].path, loadedRuns[i].summary, std::move(trace), failures);
            EXPECT_TRUE(failures.empty());
        }
        pictures.WriteDeltas(boards, Paths());
        EXPECT_TRUE(pictures.AllWritten());
        EXPECT_EQ(messages.str(), "");

        // Not const, since operator[] is used below: a picture that is missing then reads as an
        // empty string and fails the comparison, and the erase that follows removes that entry
        // again.
        std::map<std::string, std::string> written = PicturesIn(pages.File("RESULTS_files"));
        // Every loaded run's graph and map, drawn as it came in.
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(written[GraphPictureName(i)], pictures::RaceGraphSvg(loadedRuns[i].summary, loadedRuns[i].trace));
            EXPECT_EQ(written[MapPictureName(i)], pictures::RaceMapSvg(loadedRuns[i].summary, loadedRuns[i].trace));
            written.erase(GraphPictureName(i));
            written.erase(MapPictureName(i));
        }
        // With the 22 graphs and maps taken out, exactly the six deltas must be left. A delta
        // drawn for an unranked run, or any stray file in the folder, fails here too.
        EXPECT_EQ(written, expected);
    }
}

TEST_F(PagePicturesTest, ARankedRunNotKeptIsReadAgainForItsDelta) {
    // Bo's fastest run on the first track (run 9) is kept as his best while
    // the files are read, then loses its rank to a rule that judges only once
    // every run is in: his next run (run 1) is ranked, and its delta drawn.
    TempFolder pages;
    std::ostringstream messages;
    PagePictures pictures(pages.File("RESULTS.html"), messages, Line);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::vector<std::string> failures;
        RaceTrace trace = loadedRuns[i].trace;
        pictures.TakeRun(runs[i], loadedRuns[i].path, loadedRuns[i].summary, std::move(trace), failures);
    }
    // Only this copy is changed. TakeRun has already seen run 9 without the reason, which is how
    // the kept best and the ranked run come to differ.
    std::vector<LeagueRun> judged = runs;
    AddReasons(judged[9].verdict, {Reason::TooFast});
    const std::vector<TrackBoard> boards = BuildTrackBoards(judged);
    pictures.WriteDeltas(boards, Paths());
    EXPECT_TRUE(pictures.AllWritten());
    EXPECT_EQ(messages.str(), "");
    const std::map<std::string, std::string> expected = ExpectedDeltas(boards);
    // These two confirm the setup before the pictures are compared: run 1 has taken over Bo's
    // place and run 9 has none. At 6100 run 1 also leads its track, so the deltas of runs 5 and 0
    // are now measured against a run that had to be read again.
    ASSERT_EQ(expected.count(DeltaPictureName(1)), 1u);
    ASSERT_EQ(expected.count(DeltaPictureName(9)), 0u);
    std::map<std::string, std::string> written = PicturesIn(pages.File("RESULTS_files"));
    // Looks only at the expected deltas; other files in the folder are not checked here.
    for (const auto& [name, svg] : expected) {
        EXPECT_EQ(written[name], svg) << name;
    }
}

TEST_F(PagePicturesTest, AFailedPictureIsAFailureOfItsRunAndTheRestIsDrawn) {
    TempFolder pages;
    std::ostringstream messages;
    // Must come before the folders made below: the constructor creates RESULTS_files, and
    // create_directory makes only the last level of a path.
    PagePictures pictures(pages.File("RESULTS.html"), messages, Line);
    // A folder where a picture's file would go: that picture cannot be written.
    std::filesystem::create_directory(pages.File("RESULTS_files/" + MapPictureName(1)));
    const std::vector<TrackBoard> boards = BuildTrackBoards(runs);
    const std::string lastDelta = pages.File("RESULTS_files/" + DeltaPictureName(boards.front().places.back().run));
    const std::string leaderDelta = pages.File("RESULTS_files/" + DeltaPictureName(boards.front().places.front().run));
    std::filesystem::create_directory(lastDelta);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        std::vector<std::string> failures;
        RaceTrace trace = loadedRuns[i].trace;
        pictures.TakeRun(runs[i], loadedRuns[i].path, loadedRuns[i].summary, std::move(trace), failures);
        // Only run 1 reports a failure, and only one, so its graph does not suffer from the map
        // that could not be written.
        EXPECT_EQ(failures.size(), i == 1 ? 1u : 0u) << i;
        if (!failures.empty()) {
            EXPECT_NE(failures.front().find(MapPictureName(1)), std::string::npos) << failures.front();
        }
    }
    pictures.WriteDeltas(boards, Paths());
    EXPECT_FALSE(pictures.AllWritten());
    // The whole text is compared: the delta that failed is reported through `messages`, while the
    // map's failure went into its run's `failures` and is not repeated here.
    EXPECT_EQ(messages.str(), "> Can't create file " + lastDelta + " (is a folder)\n");
    EXPECT_TRUE(std::filesystem::is_regular_file(pages.File("RESULTS_files/" + GraphPictureName(1))));
    // The leader's delta on the same board is still written, so one failed delta does not end the
    // drawing.
    EXPECT_TRUE(std::filesystem::is_regular_file(leaderDelta));
}

// A plain file already has the folder's name. The constructor reports this at once, and AllWritten
// is false although no picture was ever handed over. The link is empty, and the file in the way
// keeps its content.
TEST(PagePictures, AFolderThatCannotBeMadeIsNamedAndNothingIsDrawn) {
    TempFolder pages;
    testing::WriteBytes(pages.File("my page_files"), "a file, not a folder");
    std::ostringstream messages;
    PagePictures pictures(pages.File("my page.html"), messages, Line);
    EXPECT_FALSE(pictures.Drawing());
    EXPECT_FALSE(pictures.AllWritten());
    EXPECT_EQ(pictures.Link(), "");
    EXPECT_EQ(messages.str(), "> Can't create folder " + pages.File("my page_files") + "\n");
    EXPECT_EQ(ReadBytes(pages.File("my page_files")), "a file, not a folder");
}

// The link encodes the space as %20, "#" as %23 and "%" as %25, while the folder on disk keeps the
// raw characters. Unencoded, "#" would start a fragment and "%" an escape, and the link would miss
// the folder.
TEST(PagePictures, TheLinkToTheFolderIsPercentEncoded) {
    TempFolder pages;
    std::ostringstream messages;
    const PagePictures pictures(pages.File("my page #1%.html"), messages, Line);
    EXPECT_TRUE(pictures.Drawing());
    EXPECT_EQ(pictures.Link(), "my%20page%20%231%25_files");
    EXPECT_TRUE(std::filesystem::is_directory(pages.File("my page #1%_files")));
}

// The limit goes by the number of digits, not by the value: 18 digits are taken, 19 give the
// current time. A sign, a space, a fraction or trailing letters also reject the whole text, rather
// than using the digits that could be read.
TEST(MadeAtSeconds, TakesAWholeNumberOfSecondsAndOtherwiseNow) {
    struct Case {
        const char* sourceDateEpoch;
        long long expected;
    };
    constexpr long long kNow = 1234;
    const Case cases[] = {
        {nullptr, kNow},
        {"", kNow},
        {"0", 0},
        {"1700000000", 1700000000},
        {"999999999999999999", 999999999999999999},  // 18 digits
        {"1000000000000000000", kNow},               // 19: might not fit
        {"-5", kNow},
        {"12.5", kNow},
        {" 12", kNow},
        {"12abc", kNow},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(MadeAtSeconds(test.sourceDateEpoch, kNow), test.expected)
            << (test.sourceDateEpoch != nullptr ? test.sourceDateEpoch : "(unset)");
    }
}

}  // namespace
}  // namespace kolvari::league
