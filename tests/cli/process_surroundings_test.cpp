// The built kolvari-dat in hostile surroundings of the process rather than of
// its files: closed standard descriptors, signals, outputs that fail, limits,
// terminals. One table, each row run as its own test in a folder of its own;
// every row checks the exit status (or the signal that ended the run), the
// first line on standard error, that no temporary file is left, and what the
// output file then holds. No row may hang: a run that does not end within a
// minute fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "cli/kolvari_dat.h"
#include "race_builder/synthetic_ride.h"
#include "support/in_process_run.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <cerrno>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace kolvari::cli {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::CanRunUnprivileged;
using testing::Finished;
using testing::ReadBytes;
using testing::Run;
using testing::RunProgram;
using testing::TempFolder;
using testing::WriteBytes;

// Counts the opens of the files in a folder, or of one file, while it lives.
class OpenWatch {
public:
    explicit OpenWatch(const std::string& path) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(fd_, 0);
        EXPECT_GE(::inotify_add_watch(fd_, path.c_str(), IN_OPEN), 0) << path;
    }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { ::close(fd_); }

    // Opens of files (not of folders) seen so far.
    std::size_t FileOpens() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got <= 0) {
                return opens_;
            }
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & IN_OPEN) != 0 && (event->mask & IN_ISDIR) == 0) {
                    ++opens_;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    std::size_t opens_ = 0;
};

// A pseudo-terminal of `columns` columns that passes bytes as they are.
class Terminal {
public:
    explicit Terminal(unsigned short columns) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(master_, 0);
        EXPECT_EQ(::grantpt(master_), 0);
        EXPECT_EQ(::unlockpt(master_), 0);
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(slave_, 0);
        termios settings {};
        ::tcgetattr(slave_, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(slave_, TCSANOW, &settings);
        const winsize size {24, columns, 0, 0};
        ::ioctl(slave_, TIOCSWINSZ, &size);
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() {
        ::close(slave_);
        ::close(master_);
    }

    int Slave() const { return slave_; }

    // Reads what the program wrote to the terminal, so that it never waits
    // for room there, until `stop`.
    void Collect(std::stop_token stop) {
        while (!stop.stop_requested()) {
            ReadAvailable();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Everything written to the terminal.
    const std::string& Shown() {
        ReadAvailable();
        return shown_;
    }

private:
    void ReadAvailable() {
        char buffer[4096];
        ssize_t got = 0;
        while ((got = ::read(master_, buffer, sizeof buffer)) > 0) {
            shown_.append(buffer, static_cast<std::size_t>(got));
        }
    }

    std::string shown_;
    int master_ = -1;
    int slave_ = -1;
};

// What a row expects. The row makes its files in the test's folder.
struct Case {
    Run run;
    int status = 1;
    int signal = 0;                // the run ends by this signal instead
    std::string errLine;           // the first line on standard error; ignored when empty
    std::string output;            // the -o file, kept or written
    std::string outputBytes;       // ... what it holds afterwards
    std::function<void(const Finished&)> check;  // more checks after the run
    const char* skipped = nullptr;  // why the row cannot run here
};

class ProcessSurroundingsTest;

struct Row {
    const char* name;
    std::function<Case(ProcessSurroundingsTest&)> make;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

constexpr const char* kOldTable = "old,table\n";

class ProcessSurroundingsTest : public ::testing::TestWithParam<Row> {
public:
    void SetUp() override { fs::permissions(folder.Path(), fs::perms(0755)); }

    void TearDown() override {
        for (const std::string& path : lockedFolders) {
            fs::permissions(path, fs::perms(0755));
        }
        for (const std::function<void()>& undo : cleanUps) {
            undo();
        }
    }

    std::string File(const std::string& name) const { return folder.File(name); }

    // A folder of `count` names of one race file of `frames` frames (hard
    // links: a big folder without the disk space), with a file that fails to
    // load among them when `withFailure`.
    std::string Races(const std::string& name, std::size_t count, std::size_t frames, bool withFailure) {
        const std::string races = File(name);
        fs::create_directory(races);
        const std::string first = races + "/r0000.dat";
        testing::MakeSyntheticRide({.frames = frames}).WriteTo(first);
        for (std::size_t i = 1; i < count; ++i) {
            std::string number = std::to_string(i);
            number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
            fs::create_hard_link(first, races + "/r" + number + ".dat");
        }
        if (withFailure) {
            WriteBytes(races + "/r0002a.dat", "not a race");
        }
        return races;
    }

    std::string OldTable(const std::string& name) {
        const std::string path = File(name);
        WriteBytes(path, kOldTable);
        return path;
    }

    // What kolvari-dat writes for `arguments`, run in this process.
    static std::string OutputOf(const std::vector<std::string>& arguments) {
        return testing::RunInProcess(arguments).out;
    }

    std::vector<std::string> TemporaryFiles() const {
        std::vector<std::string> left;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with(".kolvari-")) {
                left.push_back(name);
            }
        }
        return left;
    }

    TempFolder folder;
    std::vector<std::string> lockedFolders;
    std::vector<std::function<void()>> cleanUps;
    std::vector<std::unique_ptr<OpenWatch>> watches;
    std::vector<std::unique_ptr<Terminal>> terminals;
};

// `--format csv -o out.csv` over a folder, ended by `signal` while the
// temporary file is being written: the file goes, the old table stays, and
// the program ends by the signal as it would without the clean-up.
Case Interrupted(ProcessSurroundingsTest& t, int signal) {
    const std::string races = t.Races("races", 400, 100000, false);
    Case c;
    c.output = t.OldTable("out.csv");
    c.outputBytes = kOldTable;
    c.run.arguments = {"--format", "csv", "-j1", "-o", c.output, races};
    c.status = -1;
    c.signal = signal;
    c.run.alongside = [&t, signal](pid_t child, std::stop_token stop) {
        while (!stop.stop_requested() && t.TemporaryFiles().empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ::kill(child, signal);
    };
    return c;
}

// A failed write ends the run: the files after it are not even opened.
Case StopsAtTheFailedWrite(ProcessSurroundingsTest& t, Case c, std::size_t files) {
    auto watch = std::make_unique<OpenWatch>(t.File("races"));
    OpenWatch* opens = watch.get();
    t.watches.push_back(std::move(watch));
    c.check = [opens, files](const Finished&) { EXPECT_LT(opens->FileOpens(), files / 4); };
    return c;
}

// A chain of folders whose deepest paths are longer than a path may be. The
// chain is removed through descriptors, as its paths cannot be used.
std::string TooDeepFolder(ProcessSurroundingsTest& t, const std::string& top, std::string& firstTooLong) {
    fs::create_directory(top);
    const std::string name(200, 'd');
    std::vector<int> levels = {::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    std::string path = top;
    firstTooLong.clear();
    for (int depth = 0; depth < 25; ++depth) {
        EXPECT_EQ(::mkdirat(levels.back(), name.c_str(), 0755), 0);
        levels.push_back(::openat(levels.back(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        path += "/" + name;
        if (firstTooLong.empty() && path.size() >= PATH_MAX) {
            firstTooLong = path;
        }
    }
    t.cleanUps.push_back([levels, name] {
        for (std::size_t i = levels.size() - 1; i > 0; --i) {
            ::unlinkat(levels[i - 1], name.c_str(), AT_REMOVEDIR);
            ::close(levels[i]);
        }
        ::close(levels[0]);
    });
    return top;
}

// The table of a folder of 40 files with standard error (and standard output
// too when `rowsToo`) on a terminal of `columns` columns, read while it runs.
Case OnTerminal(ProcessSurroundingsTest& t, unsigned short columns, bool rowsToo) {
    const std::string races = t.Races("races", 40, 20000, false);
    t.terminals.push_back(std::make_unique<Terminal>(columns));
    Terminal* terminal = t.terminals.back().get();
    Case c;
    c.status = 0;
    c.run.arguments = {"--format", "csv", "-j1", races};
    c.run.terminal = terminal->Slave();
    c.run.outputOnTerminal = rowsToo;
    c.run.alongside = [terminal](pid_t, std::stop_token stop) { terminal->Collect(stop); };
    return c;
}

// A racer name and a file name that would set the window's title, write the
// clipboard (OSC 52) and clear the screen.
// The table holds names in UTF-8 and the report as the file spells them: the
// ASCII controls are the same in both.
const std::string kTitleControls = "\x1b]0;owned\x07\x1b]52;c;aGk=\x07\x1b[2J";
const std::string kTitleName = kTitleControls + "\xC2\x9B" "2J";
const std::string kTitleFile = "e\x1b]0;t\x07.dat";

// The report of one such file (`format` empty), the reports of two, or their
// table, on a terminal (standard output and error) or into a pipe.
Case NamedByAStranger(ProcessSurroundingsTest& t, const std::string& format, bool onTerminal) {
    const std::string races = t.File("races");
    fs::create_directory(races);
    testing::MakeSyntheticRide({.frames = 2000}).Name(kTitleName).WriteTo(races + "/" + kTitleFile);
    testing::MakeSyntheticRide({.frames = 2000}).Name("Plain").WriteTo(races + "/plain.dat");
    Case c;
    c.status = 0;
    c.run.arguments = {"-j1", races};
    if (format.empty()) {
        c.run.arguments = {races + "/" + kTitleFile};
    } else {
        c.run.arguments.insert(c.run.arguments.begin(), {"--format", format});
    }
    if (!onTerminal) {
        // Redirected, the output is a file format: every byte as it was.
        c.check = [](const Finished& finished) {
            EXPECT_NE(finished.out.find(kTitleControls), std::string::npos) << finished.out;
        };
        return c;
    }
    t.terminals.push_back(std::make_unique<Terminal>(80));
    Terminal* terminal = t.terminals.back().get();
    c.run.terminal = terminal->Slave();
    c.run.outputOnTerminal = true;
    c.run.alongside = [terminal](pid_t, std::stop_token stop) { terminal->Collect(stop); };
    c.check = [terminal, format](const Finished&) {
        const std::string shown = terminal->Shown();
        EXPECT_EQ(shown.find('\x1b'), std::string::npos) << shown;
        EXPECT_EQ(shown.find('\x07'), std::string::npos) << shown;
        EXPECT_EQ(shown.find("\xC2\x9B"), std::string::npos) << shown;
        EXPECT_NE(shown.find("\\x1b]0;owned\\x07\\x1b]52;c;aGk=\\x07\\x1b[2J"), std::string::npos) << shown;
        if (format != "csv") {
            EXPECT_NE(shown.find("\\x1b[2J\\xc2\\x9b2J"), std::string::npos) << shown;
        }
        if (format == "report") {
            EXPECT_NE(shown.find("==> "), std::string::npos) << shown;
            EXPECT_NE(shown.find("e\\x1b]0;t\\x07.dat <==\n"), std::string::npos) << shown;
        }
    };
    return c;
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        // Closed standard descriptors: the temporary file must not become
        // standard error, or the messages land in the table.
        {"ClosedStandardErrorKeepsMessagesOutOfTheTable",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 3, 2000, true);
             Case c;
             c.output = t.File("out.csv");
             c.outputBytes = ProcessSurroundingsTest::OutputOf({"--format", "csv", races});
             c.run.arguments = {"--format", "csv", "-o", c.output, races};
             c.run.closedDescriptors = {2};
             return c;
         }},
        {"AllStandardDescriptorsClosed",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 3, 2000, true);
             Case c;
             c.output = t.File("out.json");
             c.outputBytes = ProcessSurroundingsTest::OutputOf({"--format", "json", races});
             c.run.arguments = {"--format", "json", "-o", c.output, races};
             c.run.closedDescriptors = {0, 1, 2};
             return c;
         }},
        // Signals while the table is written.
        {"SigintRemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGINT); }},
        {"SigtermRemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGTERM); }},
        {"SighupRemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGHUP); }},
        {"SigxcpuRemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGXCPU); }},
        {"SigalrmRemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGALRM); }},
        {"Sigusr1RemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGUSR1); }},
        {"Sigusr2RemovesTheTemporaryFile", [](ProcessSurroundingsTest& t) { return Interrupted(t, SIGUSR2); }},
        // Outputs that fail end the run.
        {"ClosedPipeWithSigpipeIgnoredStopsTheRun",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 400, 300, false);
             Case c;
             c.run.arguments = {"--format", "csv", "-j1", races};
             c.run.brokenPipeIgnored = true;
             c.run.outputToClosedPipe = true;
             c.errLine = "kolvari-dat: cannot write to standard output";
             return StopsAtTheFailedWrite(t, c, 400);
         }},
        // The file's rows go out in blocks of 64 KiB: the first block fails,
        // long before the last of the 4,000 files.
        {"FailedWriteToTheOutputFileStopsTheRun",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 4000, 300, false);
             Case c;
             c.output = t.OldTable("out.csv");
             c.outputBytes = kOldTable;
             c.run.arguments = {"--format", "csv", "-j1", "-o", c.output, races};
             c.run.fileSizeLimit = 8192;
             c.errLine = "kolvari-dat: Can't write file " + c.output + " (file too large)";
             return StopsAtTheFailedWrite(t, c, 4000);
         }},
        // A file size limit as a shell sets it (ulimit -f), SIGXFSZ at its
        // default action: the write fails with its cause, nothing is left.
        {"FileSizeLimitFailsTheTableAsTooLarge",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 400, 300, false);
             Case c;
             c.output = t.OldTable("out.csv");
             c.outputBytes = kOldTable;
             c.run.arguments = {"--format", "csv", "-j1", "-o", c.output, races};
             c.run.fileSizeLimit = 8192;
             c.run.fileSizeSignalLeft = true;
             c.errLine = "kolvari-dat: Can't write file " + c.output + " (file too large)";
             return c;
         }},
        {"FileSizeLimitFailsTheReportAsTooLarge",
         [](ProcessSurroundingsTest& t) {
             const std::string race = t.Races("races", 1, 2000, false) + "/r0000.dat";
             Case c;
             c.output = t.OldTable("report.txt");
             c.outputBytes = kOldTable;
             c.run.arguments = {"-o", c.output, race};
             c.run.fileSizeLimit = 100;
             c.run.fileSizeSignalLeft = true;
             c.errLine = "kolvari-dat: Can't write file " + c.output + " (file too large)";
             return c;
         }},
        {"FileSizeLimitFailsAPictureAsTooLarge",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 2, 2000, false);
             Case c;
             c.run.arguments = {"--format", "html", "--pictures", "-j1", "-o", t.File("page.html"), races};
             c.run.fileSizeLimit = 4096;
             c.run.fileSizeSignalLeft = true;
             c.check = [&t](const Finished& finished) {
                 EXPECT_NE(finished.err.find("(file too large)"), std::string::npos) << finished.err;
                 for (const fs::directory_entry& entry : fs::directory_iterator(t.File("page_files"))) {
                     EXPECT_FALSE(entry.path().filename().string().starts_with(".kolvari-")) << entry.path();
                 }
             };
             return c;
         }},
        {"HelpToAFullDevice",
         [](ProcessSurroundingsTest&) {
             Case c;
             c.run.arguments = {"--help"};
             c.run.stdoutPath = "/dev/full";
             c.errLine = "kolvari-dat: cannot write to standard output";
             return c;
         }},
        {"VersionToAFullDevice",
         [](ProcessSurroundingsTest&) {
             Case c;
             c.run.arguments = {"--version"};
             c.run.stdoutPath = "/dev/full";
             c.errLine = "kolvari-dat: cannot write to standard output";
             return c;
         }},
        // An empty result still replaces last time's table.
        {"EmptyFolderWritesTheCsvHeaderOnly",
         [](ProcessSurroundingsTest& t) {
             const std::string empty = t.File("empty");
             fs::create_directory(empty);
             const std::string output = t.OldTable("out.csv");
             Case c;
             c.run.arguments = {"--format", "csv", "-o", output, empty};
             c.errLine = "kolvari-dat: " + empty + ": no race files (*.dat) in this folder";
             c.check = [output](const Finished&) {
                 const std::string table = ReadBytes(output);
                 EXPECT_TRUE(table.starts_with("file,status,racer,")) << table;
                 EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 1) << table;
             };
             return c;
         }},
        {"EmptyFolderWritesAnEmptyJsonFile",
         [](ProcessSurroundingsTest& t) {
             const std::string empty = t.File("empty");
             fs::create_directory(empty);
             Case c;
             c.output = t.OldTable("out.json");
             c.outputBytes = "";
             c.run.arguments = {"--format", "json", "-o", c.output, empty};
             c.errLine = "kolvari-dat: " + empty + ": no race files (*.dat) in this folder";
             return c;
         }},
        // Only regular files are opened.
        {"DeviceThroughALinkInAWalkedFolderIsNotOpened",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 1, 2000, false);
             const std::string fifo = t.File("serial");
             EXPECT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
             fs::create_symlink(fifo, races + "/serial.dat");
             auto watch = std::make_unique<OpenWatch>(fifo);
             OpenWatch* opens = watch.get();
             t.watches.push_back(std::move(watch));
             Case c;
             c.run.arguments = {"--format", "csv", races};
             c.errLine = "kolvari-dat: " + races + "/serial.dat: Cannot open input file (not a regular file)";
             c.check = [opens](const Finished&) { EXPECT_EQ(opens->FileOpens(), 0u); };
             return c;
         }},
        // Causes in words.
        {"TooManyOpenFilesIsNamed",
         [](ProcessSurroundingsTest& t) {
             const std::string race = t.Races("races", 1, 2000, false) + "/r0000.dat";
             Case c;
             // 0, 1, 2 and the temporary table: no descriptor is left for the race file.
             c.run.openFileLimit = 4;
#ifdef __SANITIZE_ADDRESS__
             c.skipped = "the sanitizers' own checks need descriptors of their own";
#endif
             const std::string output = t.File("out.csv");
             c.run.arguments = {"--format", "csv", "-o", output, race};
             c.errLine = "kolvari-dat: " + race + ": Cannot open input file (too many open files)";
             c.check = [output, race](const Finished&) {
                 EXPECT_NE(ReadBytes(output).find("\n" + race + ",Cannot open input file,"), std::string::npos);
             };
             return c;
         }},
        {"OutputFolderIsNamed",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 2, 2000, false);
             const std::string folder = t.File("tables");
             fs::create_directory(folder);
             Case c;
             c.run.arguments = {"--format", "csv", "-o", folder, races};
             c.errLine = "kolvari-dat: Can't create file " + folder + " (is a folder)";
             c.check = [folder](const Finished&) { EXPECT_TRUE(fs::is_empty(folder)); };
             return c;
         }},
        {"MalformedSourceDateEpochIsAUsageError",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 2, 2000, false);
             const std::string page = t.File("page.html");
             Case c;
             c.status = 2;
             c.run.environment = {"LC_ALL=C", "PATH=/usr/bin:/bin", "SOURCE_DATE_EPOCH=1.7e9"};
             c.run.arguments = {"--format", "html", "-o", page, races};
             c.errLine =
                 "kolvari-dat: SOURCE_DATE_EPOCH '1.7e9' is not a whole number of seconds since 1970-01-01 00:00 UTC";
             c.check = [page](const Finished&) { EXPECT_FALSE(fs::exists(page)); };
             return c;
         }},
        // Threads limited (as the user nobody, whose processes and threads
        // count together): the workers that start do the work.
        {"FewerWorkersThanAskedStillMakeTheTable",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 40, 2000, false);
             fs::permissions(t.folder.Path(), fs::perms(0777));
             Case c;
             c.status = 0;
             c.run.arguments = {"--format", "csv", "-j16", races};
             c.run.unprivileged = true;
             c.run.processLimit = 3;
#ifdef __SANITIZE_ADDRESS__
             c.skipped = "the sanitizers start threads of their own";
#endif
             c.check = [races](const Finished& finished) {
                 EXPECT_EQ(finished.out, ProcessSurroundingsTest::OutputOf({"--format", "csv", "-j1", races}));
             };
             return c;
         }},
        {"FolderTooDeepForAPathIsNamed",
         [](ProcessSurroundingsTest& t) {
             std::string tooLong;
             const std::string top = TooDeepFolder(t, t.File("deep"), tooLong);
             Case c;
             c.run.arguments = {"--format", "csv", top};
             c.errLine = "kolvari-dat: " + tooLong + ": Cannot read folder (the path is too long)";
             return c;
         }},
        // As nobody when the tests run as root, whom no permission keeps out.
        {"UnreadableFolderIsNamedAndTheRestRead",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 2, 2000, false);
             const std::string closed = races + "/closed";
             fs::create_directory(closed);
             fs::copy_file(races + "/r0000.dat", closed + "/r0000.dat");
             fs::permissions(closed, fs::perms::none);
             t.lockedFolders.push_back(closed);
             Case c;
             c.run.arguments = {"--format", "csv", races};
             c.run.unprivileged = true;
             c.errLine = "kolvari-dat: " + closed + ": Cannot read folder (Permission denied)";
             c.check = [races](const Finished& finished) {
                 EXPECT_EQ(finished.out, ProcessSurroundingsTest::OutputOf({"--format", "csv", races + "/r0000.dat",
                                                                            races + "/r0001.dat"}));
             };
             return c;
         }},
        {"WritableTableInAReadOnlyFolderSaysWhy",
         [](ProcessSurroundingsTest& t) {
             const std::string races = t.Races("races", 1, 2000, false);
             const std::string locked = t.File("locked");
             fs::create_directory(locked);
             Case c;
             c.output = locked + "/out.csv";
             WriteBytes(c.output, kOldTable);
             fs::permissions(c.output, fs::perms(0666));
             fs::permissions(locked, fs::perms(0555));
             t.lockedFolders.push_back(locked);
             c.outputBytes = kOldTable;
             c.run.arguments = {"--format", "csv", "-o", c.output, races};
             c.run.unprivileged = true;
             c.errLine = "kolvari-dat: Can't create file " + c.output +
                         " (its folder is not writable, and the new content goes to a temporary file there first)";
             return c;
         }},
        // Output on a terminal is shown, never acted on; redirected it stays.
        {"ReportOnATerminalShowsAStrangersName",
         [](ProcessSurroundingsTest& t) { return NamedByAStranger(t, "", true); }},
        {"ReportsOnATerminalShowAStrangersFileName",
         [](ProcessSurroundingsTest& t) { return NamedByAStranger(t, "report", true); }},
        {"TableOnATerminalShowsAStrangersName",
         [](ProcessSurroundingsTest& t) { return NamedByAStranger(t, "csv", true); }},
        {"ReportIntoAPipeKeepsTheNameAsItIs",
         [](ProcessSurroundingsTest& t) { return NamedByAStranger(t, "", false); }},
        {"TableIntoAPipeKeepsTheNameAsItIs",
         [](ProcessSurroundingsTest& t) { return NamedByAStranger(t, "csv", false); }},
        // The progress line on a terminal.
        {"ProgressLineFitsTheTerminal",
         [](ProcessSurroundingsTest& t) {
             Case c = OnTerminal(t, 40, false);
             Terminal* terminal = t.terminals.back().get();
             c.check = [terminal, races = c.run.arguments.back()](const Finished& finished) {
                 EXPECT_EQ(finished.out, ProcessSurroundingsTest::OutputOf({"--format", "csv", races}));
                 const std::string shown = terminal->Shown();
                 EXPECT_NE(shown.find(" files/s"), std::string::npos) << shown;
                 std::istringstream drawings(shown);
                 for (std::string drawing; std::getline(drawings, drawing, '\r');) {
                     EXPECT_LE(drawing.size(), 39u) << drawing;
                 }
             };
             return c;
         }},
        {"NoProgressLineAmongRowsOnTheSameTerminal",
         [](ProcessSurroundingsTest& t) {
             Case c = OnTerminal(t, 80, true);
             Terminal* terminal = t.terminals.back().get();
             c.check = [terminal, races = c.run.arguments.back()](const Finished&) {
                 EXPECT_EQ(terminal->Shown(), ProcessSurroundingsTest::OutputOf({"--format", "csv", races}));
             };
             return c;
         }},
    };
    return rows;
}

TEST_P(ProcessSurroundingsTest, EndsSoundly) {
    Case c = GetParam().make(*this);
    if (c.skipped != nullptr) {
        GTEST_SKIP() << c.skipped;
    }
    if (c.run.unprivileged && !CanRunUnprivileged(KOLVARI_DAT_BINARY)) {
        GTEST_SKIP() << "the program cannot be run as the unprivileged user nobody here";
    }

    const Finished finished = RunProgram(KOLVARI_DAT_BINARY, c.run);

    ASSERT_FALSE(finished.hung) << "the program did not end within a minute";
    EXPECT_EQ(finished.status, c.status) << finished.err;
    EXPECT_EQ(finished.signal, c.signal);
    if (!c.errLine.empty()) {
        EXPECT_EQ(finished.err.substr(0, finished.err.find('\n')), c.errLine);
    }
    if (c.status == 0) {
        EXPECT_EQ(finished.err, "");
    }
    if (!c.output.empty()) {
        EXPECT_EQ(ReadBytes(c.output), c.outputBytes);
    }
    EXPECT_EQ(TemporaryFiles(), std::vector<std::string> {});
    if (c.check) {
        c.check(finished);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ProcessSurroundingsTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

#else

TEST(ProcessSurroundingsTest, EndsSoundly) { GTEST_SKIP() << "the program is started through POSIX fork and exec"; }

#endif

}  // namespace
}  // namespace kolvari::cli
