#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "follow/judged_run.h"
#include "platform/folder_watch.h"

namespace kolvari::follow {

struct FollowSettings {
    std::string folder;          // the game's replay folder
    bool poll = false;           // polling even where notifications could be had
    bool keepRuns = true;        // false: nothing kept, the bests of this session only
    std::string archiveFolder;   // where runs are kept (made when missing)
    std::string overlayPath;     // empty: no overlay file
    unsigned jobs = 1;           // threads that mend the archive's index
};

struct SessionEvents {
    std::function<void(const std::string& text)> message;        // a line for the user (errors, repairs)
    std::function<void(std::size_t kept, std::size_t there)> startTaken;  // the runs there at the start
    std::function<void(bool notifications, bool again)> watching;
    std::function<void(bool wasThere)> waitingForFolder;
    // A new run, once; false when it could not be passed on (the output failed): the session ends.
    std::function<bool(const JudgedRun& run)> run;
};

enum class SessionEnd {
    Stopped,          // asked to stop
    ArchiveLocked,    // another follower keeps runs in that archive
    CannotArchive,    // the archive folder cannot be made or written at all
    FolderUnusable,   // the folder is a file, or cannot be read
    OutputFailed,     // a run could not be passed on
};

// Follows the folder until `stopRequested` (checked whenever `wakeup` is
// woken and after each run): the archive opened (its index mended when
// needed) and locked, the runs already there kept, then every new run
// judged, kept, passed to events.run and written to the overlay file.
SessionEnd RunFollowSession(const FollowSettings& settings, const SessionEvents& events, Wakeup& wakeup,
                            const std::function<bool()>& stopRequested);

}  // namespace kolvari::follow
