/*
 * Runs WriteWholeFile over a table of paths and checks the returned outcome, its failure line and,
 * after success, the exact bytes on disk. The paths lie in a temporary folder, apart from the
 * device whose writes fail.
 */
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace kolvari {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(WriteWholeFile, WritesOrSaysWhyNot) {
    TempFolder folder;
    const std::string fresh = folder.File("fresh.svg");
    const std::string old = folder.File("old.txt");
    // Far longer than the 7 bytes written over it, so a file not cut to its new length would show
    // leftover x's.
    WriteBytes(old, std::string(5000, 'x'));
    const struct {
        const char* what;
        std::string path;
        FileWriteStatus status;
        std::string line;
        CreateFailure why = CreateFailure::Other;
    } cases[] = {
        {"a new file", fresh, FileWriteStatus::Written, ""},
        {"an old file replaced", old, FileWriteStatus::Written, ""},
        {"a folder that does not exist", folder.File("missing/a.txt"), FileWriteStatus::CannotCreate,
         "Can't create file " + folder.File("missing/a.txt")},
        {"a folder itself", folder.Path().string(), FileWriteStatus::CannotCreate,
         "Can't create file " + folder.Path().string() + " (is a folder)", CreateFailure::IsAFolder},
        {"a full device", "/dev/full", FileWriteStatus::CannotWrite, "Can't write file /dev/full"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // The device opens but refuses data, which is what tells CannotWrite from CannotCreate;
        // systems without it pass over this case.
        if (test.path == "/dev/full" && !std::filesystem::exists(test.path)) {
            continue;
        }
        const FileWriteOutcome outcome = WriteWholeFile(test.path, "<svg/>\n");
        EXPECT_EQ(outcome, (FileWriteOutcome {test.status, test.path, test.why}));
        EXPECT_EQ(outcome.Written(), test.status == FileWriteStatus::Written);
        EXPECT_EQ(outcome.FailureLine(), test.line);
        if (outcome.Written()) {
            EXPECT_EQ(ReadBytes(test.path), "<svg/>\n");
        }
    }
    // The failed create must not have made the missing parent folder on the way.
    EXPECT_FALSE(std::filesystem::exists(folder.File("missing")));
}

}  // namespace
}  // namespace kolvari
