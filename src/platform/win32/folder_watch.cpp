#include "platform/folder_watch.h"

#include <cstring>

#include "platform/win32/windows_api.h"

namespace kolvari {
namespace {

DWORD Milliseconds(std::chrono::milliseconds timeout) {
    if (timeout.count() < 0) {
        return INFINITE;
    }
    return timeout.count() >= INFINITE ? INFINITE - 1 : static_cast<DWORD>(timeout.count());
}

// A name as the program's other paths are: in the ANSI code page.
std::string AnsiName(const WCHAR* name, DWORD bytes) {
    const int length = static_cast<int>(bytes / sizeof(WCHAR));
    const int size = ::WideCharToMultiByte(CP_ACP, 0, name, length, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        ::WideCharToMultiByte(CP_ACP, 0, name, length, text.data(), size, nullptr, nullptr);
    }
    return text;
}

// ReadDirectoryChangesW on the folder, one request always under way. Windows
// tells no close: a file is taken once it stood still.
class DirectoryChangesWatch final : public FolderWatch {
public:
    DirectoryChangesWatch(HANDLE folder, HANDLE event) : folder_(folder), event_(event) {}
    ~DirectoryChangesWatch() override {
        if (pending_) {
            ::CancelIoEx(folder_, &overlapped_);
            DWORD ignored = 0;
            ::GetOverlappedResult(folder_, &overlapped_, &ignored, TRUE);
        }
        ::CloseHandle(folder_);
        ::CloseHandle(event_);
    }

    bool Ask() {
        std::memset(&overlapped_, 0, sizeof overlapped_);
        overlapped_.hEvent = event_;
        pending_ = ::ReadDirectoryChangesW(folder_, buffer_, sizeof buffer_, FALSE,
                                           FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE |
                                               FILE_NOTIFY_CHANGE_SIZE,
                                           nullptr, &overlapped_, nullptr) != 0;
        return pending_;
    }

    bool Wait(std::chrono::milliseconds timeout, Wakeup& wakeup, std::vector<FolderNews>& news) override {
        if (!pending_) {
            return wakeup.Wait(timeout);
        }
        const HANDLE handles[2] = {event_, reinterpret_cast<HANDLE>(wakeup.Handle())};
        const DWORD ready = ::WaitForMultipleObjects(2, handles, FALSE, Milliseconds(timeout));
        if (ready == WAIT_OBJECT_0 + 1) {
            return true;  // an auto-reset event: the wake is used up
        }
        if (ready != WAIT_OBJECT_0) {
            return false;
        }
        DWORD got = 0;
        pending_ = false;
        if (!::GetOverlappedResult(folder_, &overlapped_, &got, FALSE)) {
            // The folder was deleted or can no longer be read.
            news.push_back({FolderNews::Kind::FolderGone, ""});
            return false;
        }
        if (got == 0) {
            // More news than the buffer held: it is lost, the folder is listed again.
            news.push_back({FolderNews::Kind::ListAgain, ""});
        } else {
            ReadNews(got, news);
        }
        if (!Ask()) {
            news.push_back({FolderNews::Kind::FolderGone, ""});
        }
        return false;
    }

    bool TellsCloses() const override { return false; }
    // A watched folder that is deleted may only turn "delete pending" while
    // this handle holds it open, with no word of it.
    bool TellsFolderGone() const override { return false; }
    // Our handle keeps a deleted folder "delete pending": the name cannot be
    // made again until it is closed, so the follower lets go of it then.
    bool FolderStillThere() override {
        FILE_STANDARD_INFO info {};
        return ::GetFileInformationByHandleEx(folder_, FileStandardInfo, &info, sizeof info) && !info.DeletePending;
    }

private:
    void ReadNews(DWORD got, std::vector<FolderNews>& news) {
        DWORD at = 0;
        for (;;) {
            if (at + sizeof(FILE_NOTIFY_INFORMATION) > got) {
                return;
            }
            const auto* entry = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(buffer_ + at);
            FolderNews item;
            item.name = AnsiName(entry->FileName, entry->FileNameLength);
            switch (entry->Action) {
            case FILE_ACTION_REMOVED:
            case FILE_ACTION_RENAMED_OLD_NAME:
                item.kind = FolderNews::Kind::Removed;
                break;
            default:
                item.kind = FolderNews::Kind::Changed;
                break;
            }
            news.push_back(std::move(item));
            if (entry->NextEntryOffset == 0) {
                return;
            }
            at += entry->NextEntryOffset;
        }
    }

    HANDLE folder_;
    HANDLE event_;
    OVERLAPPED overlapped_ {};
    bool pending_ = false;
    alignas(DWORD) unsigned char buffer_[64 * 1024];
};

}  // namespace

Wakeup::Wakeup() { handle_ = reinterpret_cast<std::intptr_t>(::CreateEventA(nullptr, FALSE, FALSE, nullptr)); }

Wakeup::~Wakeup() {
    if (handle_ != 0) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

void Wakeup::Wake() noexcept { ::SetEvent(reinterpret_cast<HANDLE>(handle_)); }

void Wakeup::Clear() noexcept { ::ResetEvent(reinterpret_cast<HANDLE>(handle_)); }

bool Wakeup::Wait(std::chrono::milliseconds timeout) {
    return ::WaitForSingleObject(reinterpret_cast<HANDLE>(handle_), Milliseconds(timeout)) == WAIT_OBJECT_0;
}

std::unique_ptr<FolderWatch> WatchFolder(const std::string& path) {
    HANDLE folder = ::CreateFileA(path.c_str(), FILE_LIST_DIRECTORY,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (folder == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    HANDLE event = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (event == nullptr) {
        ::CloseHandle(folder);
        return nullptr;
    }
    auto watch = std::make_unique<DirectoryChangesWatch>(folder, event);
    if (!watch->Ask()) {
        return nullptr;  // a folder that does not notify (some network shares)
    }
    return watch;
}

}  // namespace kolvari
