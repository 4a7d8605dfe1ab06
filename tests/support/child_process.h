#pragma once

// A program of the project running beside the test, on POSIX and on Windows:
// started with its arguments and environment, its standard output and error
// read as they come, asked to stop as a user stops it at the console (SIGTERM
// or SIGINT on POSIX; Ctrl+C on the console on Windows), waited for with a
// limit, and killed if the test leaves it running.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kolvari::testing {

// How a running program is asked to stop.
enum class StopAsk {
    kTerminate,  // SIGTERM; Ctrl+C on Windows
    kInterrupt,  // SIGINT (Ctrl+C)
    kBreak,      // Ctrl+Break to the program's own group (StopReach::kApart); SIGTERM on POSIX
};

// Whom a stop reaches on Windows, where Ctrl+C goes to every process on the
// console that has not left its group (Wine delivers no Ctrl+Break).
enum class StopReach {
    kStoppable,  // in the test's group: a stop reaches it
    kApart,      // a group of its own, which ignores Ctrl+C: a helper that must run on
};

class ChildProcess {
public:
    // `environment`: "NAME=value" each; empty: LC_ALL=C and a plain PATH on
    // POSIX. On Windows the entries are set over the test's own environment,
    // which the system's programs need.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 std::vector<std::string> environment = {}, StopReach reach = StopReach::kStoppable) {
#ifdef _WIN32
        static const bool console = SharedConsole();
        static_cast<void>(console);
        std::string line = Quoted(program);
        for (const std::string& argument : arguments) {
            line += ' ' + Quoted(argument);
        }
        std::string block = Environment(environment);
        SECURITY_ATTRIBUTES inherit {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE outRead = nullptr;
        HANDLE outWrite = nullptr;
        HANDLE errRead = nullptr;
        HANDLE errWrite = nullptr;
        if (!::CreatePipe(&outRead, &outWrite, &inherit, 0) || !::CreatePipe(&errRead, &errWrite, &inherit, 0)) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        ::SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
        HANDLE input = ::CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0,
                                     nullptr);
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = outWrite;
        startup.hStdError = errWrite;
        PROCESS_INFORMATION information {};
        const DWORD flags = reach == StopReach::kApart ? CREATE_NEW_PROCESS_GROUP : 0;
        const BOOL started = ::CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, flags,
                                              environment.empty() ? nullptr : block.data(), nullptr, &startup,
                                              &information);
        ::CloseHandle(outWrite);
        ::CloseHandle(errWrite);
        if (input != INVALID_HANDLE_VALUE) {
            ::CloseHandle(input);
        }
        if (!started) {
            ADD_FAILURE() << "cannot start " << program;
            ::CloseHandle(outRead);
            ::CloseHandle(errRead);
            return;
        }
        ::CloseHandle(information.hThread);
        process_ = information.hProcess;
        id_ = information.dwProcessId;
        outReader_ = std::jthread([this, outRead] { Read(outRead, out_); });
        errReader_ = std::jthread([this, errRead] { Read(errRead, err_); });
#else
        static_cast<void>(reach);
        std::vector<std::string> storage = {program};
        storage.insert(storage.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : storage) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        if (environment.empty()) {
            environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
        }
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], 1);
            ::dup2(err[1], 2);
            for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
                ::signal(signal, SIG_DFL);
            }
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(err[1]);
        outReader_ = std::jthread([this, fd = out[0]] { Read(fd, out_); });
        errReader_ = std::jthread([this, fd = err[0]] { Read(fd, err_); });
#endif
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        if (Running()) {
            Kill();
            Wait(std::chrono::seconds(20));
        }
#ifdef _WIN32
        if (process_ != nullptr) {
            ::CloseHandle(process_);
        }
#endif
    }

    // Waits until `ready` holds of standard output and error, at most `limit`;
    // false at once when both streams have ended without it.
    bool WaitFor(const std::function<bool(const std::string& out, const std::string& err)>& ready,
                 std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            {
                const std::lock_guard lock(mutex_);
                if (ready(out_, err_)) {
                    return true;
                }
                if (ended_ == 2) {
                    return false;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Out() {
        const std::lock_guard lock(mutex_);
        return out_;
    }
    std::string Err() {
        const std::lock_guard lock(mutex_);
        return err_;
    }

    // Asks the program to stop as a user at the console does; false when that
    // could not be delivered. On Windows every stoppable program running is
    // asked.
    bool Ask(StopAsk ask) {
#ifdef _WIN32
        if (ask == StopAsk::kBreak) {
            return ::GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, id_) != 0;
        }
        return ::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0) != 0;
#else
        return ::kill(pid_, ask == StopAsk::kInterrupt ? SIGINT : SIGTERM) == 0;
#endif
    }
    void Kill() {
#ifdef _WIN32
        ::TerminateProcess(process_, 137);
#else
        ::kill(pid_, SIGKILL);
#endif
    }

    // Waits for the end, killing the program after `limit`: its exit status,
    // or 128 + the signal that ended it; -1 when it had to be killed. Both
    // streams are read to their end.
    int Wait(std::chrono::milliseconds limit) {
        if (!Running()) {
            return status_;
        }
        bool ended = false;
#ifdef _WIN32
        ended = ::WaitForSingleObject(process_, static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
        if (!ended) {
            ::TerminateProcess(process_, 137);
            ::WaitForSingleObject(process_, INFINITE);
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process_, &code);
        status_ = ended ? static_cast<int>(code) : -1;
#else
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + limit;
        ended = true;
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                ended = false;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        status_ = !ended ? -1 : WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
#endif
        outReader_ = std::jthread();
        errReader_ = std::jthread();
        return status_;
    }
    bool Running() const {
#ifdef _WIN32
        return process_ != nullptr && status_ == kRunning;
#else
        return pid_ > 0 && status_ == kRunning;
#endif
    }

private:
    static constexpr int kRunning = -2;

#ifdef _WIN32
    // Ctrl+C reaches only the processes on the sender's console: the test
    // makes a console of its own (hidden, so that a stop reaches no one else),
    // which its programs then share, and lets Ctrl+C pass over itself. Its own
    // standard handles stay what it was given.
    static BOOL WINAPI PassOver(DWORD event) { return event == CTRL_C_EVENT ? TRUE : FALSE; }
    static bool SharedConsole() {
        const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
        const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
        ::FreeConsole();
        const bool made = ::AllocConsole() != 0;
        if (made) {
            if (const HWND window = ::GetConsoleWindow()) {
                ::ShowWindow(window, SW_HIDE);
            }
        }
        ::SetStdHandle(STD_INPUT_HANDLE, input);
        ::SetStdHandle(STD_OUTPUT_HANDLE, output);
        ::SetStdHandle(STD_ERROR_HANDLE, error);
        ::SetConsoleCtrlHandler(PassOver, TRUE);
        return made;
    }
    // As the C runtime splits a command line back into its words.
    static std::string Quoted(const std::string& word) {
        if (!word.empty() && word.find_first_of(" \t\"") == std::string::npos) {
            return word;
        }
        std::string quoted = "\"";
        std::size_t backslashes = 0;
        for (const char c : word) {
            if (c == '\\') {
                ++backslashes;
                continue;
            }
            quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            quoted.push_back(c);
        }
        quoted.append(backslashes * 2, '\\');
        quoted.push_back('"');
        return quoted;
    }
    // The test's environment block with `changes` set over it.
    static std::string Environment(const std::vector<std::string>& changes) {
        const auto name = [](const std::string& entry) {
            std::string upper = entry.substr(0, entry.find('=', 1));
            for (char& c : upper) {
                c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            }
            return upper;
        };
        std::vector<std::string> entries;
        if (char* strings = ::GetEnvironmentStringsA()) {
            for (const char* entry = strings; *entry != '\0'; entry += std::strlen(entry) + 1) {
                entries.emplace_back(entry);
            }
            ::FreeEnvironmentStringsA(strings);
        }
        std::string block;
        for (const std::string& entry : entries) {
            bool changed = false;
            for (const std::string& change : changes) {
                changed = changed || name(change) == name(entry);
            }
            if (!changed) {
                block += entry;
                block.push_back('\0');
            }
        }
        for (const std::string& change : changes) {
            block += change;
            block.push_back('\0');
        }
        block.push_back('\0');
        return block;
    }
    void Read(HANDLE pipe, std::string& into) {
        char buffer[65536];
        DWORD got = 0;
        while (::ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) {
            const std::lock_guard lock(mutex_);
            into.append(buffer, got);
        }
        ::CloseHandle(pipe);
        const std::lock_guard lock(mutex_);
        ++ended_;
    }
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
#else
    void Read(int fd, std::string& into) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                const std::lock_guard lock(mutex_);
                into.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                break;
            }
        }
        ::close(fd);
        const std::lock_guard lock(mutex_);
        ++ended_;
    }
    pid_t pid_ = -1;
#endif
    int status_ = kRunning;
    std::mutex mutex_;
    std::string out_;
    std::string err_;
    int ended_ = 0;  // streams read to their end
    std::jthread outReader_;
    std::jthread errReader_;
};

}  // namespace kolvari::testing
