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
    entry.racer = run.summary.RacerName;
    entry.track = run.track;
    entry.displayedTicks = run.displayedTicks;
    entry.counts = run.Counts();
    return entry;
}

archive::RunToKeep ToKeep(const TakenFile& file, const JudgedRun& run) {
    archive::RunToKeep keep;
    keep.bytes = file.read.bytes;
    keep.modified = file.read.stamp.modified;
    keep.date = file.read.modified.value_or(LocalDateTime {1980, 1, 1, 0, 0, 0});
    keep.run = IndexEntryOf(run);
    return keep;
}

}  // namespace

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
    if (archive_.Has(runId) || failedIds_.contains(runId)) {
        return false;
    }
    const JudgedRun run = Load(file.read.bytes, file.read.modified, runId);
    if (!run.Loaded()) {
        failedIds_.insert(runId);
        return false;
    }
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
    if (!run.Loaded()) {
        failedIds_.insert(runId);
        return run;
    }
    run.bestBefore = archive_.BestOf(run.summary.RacerName, run.track);
    run.newBest = run.Counts() && (!run.bestBefore || run.displayedTicks < *run.bestBefore);
    const archive::KeepOutcome kept = archive_.Keep(ToKeep(file, run));
    run.archiveFile = kept.path;
    run.copyWaits = kept.diskFailed;
    return run;
}

}  // namespace kolvari::follow
