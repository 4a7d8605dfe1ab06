// The built kolvari-dat program itself: its streams and exit statuses as a
// script sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/kolvari_dat.h"
#include "race_builder/synthetic_ride.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace kolvari::cli {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

#ifndef _WIN32

struct Finished {
    int status = -1;  // the exit status, -1 when the program did not exit normally
    std::string out;
    std::string err;
};

class KolvariDatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        race = folder.File("race.dat");
        testing::MakeSyntheticRide({.frames = 3000}).WriteTo(race);
    }

    // Runs the program with `arguments` under the locale `locale`; standard
    // output goes to `outPath`, or to a file that is read back when empty.
    Finished Start(const std::vector<std::string>& arguments, const std::string& locale = "C",
                   std::string outPath = "", const std::string& localePath = "") {
        const bool readBack = outPath.empty();
        if (readBack) {
            outPath = folder.File("stdout.txt");
        }
        const std::string errPath = folder.File("stderr.txt");

        std::vector<std::string> storage = {KOLVARI_DAT_BINARY};
        storage.insert(storage.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        std::vector<std::string> environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (!text.starts_with("LC_") && !text.starts_with("LANG=") && !text.starts_with("LANGUAGE=")) {
                environment.push_back(text);
            }
        }
        environment.push_back("LC_ALL=" + locale);
        if (!localePath.empty()) {
            environment.push_back("LOCPATH=" + localePath);
        }
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);

        Finished finished;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return finished;
        }
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status)) {
            finished.status = WEXITSTATUS(status);
        }
        finished.out = readBack ? ReadBytes(outPath) : "";
        finished.err = ReadBytes(errPath);
        std::filesystem::remove(errPath);
        if (readBack) {
            std::filesystem::remove(outPath);
        }
        return finished;
    }

    std::string ReportInProcess(char separator) {
        std::ostringstream out;
        std::ostringstream err;
        RunKolvariDat({race}, out, err, [separator] { return separator; });
        return out.str();
    }

    TempFolder folder;
    std::string race;
};

TEST_F(KolvariDatProgramTest, StreamsAndExitStatuses) {
    const std::string report = folder.File("report.txt");
    const std::string missing = folder.File("missing.dat");
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string errStart;
    } cases[] = {
        {{race}, 0, ReportInProcess('.'), ""},
        {{"-o", report, race}, 0, "", ""},
        {{missing}, 1, "", "kolvari-dat: " + missing + ": Cannot open input file (No such file or directory)\n"},
        {{"-o", folder.File("no/such.txt"), race}, 1, "", "kolvari-dat: Can't create file "},
        {{}, 2, "", "kolvari-dat: no race file given\nUsage: kolvari-dat [-o REPORT] RACE.dat\n"},
        {{"-x", race}, 2, "", "kolvari-dat: unknown option '-x'\nUsage: "},
        {{"--version"}, 0, "kolvari-dat (Kolvari DAT Analyzer) " KOLVARI_VERSION "\n", ""},
        {{race, missing}, 1, "==> " + race + " <==\n" + ReportInProcess('.'),
         "kolvari-dat: " + missing + ": Cannot open input file (No such file or directory)\n"},
        {{"-o", report, race, race}, 2, "", "kolvari-dat: several race files cannot share one report file"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.arguments.empty() ? "(no arguments)" : test.arguments.front());
        const Finished finished = Start(test.arguments);
        EXPECT_EQ(finished.status, test.status);
        EXPECT_EQ(finished.out, test.out);
        EXPECT_TRUE(finished.err.starts_with(test.errStart)) << finished.err;
        if (test.errStart.empty()) {
            EXPECT_EQ(finished.err, "");
        }
    }
    std::string expectedFile;
    for (const char c : ReportInProcess('.')) {
        expectedFile += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(ReadBytes(report), expectedFile);
}

TEST_F(KolvariDatProgramTest, AFullStandardOutputIsAnError) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const Finished finished = Start({race}, "C", "/dev/full");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, "kolvari-dat: cannot write the report to standard output\n");
    const Finished table = Start({"--format", "csv", race}, "C", "/dev/full");
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(table.err, "kolvari-dat: cannot write to standard output\n");
}

TEST_F(KolvariDatProgramTest, TakesTheDecimalSeparatorFromTheLocale) {
    // A German locale compiled into the test's own folder, found through
    // LOCPATH: nothing needs to be installed system-wide.
    const std::string locales = folder.File("locales");
    std::filesystem::create_directory(locales);
    const std::string compile = "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef and the locale sources (Debian's locales) are needed";
    const Finished finished = Start({race}, "de_DE.UTF-8", "", locales);
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.out, ReportInProcess(','));
    EXPECT_NE(finished.out.find("Average speed, km/h:\t\t\t   "), std::string::npos);
    EXPECT_NE(finished.out, ReportInProcess('.'));
    // The tables' numbers do not depend on the locale.
    const Finished csv = Start({"--format", "csv", race}, "de_DE.UTF-8", "", locales);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, Start({"--format", "csv", race}).out);
    EXPECT_NE(csv.out.find(",28.08,0.41,28.49,1.50,33.00,14.04,587.1593,"), std::string::npos) << csv.out;
}

#else

TEST(KolvariDatProgramTest, StreamsAndExitStatuses) {
    GTEST_SKIP() << "the program is started through POSIX spawning";
}

#endif

}  // namespace
}  // namespace kolvari::cli
