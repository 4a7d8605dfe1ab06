// The built kolvari-dat program itself: its streams and exit statuses as a
// script sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/kolvari_dat.h"
#include "program_version.h"
#include "race_builder/synthetic_ride.h"
#include "support/in_process_run.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace kolvari::cli {
namespace {

#ifndef _WIN32

using testing::Finished;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;

// Starts the built program as a process of its own, with a fresh race file for each test. Expected
// reports come from the same code run in process, so these tests are about what only a real
// process has: its environment, its streams and its exit status.
class KolvariDatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        race = folder.File("race.dat");
        testing::MakeSyntheticRide({.frames = 3000}).WriteTo(race);
    }

    // Runs the program with `arguments` under the locale `locale`; standard
    // output goes to `outPath` (appended), or to a pipe that is read when empty.
    Finished Start(const std::vector<std::string>& arguments, const std::string& locale = "C",
                   const std::string& outPath = "", const std::string& localePath = "") {
        // The child gets the caller's environment without its locale variables; otherwise the
        // decimal separator would depend on who runs the tests.
        std::vector<std::string> environment;
        // `environ` is an array of C strings closed by a null pointer.
        for (char** variable = environ; *variable != nullptr; ++variable) {
            const std::string text = *variable;
            if (!text.starts_with("LC_") && !text.starts_with("LANG=") && !text.starts_with("LANGUAGE=")) {
                environment.push_back(text);
            }
        }
        // LC_ALL outranks LANG and the single LC_ categories, so this one variable settles the
        // locale.
        environment.push_back("LC_ALL=" + locale);
        if (!localePath.empty()) {
            // The C library looks in this folder for compiled locales before its own.
            environment.push_back("LOCPATH=" + localePath);
        }
        const Finished finished = RunProgram(
            KOLVARI_DAT_BINARY, {.arguments = arguments, .stdoutPath = outPath, .environment = environment});
        // A program that had to be given up on fails the test here; the caller still gets the
        // result and goes on to its own checks.
        EXPECT_FALSE(finished.hung);
        return finished;
    }

    std::string ReportInProcess(char separator) { return testing::RunInProcess({race}, separator).out; }

    TempFolder folder;
    std::string race;
};

TEST_F(KolvariDatProgramTest, StreamsAndExitStatuses) {
    const std::string report = folder.File("report.txt");
    const std::string missing = folder.File("missing.dat");
    // With two paths the report that can be made is printed under a "==> path <==" heading, and
    // the missing file still turns the status into 1. A single path gets no heading.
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
        {{"--version"}, 0, std::string("kolvari-dat (Kolvari DAT Analyzer) ") + kProgramVersion + "\n", ""},
        {{race, missing}, 1, "==> " + race + " <==\n" + ReportInProcess('.'),
         "kolvari-dat: " + missing + ": Cannot open input file (No such file or directory)\n"},
        {{"-o", report, race, race}, 2, "", "kolvari-dat: several race files cannot share one report file"},
    };
    for (const auto& test : cases) {
        // front() on an empty vector is undefined, and one case has no arguments.
        SCOPED_TRACE(test.arguments.empty() ? "(no arguments)" : test.arguments.front());
        const Finished finished = Start(test.arguments);
        EXPECT_EQ(finished.status, test.status);
        EXPECT_EQ(finished.out, test.out);
        EXPECT_TRUE(finished.err.starts_with(test.errStart)) << finished.err;
        if (test.errStart.empty()) {
            EXPECT_EQ(finished.err, "");
        }
    }
    // The report file has CR LF where standard output has LF, so "a\n" becomes "a\r\n" here. The
    // file was written by the second case; reading it after the loop also shows that the last
    // case, refused with the same -o, left it alone.
    std::string expectedFile;
    for (const char c : ReportInProcess('.')) {
        expectedFile += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    EXPECT_EQ(ReadBytes(report), expectedFile);
}

TEST_F(KolvariDatProgramTest, AFullStandardOutputIsAnError) {
    // Linux provides this device, which opens normally and fails on writing as a full disk does.
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full on this system";
    }
    const Finished finished = Start({race}, "C", "/dev/full");
    EXPECT_EQ(finished.status, 1);
    EXPECT_EQ(finished.err, "kolvari-dat: cannot write the report to standard output\n");
    // Tables and comparisons share one message, which differs from that for a single report.
    const Finished table = Start({"--format", "csv", race}, "C", "/dev/full");
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(table.err, "kolvari-dat: cannot write to standard output\n");
    const Finished comparison = Start({"--compare", race, race}, "C", "/dev/full");
    EXPECT_EQ(comparison.status, 1);
    EXPECT_EQ(comparison.err, "kolvari-dat: cannot write to standard output\n");
}

TEST_F(KolvariDatProgramTest, TakesTheDecimalSeparatorFromTheLocale) {
    // A German locale compiled into the test's own folder, found through
    // LOCPATH: nothing needs to be installed system-wide.
    const std::string locales = folder.File("locales");
    std::filesystem::create_directory(locales);
    // The slash in the output name makes localedef write into that folder instead of the system's
    // locale archive.
    const std::string compile = "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    // Fatal, because without the German locale the comparisons below would say nothing.
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef and the locale sources (Debian's locales) are needed";
    const Finished finished = Start({race}, "de_DE.UTF-8", "", locales);
    EXPECT_EQ(finished.status, 0);
    EXPECT_EQ(finished.out, ReportInProcess(','));
    EXPECT_NE(finished.out.find("Average speed, km/h:\t\t\t   "), std::string::npos);
    // Makes sure that the comma and the point really give different reports; if they did not, the
    // first comparison would prove nothing.
    EXPECT_NE(finished.out, ReportInProcess('.'));
    // The tables' numbers do not depend on the locale.
    const Finished csv = Start({"--format", "csv", race}, "de_DE.UTF-8", "", locales);
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, Start({"--format", "csv", race}).out);
    // A decimal comma would split 28.08 into two fields and shift the columns after it.
    EXPECT_NE(csv.out.find(",28.08,0.41,28.49,1.50,33.00,14.04,587.1593,"), std::string::npos) << csv.out;
}

#else

// Keeps the test's name in the results on Windows, shown there as skipped.
TEST(KolvariDatProgramTest, StreamsAndExitStatuses) {
    GTEST_SKIP() << "the program is started through POSIX spawning";
}

#endif

}  // namespace
}  // namespace kolvari::cli
