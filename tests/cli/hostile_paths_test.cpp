// The built kolvari-dat on paths that are not ordinary race and report files:
// one table, each row run as its own test. Every row checks the exit status,
// the one line on standard error, an empty standard output on failure, the
// race file unchanged (bytes and time), no file left that was not asked for,
// and an old report intact after a failed write. No row may hang: a run that
// does not end within a minute fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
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
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kolvari::cli {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using testing::CanRunUnprivileged;
using testing::Finished;
using testing::Run;
using testing::RunProgram;

// What a row expects, made by the row in the test's folder.
struct Case {
    // Besides the arguments, rows set here what surrounds the run: `unprivileged`, `stdoutPath`
    // and `fileSizeLimit`.
    Run run;
    int status = 0;
    // Compared only when `status` is not 0; a successful run must leave standard error empty.
    // Status 1 also demands exactly one line, while status 2 lets more lines follow the first.
    std::string errLine;            // the first (for a failure: the only) line on standard error
    // When left empty on success, the number of arguments decides: a single argument must print 20
    // lines, more arguments (the `-o` rows) must print nothing.
    std::string reportOf;           // on success: standard output is the report of this race file
    std::vector<std::string> newFiles;  // names the run may add to the folder
    std::string keptReport;         // an old report whose bytes must stay as they are
    // Handed to RunProgram along with the run. It has to poll the stop token, as nothing else in
    // it ends the loop.
    std::function<void(std::stop_token)> whileRunning;
    // Called last in the test body, after `make` has returned, so it must capture the row's local
    // values by copy.
    std::function<void()> check;    // more checks after the run
};

// Declared ahead because Row names the fixture in `make`, while the fixture itself derives from
// TestWithParam<Row>.
class HostilePathTest;

// A row holds a function and not a finished Case, because its files can only be made once a test
// has its own folder and race file.
struct Row {
    const char* name;
    std::function<Case(HostilePathTest&)> make;
};

// GoogleTest finds this by argument type when it prints a parameter; without it a Row would be
// shown as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// The state of a file as a reader sees it from outside.
struct FileState {
    std::string bytes;
    std::int64_t size = 0;
    // Compared to the nanosecond, so rewriting the same bytes still counts as a change. Access
    // time is left out, since merely reading the race may move it.
    timespec modified {};
    bool operator==(const FileState& other) const {
        return bytes == other.bytes && size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// Follows symlinks. If stat fails, the state stays at its defaults, so a file that disappears
// differs from its earlier state by size or time.
FileState StateOf(const std::string& path) {
    FileState state;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0) {
        state.size = info.st_size;
        state.modified = info.st_mtim;
        state.bytes = ReadBytes(path);
    }
    return state;
}

// Names are relative to `folder` and include those in subfolders, such as "locked/report.txt", so
// they can be merged directly with `newFiles`.
std::set<std::string> Listing(const fs::path& folder) {
    std::set<std::string> names;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied);
         it != fs::recursive_directory_iterator(); ++it) {
        names.insert(it->path().lexically_relative(folder).string());
        // A link is listed under its own name but never entered, so a link to a folder cannot add
        // names from elsewhere.
        if (it->is_symlink()) {
            it.disable_recursion_pending();
        }
    }
    return names;
}

// Counts line ends, not pieces of text: "a\nb" gives 1. An error message without its final line
// break therefore counts 0 and fails a row that expects 1.
std::size_t LineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

class HostilePathTest : public ::testing::TestWithParam<Row> {
public:
    void SetUp() override {
        // Rows that run as another user need to enter this folder and read it, which 0755 allows.
        fs::permissions(folder.Path(), fs::perms(0755));
        race = folder.File("race.dat");
        testing::MakeSyntheticRide({.frames = 3000}).WriteTo(race);
    }

    // Runs before the members are destroyed, so `folder` still exists here. Write permission must
    // be back by then, because an ordinary user cannot remove entries from a folder that lacks it.
    void TearDown() override {
        for (const int fd : openFiles) {
            ::close(fd);
        }
        for (const std::string& path : lockedFolders) {
            fs::permissions(path, fs::perms(0755));
        }
    }

    std::string File(const std::string& name) const { return folder.File(name); }

    std::string Fifo(const std::string& name) {
        const std::string path = File(name);
        EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0);
        return path;
    }

    std::string Folder(const std::string& name) {
        const std::string path = File(name);
        fs::create_directory(path);
        return path;
    }

    // Keeps `fd` open until the test ends.
    int Keep(int fd) {
        // A failed open is reported but does not stop the row; the -1 is stored too, and closing
        // it later only returns an error.
        EXPECT_GE(fd, 0);
        openFiles.push_back(fd);
        return fd;
    }

    // The bytes go in before the mode is set, since a file already at 0444 would refuse its
    // owner's write. Setting the mode explicitly also makes it independent of the umask.
    std::string OldReport(const std::string& name, fs::perms mode) {
        const std::string path = File(name);
        WriteBytes(path, "old report\r\n");
        fs::permissions(path, mode);
        return path;
    }

    // The report file kolvari-dat writes for `racePath`.
    static std::string ReportFileOf(const std::string& racePath) {
        // Report files end lines with "\r\n" where standard output has "\n": "a\nb\n" becomes
        // "a\r\nb\r\n".
        std::string file;
        for (const char c : ReportOf(racePath)) {
            file += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        return file;
    }

    // The expected text comes from a run inside the test process, so rows compare the built
    // program with that run and not with a stored report.
    static std::string ReportOf(const std::string& racePath) { return testing::RunInProcess({racePath}).out; }

    TempFolder folder;
    std::string race;
    std::vector<int> openFiles;
    std::vector<std::string> lockedFolders;
};

// For status 1 only; rows that expect status 2 fill in their Case by hand.
Case Fails(std::vector<std::string> arguments, const std::string& message) {
    Case c;
    c.run.arguments = std::move(arguments);
    c.status = 1;
    c.errLine = "kolvari-dat: " + message;
    return c;
}

// The cause in brackets is the system's reason, in words of our own.
Case CannotOpen(const std::string& path, const std::string& cause) {
    // For /dev/zero and "not a regular file" the whole expected line is "kolvari-dat: /dev/zero:
    // Cannot open input file (not a regular file)".
    return Fails({path}, path + ": Cannot open input file (" + cause + ")");
}

Case Reports(const std::string& racePath, std::vector<std::string> arguments = {}) {
    Case c;
    c.run.arguments = arguments.empty() ? std::vector<std::string> {racePath} : std::move(arguments);
    // The expected report is made later from this same path, link name included, so both runs are
    // given the same name.
    c.reportOf = racePath;
    return c;
}

// A file that another program keeps changing while kolvari-dat reads it.
Case ReadWhileChanging(HostilePathTest& t, bool truncate) {
    const std::string path = t.File(truncate ? "shrinking.dat" : "growing.dat");
    // A long race leaves more time for changes to fall within the read. The result cannot be
    // predicted, so the Case sets no `reportOf` and only status 0 and 20 lines are required.
    const std::string whole = testing::MakeSyntheticRide({.frames = 100000}).Bytes();
    WriteBytes(path, whole);
    Case c;
    c.run.arguments = {path};
    c.whileRunning = [path, whole, truncate](std::stop_token stop) {
        // With O_APPEND each write lands at the current end of the file.
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
        const std::string frame(109, '\x01');
        for (int round = 0; fd >= 0 && !stop.stop_requested(); ++round) {
            if (truncate) {
                // Down to the first frames and back to full length, again and again.
                const off_t size = round % 2 == 0 ? 40000 : static_cast<off_t>(whole.size());
                // Growing by ftruncate does not bring the old bytes back: after round 0 only the
                // first 40000 remain, and round 1 restores the length with zeros.
                EXPECT_EQ(::ftruncate(fd, size), 0);
            } else {
                EXPECT_EQ(::write(fd, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (fd >= 0) {
            ::close(fd);
        }
    };
    return c;
}

// Built once, on the first call. Each name becomes part of a test name, so it must be unique and
// made of letters, digits and underscores.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"MissingFile", [](HostilePathTest& t) { return CannotOpen(t.File("missing.dat"), "No such file or directory"); }},
        {"FolderWithoutRaces",
         [](HostilePathTest& t) {
             const std::string folder = t.Folder("races");
             return Fails({folder}, folder + ": no race files (*.dat) in this folder");
         }},
        {"FifoWithoutWriterAsRace", [](HostilePathTest& t) { return CannotOpen(t.Fifo("pipe.dat"), "not a regular file"); }},
        {"FifoWithWriterAsRace",
         [](HostilePathTest& t) {
             const std::string fifo = t.Fifo("pipe.dat");
             // Opening for both reading and writing succeeds at once on Linux, whereas a
             // write-only, non-blocking open fails while no reader exists. Keep holds the writer
             // open through the run, with four bytes waiting, so a program that opened the pipe
             // would find data.
             const int fd = t.Keep(::open(fifo.c_str(), O_RDWR | O_NONBLOCK));
             EXPECT_EQ(::write(fd, "race", 4), 4);
             return CannotOpen(fifo, "not a regular file");
         }},
        {"DevZero", [](HostilePathTest&) { return CannotOpen("/dev/zero", "not a regular file"); }},
        {"DevUrandom", [](HostilePathTest&) { return CannotOpen("/dev/urandom", "not a regular file"); }},
        {"SymlinkLoop",
         [](HostilePathTest& t) {
             // The first link may be made before its target exists. Together they point at each
             // other, so resolving either one never reaches a file.
             fs::create_symlink(t.File("b.dat"), t.File("a.dat"));
             fs::create_symlink(t.File("a.dat"), t.File("b.dat"));
             return CannotOpen(t.File("a.dat"), "Too many levels of symbolic links");
         }},
        {"DanglingSymlink",
         [](HostilePathTest& t) {
             fs::create_symlink(t.File("gone.dat"), t.File("link.dat"));
             return CannotOpen(t.File("link.dat"), "No such file or directory");
         }},
        {"NoReadPermission",
         [](HostilePathTest& t) {
             const std::string secret = t.File("secret.dat");
             fs::copy_file(t.race, secret);
             fs::permissions(secret, fs::perms::none);
             Case c = CannotOpen(secret, "Permission denied");
             // Root ignores mode bits and would read the file anyway.
             c.run.unprivileged = true;
             return c;
         }},
        {"SparseFileOver2GiB",
         [](HostilePathTest& t) {
             const std::string big = t.File("big.dat");
             fs::copy_file(t.race, big);
             // 2147483648 + 4096 = 2147487744 bytes, past the largest signed 32-bit value,
             // 2147483647. The added part reads as zeros and takes up no disk space where sparse
             // files are supported. The shift is done in uintmax_t because it would overflow an
             // int.
             fs::resize_file(big, (std::uintmax_t {2} << 30) + 4096);
             Case c;
             c.run.arguments = {big};
             return c;
         }},
        {"TruncatedWhileRead", [](HostilePathTest& t) { return ReadWhileChanging(t, true); }},
        {"AppendedWhileRead", [](HostilePathTest& t) { return ReadWhileChanging(t, false); }},
        {"RaceThroughSymlink",
         [](HostilePathTest& t) {
             fs::create_symlink(t.race, t.File("link.dat"));
             return Reports(t.File("link.dat"));
         }},
        {"RaceThroughHardLink",
         [](HostilePathTest& t) {
             fs::create_hard_link(t.race, t.File("hard.dat"));
             return Reports(t.File("hard.dat"));
         }},
        {"PathWithLineBreak",
         [](HostilePathTest& t) {
             const std::string path = t.File("two\nlines.dat");
             // The path holds a real line break but the message must show a backslash and an n;
             // otherwise the error would spread over two lines.
             return Fails({path}, t.File("two\\nlines.dat") + ": Cannot open input file (No such file or directory)");
         }},
        {"StdoutIsTheRaceFile",
         [](HostilePathTest& t) {
             Case c;
             c.run.arguments = {t.race};
             // The unchanged-race check after the run matters most here, as any output sent to
             // this file would alter the race.
             c.run.stdoutPath = t.race;
             c.status = 2;
             c.errLine = "kolvari-dat: standard output is the race file " + t.race;
             return c;
         }},
        {"ReportToFifoWithoutReader",
         [](HostilePathTest& t) {
             const std::string fifo = t.Fifo("report.fifo");
             // A plain open for writing would wait for a reader that never comes; the run has to
             // fail instead.
             return Fails({"-o", fifo, t.race}, "Can't create file " + fifo);
         }},
        {"ReportToFifoWithReader",
         [](HostilePathTest& t) {
             const std::string fifo = t.Fifo("report.fifo");
             // Non-blocking, so the open returns before any writer exists. Nothing is read until
             // the program has ended, so the whole report has to fit in the pipe's buffer.
             const int reader = t.Keep(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
             Case c;
             c.run.arguments = {"-o", fifo, t.race};
             c.check = [reader, race = t.race] {
                 std::string got;
                 char buffer[4096];
                 ssize_t n = 0;
                 // The program has ended by now, so once the buffer is drained read returns 0, or
                 // -1 if a writer is still open, and the loop ends without waiting.
                 while ((n = ::read(reader, buffer, sizeof buffer)) > 0) {
                     got.append(buffer, static_cast<std::size_t>(n));
                 }
                 EXPECT_EQ(got, HostilePathTest::ReportFileOf(race));
             };
             return c;
         }},
        {"ReportToDevNull",
         [](HostilePathTest& t) {
             Case c;
             c.run.arguments = {"-o", "/dev/null", t.race};
             return c;
         }},
        {"ReportToDevFull",
         [](HostilePathTest& t) { return Fails({"-o", "/dev/full", t.race}, "Can't write file /dev/full"); }},
        {"ReportIntoReadOnlyFolder",
         [](HostilePathTest& t) {
             const std::string locked = t.Folder("locked");
             // The folder can still be entered and listed, which Listing needs, but no file can be
             // created in it except by root, hence the unprivileged run.
             fs::permissions(locked, fs::perms(0555));
             t.lockedFolders.push_back(locked);
             const std::string report = locked + "/report.txt";
             Case c = Fails({"-o", report, t.race}, "Can't create file " + report);
             c.run.unprivileged = true;
             return c;
         }},
        {"ReportToFolder",
         [](HostilePathTest& t) {
             const std::string target = t.Folder("reports");
             return Fails({"-o", target, t.race}, "Can't create file " + target + " (is a folder)");
         }},
        {"ReportPathWithLineBreak",
         [](HostilePathTest& t) {
             // The parent folder "no\nsuch" does not exist, so the report cannot be created, and
             // its line break must appear escaped in the message.
             return Fails({"-o", t.File("no\nsuch/report.txt"), t.race},
                          "Can't create file " + t.File("no\\nsuch/report.txt"));
         }},
        {"ReportThroughSymlinkToRace",
         [](HostilePathTest& t) {
             fs::create_symlink(t.race, t.File("link.txt"));
             Case c;
             c.run.arguments = {"-o", t.File("link.txt"), t.race};
             c.status = 2;
             c.errLine = "kolvari-dat: the report file " + t.File("link.txt") + " is the race file itself";
             return c;
         }},
        {"ReportThroughHardLinkToRace",
         [](HostilePathTest& t) {
             // Two hard links have different paths and no link to resolve, so only the identity of
             // the file itself shows that report and race are the same.
             fs::create_hard_link(t.race, t.File("hard.txt"));
             Case c;
             c.run.arguments = {"-o", t.File("hard.txt"), t.race};
             c.status = 2;
             c.errLine = "kolvari-dat: the report file " + t.File("hard.txt") + " is the race file itself";
             return c;
         }},
        {"ExistingReadOnlyReport",
         [](HostilePathTest& t) {
             // The folder stays writable, so swapping in a new file would succeed despite the
             // 0444. The row is not marked unprivileged, so the refusal is expected even when root
             // runs the test.
             const std::string report = t.OldReport("report.txt", fs::perms(0444));
             Case c = Fails({"-o", report, t.race}, "Can't create file " + report);
             c.keptReport = report;
             return c;
         }},
        {"FailedWriteKeepsTheOldReport",
         [](HostilePathTest& t) {
             const std::string report = t.OldReport("report.txt", fs::perms(0644));
             Case c = Fails({"-o", report, t.race}, "Can't write file " + report + " (file too large)");
             // The report is longer than 100 bytes, so writing breaks off part way. With
             // `newFiles` empty, a partly written file left in the folder also fails the row.
             c.run.fileSizeLimit = 100;
             c.keptReport = report;
             return c;
         }},
        {"ReplacesAnOldReportWholeKeepingItsMode",
         [](HostilePathTest& t) {
             // 0640 differs from the 0644 that a new file gets under the common umask 022, so a
             // lost mode would show.
             const std::string report = t.OldReport("report.txt", fs::perms(0640));
             Case c;
             c.run.arguments = {"-o", report, t.race};
             c.check = [report, race = t.race] {
                 EXPECT_EQ(ReadBytes(report), HostilePathTest::ReportFileOf(race));
                 EXPECT_EQ(fs::status(report).permissions(), fs::perms(0640));
             };
             return c;
         }},
        {"ReportThroughSymlinkReplacesTheFileItNames",
         [](HostilePathTest& t) {
             const std::string real = t.OldReport("real.txt", fs::perms(0644));
             const std::string link = t.File("link.txt");
             fs::create_symlink(real, link);
             Case c;
             c.run.arguments = {"-o", link, t.race};
             c.check = [real, link, race = t.race] {
                 // Renaming a new file over the link's own path would turn it into a regular file
                 // and leave real.txt old.
                 EXPECT_TRUE(fs::is_symlink(link));
                 EXPECT_EQ(ReadBytes(real), HostilePathTest::ReportFileOf(race));
             };
             return c;
         }},
        {"WritesANewReport",
         [](HostilePathTest& t) {
             const std::string report = t.File("new.txt");
             Case c;
             c.run.arguments = {"-o", report, t.race};
             c.newFiles = {"new.txt"};
             c.check = [report, race = t.race] {
                 EXPECT_EQ(ReadBytes(report), HostilePathTest::ReportFileOf(race));
                 // The mask can only be read by setting it, so it is put back at once. With 022
                 // the expected mode is 0666 & ~022 = 0644.
                 const mode_t mask = ::umask(0);
                 ::umask(mask);
                 EXPECT_EQ(static_cast<mode_t>(fs::status(report).permissions()), 0666 & ~mask);
             };
             return c;
         }},
    };
    return rows;
}

TEST_P(HostilePathTest, OneLineNoHangNothingLost) {
    // Must come before the snapshots below, so that the files a row prepares count as already
    // there.
    Case c = GetParam().make(*this);
    if (c.run.unprivileged && !CanRunUnprivileged(KOLVARI_DAT_BINARY)) {
        GTEST_SKIP() << "the program cannot be run as the unprivileged user nobody here";
    }
    const FileState raceBefore = StateOf(race);
    const std::string oldReport = c.keptReport.empty() ? "" : ReadBytes(c.keptReport);
    const std::set<std::string> filesBefore = Listing(folder.Path());

    const Finished finished = RunProgram(KOLVARI_DAT_BINARY, c.run, c.whileRunning);

    // ASSERT leaves the test here, since the checks below mean nothing for a run that did not end;
    // TearDown still runs.
    ASSERT_FALSE(finished.hung) << "the program did not end within a minute";
    EXPECT_EQ(finished.status, c.status) << finished.err;
    if (c.status == 0) {
        EXPECT_EQ(finished.err, "");
        if (!c.reportOf.empty()) {
            EXPECT_EQ(finished.out, ReportOf(c.reportOf));
        } else if (c.run.arguments.size() == 1) {
            EXPECT_EQ(LineCount(finished.out), 20u) << finished.out;
        } else {
            EXPECT_EQ(finished.out, "");
        }
    } else {
        EXPECT_EQ(finished.out, "");
        // Without a line break find returns npos and the whole text is compared.
        EXPECT_EQ(finished.err.substr(0, finished.err.find('\n')), c.errLine);
        if (c.status == 1) {
            EXPECT_EQ(LineCount(finished.err), 1u) << finished.err;
        }
    }
    EXPECT_TRUE(StateOf(race) == raceBefore) << "the race file changed";
    if (!c.keptReport.empty()) {
        EXPECT_EQ(ReadBytes(c.keptReport), oldReport);
    }
    std::set<std::string> expected = filesBefore;
    expected.insert(c.newFiles.begin(), c.newFiles.end());
    // Equality works both ways: a leftover file fails the row, and so does one that has vanished.
    EXPECT_EQ(Listing(folder.Path()), expected);
    if (c.check) {
        c.check();
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostilePathTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

#else

// Keeps the test's name in the results on Windows, shown as skipped instead of absent.
TEST(HostilePathTest, OneLineNoHangNothingLost) {
    GTEST_SKIP() << "the program is started through POSIX fork and exec";
}

#endif

}  // namespace
}  // namespace kolvari::cli
