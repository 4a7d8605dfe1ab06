#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "archive/run_archive.h"
#include "follow/folder_follower.h"
#include "follow/judged_run.h"
#include "league/track_rules.h"

namespace kolvari::follow {

// What the archive's index holds of a race file's bytes; empty when they do
// not load. The archive's DescribeRun: safe on several threads at once. It
// judges the bytes by the rules of the run alone (a file read again knows no
// order among the other kept runs), so COUNTS there leaves out the track rules.
std::optional<archive::ArchivedRun> DescribeRaceBytes(std::string_view bytes,
                                                      const std::optional<LocalDateTime>& modified);

// The norms of `run`'s track: over the archive's runs on that track that no
// rule of the run alone objects to, and `run` itself when it is one such and
// not kept yet, as the league page judges a run among the other runs of its
// track. Answered from the archive's index, never from its files.
league::TrackNorms TrackNormsFor(const JudgedRun& run, const archive::RunArchive& archive);

// Turns each taken file into a judged run once per content: loads it from
// the bytes read, gives the league page's verdict, looks up the racer's best
// and keeps the copy.
class RunJudge {
public:
    explicit RunJudge(archive::RunArchive& archive) : archive_(archive) {}

    // A file that was there at the start: kept when new, not judged. True when it was new.
    bool KeepExisting(const TakenFile& file);

    // A file written since; empty when its bytes were seen before.
    std::optional<JudgedRun> Judge(const TakenFile& file);

private:
    archive::RunArchive& archive_;
    std::unordered_set<std::string> failedIds_;  // not kept, but not printed twice either
};

}  // namespace kolvari::follow
