/*
 * Checks which temporary files an interrupt would remove while output files are open, closed or
 * abandoned. Collect is passed in place of a real removal and puts every path it gets into a
 * shared vector, which RememberedNow empties, fills and returns. The files themselves stay on
 * disk, so a test can go on to close them.
 */
#include "platform/interrupt_cleanup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "support/temp_folder.h"

namespace kolvari {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// What an interrupt would remove, collected instead of removed.
std::vector<std::string> collected;
void Collect(const char* path) noexcept { collected.emplace_back(path); }

// Clearing first leaves only the paths handed over by this one call in the result.
std::vector<std::string> RememberedNow() {
    collected.clear();
    RemoveRememberedTemporaryFiles(Collect);
    return collected;
}

TEST(InterruptCleanup, OnlyTheTemporaryFilesBeingWrittenAreRemembered) {
    TempFolder folder;
    {
        // This file gives up its entry through Close, the next one through its destructor at the
        // end of the block.
        std::optional<OutputFile> closed = OutputFile::Create(folder.File("closed.csv"));
        ASSERT_TRUE(closed);
        ASSERT_TRUE(closed->Write("a\n"));
        ASSERT_TRUE(closed->Close());
        std::optional<OutputFile> abandoned = OutputFile::Create(folder.File("abandoned.csv"));
        ASSERT_TRUE(abandoned);
        std::optional<OutputFile> device = OutputFile::Create(fs::exists("/dev/null") ? "/dev/null" : "NUL");
        ASSERT_TRUE(device);  // written directly: nothing to remove
    }
    EXPECT_EQ(RememberedNow(), std::vector<std::string> {});

    std::optional<OutputFile> open = OutputFile::Create(folder.File("open.csv"));
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->Write("b\n"));
    const std::vector<std::string> remembered = RememberedNow();
    ASSERT_EQ(remembered.size(), 1u);
    // The temporary file beside the target, not the target.
    EXPECT_EQ(fs::path(remembered[0]).parent_path(), folder.Path());
    // Collect only noted the path, so the file is still there; the target's name appears only with
    // Close.
    EXPECT_TRUE(fs::is_regular_file(remembered[0]));
    EXPECT_FALSE(fs::exists(folder.File("open.csv")));
    // Taken by the interrupt, it stays taken: the file still takes its name.
    EXPECT_TRUE(open->Close());
    EXPECT_TRUE(fs::exists(folder.File("open.csv")));
    EXPECT_EQ(RememberedNow(), std::vector<std::string> {});
}

TEST(InterruptCleanup, MoreFilesThanPlacesAreStillWritten) {
    TempFolder folder;
    std::vector<OutputFile> files;
    // The vector keeps all 40 files open at once; closing each one inside this loop would never
    // have more than one open.
    for (int i = 0; i < 40; ++i) {
        std::optional<OutputFile> file = OutputFile::Create(folder.File("f" + std::to_string(i) + ".csv"));
        ASSERT_TRUE(file);
        files.push_back(std::move(*file));
    }
    for (OutputFile& file : files) {
        EXPECT_TRUE(file.Write("x"));
        EXPECT_TRUE(file.Close());
    }
    // Exactly 40 entries means that no temporary file was left beside the targets.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 40);
    EXPECT_TRUE(RememberedNow().empty());
}

}  // namespace
}  // namespace kolvari
