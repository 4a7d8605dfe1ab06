// kolvari-dat --format html: the exit statuses and usage errors of the batch
// mode, the page on standard output or in -o, and --pictures beside it.
#include "cli/kolvari_dat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "race_builder/league_ride.h"
#include "support/in_process_run.h"
#include "support/temp_folder.h"

namespace kolvari::cli {
namespace {

using testing::TempFolder;

using Outcome = testing::InProcessRun;

// Calls the command line inside the test process and checks exit status, both output streams and
// the files left on disk. The fixture writes four rides into a temporary folder and fixes the
// page's clock. With puts their paths after a test's own arguments, and that order decides the run
// numbers in the picture names. The forgery test builds its own folder instead and looks its rows
// up through RowOf. Pages are searched as plain text, so the checks depend on the exact spelling
// and order of attributes.
Outcome RunTool(const std::vector<std::string>& arguments) { return testing::RunInProcess(arguments); }

// Sets or removes an environment variable of this process.
void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
    // With _putenv_s an empty value removes the variable, so null has the same effect here as
    // unsetenv has below.
    _putenv_s(name, value != nullptr ? value : "");
#else
    if (value != nullptr) {
        // The last argument allows overwriting, so a value inherited from the caller's environment
        // cannot reach the test.
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
#endif
}

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    // The search moves on by one character, so overlapping matches count too: "aa" occurs twice in
    // "aaa". The needles used here cannot overlap themselves.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Three runs on one track (two ranked, one with a break) and one on none.
class LeaguePageModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 86400 seconds is one day after the epoch, which gives the page time 1970-01-02 00:00
        // UTC. It has to be set before the tool runs, or the page would not have a predictable
        // time.
        SetEnvironment("SOURCE_DATE_EPOCH", "86400");
        const auto ride = [this](const std::string& name, testing::LeagueRide ride) {
            testing::MakeLeagueRide(ride).WriteTo(folder.File(name));
            // The order of the calls below is the order of races, so races[0] is a.dat.
            races.push_back(folder.File(name));
        };
        // The first number selects the track and the third value is the time, where less is
        // better. Bo leads Ann with 6500 against 7000. Cy's 6000 would beat both, but the break
        // keeps that run out of the ranking.
        ride("a.dat", {0, "Ann", 7000});
        ride("b.dat", {0, "Bo", 6500});
        ride("c.dat", {0, "Cy", 6000, true});
        ride("d.dat", {3, "Ann", 5000});
    }
    // The environment belongs to the whole process, so a variable left set would reach tests that
    // run later.
    void TearDown() override { SetEnvironment("SOURCE_DATE_EPOCH", nullptr); }

    // Works on its own copy of the arguments. A race file the caller passes comes before the
    // fixture's four and so becomes run 1.
    std::vector<std::string> With(std::vector<std::string> arguments) const {
        arguments.insert(arguments.end(), races.begin(), races.end());
        return arguments;
    }

    TempFolder folder;
    std::vector<std::string> races;
};

TEST_F(LeaguePageModeTest, ThePageGoesToStandardOutputTheSameWithAnyNumberOfJobs) {
    const Outcome one = RunTool(With({"--format", "html", "-j1"}));
    // Uses the other spelling of both options, so the comparison below also shows that
    // "--format=html" and "-j 2" are read like "--format html" and the attached form.
    const Outcome two = RunTool(With({"--format=html", "-j", "2"}));
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "");
    // Equal bytes need both the fixed time and a row order that does not depend on which job
    // finishes first.
    EXPECT_EQ(one.out, two.out);
    EXPECT_TRUE(one.out.starts_with("<!DOCTYPE html>\n"));
    // Runs without a rank or a known track still get a row, hence all four. The needle stops
    // before the tag's end, so further attributes do not matter.
    EXPECT_EQ(Count(one.out, "<tr class=\"run\""), 4u);
    EXPECT_NE(one.out.find("<time id=\"made-at\" datetime=\"1970-01-02T00:00Z\">1970-01-02 00:00 UTC</time>"),
              std::string::npos);
    EXPECT_EQ(Count(one.out, ".svg"), 0u);
}

TEST_F(LeaguePageModeTest, AFailedFileIsOnThePageAndTheExitStatusIsOne) {
    const std::string missing = folder.File("missing.dat");
    const std::string page = folder.File("league.html");
    const Outcome outcome = RunTool(With({"--format", "html", "-o", page, missing}));
    // One unreadable file turns the status to 1, yet the page is still written in full.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "kolvari-dat: " + missing + ": Cannot open input file (No such file or directory)\n");
    const std::string html = testing::ReadBytes(page);
    // The four fixture rides plus the missing file, which gets a row of its own.
    EXPECT_EQ(Count(html, "<tr class=\"run\""), 5u);
    EXPECT_EQ(Count(html, "data-verdict=\"failed\" data-reasons=\"cannot-open\""), 1u);
}

TEST_F(LeaguePageModeTest, BadCommandLinesWriteNothing) {
    const std::string page = folder.File("p.html");
    // A null err means that only the status and the empty standard output are checked, not the
    // wording.
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"--format", "html", "--pictures"},
         "kolvari-dat: --pictures needs -o RESULTS.html: the pictures go into the folder RESULTS_files beside it\n"},
        {{"--format", "csv", "--pictures", "-o", page},
         "kolvari-dat: --pictures draws the runs of the league page: it needs --format html\n"},
        {{"--pictures", "-o", page}, "kolvari-dat: --pictures draws the runs of the league page: it needs --format html\n"},
        {{"--compare", "--format", "html"}, nullptr},
        {{"--format", "html", "--graph", folder.File("g.svg")}, nullptr},
        {{"--format", "html", "-o", folder.File("a.dat")}, nullptr},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.back());
        std::vector<std::string> arguments = test.arguments;
        // Two race files follow in each case, so --compare has the two paths it requires and is
        // refused for its other options, not for a wrong number of files.
        arguments.push_back(races[0]);
        arguments.push_back(races[1]);
        const Outcome outcome = RunTool(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.out, "");
        if (test.err != nullptr) {
            // Only the beginning is compared, so text after the message is allowed.
            EXPECT_TRUE(outcome.err.starts_with(test.err)) << outcome.err;
        }
    }
    // Several cases share this page name, so one check after the loop covers them all.
    EXPECT_FALSE(std::filesystem::exists(page));
    EXPECT_FALSE(std::filesystem::exists(folder.File("p_files")));
    // The last case names a.dat both as output and as input. Building the same ride again supplies
    // the bytes the file must still have.
    EXPECT_EQ(testing::ReadBytes(races[0]), testing::MakeLeagueRide({0, "Ann", 7000}).Bytes());
}

TEST_F(LeaguePageModeTest, PicturesGoBesideThePageAndAreLinkedFromTheirRows) {
    // The space in the name is deliberate: the folder on disk keeps it, while the links in the
    // page must write it as %20.
    const std::string page = folder.File("round 1.html");
    const Outcome outcome = RunTool(With({"--format", "html", "--pictures", "-o", page}));
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const std::filesystem::path pictures = folder.File("round 1_files");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(pictures)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory iterator gives entries in no specified order, so they are sorted before being
    // compared with the list.
    std::sort(names.begin(), names.end());
    // Every loaded run's speed graph and route map; the ranked runs' deltas to the leader.
    EXPECT_EQ(names, (std::vector<std::string> {"run-00001-delta.svg", "run-00001-graph.svg", "run-00001-map.svg",
                                                 "run-00002-delta.svg", "run-00002-graph.svg", "run-00002-map.svg",
                                                 "run-00003-graph.svg", "run-00003-map.svg", "run-00004-graph.svg",
                                                 "run-00004-map.svg"}));
    const std::string html = testing::ReadBytes(page);
    EXPECT_NE(html.find("<a href=\"round%201_files/run-00001-delta.svg\">"), std::string::npos);
    // Four graphs, four maps and two deltas make ten links, one for each file in the folder.
    EXPECT_EQ(Count(html, "href=\"round%201_files/"), 10u);
    EXPECT_TRUE(testing::ReadBytes((pictures / "run-00002-delta.svg").string()).starts_with("<?xml"));
}

TEST_F(LeaguePageModeTest, AFileTooLongToDrawHasNoPicturesAndTheRestAreDrawn) {
    // A sparse file whose zeros are more frames than one run's pictures may
    // hold: it keeps its row and figures, says why it has no pictures, and
    // the page and every other picture are written.
    const std::string sparse = folder.File("sparse.dat");
    testing::MakeLeagueRide({0, "Sparse", 7000}).WriteTo(sparse);
    // Growing the file fills it with zeros. The size is 2097152 * 109 + 200000 = 228789568 bytes,
    // where 2097152 is the frame limit quoted in the messages.
    std::filesystem::resize_file(sparse, (std::uintmax_t {1} << 21) * 109 + 200000);
    const std::string page = folder.File("page.html");
    const Outcome outcome = RunTool(With({"--format", "html", "--pictures", "-j2", "-o", page, sparse}));
    // An undrawn run counts as a failure for the status, although the page and the other pictures
    // are complete.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "kolvari-dat: " + sparse + ": too long to draw (more than 2097152 frames)\n");
    const std::string html = testing::ReadBytes(page);
    EXPECT_EQ(Count(html, "<tr class=\"run\""), 5u);
    EXPECT_EQ(Count(html, "<span class=\"undrawn\">(too long to draw (more than 2097152 frames))</span>"), 1u);
    // The sparse file is the first given.
    EXPECT_FALSE(std::filesystem::exists(folder.File("page_files/run-00001-graph.svg")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("page_files/run-00001-map.svg")));
    // With the sparse file as run 1, the fixture's rides move up by one: a.dat is run 2, b.dat is
    // run 3 and d.dat is run 5.
    for (const char* name : {"run-00002-graph.svg", "run-00005-map.svg", "run-00003-delta.svg"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.File(std::string("page_files/") + name))) << name;
    }
}

// The data-reasons and data-rank of the page's row of `file`.
std::string RowOf(const std::string& html, const std::string& file) {
    // The closing quote is part of the needle, so a path that is only the beginning of another
    // does not match.
    const std::size_t at = html.find("data-file=\"" + file + "\"");
    if (at == std::string::npos) {
        return "no row";
    }
    // The text kept runs from data-file to the end of the tag, so the attributes read below must
    // come after data-file and hold no '>'.
    const std::size_t end = html.find('>', at);
    const std::string tag = html.substr(at, end - at);
    const auto value = [&tag](const std::string& name) {
        // Skips the name, the equals sign and the opening quote: for data-rank that is 9 + 2 = 11
        // characters. The attribute must be present.
        const std::size_t from = tag.find(name + "=\"") + name.size() + 2;
        return tag.substr(from, tag.find('"', from) - from);
    };
    // A run without a rank has an empty data-rank, which gives "rank , review: ..." in the table
    // below.
    return "rank " + value("data-rank") + ", " + value("data-verdict") + ": " + value("data-reasons");
}

// Forged runs among honest ones on the same track, each made from an honest
// ride as a cheater would change its file: each gets exactly its reasons and
// no rank, and no honest run is flagged.
TEST(LeaguePageForgedRuns, EachForgeryGetsExactlyItsReasonsAndNoHonestRunIsFlagged) {
    using testing::Forgery;
    const struct {
        Forgery forgery;
        std::int32_t displayedTicks;
        const char* row;
    } forged[] = {
        {Forgery::FinishAfterStart, 7400, "rank , review: short-route off-finish too-fast"},
        {Forgery::StartFarBefore, 7400, "rank , review: bad-ticks"},
        {Forgery::FramesEndEarly, 7783 - 342, "rank , review: no-finish short-route"},
        {Forgery::CheckpointAfterFinish, 7400, "rank , review: bad-ticks"},
        {Forgery::CheckpointMinimum, 7400, "rank , review: bad-ticks"},
        {Forgery::RecordingMinimum, 7400, "rank , review: no-finish"},
        {Forgery::MovedFinish, 7400, "rank , review: off-finish too-fast"},
        {Forgery::EveryOtherFrame, 7400, "rank , review: too-fast"},
        {Forgery::CutInTheMiddle, 7400, "rank , review: distance-break short-route too-fast"},
    };
    TempFolder folder;
    std::vector<std::string> arguments = {"--format", "html", "-q"};
    const std::vector<testing::LeagueRide> honest = {
        {0, "Ann", 7400}, {0, "Bo", 7650}, {0, "Cy", 7310}, {0, "Di", 8020}, {1, "Ann", 5900},
        {1, "Bo", 6100},  {1, "Cy", 6000}, {2, "Ann", 9100}, {2, "Bo", 9400}, {2, "Cy", 8900}};
    // The index keeps the file names distinct, since the same rider appears on several tracks.
    for (std::size_t i = 0; i < honest.size(); ++i) {
        arguments.push_back(folder.File("honest-" + std::to_string(i) + ".dat"));
        testing::MakeLeagueRide(honest[i]).WriteTo(arguments.back());
    }
    for (const auto& c : forged) {
        arguments.push_back(folder.File("forged-" + testing::ForgeryName(c.forgery) + ".dat"));
        // The forgeries share track 0 with four honest rides. If one with 7400 were ranked, it
        // would push Bo's 7650 down from rank 3 and the honest checks would fail as well.
        testing::MakeForgedRide({0, "Eve", c.displayedTicks}, c.forgery).WriteTo(arguments.back());
    }
    const Outcome outcome = RunTool(arguments);
    // Runs marked for review do not make the call fail. Without a page the row checks mean
    // nothing, so the test stops here.
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    for (const auto& c : forged) {
        SCOPED_TRACE(testing::ForgeryName(c.forgery));
        EXPECT_EQ(RowOf(outcome.out, folder.File("forged-" + testing::ForgeryName(c.forgery) + ".dat")), c.row);
    }
    // Ann, Bo, Cy and Di in time order on the first track; Bo, Cy, Ann and Cy,
    // Ann, Bo on the others.
    const char* const honestRows[] = {"rank 2, ok: ", "rank 3, ok: ", "rank 1, ok: ", "rank 4, ok: ",
                                      "rank 1, ok: ", "rank 3, ok: ", "rank 2, ok: ", "rank 2, ok: ",
                                      "rank 3, ok: ", "rank 1, ok: "};
    for (std::size_t i = 0; i < honest.size(); ++i) {
        // Nothing may follow "ok: ", so an honest run with any reason fails. Index 2 is Cy with
        // 7310, the least time on track 0, hence rank 1.
        EXPECT_EQ(RowOf(outcome.out, folder.File("honest-" + std::to_string(i) + ".dat")), honestRows[i]) << i;
    }
}

}  // namespace
}  // namespace kolvari::cli
