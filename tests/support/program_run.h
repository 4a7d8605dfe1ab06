#pragma once

// Runs a built program of the project as a script would: its arguments, its
// standard output (a pipe, or appended to a file), its standard error, its
// exit status or the signal that ended it; optionally as the user nobody,
// with a file size or open file limit, with standard descriptors closed, with
// SIGPIPE ignored or on a terminal. fork and exec rather than posix_spawn:
// limits and the user cannot be set through posix_spawn. No run may hang: one
// that does not end within a minute is stopped. POSIX only.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <initializer_list>
#include <poll.h>
#include <stop_token>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kolvari::testing {

inline constexpr uid_t kNobody = 65534;

// How one run of the program is set up.
struct Run {
    std::vector<std::string> arguments;  // after the program's name
    std::string stdoutPath;      // standard output appended to this file; empty: a pipe
    bool unprivileged = false;   // as the user nobody when the test runs as root
    rlim_t fileSizeLimit = 0;    // bytes a file may grow to; 0: no limit
    bool fileSizeSignalLeft = false;  // with a limit, SIGXFSZ keeps its default action (ending the process)
    std::vector<std::string> environment;  // "NAME=value" each; empty: LC_ALL=C and a plain PATH
    std::string workingFolder {};   // the folder the program starts in; empty: the test's own
    rlim_t openFileLimit = 0;    // descriptors the program may have open; 0: no limit
    rlim_t processLimit = 0;     // processes and threads of the user, with unprivileged; 0: no limit
    std::vector<int> closedDescriptors {};  // closed when the program starts, as 2>&- does
    bool brokenPipeIgnored = false;      // started with SIGPIPE ignored, as by some services
    bool outputToClosedPipe = false;     // standard output is a pipe whose reader has gone
    int terminal = -1;           // standard error on this terminal (the slave side of a pty)
    bool outputOnTerminal = false;       // standard output on that terminal too
    // Runs beside the program, knowing its process id (to send it a signal).
    std::function<void(pid_t, std::stop_token)> alongside {};
};

struct Finished {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    int signal = 0;   // the signal that ended the program, 0 when it exited
    bool hung = false;
    std::string out;
    std::string err;
};

// Reads what the pipe `fd` holds now; `open` turns false at its end.
inline void ReadAvailable(int fd, std::string& into, bool& open) {
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            open = false;
            return;
        } else if (errno != EINTR) {
            return;
        }
    }
}

// Starts the program as `run` says, runs `whileRunning` beside it and waits
// for it at most a minute.
inline Finished RunProgram(const std::string& program, const Run& run,
                           const std::function<void(std::stop_token)>& whileRunning = {}) {
    std::vector<std::string> storage = {program};
    storage.insert(storage.end(), run.arguments.begin(), run.arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = run.environment;
    if (environment.empty()) {
        environment = {"LC_ALL=C", "PATH=/usr/bin:/bin"};
    }
    std::vector<char*> envp;
    for (std::string& variable : environment) {
        envp.push_back(variable.data());
    }
    envp.push_back(nullptr);

    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (::pipe2(errPipe, O_CLOEXEC) != 0 || (run.stdoutPath.empty() && ::pipe2(outPipe, O_CLOEXEC) != 0)) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    for (const int fd : {outPipe[0], errPipe[0]}) {
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        }
    }
    int outFile = -1;
    if (run.outputToClosedPipe) {
        int closedPipe[2] = {-1, -1};
        if (::pipe2(closedPipe, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "no pipe";
            return {};
        }
        ::close(closedPipe[0]);
        outFile = closedPipe[1];
    } else if (!run.stdoutPath.empty()) {
        outFile = ::open(run.stdoutPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (outFile < 0) {
            ADD_FAILURE() << "cannot open " << run.stdoutPath;
            return {};
        }
    }
    const bool dropToNobody = run.unprivileged && ::geteuid() == 0;

    const pid_t child = ::fork();
    if (child == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::dup2(outFile >= 0 ? outFile : outPipe[1], STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        if (run.terminal >= 0) {
            ::dup2(run.terminal, STDERR_FILENO);
            if (run.outputOnTerminal) {
                ::dup2(run.terminal, STDOUT_FILENO);
            }
        }
        // Nothing but the three standard descriptors: whatever the test
        // runner left open without close-on-exec would count against the
        // program's own limit of open files.
        ::close_range(3, ~0U, 0);
        for (const int fd : run.closedDescriptors) {
            ::close(fd);
        }
        // The dispositions the program starts with, whatever the test runner's.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            ::signal(signal, SIG_DFL);
        }
        if (run.brokenPipeIgnored) {
            ::signal(SIGPIPE, SIG_IGN);
        }
        if (run.processLimit != 0) {
            const rlimit limit {run.processLimit, run.processLimit};
            ::setrlimit(RLIMIT_NPROC, &limit);
        }
        if (run.openFileLimit != 0) {
            const rlimit limit {run.openFileLimit, run.openFileLimit};
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (run.fileSizeLimit != 0) {
            const rlimit limit {run.fileSizeLimit, run.fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            if (!run.fileSizeSignalLeft) {
                ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            }
        }
        if (dropToNobody && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(126);
        }
        if (!run.workingFolder.empty() && ::chdir(run.workingFolder.c_str()) != 0) {
            ::_exit(126);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (outFile >= 0) {
        ::close(outFile);
    }
    if (outPipe[1] >= 0) {
        ::close(outPipe[1]);
    }
    ::close(errPipe[1]);

    Finished finished;
    if (child < 0) {
        ADD_FAILURE() << "cannot start the program";
        return finished;
    }
    std::jthread beside;
    if (whileRunning) {
        beside = std::jthread(whileRunning);
    } else if (run.alongside) {
        beside = std::jthread([&run, child](std::stop_token stop) { run.alongside(child, stop); });
    }
    bool outOpen = outPipe[0] >= 0;
    bool errOpen = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool exited = false;
    while (!exited || outOpen || errOpen) {
        pollfd fds[2] = {{outOpen ? outPipe[0] : -1, POLLIN, 0}, {errOpen ? errPipe[0] : -1, POLLIN, 0}};
        ::poll(fds, 2, 50);
        if (outOpen) {
            ReadAvailable(outPipe[0], finished.out, outOpen);
        }
        if (errOpen) {
            ReadAvailable(errPipe[0], finished.err, errOpen);
        }
        if (!exited && ::waitpid(child, &status, WNOHANG) == child) {
            exited = true;
            beside = std::jthread();  // asks the helper to stop and waits for it
        }
        if (!exited && std::chrono::steady_clock::now() > deadline) {
            finished.hung = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            exited = true;
            outOpen = errOpen = false;
        }
    }
    if (outPipe[0] >= 0) {
        ::close(outPipe[0]);
    }
    ::close(errPipe[0]);
    if (!finished.hung && WIFEXITED(status)) {
        finished.status = WEXITSTATUS(status);
    }
    if (!finished.hung && WIFSIGNALED(status)) {
        finished.signal = WTERMSIG(status);
    }
    return finished;
}

// Whether the program can be run as nobody here: the test runs as someone
// else already, or as root that may change its user and nobody may start the
// program.
inline bool CanRunUnprivileged(const std::string& program) {
    if (::geteuid() != 0) {
        return true;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool dropped = ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(dropped && ::access(program.c_str(), X_OK) == 0 ? 0 : 1);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kolvari::testing

#endif
