#include "batch/race_file_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/folder_listing.h"
#include "support/relative_path.h"
#include "support/temp_folder.h"

namespace kolvari::batch {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// A tree of folders whose walk order differs from a plain name order: upper
// case before lower, "sub.dat" before "sub/...", a folder named like a race
// file, and a link back up the tree.
class RaceFileWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.Path().string();
        for (const char* name : {"sub", "sub/deeper", "folder.dat", "Zed"}) {
            std::filesystem::create_directory(folder.Path() / name);
        }
        for (const char* name : {"b.dat", "a.DAT", "Z.dat", "sub.dat", "notes.txt", "dat", "x.dat.txt", "empty.dat",
                                 "sub/c.Dat", "sub/deeper/d.dat", "folder.dat/e.dat", "Zed/f.dAt"}) {
            WriteBytes((folder.Path() / name).string(), name);
        }
        std::error_code error;
        std::filesystem::create_directory_symlink("..", folder.Path() / "sub" / "loop", error);
        linked = !error;
        std::filesystem::create_directory_symlink(folder.Path() / "sub", folder.Path() / "link.dat", error);
        linked = linked && !error;
    }

    std::string At(const std::string& relative) const { return testing::JoinRelative(root, relative); }

    TempFolder folder;
    std::string root;
    bool linked = false;
};

TEST_F(RaceFileWalkTest, TakesTheRaceFilesOfAFolderTreeInByteOrder) {
    const RaceFileList list = ListRaceFiles({root});
    const std::vector<std::string> expected = {
        At("Z.dat"),     At("Zed/f.dAt"),  At("a.DAT"),     At("b.dat"),
        At("empty.dat"), At("folder.dat/e.dat"), At("sub.dat"), At("sub/c.Dat"), At("sub/deeper/d.dat"),
    };
    EXPECT_EQ(list.files, expected);
    EXPECT_TRUE(list.unreadableFolders.empty());
}

TEST_F(RaceFileWalkTest, KeepsTheOrderOfThePathsAndTakesNamedFilesWhateverTheirName) {
    const RaceFileList list = ListRaceFiles({At("notes.txt"), At("sub"), At("missing.dat"), At("a.DAT")});
    const std::vector<std::string> expected = {At("notes.txt"), At("sub/c.Dat"), At("sub/deeper/d.dat"),
                                               At("missing.dat"), At("a.DAT")};
    EXPECT_EQ(list.files, expected);
}

TEST_F(RaceFileWalkTest, AFolderNamedThroughALinkIsWalked) {
    if (!linked) {
        GTEST_SKIP() << "no symbolic links to folders here";
    }
    const RaceFileList list = ListRaceFiles({At("link.dat")});
    const std::vector<std::string> expected = {At("link.dat/c.Dat"), At("link.dat/deeper/d.dat")};
    EXPECT_EQ(list.files, expected);
}

#ifndef _WIN32
TEST_F(RaceFileWalkTest, AnUnreadableFolderIsNamedAndTheRestWalked) {
    std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::none);
    if (ListFolder(At("sub"))) {
        std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::owner_all);
        GTEST_SKIP() << "permissions do not keep this user out (root)";
    }
    const RaceFileList list = ListRaceFiles({root});
    std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::owner_all);
    ASSERT_EQ(list.unreadableFolders.size(), 1u);
    EXPECT_EQ(list.unreadableFolders[0].path, At("sub"));
    EXPECT_EQ(list.unreadableFolders[0].failure, OpenFailure::PermissionDenied);
    EXPECT_EQ(list.files.size(), 7u);
}
#endif

TEST(HasRaceFileExtension, IsDotDatInAnyCase) {
    for (const char* name : {"a.dat", "A.DAT", "x.Dat", ".dat", "a.b.dAT"}) {
        EXPECT_TRUE(HasRaceFileExtension(name)) << name;
    }
    for (const char* name : {"dat", "a.dat.txt", "adat", "a.da", "a.dat ", ""}) {
        EXPECT_FALSE(HasRaceFileExtension(name)) << name;
    }
}

}  // namespace
}  // namespace kolvari::batch
