/*
 * Turns the bytes of a taken file into a judged run and puts it in the archive. Load applies the
 * rules that need the run alone, JudgeByTrack adds those that compare it with the archive's runs
 * on its track, and Keep stores the result. The racer's best has to be read before Keep, while the
 * run is not yet among the kept ones. Ids of bytes that do not load are remembered, so the same
 * content is not handled twice.
 */
#include "follow/run_judge.h"

#include "analysis/race_bytes.h"
#include "follow/run_id.h"
#include "report/race_figures.h"
#include "text/windows_1252.h"

namespace kolvari::follow {
namespace {

JudgedRun Load(std::string_view bytes, const std::optional<LocalDateTime>& modified, const std::string& runId) {
    JudgedRun run;
    run.runId = runId;
    run.outcome = LoadRaceBytes(bytes, modified, run.summary);
    run.verdict = league::VerdictOf(run.outcome, run.summary);
    // Taken before the track reasons are added, so a run that only the track rules object to stays
    // clean and still adds to its track's norms.
    run.clean = run.verdict.reasons.empty();
    if (run.Loaded()) {
        run.racer = Windows1252ToUtf8(run.summary.RacerName);
        run.track = Windows1252ToUtf8(run.summary.TrackName);
        run.displayedTicks = FiguresOf(run.summary).displayedTime;
    }
    return run;
}

archive::ArchivedRun IndexEntryOf(const JudgedRun& run) {
    archive::ArchivedRun entry;
    entry.runId = run.runId;
    // The racer goes in as the summary's own bytes but the track as UTF-8. Judge asks BestOf with
    // the same mix, so the two places must change together.
    entry.racer = run.summary.RacerName;
    entry.track = run.track;
    entry.displayedTicks = run.displayedTicks;
    entry.counts = run.Counts();
    entry.clean = run.clean;
    entry.routeLength = run.summary.RouteLength;
    entry.holdsFinishFrame = run.outcome.holdsFinishFrame;
    entry.finishX = run.outcome.finishPosition.x;
    entry.finishY = run.outcome.finishPosition.y;
    entry.finishZ = run.outcome.finishPosition.z;
    return entry;
}

// Adds the track rules' reasons to a loaded run.
void JudgeByTrack(JudgedRun& run, const archive::RunArchive& archive) {
    // Loaded is set without a test: callers return early on a failed load.
    league::LeagueRun judged;
    judged.loaded = true;
    judged.track = run.track;
    judged.displayedTicks = run.displayedTicks;
    judged.routeLength = run.summary.RouteLength;
    judged.holdsFinishFrame = run.outcome.holdsFinishFrame;
    judged.finishPosition = run.outcome.finishPosition;
    league::AddReasons(run.verdict, league::TrackReasons(judged, TrackNormsFor(run, archive)));
}

archive::RunToKeep ToKeep(const TakenFile& file, const JudgedRun& run) {
    archive::RunToKeep keep;
    keep.bytes = file.read.bytes;
    keep.modified = file.read.stamp.modified;
    // A file without a modification date is given 1 January 1980.
    keep.date = file.read.modified.value_or(LocalDateTime {1980, 1, 1, 0, 0, 0});
    keep.run = IndexEntryOf(run);
    return keep;
}

}  // namespace

league::TrackNorms TrackNormsFor(const JudgedRun& run, const archive::RunArchive& archive) {
    const std::vector<archive::PopulationMember>& members = archive.PopulationOf(run.track);
    std::vector<league::TrackSample> population;
    population.reserve(members.size() + 1);
    for (const archive::PopulationMember& member : members) {
        population.push_back({member.routeLength, member.displayedTicks, member.holdsFinishFrame,
                              {member.finishX, member.finishY, member.finishZ}});
    }
    // A clean run counts toward its own norms, but once: when the archive has it already, adding
    // it here would count it twice.
    if (run.clean && !archive.Has(run.runId)) {
        population.push_back(
            {run.summary.RouteLength, run.displayedTicks, run.outcome.holdsFinishFrame, run.outcome.finishPosition});
    }
    return league::NormsOf(population);
}

std::optional<archive::ArchivedRun> DescribeRaceBytes(std::string_view bytes,
                                                      const std::optional<LocalDateTime>& modified) {
    const JudgedRun run = Load(bytes, modified, RunIdOf(bytes));
    if (!run.Loaded()) {
        return std::nullopt;
    }
    return IndexEntryOf(run);
}

bool RunJudge::KeepExisting(const TakenFile& file) {
    const std::string runId = RunIdOf(file.read.bytes);
    // The id comes from the content, so a renamed or copied file stops here, before it is loaded.
    if (archive_.Has(runId) || failedIds_.contains(runId)) {
        return false;
    }
    JudgedRun run = Load(file.read.bytes, file.read.modified, runId);
    if (!run.Loaded()) {
        failedIds_.insert(runId);
        return false;
    }
    // The track rules run here too, so the entry's counts value takes them in, unlike one made by
    // DescribeRaceBytes.
    JudgeByTrack(run, archive_);
    archive_.Keep(ToKeep(file, run));
    return true;
}

std::optional<JudgedRun> RunJudge::Judge(const TakenFile& file) {
    const std::string runId = RunIdOf(file.read.bytes);
    if (archive_.Has(runId) || failedIds_.contains(runId)) {
        return std::nullopt;
    }
    JudgedRun run = Load(file.read.bytes, file.read.modified, runId);
    run.path = file.path;
    // A failed load is returned so that the caller can show it; the remembered id makes the same
    // bytes return empty next time.
    if (!run.Loaded()) {
        failedIds_.insert(runId);
        return run;
    }
    JudgeByTrack(run, archive_);
    run.bestBefore = archive_.BestOf(run.summary.RacerName, run.track);
    // Strictly lower, so equalling the best is no new best. Without an earlier best, a run that
    // counts is one.
    run.newBest = run.Counts() && (!run.bestBefore || run.displayedTicks < *run.bestBefore);
    const archive::KeepOutcome kept = archive_.Keep(ToKeep(file, run));
    run.archiveFile = kept.path;
    run.copyWaits = kept.diskFailed;
    return run;
}

}  // namespace kolvari::follow
