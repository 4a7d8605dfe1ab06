#include "league/league_page.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "league_fixture.h"

namespace kolvari::league {
namespace {

// Resumes one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// A league whose racers, tracks and files are all named `name` with a suffix.
std::string PageNaming(const std::string& name) {
    // Racer 1 has three runs and racer 2 has one, over three tracks counting the unidentified one.
    // The last two runs are both under review, the fourth because RunsOf marks an unknown track
    // that way.
    std::vector<LeagueRun> runs = RunsOf({{name + "1", name + "T", 500},
                                          {name + "2", name + "T", 400},
                                          {name + "1", name + "U", 450, true},
                                          {name + "1", "not identified", 300}});
    // RunsOf named the files "run0.dat" and so on; replacing those texts brings the name into the
    // file column as well.
    for (LeagueRun& run : runs) {
        run.row[column::kFile].text = name + "/" + std::to_string(run.index) + ".dat";
    }
    LeagueRun failed;
    // Taken before the push, so the index equals the run's position, here 4.
    failed.index = runs.size();
    failed.verdict = {Verdict::Failed, {Reason::CannotOpen}};
    failed.row[column::kFile].text = name + ".dat";
    failed.row[column::kStatus].text = "Cannot open input file";
    runs.push_back(failed);
    PageFacts facts;
    facts.program = name;  // the version text is escaped as well
    facts.madeAt = "2026-01-01 00:00 UTC";
    return LeaguePageHtml(runs, facts);
}

TEST(LeaguePageHtml, NoNameFromAFileAddsMarkup) {
    // The page's markup characters do not depend on the names: a hostile name
    // gives exactly the tags, quotes and ampersand entities a plain one does.
    const std::string plain = PageNaming("plain");
    const std::vector<std::string> hostile = {
        "<script>alert(1)</script>",
        "\"><img src=x onerror=alert(1)>",
        "</td></tr></table>",
        "'&amp;\"",
        std::string("\r\n\x01\x1f\xff\xfe", 6),
        "\xef\xbf\xbe\xef\xbf\xbf",  // U+FFFE, U+FFFF
    };
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        // Less the page's own marks for what cannot be seen in a name, and
        // the sort key of a cell that holds them.
        const std::string page = std::regex_replace(
            PageNaming(name),
            std::regex("<span class=\"char-mark\" title=\"U\\+[0-9A-F]{4}\">[0-9A-F]{4}</span>| data-sort=\"[^\"]*\""),
            "");
        // Every attribute is quoted with '"', so an apostrophe needs no escape.
        for (const char* markup : {"<", ">", "\"", "\r", "\n", "\x01", "\xef\xbf\xbe"}) {
            EXPECT_EQ(Count(page, markup), Count(plain, markup)) << "of " << markup;
        }
    }
}

TEST(LeaguePageHtml, EveryRunIsOneRowWithItsRankVerdictAndReasons) {
    const std::string page = PageNaming("x");
    EXPECT_EQ(Count(page, "<tr class=\"run\""), 5u);
    // The x2 run of 400 leads xT. The xU run is under review and the unidentified track is not
    // ranked, so no other row has rank 1.
    EXPECT_EQ(Count(page, " data-rank=\"1\" "), 1u);
    EXPECT_NE(page.find("data-racer=\"x2\" data-track=\"xT\" data-displayed-ticks=\"400\" data-rank=\"1\" "
                        "data-verdict=\"ok\" data-reasons=\"\""),
              std::string::npos);
    EXPECT_NE(page.find("data-racer=\"x1\" data-track=\"xT\" data-displayed-ticks=\"500\" data-rank=\"2\""),
              std::string::npos);
    // A failed load keeps its row and its reason, but the racer, track, ticks and rank attributes
    // are present and empty.
    EXPECT_NE(page.find("data-file=\"x.dat\" data-racer=\"\" data-track=\"\" data-displayed-ticks=\"\" "
                        "data-rank=\"\" data-verdict=\"failed\" data-reasons=\"cannot-open\""),
              std::string::npos);
    // The sections are xT, xU and the unidentified track; the failed run adds neither a track
    // section nor a racer section.
    EXPECT_EQ(Count(page, "<section class=\"track\""), 3u);
    EXPECT_NE(page.find("<section class=\"track\" data-track=\"not identified\""), std::string::npos);
    EXPECT_EQ(Count(page, "<section class=\"racer\""), 2u);
}

TEST(LeaguePageHtml, ForbidsEveryRequestAndLinksPicturesOnlyWhenAsked) {
    const std::string page = PageNaming("x");
    EXPECT_NE(page.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"),
              std::string::npos);
    // PageNaming sets just the program and the time in its facts, so this is the page without
    // pictures asked for.
    EXPECT_EQ(Count(page, "href=\"run-"), 0u);
    EXPECT_EQ(Count(page, ".svg"), 0u);
}

}  // namespace
}  // namespace kolvari::league
