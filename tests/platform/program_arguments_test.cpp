#include "platform/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kolvari {
namespace {

using Words = std::vector<std::string>;

struct SplitCase {
    std::string line;
    Words words;
};

TEST(SplitCommandLine, SeparatesQuotesAndDropsEmptyPairs) {
    const std::vector<SplitCase> cases = {
        {"", {}},
        {" \t ", {}},
        {"prog", {"prog"}},
        {"prog a.dat b.txt c", {"prog", "a.dat", "b.txt", "c"}},
        // Every code from 1 to 32 separates, in runs of any length.
        {std::string("prog\t\x01\x1f a.dat\r\nb.txt\x7f "), {"prog", "a.dat", "b.txt\x7f"}},
        {"\"C:\\Program Files\\k.exe\" \"C:\\My Races\\race 1.dat\"",
         {"C:\\Program Files\\k.exe", "C:\\My Races\\race 1.dat"}},
        // A quoted stretch may stand inside a word; its quotes are dropped.
        {"prog a\"b c\"d", {"prog", "ab cd"}},
        {"prog a\"\"b", {"prog", "ab"}},
        // An empty pair where a word begins only separates.
        {"prog \"\" b.txt", {"prog", "b.txt"}},
        {"prog \"\"a.dat", {"prog", "a.dat"}},
        {"prog \"\"\"\" \"\"", {"prog"}},
        // A stretch left open runs to the end of the line.
        {"prog \"C:\\My Races\\r.dat", {"prog", "C:\\My Races\\r.dat"}},
        // A quote opened at the very end holds nothing: no word at all.
        {"prog a \"", {"prog", "a"}},
        {"prog \"\"\"", {"prog"}},
        {std::string("prog \"\0b", 8), {"prog"}},
        {"prog \xE9t\xE9.dat", {"prog", "\xE9t\xE9.dat"}},
        // A zero byte ends the line.
        {std::string("prog a\0b c", 10), {"prog", "a"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE("line: " + c.line);
        EXPECT_EQ(SplitCommandLine(c.line), c.words);
    }
}

TEST(CommandLineArguments, ReadsTheLineAtEveryUseWithoutTheProgram) {
    std::string line = "\"C:\\Kolvari\\analyzer.exe\" first.dat";
    int reads = 0;
    const CommandLineArguments commandLine([&] {
        ++reads;
        return line;
    });
    EXPECT_EQ(commandLine.Arguments(), Words({"first.dat"}));
    line = "analyzer.exe \"\" \"my report.txt\" third";
    EXPECT_EQ(commandLine.Arguments(), Words({"my report.txt", "third"}));
    EXPECT_EQ(reads, 2);
    line = "";
    EXPECT_TRUE(commandLine.Arguments().empty());
}

TEST(ArgvArguments, TakesElementsAsTheyAreButNoEmptyOnes) {
    char program[] = "kolvari-dat-analyzer";
    char empty[] = "";
    char spaced[] = "my races/race \"1\".dat";
    char second[] = "out.txt";
    char* argv[] = {program, empty, spaced, second, nullptr};
    int argc = 4;
    const ArgvArguments commandLine(argc, argv);
    EXPECT_EQ(commandLine.Arguments(), Words({"my races/race \"1\".dat", "out.txt"}));
    // The toolkit may take its own options out of argv after the start.
    argc = 1;
    EXPECT_TRUE(commandLine.Arguments().empty());
}

}  // namespace
}  // namespace kolvari
