/*
 * Keeps copies of runs in a folder and answers questions about them from memory. Open locks the
 * folder, compares the index with the files there, reads just the files the index doesn't cover
 * and rewrites the index where needed. Keep then adds a run to the figures in memory at once and
 * writes its copy, or queues it in `waiting_` when the disk refuses. `runs_` holds the runs in the
 * order they were recorded, `names_` the file names in use, and `ids_`, `bests_` and the
 * populations must be fed with every run that enters.
 */
#include "archive/run_archive.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <unordered_map>

#include "archive/archive_index.h"
#include "archive/archive_name.h"
#include "platform/folder_listing.h"
#include "platform/new_file.h"
#include "platform/whole_file.h"
#include "platform/whole_read.h"

namespace kolvari::archive {
namespace {

// The kept runs' names in the folder, in byte order (their dates first).
std::vector<std::string> KeptFileNames(const std::string& folder) {
    std::vector<std::string> names;
    const auto entries = ListFolder(folder);
    if (!entries) {
        return names;
    }
    for (const FolderEntry& entry : *entries) {
        if (entry.kind == FolderEntry::Kind::Other && IsPlainRaceFileName(entry.name)) {
            names.push_back(entry.name);
        }
    }
    // Sorted so that the order in which new files enter the archive doesn't hang on the order the
    // system lists them.
    std::sort(names.begin(), names.end());
    return names;
}

// The index entries of files the index did not know, read on `jobs` threads.
std::vector<std::optional<ArchivedRun>> DescribeFiles(const std::string& folder,
                                                      const std::vector<std::string>& names,
                                                      const DescribeRun& describe, unsigned jobs) {
    // One slot per name, sized beforehand: each thread writes to slots of its own, so no lock is
    // needed and the results keep the order of `names`.
    std::vector<std::optional<ArchivedRun>> described(names.size());
    std::atomic<std::size_t> next {0};
    const auto work = [&] {
        // The atomic counter gives each index to one thread only. `describe` may run on several
        // threads at once and must allow it.
        for (std::size_t i = next++; i < names.size(); i = next++) {
            const WholeRead read = ReadWholeFile(JoinPath(folder, names[i]));
            if (read.status != WholeReadStatus::Read) {
                continue;
            }
            described[i] = describe(read.bytes, read.modified);
            if (described[i]) {
                described[i]->fileName = names[i];
            }
        }
    };
    // The calling thread is one of these: 8 jobs and 3 names make 3 threads, 2 workers and the
    // caller. Zero jobs count as one, and with no names the work ends at once.
    const std::size_t threads = std::min<std::size_t>(std::max(jobs, 1u), names.size());
    {
        // The inner block joins the workers at its end, before `described` is returned and while
        // what they refer to still lives.
        std::vector<std::jthread> workers;
        for (std::size_t i = 1; i < threads; ++i) {
            workers.emplace_back(work);
        }
        work();
    }
    return described;
}

}  // namespace

RunArchive RunArchive::InMemory() { return RunArchive(); }

std::optional<RunArchive> RunArchive::Open(const std::string& folder, const DescribeRun& describe, unsigned jobs,
                                           ArchiveOpening& opening) {
    opening = ArchiveOpening {};
    if (folder.empty() || !MakeFolders(folder)) {
        opening.status = ArchiveOpening::Status::CannotCreate;
        return std::nullopt;
    }
    // Taken before the folder is listed and the index read, so that another holder of the same
    // lock can't change them in between.
    LockFailure lockFailure = LockFailure::None;
    std::optional<FileLock> lock = FileLock::Take(JoinPath(folder, std::string(kLockFileName)), &lockFailure);
    if (!lock) {
        opening.status = lockFailure == LockFailure::HeldElsewhere ? ArchiveOpening::Status::Locked
                                                                    : ArchiveOpening::Status::CannotCreate;
        return std::nullopt;
    }
    RunArchive archive;
    archive.folder_ = folder;
    // The archive owns the lock from here on.
    archive.lock_ = std::move(lock);

    const std::string indexPath = JoinPath(folder, std::string(kIndexFileName));
    const std::vector<std::string> names = KeptFileNames(folder);
    std::unordered_map<std::string, bool> inFolder;  // name: listed in the index yet
    for (const std::string& name : names) {
        inFolder.emplace(name, false);
    }

    const WholeRead indexRead = ReadWholeFile(indexPath);
    ParsedIndex parsed;
    if (indexRead.status == WholeReadStatus::Read) {
        parsed = ParseIndex(indexRead.bytes);
        if (!parsed.firstLineRight && parsed.otherFormat) {
            opening.index = ArchiveOpening::Index::Stale;  // written by another version: all read again
        } else if (!parsed.firstLineRight || parsed.badLines > 0) {
            opening.index = ArchiveOpening::Index::Damaged;
        }
    } else if (!names.empty()) {
        opening.index = ArchiveOpening::Index::Missing;
    }
    // No index in an empty folder is no fault, but the file must still be written: later lines are
    // only appended, and ParseIndex refuses an index without its first line.
    const bool firstIndex = indexRead.status != WholeReadStatus::Read && names.empty();
    bool stale = false;
    for (const ArchivedRun& run : parsed.runs) {
        const auto place = inFolder.find(run.fileName);
        // Of two lines for one file the first is used. Either case leaves a line too many, so the
        // index is rewritten below.
        if (place == inFolder.end() || place->second) {
            stale = true;  // its file is gone, or it was listed twice
            continue;
        }
        place->second = true;
        // A file known to be no run is just noted by name, which spares reading it again and keeps
        // its name from being given to a copy.
        if (run.runId.empty()) {
            archive.notRuns_.push_back(run.fileName);
            archive.names_.insert(run.fileName);
        } else {
            archive.Remember(run);
        }
    }
    std::vector<std::string> unknown;
    for (const std::string& name : names) {
        if (!inFolder[name]) {
            unknown.push_back(name);
        }
    }
    if (!unknown.empty()) {
        stale = true;
    }
    // Damaged or Missing says more than Stale and is left as it is.
    if (stale && opening.index == ArchiveOpening::Index::Fresh) {
        opening.index = ArchiveOpening::Index::Stale;
    }
    if (opening.index == ArchiveOpening::Index::Fresh && !firstIndex) {
        return archive;
    }
    opening.filesRead = unknown.size();
    // Lines that passed are used even from a damaged index; only files without such a line are
    // read.
    const std::vector<std::optional<ArchivedRun>> described = DescribeFiles(folder, unknown, describe, jobs);
    for (std::size_t i = 0; i < unknown.size(); ++i) {
        if (described[i]) {
            archive.Remember(*described[i]);
        } else {
            archive.notRuns_.push_back(unknown[i]);
            archive.names_.insert(unknown[i]);
        }
    }
    std::string text(kIndexFirstLine);
    // Runs are written in the order of `runs_`, so the next Open restores that order. Newly read
    // files stand last, whatever their dates.
    for (const ArchivedRun& run : archive.runs_) {
        text += IndexLine(run);
    }
    for (const std::string& name : archive.notRuns_) {
        ArchivedRun notARun;
        notARun.fileName = name;
        text += IndexLine(notARun);
    }
    // A failure here loses nothing: the index is mended again at the next start.
    WriteWholeFile(indexPath, text);
    return archive;
}

// For runs whose file is already in the folder. Keep does these steps itself, since there a run
// enters `runs_` only after its copy is written.
void RunArchive::Remember(const ArchivedRun& run) {
    runs_.push_back(run);
    ids_.insert(run.runId);
    names_.insert(run.fileName);
    bests_.Add(run);
    AddToPopulation(run);
}

void RunArchive::AddToPopulation(const ArchivedRun& run) {
    if (run.clean) {
        populations_[run.track].push_back(
            {run.routeLength, run.displayedTicks, run.holdsFinishFrame, run.finishX, run.finishY, run.finishZ});
    }
}

const std::vector<PopulationMember>& RunArchive::PopulationOf(const std::string& track) const {
    // Static, so that the reference returned for a track without members stays valid after the
    // call.
    static const std::vector<PopulationMember> none;
    const auto found = populations_.find(track);
    return found == populations_.end() ? none : found->second;
}

std::optional<std::int32_t> RunArchive::BestBeforeLast() const {
    if (runs_.empty()) {
        return std::nullopt;
    }
    const ArchivedRun& last = runs_.back();
    std::optional<std::int32_t> best;
    // Walks the runs because `bests_` already includes the last one. With times 6123, 6050 and a
    // last 6040 this gives 6050, where `bests_` would give 6040. The last run itself need not
    // count.
    for (std::size_t i = 0; i + 1 < runs_.size(); ++i) {
        const ArchivedRun& run = runs_[i];
        if (run.counts && run.racer == last.racer && run.track == last.track &&
            (!best || run.displayedTicks < *best)) {
            best = run.displayedTicks;
        }
    }
    return best;
}

bool RunArchive::WriteCopy(RunToKeep& run, std::string& path) {
    // The short id first; a longer one, then a number, where that name is taken.
    for (int attempt = 0; attempt < 12; ++attempt) {
        std::string name = ArchiveFileName(run.date, run.run.track, run.run.racer, run.run.displayedTicks,
                                           run.run.runId, attempt == 0 ? kShortIdLength : 32);
        // Attempt 0 uses 8 characters of the id, attempt 1 all 32, and attempts 2 to 11 put "-2"
        // to "-11" before the four characters of ".dat".
        if (attempt >= 2) {
            name.insert(name.size() - 4, "-" + std::to_string(attempt));
        }
        if (names_.contains(name)) {
            continue;
        }
        path = JoinPath(folder_, name);
        switch (WriteNewFile(path, run.bytes, run.modified)) {
        case NewFileStatus::Written:
            // The name must be set before IndexLine reads it. The copy comes before its line: a
            // crash between the two leaves a file the index doesn't know, which Open reads and
            // adds.
            run.run.fileName = name;
            names_.insert(name);
            // An index that cannot be told is stale: mended at the next start.
            AppendToFile(JoinPath(folder_, std::string(kIndexFileName)), IndexLine(run.run));
            return true;
        case NewFileStatus::NameTaken:
            // The folder holds a file that `names_` did not know; noting it spares later runs the
            // same try.
            names_.insert(name);
            continue;
        case NewFileStatus::Failed:
            return false;
        }
    }
    return false;
}

KeepOutcome RunArchive::Keep(RunToKeep run) {
    KeepOutcome outcome;
    if (Has(run.run.runId)) {
        return outcome;
    }
    // Recorded before any writing, so the run counts for bests and norms even while its copy
    // waits, and giving the same run again doesn't queue it twice.
    ids_.insert(run.run.runId);
    bests_.Add(run.run);
    AddToPopulation(run.run);
    if (!OnDisk()) {
        runs_.push_back(run.run);
        return outcome;
    }
    // The copies that waited go first, in their order.
    while (!waiting_.empty()) {
        std::string path;
        // Stops at the first failure, so a later copy never overtakes an earlier one.
        if (!WriteCopy(waiting_.front(), path)) {
            break;
        }
        runs_.push_back(waiting_.front().run);
        waiting_.pop_front();
    }
    // While older copies still wait, the new one isn't tried but joins the queue behind them. With
    // A and B waiting and the disk back, A, B and then C are written.
    if (waiting_.empty() && WriteCopy(run, outcome.path)) {
        outcome.kept = true;
        runs_.push_back(run.run);
        return outcome;
    }
    // WriteCopy may have left the path of a failed try here.
    outcome.path.clear();
    outcome.diskFailed = true;
    // The queue takes over the run with its bytes; the next Keep of a new run tries it again.
    waiting_.push_back(std::move(run));
    return outcome;
}

}  // namespace kolvari::archive
