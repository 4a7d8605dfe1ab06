/*
 * Waits for changes in a folder through inotify, and lets a Wakeup cut the wait short. WatchFolder
 * sets up the descriptor, which the InotifyWatch then owns; its Wait polls that descriptor
 * together with the read end of the Wakeup's pipe. Kernel events are turned into FolderNews by
 * ReadNews, while Wake writes a byte to the pipe and Clear drains it. Once the folder is reported
 * gone, only the Wakeup is listened to.
 */
#include "platform/folder_watch.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace kolvari {
namespace {

// Converts to the int that poll takes: any negative time becomes -1, which waits without limit,
// and a long one is capped. 30 days are 2,592,000,000 ms, more than a 32-bit INT_MAX of
// 2,147,483,647, so the wait ends early there.
int Milliseconds(std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) {
        return -1;
    }
    return timeout.count() > INT_MAX ? INT_MAX : static_cast<int>(timeout.count());
}

// inotify on the folder itself, not on its files: the game may replace a
// file, and a watch on the old one would hear nothing of the new.
class InotifyWatch final : public FolderWatch {
public:
    explicit InotifyWatch(int fd) : fd_(fd) {}
    ~InotifyWatch() override { ::close(fd_); }

    // Returns true only when woken. News also ends the wait, but with false, so the caller has to
    // look at `news` whatever the result.
    bool Wait(std::chrono::milliseconds timeout, Wakeup& wakeup, std::vector<FolderNews>& news) override {
        if (gone_) {
            return wakeup.Wait(timeout);
        }
        // poll skips a negative descriptor, so a Wakeup without a pipe just never fires.
        pollfd watched[2] = {{fd_, POLLIN, 0}, {static_cast<int>(wakeup.Handle()), POLLIN, 0}};
        // When a signal ends the poll, a byte written by its handler stays in the pipe and makes
        // the next Wait return true at once.
        const int ready = ::poll(watched, 2, Milliseconds(timeout));
        if (ready <= 0) {
            return false;  // the time passed, or a signal came (its handler woke us)
        }
        if ((watched[0].revents & POLLIN) != 0) {
            ReadNews(news);
        }
        if ((watched[1].revents & POLLIN) != 0) {
            wakeup.Clear();
            return true;
        }
        return false;
    }

    bool TellsCloses() const override { return true; }
    bool TellsFolderGone() const override { return true; }
    bool FolderStillThere() override { return !gone_; }

private:
    // Empties the event queue. The descriptor is non-blocking, so the read that finds nothing left
    // fails and ends the loop; on a blocking one it would hang here.
    void ReadNews(std::vector<FolderNews>& news) {
        alignas(inotify_event) char buffer[16 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return;
            }
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event is its header plus `len` bytes of name. That length includes padding
                // zeros, which is why the name is read as a C string and not by `len`.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                const std::string name = event->len > 0 ? std::string(event->name) : std::string();
                // The queue overflowed and events were lost, so only a new listing can tell the
                // folder's state. This event and those about the folder itself carry no name, so
                // both must be tested before the empty-name case.
                if ((event->mask & IN_Q_OVERFLOW) != 0) {
                    news.push_back({FolderNews::Kind::ListAgain, ""});
                } else if ((event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) != 0) {
                    // Deleting the folder sends IN_DELETE_SELF and then IN_IGNORED; the flag makes
                    // them one piece of news.
                    if (!gone_) {
                        gone_ = true;
                        news.push_back({FolderNews::Kind::FolderGone, ""});
                    }
                } else if ((event->mask & IN_ISDIR) != 0 || name.empty()) {
                    // A subfolder: not followed.
                } else if ((event->mask & (IN_CLOSE_WRITE | IN_MOVED_TO)) != 0) {
                    news.push_back({FolderNews::Kind::Written, name});
                } else if ((event->mask & (IN_DELETE | IN_MOVED_FROM)) != 0) {
                    news.push_back({FolderNews::Kind::Removed, name});
                } else if ((event->mask & (IN_CREATE | IN_MODIFY | IN_ATTRIB)) != 0) {
                    news.push_back({FolderNews::Kind::Changed, name});
                }
            }
        }
    }

    int fd_;
    bool gone_ = false;
};

}  // namespace

Wakeup::Wakeup() {
    int ends[2] = {-1, -1};
    // Non-blocking at both ends: Wake cannot get stuck on a full pipe inside a signal handler, and
    // Clear stops when the pipe is empty.
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
        handle_ = ends[0];
        writeHandle_ = ends[1];
    }
}

Wakeup::~Wakeup() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));
        ::close(static_cast<int>(writeHandle_));
    }
}

void Wakeup::Wake() noexcept {
    if (writeHandle_ >= 0) {
        const char byte = 1;
        // A full pipe is woken already.
        [[maybe_unused]] const ssize_t ignored = ::write(static_cast<int>(writeHandle_), &byte, 1);
    }
}

// Takes out every waiting byte, so several Wakes before a Wait count as one.
void Wakeup::Clear() noexcept {
    char buffer[64];
    while (::read(static_cast<int>(handle_), buffer, sizeof buffer) > 0) {
    }
}

bool Wakeup::Wait(std::chrono::milliseconds timeout) {
    pollfd watched {static_cast<int>(handle_), POLLIN, 0};
    const int ready = ::poll(&watched, 1, Milliseconds(timeout));
    if (ready > 0 && (watched.revents & POLLIN) != 0) {
        Clear();
        return true;
    }
    return false;
}

std::unique_ptr<FolderWatch> WatchFolder(const std::string& path) {
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) {
        return nullptr;  // the limit of inotify instances
    }
    // IN_ONLYDIR refuses a path that is not a folder. IN_IGNORED, IN_UNMOUNT and IN_Q_OVERFLOW are
    // missing here because the kernel sends them unasked.
    constexpr std::uint32_t kMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_DELETE |
                                    IN_MOVED_FROM | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    if (::inotify_add_watch(fd, path.c_str(), kMask) < 0) {
        ::close(fd);  // no such folder, or the watch limit (ENOSPC)
        return nullptr;
    }
    return std::make_unique<InotifyWatch>(fd);
}

}  // namespace kolvari
