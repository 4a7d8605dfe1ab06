/*
 * Checks the file operations against real files: writing a new file whole with a given date,
 * making folders, appending, removing, reading a file with its stamp, and holding a lock. Each
 * test works in its own temporary folder, so none depends on what another left behind. Failures
 * are expected as returned values, not exceptions.
 */
#include "platform/new_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/file_lock.h"
#include "platform/file_stamp.h"
#include "platform/whole_read.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Nanoseconds since 1970: 1,767,225,600 s and 0.1234567 s. The last two digits are zero so that a
// file system counting in steps of 100 ns, such as NTFS, can give back exactly this value, which
// the stamp is compared with.
constexpr std::int64_t kDate = 1'767'225'600'123'456'700;  // 2026-01-01, to the hundred nanoseconds

// Counts the entries directly in the folder, subfolders included but not what is in them.
std::size_t FilesIn(const TempFolder& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) {
        ++count;
    }
    return count;
}

TEST(WriteNewFile, WholeWithItsDateAndNeverOverAnotherFile) {
    TempFolder folder;
    const std::string path = folder.File("kept.dat");
    EXPECT_EQ(WriteNewFile(path, "the bytes", kDate), NewFileStatus::Written);
    EXPECT_EQ(ReadBytes(path), "the bytes");
    // The 9 is the length of "the bytes".
    EXPECT_EQ(StampOf(path), (FileStamp {9, kDate}));
    EXPECT_EQ(WriteNewFile(path, "other bytes", kDate), NewFileStatus::NameTaken);
    EXPECT_EQ(ReadBytes(path), "the bytes");
    // The missing parent folders are not made on the way; that takes MakeFolders.
    EXPECT_EQ(WriteNewFile(folder.File("no/such/folder.dat"), "x", kDate), NewFileStatus::Failed);
    EXPECT_EQ(FilesIn(folder), 1u);  // no temporary file left behind
}

TEST(WriteNewFile, FoldersMadeAndFilesAppended) {
    TempFolder folder;
    const std::string deep = folder.File("a/b/c");
    EXPECT_TRUE(MakeFolders(deep));
    EXPECT_TRUE(MakeFolders(deep));  // there already
    EXPECT_TRUE(fs::is_directory(deep));
    WriteBytes(folder.File("file"), "x");
    // A file that has the name counts as a failure, unlike a folder that is there already.
    EXPECT_FALSE(MakeFolders(folder.File("file")));
    EXPECT_FALSE(MakeFolders(folder.File("file/below")));
    EXPECT_TRUE(AppendToFile(folder.File("log"), "one\n"));
    EXPECT_TRUE(AppendToFile(folder.File("log"), "two\n"));
    EXPECT_EQ(ReadBytes(folder.File("log")), "one\ntwo\n");
    EXPECT_TRUE(RemoveFile(folder.File("log")));
    EXPECT_TRUE(RemoveFile(folder.File("log")));  // gone is gone
}

TEST(ReadWholeFile, TheBytesAndTheirStampOrWhyNot) {
    TempFolder folder;
    WriteBytes(folder.File("race.dat"), std::string(100000, 'r'));
    const WholeRead read = ReadWholeFile(folder.File("race.dat"));
    EXPECT_EQ(read.status, WholeReadStatus::Read);
    EXPECT_EQ(read.bytes, std::string(100000, 'r'));
    EXPECT_EQ(read.stamp, StampOf(folder.File("race.dat")));
    EXPECT_TRUE(read.modified);
    WriteBytes(folder.File("empty.dat"), "");
    // An empty file is a successful read, so callers cannot take empty bytes for a failure.
    EXPECT_EQ(ReadWholeFile(folder.File("empty.dat")).status, WholeReadStatus::Read);
    EXPECT_EQ(ReadWholeFile(folder.File("missing.dat")).status, WholeReadStatus::Missing);
    // The path exists but is a folder, hence Failed and not Missing.
    EXPECT_EQ(ReadWholeFile(folder.Path().string()).status, WholeReadStatus::Failed);
}

TEST(FileLock, OneHolderAtATime) {
    TempFolder folder;
    const std::string path = folder.File("archive.lock");
    LockFailure failure = LockFailure::None;
    {
        std::optional<FileLock> first = FileLock::Take(path, &failure);
        ASSERT_TRUE(first);
        // The second attempt is refused even within the same process, while the first lock is
        // still alive.
        EXPECT_FALSE(FileLock::Take(path, &failure));
        EXPECT_EQ(failure, LockFailure::HeldElsewhere);
    }
    // Leaving the block destroyed the first lock, which freed the path to be taken again.
    EXPECT_TRUE(FileLock::Take(path, &failure));
    EXPECT_FALSE(FileLock::Take(folder.File("no/such/archive.lock"), &failure));
    EXPECT_EQ(failure, LockFailure::CannotCreate);
}

}  // namespace
}  // namespace kolvari
