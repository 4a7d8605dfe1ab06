#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "follow/race_fill.h"
#include "follow/settle_rules.h"
#include "platform/file_stamp.h"
#include "platform/folder_watch.h"
#include "platform/whole_read.h"

namespace kolvari::follow {

// A race file read whole once it was done.
struct TakenFile {
    std::string path;
    WholeRead read;  // status Read
    RaceFill fill = RaceFill::NotARace;
};

struct FollowerEvents {
    // A race file that was there when following began.
    std::function<void(const TakenFile&)> existing;
    // A race file written since, once done.
    std::function<void(const TakenFile&)> taken;
    // The folder is watched now (again: after it was gone); by notifications or by polling.
    std::function<void(bool notifications, bool again)> watching;
    // The folder is not there (yet, or any more): it is waited for.
    std::function<void(bool wasThere)> waitingForFolder;
    // A file that could not be read, and why.
    std::function<void(const std::string& text)> message;
};

// Follows the race files directly in one folder (names ending in ".dat" in
// any case): notices each file written, waits until it is done (closed, or
// still; with every frame its header announces, or short of them for a
// while) and reads it whole. Notifications where the system gives them,
// else (or when asked) a look every second. Costs nothing while nothing
// happens: no wake-ups but the polling ones.
class FolderFollower {
public:
    FolderFollower(std::string folder, bool poll, FollowerEvents events);
    ~FolderFollower();

    // Follows until `stopRequested` says so, checked whenever `wakeup` is woken
    // and after every file. False when the folder was there at the start but
    // could not be read.
    bool Run(Wakeup& wakeup, const std::function<bool()>& stopRequested);

private:
    struct File {
        std::optional<FileStamp> stamp;  // at the last look
        std::optional<FileStamp> taken;  // what was taken last: not again
        Clock::time_point changedAt {};
        Clock::time_point checkAt {};
        bool closed = false;
        bool pending = false;
        int busyTries = 0;
        Clock::time_point busySince {};
    };

    enum class Start { Watching, Missing, Unreadable };
    Start StartWatching(bool atStart, bool again);
    void Apply(const FolderNews& news, Clock::time_point now);
    void Scan(Clock::time_point now);
    void Check(const std::string& name, File& file, Clock::time_point now);
    void Changed(File& file, Clock::time_point now, bool closed);
    std::optional<Clock::time_point> NextDeadline() const;

    std::string folder_;
    bool poll_;
    FollowerEvents events_;
    std::unique_ptr<FolderWatch> watch_;
    bool watching_ = false;
    bool polling_ = false;
    Clock::time_point nextPoll_ {};
    std::map<std::string, File> files_;
};

}  // namespace kolvari::follow
