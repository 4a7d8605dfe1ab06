/*
 * Gathers what the league page needs of one race file, from its load outcome and its summary, into
 * a single LeagueRun.
 */
#include "league/league_run.h"

#include "report/race_figures.h"
#include "text/windows_1252.h"

namespace kolvari::league {

LeagueRun MakeLeagueRun(std::size_t index, const std::string& path, const LoadOutcome& outcome,
                        const RaceSummary& summary) {
    LeagueRun run;
    run.index = index;
    run.row = batch::MakeTableRow(path, outcome, summary);
    run.verdict = VerdictOf(outcome, summary);
    run.loaded = outcome.Loaded();
    // A file that did not load still gets its index, row and verdict; the fields below keep their
    // defaults, so its names stay empty and its numbers zero.
    if (run.loaded) {
        run.racer = Windows1252ToUtf8(summary.RacerName);
        run.track = Windows1252ToUtf8(summary.TrackName);
        run.displayedTicks = FiguresOf(summary).displayedTime;
        run.fileDate = summary.FileDate;
        run.averageSpeed = summary.AverageSpeed;
        run.maxSpeed = summary.MaxSpeed;
        run.routeLength = summary.RouteLength;
        run.holdsFinishFrame = outcome.holdsFinishFrame;
        run.finishPosition = outcome.finishPosition;
    }
    return run;
}

}  // namespace kolvari::league
