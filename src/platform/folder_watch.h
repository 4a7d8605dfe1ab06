#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kolvari {

// A nudge for a waiting thread, from another thread or an interrupt handler.
class Wakeup {
public:
    Wakeup();
    Wakeup(const Wakeup&) = delete;
    Wakeup& operator=(const Wakeup&) = delete;
    ~Wakeup();

    // Async-signal-safe; a wake before the wait is not lost.
    void Wake() noexcept;
    // Waits until woken or `timeout` passes (negative: no limit); true when woken.
    // The wake is used up.
    bool Wait(std::chrono::milliseconds timeout);

    // The system object a wait can watch beside others (a descriptor, an event).
    std::intptr_t Handle() const { return handle_; }
    // Takes back a wake seen through Handle.
    void Clear() noexcept;

private:
    std::intptr_t handle_ = -1;
    std::intptr_t writeHandle_ = -1;  // POSIX: the pipe's other end
};

// What the system told about a name directly in the watched folder.
struct FolderNews {
    enum class Kind : std::uint8_t {
        Written,    // closed after writing, or renamed into the folder (where the system says so)
        Changed,    // made, written to or renamed in, with no word of a close
        Removed,    // deleted or renamed away
        ListAgain,  // news was lost: every name may have changed
        FolderGone, // the folder itself was deleted or moved: nothing more comes
    };
    Kind kind = Kind::Changed;
    std::string name;  // empty for ListAgain and FolderGone
};

// The system's notifications about one folder's names (not its subfolders').
class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    // Waits until news arrives, `wakeup` is woken or `timeout` passes
    // (negative: no limit), and appends the news to `news`. True when woken.
    virtual bool Wait(std::chrono::milliseconds timeout, Wakeup& wakeup, std::vector<FolderNews>& news) = 0;

    // True when a close after writing is told (Written); false when only
    // changes are, and a file is taken once it stood still.
    virtual bool TellsCloses() const = 0;

    // True when the folder's own deletion is told (FolderGone); false when
    // the follower must look for itself now and then, with FolderStillThere.
    virtual bool TellsFolderGone() const = 0;
    // False once the watched folder was deleted, even while the watch still
    // holds it open.
    virtual bool FolderStillThere() = 0;
};

// Notifications for the folder `path`; empty when the system cannot give
// them (no such folder, a watch limit reached, a folder that does not notify).
std::unique_ptr<FolderWatch> WatchFolder(const std::string& path);

}  // namespace kolvari
