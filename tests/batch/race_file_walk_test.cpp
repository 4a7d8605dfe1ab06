/*
 * Checks how ListRaceFiles turns folders and file names into an ordered list of race files, and
 * which names HasRaceFileExtension accepts. The fixture builds one tree of folders, files and
 * links in a temporary folder, and the tests compare whole lists of paths, so order, omissions and
 * extras all count. The case of an unreadable folder needs a process without root's rights; when
 * the tests run as root, a forked child does the walk and sends its list back through a pipe.
 */
#include "batch/race_file_walk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"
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
        // create_directory makes one level only, so "sub" has to come before "sub/deeper".
        for (const char* name : {"sub", "sub/deeper", "folder.dat", "Zed"}) {
            std::filesystem::create_directory(folder.Path() / name);
        }
        for (const char* name : {"b.dat", "a.DAT", "Z.dat", "sub.dat", "notes.txt", "dat", "x.dat.txt", "empty.dat",
                                 "sub/c.Dat", "sub/deeper/d.dat", "folder.dat/e.dat", "Zed/f.dAt"}) {
            WriteBytes((folder.Path() / name).string(), name);
        }
        std::error_code error;
        // The target is resolved from the folder that holds the link, so ".." leads from sub/loop
        // back to the root; a walk that followed it would go round in circles.
        std::filesystem::create_directory_symlink("..", folder.Path() / "sub" / "loop", error);
        linked = !error;
        // This link has the name of a race file but leads to a folder. The error_code overloads
        // keep a system that refuses links from throwing; linked then stays false.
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
    // Whole paths are compared by byte: "Z" comes before "a", and "." before "/", which puts
    // sub.dat ahead of sub/c.Dat. Neither link.dat nor anything below sub/loop appears, so links
    // met during the walk are not followed.
    const std::vector<std::string> expected = {
        At("Z.dat"),     At("Zed/f.dAt"),  At("a.DAT"),     At("b.dat"),
        At("empty.dat"), At("folder.dat/e.dat"), At("sub.dat"), At("sub/c.Dat"), At("sub/deeper/d.dat"),
    };
    EXPECT_EQ(list.files, expected);
    EXPECT_TRUE(list.unreadableFolders.empty());
}

TEST_F(RaceFileWalkTest, KeepsTheOrderOfThePathsAndTakesNamedFilesWhateverTheirName) {
    const RaceFileList list = ListRaceFiles({At("notes.txt"), At("sub"), At("missing.dat"), At("a.DAT")});
    // The extension is asked only of files found in a folder. A path given by name stays in the
    // list without it, and even when no such file exists, which leaves the failure to whoever
    // opens it. Sorting happens within a folder's place and does not move the paths around it.
    const std::vector<std::string> expected = {At("notes.txt"), At("sub/c.Dat"), At("sub/deeper/d.dat"),
                                               At("missing.dat"), At("a.DAT")};
    EXPECT_EQ(list.files, expected);
}

TEST_F(RaceFileWalkTest, AFolderNamedThroughALinkIsWalked) {
    if (!linked) {
        GTEST_SKIP() << "no symbolic links to folders here";
    }
    const RaceFileList list = ListRaceFiles({At("link.dat")});
    // The paths keep the name of the link as given, not that of its target.
    const std::vector<std::string> expected = {At("link.dat/c.Dat"), At("link.dat/deeper/d.dat")};
    EXPECT_EQ(list.files, expected);
}

#ifndef _WIN32
// The walk of `paths` as the user nobody when the test runs as root, for whom
// permissions keep nothing out: in a child that gives up root before it walks
// and writes what it found back through a pipe, a file as "F path", an
// unreadable folder as "U failure path". Otherwise in this process.
RaceFileList ListAsUnprivileged(const std::vector<std::string>& paths) {
    if (::geteuid() != 0) {
        return ListRaceFiles(paths);
    }
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. The child leaves through _exit so that it does not run the exit handlers or
        // flush the buffers it inherited from the test program.
        if (::setgroups(0, nullptr) != 0 || ::setgid(testing::kNobody) != 0 || ::setuid(testing::kNobody) != 0) {
            ::_exit(126);
        }
        const RaceFileList list = ListRaceFiles(paths);
        std::string text;
        for (const std::string& file : list.files) {
            text += "F " + file + "\n";
        }
        for (const UnreadableFolder& unreadable : list.unreadableFolders) {
            text += "U " + std::to_string(static_cast<int>(unreadable.failure)) + " " + unreadable.path + "\n";
        }
        // A pipe may take only part of the text at once, so the loop goes on from where the last
        // write stopped.
        for (std::size_t written = 0; written < text.size();) {
            const ssize_t wrote = ::write(pipeEnds[1], text.data() + written, text.size() - written);
            if (wrote <= 0) {
                ::_exit(1);
            }
            written += static_cast<std::size_t>(wrote);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // Zero means that all write ends are closed, which is why the parent closes its own first.
    // Reading comes before waitpid, since a child with more text than the pipe holds would
    // otherwise block forever.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    // A failed fork is caught before waitpid, where -1 would mean any child. A child that was
    // killed or returned nonzero fails the test instead of passing off a partial list as complete.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the walk as nobody did not finish (status " << status << ")";
        return {};
    }
    RaceFileList list;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("F ")) {
            list.files.push_back(line.substr(2));
        } else if (line.starts_with("U ")) {
            // In "U 2 /a b" the search from index 2 finds the space at 3: the number is "2" and
            // the path "/a b", whose own space survives.
            const std::size_t space = line.find(' ', 2);
            list.unreadableFolders.push_back(
                {line.substr(space + 1), static_cast<OpenFailure>(std::stoi(line.substr(2, space - 2)))});
        }
    }
    return list;
}

TEST_F(RaceFileWalkTest, AnUnreadableFolderIsNamedAndTheRestWalked) {
    std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::none);
    const RaceFileList list = ListAsUnprivileged({root});
    // Restored before the checks, because a failing ASSERT_EQ leaves the test at once and the
    // folder would stay locked.
    std::filesystem::permissions(folder.Path() / "sub", std::filesystem::perms::owner_all);
    ASSERT_EQ(list.unreadableFolders.size(), 1u);
    EXPECT_EQ(list.unreadableFolders[0].path, At("sub"));
    EXPECT_EQ(list.unreadableFolders[0].failure, OpenFailure::PermissionDenied);
    // Only what lies below sub is lost; sub.dat, which sorts after the folders before it, is still
    // listed.
    const std::vector<std::string> expected = {At("Z.dat"), At("Zed/f.dAt"), At("a.DAT"), At("b.dat"),
                                               At("empty.dat"), At("folder.dat/e.dat"), At("sub.dat")};
    EXPECT_EQ(list.files, expected);
}
#endif

TEST(HasRaceFileExtension, IsDotDatInAnyCase) {
    // A bare ".dat" counts too, although std::filesystem would see it as a name without an
    // extension.
    for (const char* name : {"a.dat", "A.DAT", "x.Dat", ".dat", "a.b.dAT"}) {
        EXPECT_TRUE(HasRaceFileExtension(name)) << name;
    }
    // The dot is required, the ending must be the last one, and a trailing space spoils it; names
    // shorter than the ending, down to the empty one, are refused.
    for (const char* name : {"dat", "a.dat.txt", "adat", "a.da", "a.dat ", ""}) {
        EXPECT_FALSE(HasRaceFileExtension(name)) << name;
    }
}

}  // namespace
}  // namespace kolvari::batch
