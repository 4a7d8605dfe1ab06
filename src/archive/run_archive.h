#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "archive/archived_run.h"
#include "archive/personal_bests.h"
#include "platform/file_lock.h"
#include "platform/local_date_time.h"

namespace kolvari::archive {

// The names the archive uses in its folder besides the kept runs.
inline constexpr std::string_view kIndexFileName = "archive-index.txt";
inline constexpr std::string_view kLockFileName = "archive.lock";

// What a kept file says, for the index: the caller's reading of its bytes
// (modified: its date); empty when it is no run to keep (it does not load).
// Called from several threads at once while an index is rebuilt.
using DescribeRun = std::function<std::optional<ArchivedRun>(
    std::string_view bytes, const std::optional<LocalDateTime>& modified)>;

struct ArchiveOpening {
    enum class Status { Opened, Locked, CannotCreate };
    enum class Index { Fresh, Missing, Stale, Damaged };
    Status status = Status::Opened;
    Index index = Index::Fresh;
    std::size_t filesRead = 0;  // kept files read again to mend the index
};

// One run to keep: its bytes, their date, and what the index says of it.
struct RunToKeep {
    std::string bytes;
    std::int64_t modified = 0;  // nanoseconds since 1970 UTC, given to the copy
    LocalDateTime date;         // the same in local time, for its name
    ArchivedRun run;            // without its file name
};

struct KeepOutcome {
    bool kept = false;       // this run's copy is in the archive now
    std::string path;        // where, when kept
    bool diskFailed = false; // a copy could not be written: it waits in memory
};

// The runs kept in a folder (or in memory only) and what they answer: has a
// run been kept, a racer's best on a track. The race files are the truth;
// the index is a cache, mended from them whenever it is missing, stale or
// damaged.
class RunArchive {
public:
    // Nothing kept on disk: the runs of this session only.
    static RunArchive InMemory();

    // The archive in `folder`, made when missing, locked for this process.
    // Empty when locked elsewhere or not made (opening.status says which).
    static std::optional<RunArchive> Open(const std::string& folder, const DescribeRun& describe, unsigned jobs,
                                          ArchiveOpening& opening);

    bool OnDisk() const { return !folder_.empty(); }
    const std::string& Folder() const { return folder_; }
    std::size_t Size() const { return runs_.size(); }

    bool Has(const std::string& runId) const { return ids_.contains(runId); }
    std::optional<std::int32_t> BestOf(const std::string& racer, const std::string& track) const {
        return bests_.BestOf(racer, track);
    }
    // The runs kept on `track` that no rule of the run alone objects to (its
    // population for the track rules), in the order kept, those whose copy
    // waits included; answered without a walk over the other runs.
    const std::vector<PopulationMember>& PopulationOf(const std::string& track) const;

    // The last run kept, with the best of its racer on its track among the runs before it.
    const ArchivedRun* Last() const { return runs_.empty() ? nullptr : &runs_.back(); }
    std::optional<std::int32_t> BestBeforeLast() const;

    // Keeps a run not kept yet (its copy written, the index told); copies
    // that failed to be written before are tried again first. The run
    // counts for the bests at once, even while its copy waits.
    KeepOutcome Keep(RunToKeep run);
    std::size_t Waiting() const { return waiting_.size(); }

private:
    RunArchive() = default;
    void Remember(const ArchivedRun& run);
    bool WriteCopy(RunToKeep& run, std::string& path);

    std::string folder_;
    std::optional<FileLock> lock_;
    std::vector<ArchivedRun> runs_;
    std::vector<std::string> notRuns_;  // files in the folder that do not load
    std::unordered_set<std::string> ids_;
    std::unordered_set<std::string> names_;
    PersonalBests bests_;
    void AddToPopulation(const ArchivedRun& run);
    std::unordered_map<std::string, std::vector<PopulationMember>> populations_;  // by track
    std::deque<RunToKeep> waiting_;
};

}  // namespace kolvari::archive
