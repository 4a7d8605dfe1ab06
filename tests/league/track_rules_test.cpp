/*
 * Checks the rules that compare a run with the others on its track: route length, finish place and
 * displayed time, each against a median. The medians come from the track's loaded runs that have
 * no reason of their own, and with fewer than three of those nothing is judged. Runs outside that
 * population are still judged by it. Judged builds the runs from short figures, applies the rules
 * and joins the reasons into one string, while the last test calls NormsOf and TrackReasons
 * directly.
 */
#include "league/track_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace kolvari::league {
namespace {

// A loaded run on track `track` with the figures the track rules compare.
struct RunFigures {
    // Cases change single fields of these defaults, so the medians are mostly route 1000, 7000
    // ticks and this finish place. The limits follow: a route under 500, a time under 4900 ticks,
    // or a finish more than 30 m away. Designated initialisers must keep the order of declaration,
    // so moving a field breaks the cases that set several.
    float route = 1000.0f;
    std::int32_t ticks = 7000;
    Position finish {100.0f, 200.0f, 300.0f};
    bool holdsFinish = true;
    std::vector<Reason> ownReasons = {};
    std::string track = "T";
};

// Reasons given here are in place before the track rules run, which is what keeps such a run out
// of the population.
LeagueRun RunOf(const RunFigures& figures, std::size_t index) {
    LeagueRun run;
    run.index = index;
    run.loaded = true;
    run.racer = "R" + std::to_string(index);
    run.track = figures.track;
    run.routeLength = figures.route;
    run.displayedTicks = figures.ticks;
    run.finishPosition = figures.finish;
    run.holdsFinishFrame = figures.holdsFinish;
    AddReasons(run.verdict, figures.ownReasons);
    return run;
}

// The reasons' keys of every run after the track rules, one "|" between runs.
std::string Judged(const std::vector<RunFigures>& figures) {
    // For three runs, "||short-route" means that the first two have no reason and the third has
    // one.
    std::vector<LeagueRun> runs;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        runs.push_back(RunOf(figures[i], i));
    }
    ApplyTrackRules(runs);
    std::string keys;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const LeagueRun& run = runs[i];
        keys += (i == 0 ? "" : "|") + ReasonKeys(run.verdict.reasons);
        // The rules must keep the verdict in step with the reasons: a run is Ok exactly when its
        // list is empty.
        EXPECT_EQ(run.verdict.verdict, run.verdict.reasons.empty() ? Verdict::Ok : Verdict::Review);
    }
    return keys;
}

const float kNotANumber = std::numeric_limits<float>::quiet_NaN();

struct TrackCase {
    const char* name;
    std::vector<RunFigures> runs;
    const char* reasons;
};

// An offset of 17.33 m on each axis is about 30.02 m in a straight line, just over the limit, so
// distance is taken over all three axes together. In the case with a median per coordinate, each
// axis has three zeros out of five, so the median place is the origin, and only the last run is
// there. On track U the median route is 10, and the run of 1000 passes: a long route is no reason.
const TrackCase kTrackCases[] = {
    {"three alike", {{}, {}, {}}, "||"},
    {"two runs judge nothing", {{}, {.route = 1.0f, .ticks = 1, .finish = {0, 0, 0}}}, "|"},
    {"half the median route is not short", {{}, {}, {.route = 500.0f}}, "||"},
    {"just under half is short", {{}, {}, {.route = std::nextafter(500.0f, 0.0f)}}, "||short-route"},
    {"0.7 of the median time is not too fast", {{}, {}, {.ticks = 4900}}, "||"},
    {"one tick under is too fast", {{}, {}, {.ticks = 4899}}, "||too-fast"},
    {"30 m from the finish place is near", {{}, {}, {.finish = {130.0f, 200.0f, 300.0f}}}, "||"},
    {"a little over 30 m in all three is far", {{}, {}, {.finish = {117.33f, 217.33f, 317.33f}}}, "||off-finish"},
    {"no frame at the finish: not judged by the place",
     {{}, {}, {.finish = {0, 0, 0}, .holdsFinish = false}}, "||"},
    {"a finish place that is not a number is far", {{}, {}, {.finish = {kNotANumber, 200.0f, 300.0f}}},
     "||off-finish"},
    {"a route that is not a number is short", {{}, {}, {.route = kNotANumber}}, "||short-route"},
    // The lower median of 1000, 1000, 3000, 3000 is 1000: 499 is short, 500 is not.
    {"the lower median of an even count",
     {{.route = 3000.0f}, {.route = 3000.0f}, {}, {}, {.route = 499.0f, .ownReasons = {Reason::SpeedBreak}}},
     "||||speed-break short-route"},
    {"each coordinate its own median",
     {{.finish = {100.0f, 0.0f, 0.0f}}, {.finish = {0.0f, 200.0f, 0.0f}}, {.finish = {0.0f, 0.0f, 300.0f}},
      {.finish = {100.0f, 200.0f, 300.0f}}, {.finish = {0.0f, 0.0f, 0.0f}}},
     "off-finish|off-finish|off-finish|off-finish|"},
    // Runs with a reason of their own are judged but set no norm: the two
    // clean runs alone are too few.
    {"runs with their own reasons are no population",
     {{}, {}, {.route = 1.0f, .ownReasons = {Reason::NoFinish}}, {.ticks = 1, .ownReasons = {Reason::BadTicks}}},
     "||no-finish|bad-ticks"},
    {"a forged run of the population is judged too",
     {{}, {}, {}, {.route = 0.0f, .ticks = 1, .finish = {0, 0, 0}}}, "|||short-route off-finish too-fast"},
    {"tracks are judged apart",
     {{}, {}, {}, {.route = 10.0f, .track = "U"}, {.route = 10.0f, .track = "U"}, {.route = 10.0f, .track = "U"},
      {.route = 1000.0f, .track = "U"}},
     "||||||"},
    {"runs on no identified track are never judged",
     {{.track = "not identified"}, {.track = "not identified"}, {.track = "not identified"},
      {.route = 1.0f, .track = "not identified"}},
     "|||"},
};

TEST(ApplyTrackRules, JudgesEachRunAgainstItsTracksPopulation) {
    for (const TrackCase& c : kTrackCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Judged(c.runs), c.reasons);
    }
}

TEST(ApplyTrackRules, FailedLoadsAreNeitherJudgedNorCounted) {
    // If the failed run 2 were counted there would be three clean runs and a norm of 1000, and run
    // 3 with its route of 1 would gain short-route.
    std::vector<LeagueRun> runs = {RunOf({}, 0), RunOf({}, 1), RunOf({}, 2), RunOf({.route = 1.0f, .ownReasons = {Reason::SpeedBreak}}, 3)};
    runs[2].loaded = false;
    runs[2].verdict = {Verdict::Failed, {Reason::WrongFile}};
    ApplyTrackRules(runs);
    EXPECT_EQ(ReasonKeys(runs[2].verdict.reasons), "wrong-file");
    EXPECT_EQ(runs[2].verdict.verdict, Verdict::Failed);
    // Two clean runs besides the failed one: no norm.
    EXPECT_EQ(ReasonKeys(runs[3].verdict.reasons), "speed-break");
}

TEST(TrackReasons, JudgesANewRunByAnotherPopulation) {
    // As a run that comes in is judged by the runs already kept on its track.
    const std::vector<LeagueRun> kept = {RunOf({}, 0), RunOf({.ticks = 7100}, 1), RunOf({.ticks = 6900}, 2)};
    // Holds pointers into `kept`, which therefore has to stay alive and unchanged while the norms
    // are worked out.
    std::vector<const LeagueRun*> population;
    for (const LeagueRun& run : kept) {
        population.push_back(&run);
    }
    const TrackNorms norms = NormsOf(population);
    ASSERT_TRUE(norms.judged);
    EXPECT_EQ(norms.medianDisplayedTicks, 7000);
    // 4000 ticks is under 0.7 of the median 7000, which is 4900. The run is not in the population,
    // so its own time does not shift the median it is measured by.
    const LeagueRun fast = RunOf({.ticks = 4000}, 3);
    EXPECT_EQ(ReasonKeys(TrackReasons(fast, norms)), "too-fast");
    EXPECT_EQ(ReasonKeys(TrackReasons(RunOf({}, 4), norms)), "");
}

}  // namespace
}  // namespace kolvari::league
