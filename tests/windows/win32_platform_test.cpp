// The Windows side of the platform services: how race and report files are
// shared with other programs, the file date, the regional decimal separator.
#include "platform/win32/windows_api.h"

#include <array>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "analysis/file_date.h"
#include "analysis/load_race.h"
#include "platform/decimal_separator.h"
#include "platform/input_file.h"
#include "platform/output_file.h"
#include "platform/standard_output.h"
#include "race_builder/race_file_builder.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::TempFolder;

// A handle of "another program", closed at the end of the scope.
class OtherHandle {
public:
    // The members are initialised in the order they are declared, so the error is read right after
    // the open. Error() tells something useful when IsOpen() is false; after a successful open it
    // may hold a leftover or a mere notice.
    OtherHandle(const std::string& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING)
        : handle_(::CreateFileA(path.c_str(), access, share, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(::GetLastError()) {}
    ~OtherHandle() {
        // A failed open leaves INVALID_HANDLE_VALUE, which is not a handle to close.
        if (IsOpen()) {
            ::CloseHandle(handle_);
        }
    }
    // A copy would close the same handle a second time.
    OtherHandle(const OtherHandle&) = delete;
    OtherHandle& operator=(const OtherHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD Error() const { return error_; }
    // Needs a handle opened with GENERIC_WRITE. Moves to the end first, so it adds to what is
    // there, and a short write counts as a failure.
    bool Append(const std::string& bytes) {
        DWORD written = 0;
        return ::SetFilePointer(handle_, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
               ::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                           nullptr) &&
               written == bytes.size();
    }

private:
    HANDLE handle_;
    DWORD error_;
};

// CREATE_ALWAYS empties a file that is already there. The handle is closed on return, so the
// caller can open the file at once although nothing was shared here. A failed ASSERT leaves this
// helper, not the test that called it.
void WriteFileBytes(const std::string& path, const std::string& bytes) {
    OtherHandle out(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_TRUE(out.IsOpen()) << path;
    ASSERT_TRUE(out.Append(bytes));
}

// Asks for the size at the time of the call and reads it all in one go from offset 0, so bytes
// appended since the file was opened are included.
std::string ReadAll(InputFile& file) {
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    EXPECT_EQ(file.ReadAt(0, bytes.data(), bytes.size()), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

class Win32FilesTest : public ::testing::Test {
protected:
    // Runs before the fixture's members are destroyed, and so before `dir` removes its folder. It
    // looks at the folder's own entries and does not go into subfolders.
    void TearDown() override {
        // A read-only file would keep the folder from being removed.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            ::SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
    }
    // In the default contents each digit is its own offset, which makes a read from the wrong
    // place easy to see.
    std::string Race(const std::string& bytes = "0123456789") {
        const std::string path = dir.File("race.dat");
        WriteFileBytes(path, bytes);
        return path;
    }

    TempFolder dir;
};

TEST_F(Win32FilesTest, RaceFileIsSharedWithAWriterBothWays) {
    const std::string path = Race("0123456789");
    {
        // The game holds the file open for writing while we read it.
        OtherHandle game(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_TRUE(game.IsOpen());
        // Windows checks sharing both ways: the game already has write access, so this open
        // succeeds only if InputFile shares writing, and the game in turn has to share reading.
        std::optional<InputFile> file = InputFile::Open(path);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->Size(), 10);
        // ... and goes on writing; the size is learnt afresh.
        ASSERT_TRUE(game.Append("abc"));
        EXPECT_EQ(file->Size(), 13);
        EXPECT_EQ(ReadAll(*file), "0123456789abc");
    }
    std::optional<InputFile> file = InputFile::Open(path);
    ASSERT_TRUE(file.has_value());
    // A program that opens it for writing after us is not turned away either.
    OtherHandle writer(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
    EXPECT_TRUE(writer.IsOpen()) << "error " << writer.Error();
    // One that wants it for itself is.
    OtherHandle exclusive(path, GENERIC_READ, 0);
    // `file` and `writer` are both still open, and a share mode of 0 clashes with either.
    EXPECT_FALSE(exclusive.IsOpen());
}

TEST_F(Win32FilesTest, WriteProtectedRaceFileOpens) {
    const std::string path = Race("0123456789");
    // Stays set until TearDown puts the attributes back to normal.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::optional<InputFile> file = InputFile::Open(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(ReadAll(*file), "0123456789");
}

TEST_F(Win32FilesTest, FileHeldWithoutSharingDoesNotOpen) {
    const std::string path = Race();
    OtherHandle owner(path, GENERIC_READ | GENERIC_WRITE, 0);
    ASSERT_TRUE(owner.IsOpen());
    EXPECT_FALSE(InputFile::Open(path).has_value());
}

TEST_F(Win32FilesTest, OnlyFilesOnDiskOpen) {
    const std::string folder = dir.File("folder");
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    // A file that is missing, a folder with and without its trailing backslash, the null device
    // with and without an extension, and an empty name. The last has a zero byte inside, so its
    // length is given (4 + 1 + 4 = 9); a C string call would see just "race".
    for (const std::string& path :
         {dir.File("missing.dat"), folder, folder + "\\", std::string("NUL"), std::string("nul.dat"),
          std::string(), std::string("race\0.dat", 9)}) {
        EXPECT_FALSE(InputFile::Open(path).has_value()) << path;
    }
}

TEST_F(Win32FilesTest, ReadsAtOffsetsUpToTheEnd) {
    std::optional<InputFile> file = InputFile::Open(Race("0123456789"));
    ASSERT_TRUE(file.has_value());
    char buffer[8] = {};
    EXPECT_EQ(file->ReadAt(3, buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    // Three bytes are left from offset 7, so asking for eight gives a short count and not an
    // error.
    EXPECT_EQ(file->ReadAt(7, buffer, 8), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file->ReadAt(10, buffer, 8), 0);
    // The low 32 bits of 2^40 are zero. An offset cut to 32 bits would read from the start and
    // return 8 instead of 0.
    EXPECT_EQ(file->ReadAt(1LL << 40, buffer, 8), 0);
    // -1 marks a refused read, apart from the 0 that means the end of the file.
    EXPECT_EQ(file->ReadAt(-1, buffer, 8), -1);
}

struct FileTimeCase {
    SYSTEMTIME written;   // local time
    LocalDateTime expected;
};

// Sets the file's last-modified time to the given local time.
void SetLocalModificationTime(const std::string& path, const SYSTEMTIME& local) {
    FILETIME localTime {};
    FILETIME universal {};
    ASSERT_TRUE(::SystemTimeToFileTime(&local, &localTime));
    // This conversion applies the time zone offset in force now, whatever the date. The expected
    // hours therefore hold when LastModified converts back with that same offset.
    ASSERT_TRUE(::LocalFileTimeToFileTime(&localTime, &universal));
    // The right to write attributes is all that SetFileTime needs. The contents are not touched,
    // so no later write moves the time again.
    HANDLE handle = ::CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    // The two nulls leave the creation and last access times as they are.
    EXPECT_TRUE(::SetFileTime(handle, nullptr, nullptr, &universal));
    ::CloseHandle(handle);
}

SYSTEMTIME Local(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
    SYSTEMTIME t {};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    // Just short of the next second, so that rounding up would show: 36.999 must come back as 36.
    t.wMilliseconds = 999;
    return t;
}

TEST_F(Win32FilesTest, LastModifiedIsLocalTimeAtDosResolutionWithinItsYears) {
    // An MS-DOS time counts in steps of two seconds, so 37 becomes 36 and 59 becomes 58. It covers
    // the years 1980 to 2107; the first two and last two cases around those limits show where the
    // odd seconds start to be kept.
    const FileTimeCase cases[] = {
        {Local(2004, 3, 7, 14, 22, 37), {2004, 3, 7, 14, 22, 36}},
        {Local(2004, 3, 7, 14, 22, 36), {2004, 3, 7, 14, 22, 36}},
        {Local(1980, 1, 1, 0, 0, 1), {1980, 1, 1, 0, 0, 0}},
        {Local(2107, 12, 31, 23, 59, 59), {2107, 12, 31, 23, 59, 58}},
        // Outside the years of the MS-DOS date-time: the real time.
        {Local(1979, 12, 31, 23, 59, 59), {1979, 12, 31, 23, 59, 59}},
        {Local(2108, 1, 1, 0, 0, 3), {2108, 1, 1, 0, 0, 3}},
        {Local(1975, 6, 30, 12, 0, 1), {1975, 6, 30, 12, 0, 1}},
    };
    const std::string path = Race();
    for (const FileTimeCase& c : cases) {
        SetLocalModificationTime(path, c.written);
        // Opened after the time was set, and closed at the end of each round before the next case
        // changes the same file.
        std::optional<InputFile> file = InputFile::Open(path);
        ASSERT_TRUE(file.has_value());
        std::optional<LocalDateTime> got = file->LastModified();
        ASSERT_TRUE(got.has_value());
        const LocalDateTime& e = c.expected;
        EXPECT_EQ((std::array<int, 6> {got->year, got->month, got->day, got->hour, got->minute,
                                       got->second}),
                  (std::array<int, 6> {e.year, e.month, e.day, e.hour, e.minute, e.second}))
            << "written " << c.written.wYear << "-" << c.written.wMonth << "-" << c.written.wDay
            << " " << c.written.wHour << ":" << c.written.wMinute << ":" << c.written.wSecond;
    }
}

TEST_F(Win32FilesTest, LoadRaceTakesTheFileDate) {
    testing::RaceFileBuilder race;
    race.Name("AB").Ticks(400, 500, 600);
    const std::string path = dir.File("dated.dat");
    race.WriteTo(path);
    // Has to follow WriteTo, which would otherwise stamp the file with the present time.
    SetLocalModificationTime(path, Local(2011, 12, 25, 18, 30, 45));
    RaceSummary summary;
    testing::CollectingResultList results;
    LoadRace(path, summary, results);
    // No lines means that the load reported no failure. The date then has 44 seconds for the 45
    // written, by the two-second step.
    EXPECT_TRUE(results.lines.empty());
    EXPECT_EQ(summary.FileDate, EncodeFileDate({2011, 12, 25, 18, 30, 44}));
}

TEST_F(Win32FilesTest, ReportFileIsReplacedOnlyWhenComplete) {
    const std::string path = dir.File("report.txt");
    // Longer than the new report, so writing over it in place would leave a tail of old text
    // behind.
    WriteFileBytes(path, "an older and longer report\r\n");
    std::optional<OutputFile> report = OutputFile::Create(path);
    ASSERT_TRUE(report.has_value());
    ASSERT_TRUE(report->Write("new\r\n"));
    {
        // While it is written, the old report stays readable as it was.
        std::optional<InputFile> during = InputFile::Open(path);
        ASSERT_TRUE(during.has_value());
        EXPECT_EQ(ReadAll(*during), "an older and longer report\r\n");
    }
    EXPECT_TRUE(report->Close());
    // Closing again repeats the success, but a write after the close is refused; the contents read
    // back below show that "late" never reached the file.
    EXPECT_TRUE(report->Close());
    EXPECT_FALSE(report->Write("late"));
    std::optional<InputFile> back = InputFile::Open(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(ReadAll(*back), "new\r\n");
    // One entry in the folder: the report itself, with no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(Win32FilesTest, AnAbandonedReportLeavesTheOldOneAndNoTemporaryFile) {
    const std::string path = dir.File("report.txt");
    WriteFileBytes(path, "old\r\n");
    {
        // Goes out of scope without Close, which is how a report is abandoned: the old file must
        // stay whole.
        std::optional<OutputFile> report = OutputFile::Create(path);
        ASSERT_TRUE(report.has_value());
        ASSERT_TRUE(report->Write("half a rep"));
    }
    std::optional<InputFile> back = InputFile::Open(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(ReadAll(*back), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()), 1);
}

TEST_F(Win32FilesTest, StandardOutputIsKnownAsTheSameFileUnderAnyName) {
    const std::string path = dir.File("race.dat");
    WriteFileBytes(path, "race");
    const std::string other = dir.File("other.dat");
    WriteFileBytes(other, "other");
    HANDLE saved = ::GetStdHandle(STD_OUTPUT_HANDLE);
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Checked before the redirection, so a failure here returns with the standard output still in
    // place.
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, file);
    // The answers are kept and checked once the old handle is back. Output written in between,
    // such as a failure message, could otherwise end up in race.dat.
    const bool same = StandardOutputIsFile(path);
    // The same file under a differently spelled path, which a plain comparison of the names would
    // miss.
    const bool sameThroughOtherSpelling = StandardOutputIsFile(dir.File(".\\race.dat"));
    const bool otherFile = StandardOutputIsFile(other);
    ::SetStdHandle(STD_OUTPUT_HANDLE, saved);
    ::CloseHandle(file);
    EXPECT_TRUE(same);
    EXPECT_TRUE(sameThroughOtherSpelling);
    EXPECT_FALSE(otherFile);
    // The same path again with the old output restored: the answer follows the current handle and
    // is not remembered.
    EXPECT_FALSE(StandardOutputIsFile(path));
}

TEST_F(Win32FilesTest, ADeviceIsWrittenDirectly) {
    // InputFile refuses this name, but a report may go to it. A device has no old contents to keep
    // and cannot be replaced by a finished file.
    std::optional<OutputFile> device = OutputFile::Create("NUL");
    ASSERT_TRUE(device.has_value());
    EXPECT_TRUE(device->Write("report\r\n"));
    EXPECT_TRUE(device->Close());
}

TEST_F(Win32FilesTest, ReportFileThatCannotBeCreated) {
    // (A write-protected file is missing here: Wine lets root write it.)
    const std::string heldFile = dir.File("held.txt");
    WriteFileBytes(heldFile, "keep");
    {
        OtherHandle holder(heldFile, GENERIC_READ, 0);
        ASSERT_TRUE(holder.IsOpen());
        // A folder that does not exist, a folder in place of a file, a file held without sharing,
        // and an empty name.
        for (const std::string& path : {dir.File("no such folder\\report.txt"),
                                        dir.Path().string(), heldFile, std::string()}) {
            EXPECT_FALSE(OutputFile::Create(path).has_value()) << path;
        }
    }
    // `holder` is closed by now; while it was open, this open would have been refused too. The
    // refused Create must not have emptied the file.
    std::optional<InputFile> kept = InputFile::Open(heldFile);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(ReadAll(*kept), "keep");
}

// Changes the user's regional decimal separator for one test and puts the
// old one back afterwards.
class RegionalSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count returned includes the closing zero, so 0 means failure.
        ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_, 8), 0);
    }
    // Also runs when a test fails or skips halfway, so the user's own separator comes back.
    void TearDown() override { ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved_); }
    static void SetSeparator(const wchar_t* text) {
        // This changes the user's stored setting and not just this process, so other programs see
        // it until TearDown.
        ASSERT_TRUE(::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text));
    }

private:
    wchar_t saved_[8] = {};
};

TEST_F(RegionalSettingsTest, DecimalSeparatorIsReadAfreshFromTheUsersSettings) {
    SetSeparator(L",");
    EXPECT_EQ(RegionalDecimalSeparator(), ',');
    // A second value within one process: an answer remembered from the first call would still be a
    // comma.
    SetSeparator(L".");
    EXPECT_EQ(RegionalDecimalSeparator(), '.');
    // Only the first character of a longer setting.
    SetSeparator(L"#.");
    EXPECT_EQ(RegionalDecimalSeparator(), '#');
}

TEST_F(RegionalSettingsTest, DecimalSeparatorIsTheAnsiCodePagesCharacter) {
    // The expected bytes below belong to code page 1252; under another one the middle dot may have
    // a different byte or none.
    if (::GetACP() != 1252) {
        GTEST_SKIP() << "the ANSI code page here is " << ::GetACP() << ", not 1252";
    }
    SetSeparator(L"\u00B7");   // middle dot, 0xB7 in code page 1252
    EXPECT_EQ(RegionalDecimalSeparator(), '\xB7');
    SetSeparator(L"\u066B");   // Arabic decimal separator: none in code page 1252
    // With no character to give in the code page, the answer falls back to a full stop.
    EXPECT_EQ(RegionalDecimalSeparator(), '.');
}

}  // namespace
}  // namespace kolvari
