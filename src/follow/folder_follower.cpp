/*
 * Keeps a map of a folder's race files by name and hands each one on once it has stopped being
 * written. Run is the loop: it starts the watch, sleeps until news or the next deadline, turns
 * news or a fresh listing into pending entries through Apply and Scan, then lets Check read those
 * that are due. An entry's two stamps decide everything: the one last seen tells whether the file
 * still changes, the one last taken keeps the same content from being reported twice. Clearing
 * `watching_` anywhere sends Run back to StartWatching, which begins with an empty map.
 */
#include "follow/folder_follower.h"

#include <algorithm>
#include <utility>

#include "batch/race_file_walk.h"
#include "platform/folder_listing.h"

namespace kolvari::follow {
namespace {

// A deadline 2.1 ms ahead gives 3 ms; one already passed gives 0, so the wait never gets a
// negative time from here, which Run keeps for "no deadline".
std::chrono::milliseconds Until(Clock::time_point deadline, Clock::time_point now) {
    if (deadline <= now) {
        return std::chrono::milliseconds(0);
    }
    // Rounded up: a wait that ends just before the deadline would only wait again.
    return std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
}

std::string Why(OpenFailure failure) {
    switch (failure) {
    case OpenFailure::PermissionDenied:
        return "access denied, or another program keeps it to itself";
    case OpenFailure::TooManyOpenFiles:
        return "too many open files";
    case OpenFailure::NotARegularFile:
        return "not a regular file";
    case OpenFailure::IsAFolder:
        return "a folder";
    default:
        return "cannot be read";
    }
}

}  // namespace

FolderFollower::FolderFollower(std::string folder, bool poll, FollowerEvents events)
    : folder_(std::move(folder)), poll_(poll), events_(std::move(events)) {}

FolderFollower::~FolderFollower() = default;

// `atStart` holds only for Run's first attempt. It decides whether files already present go to
// `existing` or count as new, and whether a folder that is there but can't be listed ends Run or
// is waited for like a missing one.
FolderFollower::Start FolderFollower::StartWatching(bool atStart, bool again) {
    if (!IsFolder(folder_)) {
        return Start::Missing;
    }
    // The watch first, the listing after: nothing written in between is missed.
    watch_ = poll_ ? nullptr : WatchFolder(folder_);
    // No watch, whether by request or because none could be had, means polling; from here on
    // `polling_` being false guarantees that `watch_` can be dereferenced.
    polling_ = watch_ == nullptr;
    watching_ = true;
    files_.clear();
    const Clock::time_point now = Clock::now();
    nextPoll_ = now + kPollInterval;
    const auto entries = ListFolder(folder_);
    if (!entries) {
        watch_.reset();
        watching_ = false;
        return atStart ? Start::Unreadable : Start::Missing;
    }
    if (!atStart) {
        Scan(now);  // what a folder that came brings is new
    } else {
        std::vector<std::string> names;
        for (const FolderEntry& entry : *entries) {
            if (entry.kind == FolderEntry::Kind::Other && batch::HasRaceFileExtension(entry.name)) {
                names.push_back(entry.name);
            }
        }
        // Reported in name order, whatever order the listing had.
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            TakenFile taken {JoinPath(folder_, name), ReadWholeFile(JoinPath(folder_, name))};
            // A file not read whole here gets no entry, so a later Scan finds no stamp for it and
            // treats it as new.
            if (taken.read.status != WholeReadStatus::Read) {
                continue;
            }
            taken.fill = FillOf(taken.read.bytes);
            File& file = files_[name];
            file.stamp = taken.read.stamp;
            file.taken = taken.read.stamp;
            if (events_.existing) {
                events_.existing(taken);
            }
        }
    }
    if (events_.watching) {
        events_.watching(!polling_, again);
    }
    return Start::Watching;
}

// Restarts the waiting for a file: a closed one is due at once, any other after the settle time.
// Clearing the busy count also gives it a new full period of retries.
void FolderFollower::Changed(File& file, Clock::time_point now, bool closed) {
    file.closed = closed;
    file.changedAt = now;
    file.pending = true;
    file.busyTries = 0;
    file.checkAt = closed ? now : now + kSettleTime;
}

void FolderFollower::Apply(const FolderNews& news, Clock::time_point now) {
    switch (news.kind) {
    case FolderNews::Kind::ListAgain:
        Scan(now);
        return;
    case FolderNews::Kind::FolderGone:
        watching_ = false;
        return;
    case FolderNews::Kind::Removed:
        // The taken stamp goes with the entry, so a file that comes back under this name is new
        // even if its content is the same.
        files_.erase(news.name);
        return;
    case FolderNews::Kind::Written:
    case FolderNews::Kind::Changed:
        break;
    }
    if (!batch::HasRaceFileExtension(news.name)) {
        return;
    }
    File& file = files_[news.name];
    if (news.kind == FolderNews::Kind::Changed) {
        // The stamp at the news: the file is still once it is the same a settle time later.
        file.stamp = StampOf(JoinPath(folder_, news.name));
    }
    Changed(file, now, news.kind == FolderNews::Kind::Written);
}

void FolderFollower::Scan(Clock::time_point now) {
    const auto entries = ListFolder(folder_);
    if (!entries) {
        if (!IsFolder(folder_)) {
            watching_ = false;
        }
        // The folder is still there but can't be listed just now: the entries stay as they were
        // until the next look.
        return;
    }
    std::map<std::string, File> seen;
    for (const FolderEntry& entry : *entries) {
        if (entry.kind != FolderEntry::Kind::Other || !batch::HasRaceFileExtension(entry.name)) {
            continue;
        }
        const std::optional<FileStamp> stamp = StampOf(JoinPath(folder_, entry.name));
        if (!stamp) {
            continue;
        }
        auto known = files_.find(entry.name);
        File file = known != files_.end() ? std::move(known->second) : File {};
        // A pending file whose stamp hasn't moved keeps its `changedAt`, so repeated scans don't
        // put off its settle time.
        if (file.stamp != stamp && file.taken != stamp) {
            file.stamp = stamp;
            Changed(file, now, false);
        }
        seen.emplace(entry.name, std::move(file));
    }
    // Names no longer listed drop out here, together with their taken stamps.
    files_ = std::move(seen);
}

// Takes one due file a step further: reads it, sets a later `checkAt`, or ends its pending state.
// It must not add or erase entries, since Run is iterating over `files_` when it calls this.
void FolderFollower::Check(const std::string& name, File& file, Clock::time_point now) {
    const std::string path = JoinPath(folder_, name);
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp) {
        file.pending = false;  // gone, or no regular file
        file.stamp.reset();
        return;
    }
    if (file.taken == stamp) {
        file.pending = false;  // touched by news, but the same as taken
        file.stamp = stamp;
        return;
    }
    if (file.stamp != stamp) {
        file.stamp = stamp;
        if (!file.closed) {
            // Still changing: it must stand still for the settle time from now.
            file.changedAt = now;
            file.checkAt = now + kSettleTime;
            return;
        }
    }
    if (!ReadyToRead(file.closed, now - file.changedAt)) {
        file.checkAt = file.changedAt + kSettleTime;
        return;
    }
    TakenFile taken {path, ReadWholeFile(path)};
    switch (taken.read.status) {
    case WholeReadStatus::Read:
        break;
    case WholeReadStatus::Changing:
        // Written to during the read, so the earlier close no longer counts and the file has to
        // settle like an open one.
        file.closed = false;
        file.changedAt = now;
        file.checkAt = now + kSettleTime;
        return;
    case WholeReadStatus::Busy:
        // The period starts at the first busy try, and the pauses are asked for with 0, 1, 2 and
        // so on. Once it is used up, the file is treated as failed.
        if (file.busyTries == 0) {
            file.busySince = now;
        }
        if (now - file.busySince < kBusyGiveUp) {
            file.checkAt = now + BusyPause(file.busyTries++);
            return;
        }
        [[fallthrough]];
    case WholeReadStatus::Failed:
        if (events_.message) {
            events_.message(path + ": " + Why(taken.read.failure) + "; left until it changes");
        }
        // Marked as taken although nothing was read: the same stamp isn't tried or reported again,
        // while a changed one is.
        file.taken = stamp;
        file.pending = false;
        return;
    case WholeReadStatus::Missing:
        file.pending = false;
        file.stamp.reset();
        return;
    }
    taken.fill = FillOf(taken.read.bytes);
    // Too short for now: the file stays pending and is read anew when the grace since its last
    // change is over.
    if (!TakeNow(taken.fill, now - file.changedAt)) {
        file.checkAt = file.changedAt + kShortFileGrace;
        return;
    }
    // The stamp that came with the bytes, not the one looked up before the read, so a later write
    // shows as a difference.
    file.taken = taken.read.stamp;
    file.stamp = taken.read.stamp;
    file.pending = false;
    if (events_.taken) {
        events_.taken(taken);
    }
}

// Empty only when notifications also report the folder's loss and no file is pending; Run then
// waits without a time limit. The order of the tests matters, as `watch_` is null while polling.
std::optional<Clock::time_point> FolderFollower::NextDeadline() const {
    std::optional<Clock::time_point> next;
    if (polling_ || !watching_ || !watch_->TellsFolderGone()) {
        next = nextPoll_;
    }
    for (const auto& [name, file] : files_) {
        if (file.pending && (!next || file.checkAt < *next)) {
            next = file.checkAt;
        }
    }
    return next;
}

bool FolderFollower::Run(Wakeup& wakeup, const std::function<bool()>& stopRequested) {
    bool atStart = true;
    bool everWatched = false;
    bool saidWaiting = false;
    std::vector<FolderNews> news;
    while (!stopRequested()) {
        if (!watching_) {
            watch_.reset();
            const Start start = StartWatching(atStart, everWatched);
            if (start == Start::Unreadable) {
                return false;
            }
            if (start == Start::Watching) {
                everWatched = true;
                saidWaiting = false;
            } else {
                if (!saidWaiting && events_.waitingForFolder) {
                    events_.waitingForFolder(everWatched);
                }
                saidWaiting = true;
                wakeup.Wait(std::chrono::duration_cast<std::chrono::milliseconds>(kPollInterval));
            }
            // Cleared even when the folder was missing, so files in a folder that appears later
            // are reported as taken, not as existing.
            atStart = false;
            continue;
        }
        const std::optional<Clock::time_point> deadline = NextDeadline();
        const std::chrono::milliseconds timeout =
            deadline ? Until(*deadline, Clock::now()) : std::chrono::milliseconds(-1);
        news.clear();
        if (watch_) {
            watch_->Wait(timeout, wakeup, news);
        } else {
            wakeup.Wait(timeout);
        }
        if (stopRequested()) {
            break;
        }
        Clock::time_point now = Clock::now();
        for (const FolderNews& item : news) {
            Apply(item, now);
        }
        if (!watching_) {
            continue;
        }
        if (polling_ && now >= nextPoll_) {
            Scan(now);
            // Counted from now rather than from the missed deadline, so a long read doesn't cause
            // a burst of catch-up scans.
            nextPoll_ = now + kPollInterval;
            if (!watching_) {
                continue;
            }
        } else if (!polling_ && !watch_->TellsFolderGone() && now >= nextPoll_) {
            // Once a second, a look whether the folder is still there.
            nextPoll_ = now + kPollInterval;
            if (!watch_->FolderStillThere() || !IsFolder(folder_)) {
                watching_ = false;
                continue;
            }
        }
        for (auto& [name, file] : files_) {
            if (stopRequested()) {
                return true;
            }
            // Read afresh for each file, because the Check before it may have spent a while
            // reading.
            now = Clock::now();
            if (file.pending && file.checkAt <= now) {
                Check(name, file, now);
            }
        }
    }
    return true;
}

}  // namespace kolvari::follow
