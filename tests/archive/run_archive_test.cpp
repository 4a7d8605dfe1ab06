/*
 * Runs RunArchive against real temporary folders, with small text records standing in for race
 * files. Kept builds a run together with bytes that Describe can read back, so an archive that has
 * lost its index can rebuild the same run from the file. Most tests keep runs, close the archive
 * by leaving a scope, and open it again to see what the opening reports. The scopes matter because
 * an open archive locks its folder, even against a second opening in the same process.
 */
#include "archive/run_archive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archive_index.h"
#include "archive/archive_name.h"
#include "platform/file_stamp.h"
#include "support/temp_folder.h"

#ifdef _WIN32
#include <process.h>
#else
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace kolvari::archive {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// The archive leaves reading a file to its caller; here a kept "file" is
// "RACER|TRACK|TICKS|COUNTS|ID".
std::optional<ArchivedRun> Describe(std::string_view bytes, const std::optional<LocalDateTime>&) {
    // Starting with one empty piece makes four bars give five pieces, empty ones included. A text
    // without bars, such as "no run", gives one piece and so no run.
    std::vector<std::string> parts(1);
    for (const char c : bytes) {
        if (c == '|') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    if (parts.size() != 5) {
        return std::nullopt;
    }
    // The file name stays empty because only the bytes are known here. The id comes last in the
    // bytes but second in the struct.
    return ArchivedRun {"", parts[4], parts[0], parts[1], std::stoi(parts[2]), parts[3] == "1"};
}

// Pads to the 32 characters of a run id: 7 becomes 31 zeros and a 7. The first eight characters
// are zeros for small numbers, so file names with a shortened id differ through their other parts.
std::string IdOf(int n) {
    std::string id = std::to_string(n);
    return std::string(32 - id.size(), '0') + id;
}

// The fields and the bytes must say the same, in the order Describe splits them, or a run read
// again from its file would differ from the one kept. A different n gives a different id and a
// different modified time.
RunToKeep Kept(const std::string& racer, const std::string& track, std::int32_t ticks, bool counts, int n) {
    RunToKeep run;
    run.run = ArchivedRun {"", IdOf(n), racer, track, ticks, counts};
    run.bytes = racer + "|" + track + "|" + std::to_string(ticks) + "|" + (counts ? "1" : "0") + "|" + IdOf(n);
    run.modified = 1'767'225'600'123'456'700 + 100 * n;  // 2026-01-01, to the hundred nanoseconds (NTFS)
    run.date = LocalDateTime {2026, 1, 1, 0, 0, n % 60};
    return run;
}

long ProcessId() {
#ifdef _WIN32
    return _getpid();
#else
    return ::getpid();
#endif
}

// Throws because gtest's fatal assertions only work in functions that return void; the exception
// still fails the test. What Open reported stays in opening for the caller to check.
RunArchive OpenOrFail(const std::string& folder, ArchiveOpening& opening) {
    std::optional<RunArchive> archive = RunArchive::Open(folder, Describe, 2, opening);
    if (!archive) {
        throw std::runtime_error("archive not opened");
    }
    return std::move(*archive);
}

// The order counts: Bob is kept last, and the reopening test expects Last to return him.
void KeepFour(RunArchive& archive) {
    archive.Keep(Kept("Ann", "Glacier", 6000, true, 1));
    archive.Keep(Kept("Ann", "Glacier", 5900, true, 2));
    archive.Keep(Kept("Ann", "Glacier", 5000, false, 3));  // a review run: never a best
    archive.Keep(Kept("Bob", "Glacier", 7000, true, 4));
}

// Ann's counting runs are 6000 and 5900, so 5900 is her best although her third run took 5000. A
// racer and track without a run give nullopt, not zero.
void ExpectTheFourBests(const RunArchive& archive) {
    EXPECT_EQ(archive.BestOf("Ann", "Glacier"), 5900);
    EXPECT_EQ(archive.BestOf("Bob", "Glacier"), 7000);
    EXPECT_EQ(archive.BestOf("Ann", "Crater"), std::nullopt);
    EXPECT_EQ(archive.BestOf("ann", "Glacier"), std::nullopt);  // the name exactly as the file holds it
}

TEST(RunArchive, KeepsEachRunOnceByteForByteWithItsDate) {
    TempFolder temp;
    const std::string folder = temp.File("runs/deeper");  // made when missing
    ArchiveOpening opening;
    RunArchive archive = OpenOrFail(folder, opening);
    EXPECT_EQ(opening.index, ArchiveOpening::Index::Fresh);  // a new archive: nothing to mend
    const RunToKeep run = Kept("Ann", "Glacier Run", 6123, true, 7);
    const KeepOutcome kept = archive.Keep(run);
    ASSERT_TRUE(kept.kept);
    EXPECT_EQ(fs::path(kept.path).filename().string(),
              ArchiveFileName(run.date, "Glacier Run", "Ann", 6123, run.run.runId));
    EXPECT_EQ(ReadBytes(kept.path), run.bytes);
    EXPECT_EQ(StampOf(kept.path)->modified, run.modified);
    EXPECT_TRUE(archive.Has(run.run.runId));
    EXPECT_FALSE(archive.Keep(run).kept);  // the same run again: nothing new
    // Only .dat files are counted, since the index lies in the same folder. A .tmp file left
    // behind would mean that a copy was not finished or not cleaned up.
    std::size_t races = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        races += entry.path().extension() == ".dat";
        EXPECT_EQ(entry.path().extension() == ".tmp", false) << entry.path();
    }
    EXPECT_EQ(races, 1u);
}

TEST(RunArchive, AnswersTheBestsAgainFromItsIndex) {
    TempFolder temp;
    ArchiveOpening opening;
    {
        RunArchive archive = OpenOrFail(temp.File("runs"), opening);
        KeepFour(archive);
        ExpectTheFourBests(archive);
    }
    // The first archive is closed by now, so these answers can only come from the disk. With no
    // race file read, they come from the index, including which run was last.
    RunArchive again = OpenOrFail(temp.File("runs"), opening);
    EXPECT_EQ(opening.index, ArchiveOpening::Index::Fresh);
    EXPECT_EQ(opening.filesRead, 0u);
    EXPECT_EQ(again.Size(), 4u);
    ExpectTheFourBests(again);
    ASSERT_NE(again.Last(), nullptr);
    EXPECT_EQ(again.Last()->racer, "Bob");
}

TEST(RunArchive, MendsAMissingStaleOrDamagedIndexFromTheFiles) {
    // Each harm is done while the archive is closed. filesRead shows how much of the index was
    // still believed: a damaged line costs one file, a lost or foreign index all four, and a
    // deleted file none. Of the two files added by hand both are read but only one is a run, so 4
    // runs become 5.
    const struct {
        const char* what;
        std::function<void(const std::string& folder, const std::string& index)> harm;
        ArchiveOpening::Index index;
        std::size_t filesRead;
        std::size_t runs;
    } cases[] = {
        {"deleted", [](const std::string&, const std::string& index) { fs::remove(index); },
         ArchiveOpening::Index::Missing, 4, 4},
        {"garbage", [](const std::string&, const std::string& index) { WriteBytes(index, "\x01\x02garbage"); },
         ArchiveOpening::Index::Damaged, 4, 4},
        {"written by the version before the track norms",
         [](const std::string&, const std::string& index) {
             std::string text = ReadBytes(index);
             // Only the first line changes. The run lines below stay intact, yet all four files
             // are read again because the format is not the current one.
             text.replace(0, kIndexFirstLine.size(), "kolvari-archive-index 1\n");
             WriteBytes(index, text);
         },
         ArchiveOpening::Index::Stale, 4, 4},
        {"a line changed",
         [](const std::string&, const std::string& index) {
             std::string text = ReadBytes(index);
             // Flips one bit in the middle of the index, so a single run line fails and the others
             // are kept.
             text[text.size() / 2] ^= 1;
             WriteBytes(index, text);
         },
         ArchiveOpening::Index::Damaged, 1, 4},
        {"cut by a crash",
         [](const std::string&, const std::string& index) {
             const std::string text = ReadBytes(index);
             WriteBytes(index, text.substr(0, text.size() - 10));
         },
         ArchiveOpening::Index::Damaged, 1, 4},
        {"a kept file deleted",
         [](const std::string& folder, const std::string&) {
             for (const auto& entry : fs::directory_iterator(folder)) {
                 if (entry.path().filename().string().find("_Bob_") != std::string::npos) {
                     fs::remove(entry.path());
                 }
             }
         },
         ArchiveOpening::Index::Stale, 0, 3},
        {"a file put there by hand",
         [](const std::string& folder, const std::string&) {
             WriteBytes(folder + "/by-hand.dat", Kept("Cid", "Glacier", 100, true, 9).bytes);
             WriteBytes(folder + "/not-a-run.dat", "no run");
         },
         ArchiveOpening::Index::Stale, 2, 5},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        TempFolder temp;
        const std::string folder = temp.File("runs");
        const std::string index = folder + "/" + std::string(kIndexFileName);
        ArchiveOpening opening;
        {
            RunArchive archive = OpenOrFail(folder, opening);
            KeepFour(archive);
        }
        test.harm(folder, index);
        {
            RunArchive mended = OpenOrFail(folder, opening);
            EXPECT_EQ(opening.index, test.index);
            EXPECT_EQ(opening.filesRead, test.filesRead);
            EXPECT_EQ(mended.Size(), test.runs);
            EXPECT_EQ(mended.BestOf("Ann", "Glacier"), 5900);
            // Three runs are left only in the case that deletes Bob's file, and his best must go
            // with it.
            EXPECT_EQ(mended.BestOf("Bob", "Glacier"), test.runs == 3 ? std::nullopt : std::optional(7000));
        }
        RunArchive next = OpenOrFail(folder, opening);
        // This holds even with not-a-run.dat still in the folder: a file that gives no run must
        // not make the index stale at each opening.
        EXPECT_EQ(opening.index, ArchiveOpening::Index::Fresh);  // mended for good
        EXPECT_EQ(next.Size(), test.runs);
    }
}

TEST(RunArchive, NeverWritesOverAnotherFile) {
    TempFolder temp;
    const std::string folder = temp.File("runs");
    ArchiveOpening opening;
    RunArchive archive = OpenOrFail(folder, opening);
    const RunToKeep run = Kept("Ann", "Glacier", 6000, true, 1);
    // Works out the name the archive would choose first and occupies it after the opening, so the
    // clash is met only in Keep.
    const std::string taken = folder + "/" + ArchiveFileName(run.date, "Glacier", "Ann", 6000, run.run.runId);
    WriteBytes(taken, "someone else's file");
    const KeepOutcome kept = archive.Keep(run);
    ASSERT_TRUE(kept.kept);
    EXPECT_NE(kept.path, taken);
    EXPECT_EQ(ReadBytes(taken), "someone else's file");
    EXPECT_EQ(ReadBytes(kept.path), run.bytes);
}

TEST(RunArchive, AFailedCopyWaitsInMemoryAndIsWrittenLater) {
    TempFolder temp;
    const std::string folder = temp.File("runs");
    ArchiveOpening opening;
    RunArchive archive = OpenOrFail(folder, opening);
    // A folder where the copy's temporary file goes: every write fails, as on a full disk.
    const fs::path blocker = fs::path(folder) / (".kolvari-keep-" + std::to_string(ProcessId()) + ".tmp");
    fs::create_directory(blocker);
    const KeepOutcome failed = archive.Keep(Kept("Ann", "Glacier", 6000, true, 1));
    EXPECT_FALSE(failed.kept);
    // Sets a disk failure apart from a run that is refused because it is already there; both have
    // kept as false.
    EXPECT_TRUE(failed.diskFailed);
    EXPECT_EQ(failed.path, "");
    EXPECT_EQ(archive.Waiting(), 1u);
    EXPECT_EQ(archive.BestOf("Ann", "Glacier"), 6000);  // it counts meanwhile
    fs::remove(blocker);
    // One successful Keep also writes the run that was waiting, hence nothing waits and two files
    // lie in the folder.
    EXPECT_TRUE(archive.Keep(Kept("Ann", "Glacier", 5000, true, 2)).kept);
    EXPECT_EQ(archive.Waiting(), 0u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files += entry.path().extension() == ".dat";
    }
    EXPECT_EQ(files, 2u);
}

TEST(RunArchive, OneProcessAtATime) {
    TempFolder temp;
    const std::string folder = temp.File("runs");
    ArchiveOpening opening;
    {
        RunArchive first = OpenOrFail(folder, opening);
        EXPECT_FALSE(RunArchive::Open(folder, Describe, 1, opening));
        EXPECT_EQ(opening.status, ArchiveOpening::Status::Locked);
    }
    // The archive opened here is a temporary that is gone, with its lock, before the fork below.
    EXPECT_TRUE(RunArchive::Open(folder, Describe, 1, opening));
#ifndef _WIN32
    // A process killed while it holds the archive leaves nothing stuck.
    const pid_t child = ::fork();
    // SIGKILL ends the child without running destructors, so nothing in the archive's own code can
    // release the lock. If the child could not open the archive it dies of SIGTERM instead, and
    // the parent sees the difference.
    if (child == 0) {
        ArchiveOpening childOpening;
        std::optional<RunArchive> held = RunArchive::Open(folder, Describe, 1, childOpening);
        ::kill(::getpid(), held ? SIGKILL : SIGTERM);
        ::_exit(1);
    }
    // Waiting first makes sure the child is dead before the folder is opened again. WTERMSIG has a
    // meaning only when WIFSIGNALED is true, hence the ASSERT.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(RunArchive::Open(folder, Describe, 1, opening));
#endif
    // Asks for a folder below the index, which is a plain file, so no folder can be made there.
    EXPECT_FALSE(RunArchive::Open(temp.File("runs/" + std::string(kIndexFileName) + "/x"), Describe, 1, opening));
    EXPECT_EQ(opening.status, ArchiveOpening::Status::CannotCreate);
}

TEST(RunArchive, InMemoryKeepsNothingOnDisk) {
    RunArchive archive = RunArchive::InMemory();
    EXPECT_FALSE(archive.OnDisk());
    KeepFour(archive);
    ExpectTheFourBests(archive);
    // Ticks of 1 would become the best if the run were taken, so the unchanged 5900 shows that a
    // known id is refused whatever else the run says.
    EXPECT_FALSE(archive.Keep(Kept("Ann", "Glacier", 1, true, 1)).kept);  // seen: id 1
    EXPECT_EQ(archive.BestOf("Ann", "Glacier"), 5900);
}

}  // namespace
}  // namespace kolvari::archive
