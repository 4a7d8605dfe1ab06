// The built kolvari-dat on race files and names made to attack whoever reads
// its output: formulas for a spreadsheet, bytes that are not UTF-8, characters
// XML does not allow, terminal control sequences, and runs that lack a track
// or hold coordinates near the float32 limit. One table, each row run as its
// own test. Every row checks the exit status, that standard error is one
// line per message with no control character a terminal would act on, and
// what the output holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "race_builder/compared_rides.h"
#include "race_builder/synthetic_ride.h"
#include "support/program_run.h"
#include "support/temp_folder.h"

#ifndef _WIN32
#include <nlohmann/json.hpp>

#include "support/xml_document.h"
#include "text/valid_utf8.h"
#endif

namespace kolvari::cli {
namespace {

#ifndef _WIN32

using testing::Finished;
using testing::ReadBytes;
using testing::RunProgram;
using testing::TempFolder;

// What a row expects, made by the row in the test's folder.
struct Case {
    testing::Run run;
    int status = 0;
    std::vector<std::string> errLines;   // standard error, line by line
    bool usageFollows = false;           // errLines are followed by the usage text
    bool outIsText = false;              // standard output is meant for a terminal
    std::function<void(const std::string& out)> check;
};

class HostileDataTest;

struct Row {
    const char* name;
    std::function<Case(HostileDataTest&)> make;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

// Whether `text` holds a byte a terminal would act on rather than show: a C0
// control but the line feed and the tab (the report's columns), DEL, a C1 control in UTF-8 (C2 80 to C2 9F) or a
// byte 0x80 to 0x9F outside a UTF-8 sequence.
bool ActsOnATerminal(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7F) {
            return true;
        }
        const std::string_view rest(text.data() + i, text.size() - i);
        const std::size_t length = Utf8SequenceAt(rest, 0);
        if (length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return true;
        }
        if (length == 0 && c >= 0x80 && c < 0xA0) {
            return true;
        }
        i += length == 0 ? 0 : length - 1;
    }
    return false;
}

std::vector<std::string> Lines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
        lines.push_back(text.substr(start, at - start));
    }
    EXPECT_EQ(start, text.size()) << "the output does not end in a line end";
    return lines;
}

// The first field of each CSV line after the header (no field spans lines).
std::multiset<std::string> CsvFiles(const std::string& table) {
    std::multiset<std::string> files;
    const std::vector<std::string> lines = Lines(table, "\r\n");
    for (std::size_t i = 1; i < lines.size(); ++i) {
        files.insert(lines[i].substr(0, lines[i].find(',')));
    }
    return files;
}

std::multiset<std::string> JsonFiles(const std::string& table) {
    std::multiset<std::string> files;
    for (const std::string& line : Lines(table, "\n")) {
        files.insert(nlohmann::json::parse(line).at("file").get<std::string>());
    }
    return files;
}

class HostileDataTest : public ::testing::TestWithParam<Row> {
public:
    std::string File(const std::string& name) const { return folder.File(name); }

    // A ride of the project's synthetic kind at `name`, by `racer`.
    std::string Ride(const std::string& name, const std::string& racer = "SynthRider") const {
        testing::MakeSyntheticRide({.frames = 600}).Name(racer).WriteTo(File(name));
        return File(name);
    }

    // A run down a slope from a place where no track starts.
    std::string Lost(const std::string& name) const {
        testing::RaceFileBuilder lost;
        for (int tick = 301; tick <= 500; ++tick) {
            const float t = tick > 320 ? static_cast<float>(tick - 320) : 0.0f;
            lost.Frame(10.0f, 10.0f + 0.125f * t, 10.0f - 0.0625f * t);
        }
        lost.Name("Lost").Recording(500).Ticks(320, 0, 480).WriteTo(File(name));
        return File(name);
    }

    // A run whose positions all have a zero coordinate: it never makes a
    // step, so no track is ever looked for.
    std::string Still(const std::string& name) const {
        testing::RaceFileBuilder still;
        for (int tick = 301; tick <= 400; ++tick) {
            still.Frame(0.0f, 5.0f, 5.0f);
        }
        still.Name("Still").Recording(400).Ticks(320, 0, 380).WriteTo(File(name));
        return File(name);
    }

    TempFolder folder;
};

const std::string kFormula = "=HYPERLINK(\"http://x\",\"y\")";

// Files whose names and racers a spreadsheet would run as formulas, read in
// the test's folder so that the paths start with the names.
Case Formulas(HostileDataTest& t, const char* format) {
    t.Ride("=1+1.dat", kFormula);
    t.Ride("-2+3.dat", "@SUM(A1)");
    t.Ride("@x.dat", "+1+1");
    t.Ride("\tx.dat", "-cmd|' /C calc'!A0");
    Case c;
    c.run.workingFolder = t.folder.Path().string();
    c.run.arguments = {"--format", format, "--", "=1+1.dat", "-2+3.dat", "@x.dat", "\tx.dat"};
    c.check = [csv = std::string(format) == "csv"](const std::string& out) {
        if (csv) {
            const std::vector<std::string> lines = Lines(out, "\r\n");
            ASSERT_EQ(lines.size(), 5u) << out;
            EXPECT_TRUE(lines[1].starts_with("'=1+1.dat,ok,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",")) << lines[1];
            EXPECT_TRUE(lines[2].starts_with("'-2+3.dat,ok,'@SUM(A1),")) << lines[2];
            EXPECT_TRUE(lines[3].starts_with("'@x.dat,ok,'+1+1,")) << lines[3];
            EXPECT_TRUE(lines[4].starts_with("'\tx.dat,ok,'-cmd|' /C calc'!A0,")) << lines[4];
            // Numbers keep their sign and no other field changes.
            EXPECT_EQ(lines[1].substr(lines[1].find(",Track 70,")), lines[2].substr(lines[2].find(",Track 70,")));
        } else {
            // JSON keeps the exact text.
            const std::vector<std::string> lines = Lines(out, "\n");
            ASSERT_EQ(lines.size(), 4u) << out;
            const nlohmann::json first = nlohmann::json::parse(lines[0]);
            EXPECT_EQ(first.at("file"), "=1+1.dat");
            EXPECT_EQ(first.at("racer"), kFormula);
            EXPECT_EQ(nlohmann::json::parse(lines[1]).at("file"), "-2+3.dat");
            EXPECT_EQ(nlohmann::json::parse(lines[3]).at("racer"), "-cmd|' /C calc'!A0");
        }
    };
    return c;
}

// File names that are not UTF-8, and one that spells such a name in ASCII.
Case NotUtf8(HostileDataTest& t, const char* format) {
    std::filesystem::create_directory(t.File("races"));
    for (const char* name : {"\x80.dat", "\x81.dat", "\\x80.dat", "caf\xC3\xA9.dat", "Ren\xE9.dat"}) {
        t.Ride(std::string("races/") + name);
    }
    Case c;
    c.run.workingFolder = t.folder.Path().string();
    c.run.arguments = {"--format", format, "races"};
    c.check = [csv = std::string(format) == "csv"](const std::string& out) {
        EXPECT_EQ(ValidUtf8(out), out) << "the table is not UTF-8";
        const std::multiset<std::string> expected = {"races/\\x80.dat", "races/\\x81.dat", "races/\\\\x80.dat",
                                                     "races/caf\xC3\xA9.dat", "races/Ren\\xe9.dat"};
        EXPECT_EQ(csv ? CsvFiles(out) : JsonFiles(out), expected);
    };
    return c;
}

// Both runs named with characters XML 1.0 does not allow: every picture is
// still a document a browser reads.
Case NonCharactersInPictures(HostileDataTest& t, bool compared) {
    const std::string reference = t.File("ref\xEF\xBF\xBE.dat");
    const std::string run = t.File("run\xEF\xBF\xBF\x01<&\".dat");
    const testing::ComparedRides rides = testing::MakeComparedRides();
    rides.reference.WriteTo(reference);
    rides.run.WriteTo(run);
    Case c;
    std::vector<std::string> pictures = {t.File("graph.svg"), t.File("map.svg")};
    if (compared) {
        pictures.push_back(t.File("delta.svg"));
        c.run.arguments = {"--compare", "--graph", pictures[0], "--map", pictures[1], "--delta", pictures[2],
                           reference, run};
        c.outIsText = true;
    } else {
        c.run.arguments = {"--graph", pictures[0], "--map", pictures[1], run};
        c.outIsText = true;
    }
    c.check = [pictures, compared](const std::string&) {
        for (const std::string& picture : pictures) {
            const testing::XmlDocument svg = testing::ReadXml(ReadBytes(picture));
            EXPECT_TRUE(svg.wellFormed) << picture << ": " << svg.error;
            if (compared && picture.ends_with("graph.svg")) {
                // The legend names both files, what XML forbids shown as U+FFFD.
                EXPECT_NE(svg.text.find("(ref\xEF\xBF\xBD.dat)"), std::string::npos) << svg.text;
                EXPECT_NE(svg.text.find("(run\xEF\xBF\xBD\xEF\xBF\xBD<&\".dat)"), std::string::npos) << svg.text;
            }
        }
    };
    return c;
}

// What a planted picture folder holds before a page is made into it, and
// what must hold afterwards.
struct PlantedFolder {
    std::string victim;       // a file of the user's outside the folder
    std::string victimBytes;
    std::string nowhere;      // where a dangling link points
    std::string race;         // a race file a link points to
    std::string raceBytes;
};

// The folder page_files holding links under the pictures' names: to a file
// of the user's, to nothing, and to a race file given on the command line.
PlantedFolder PlantLinks(HostileDataTest& t) {
    namespace fs = std::filesystem;
    PlantedFolder planted;
    planted.victim = t.File("victim.txt");
    planted.victimBytes = "the user's own file\n";
    testing::WriteBytes(planted.victim, planted.victimBytes);
    planted.nowhere = t.File("created-by-a-link.svg");
    planted.race = t.Ride("first.dat", "First");
    planted.raceBytes = ReadBytes(planted.race);
    fs::create_directory(t.File("page_files"));
    fs::create_symlink(planted.victim, t.File("page_files/run-00001-graph.svg"));
    fs::create_symlink(planted.nowhere, t.File("page_files/run-00001-map.svg"));
    fs::create_symlink(planted.race, t.File("page_files/run-00002-graph.svg"));
    return planted;
}

// `text` with every "." between two digits written as `separator`.
std::string WithSeparator(std::string text, const std::string& separator) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
        if (text[at] == '.' && digit(text[at - 1]) && digit(text[at + 1])) {
            text.replace(at, 1, separator);
        }
    }
    return text;
}

// ps_AF.UTF-8, whose decimal separator U+066B takes two bytes, compiled into
// the test's folder (found through LOCPATH), and what `arguments` write in
// it: the C locale's output with that separator, whole, every column as wide.
Case MultiByteSeparator(HostileDataTest& t, std::vector<std::string> arguments) {
    const std::string locales = t.File("locales");
    std::filesystem::create_directory(locales);
    const std::string compile = "localedef -i ps_AF -f UTF-8 '" + locales + "/ps_AF.UTF-8' >/dev/null 2>&1";
    EXPECT_EQ(std::system(compile.c_str()), 0) << "localedef and the locale sources (Debian's locales) are needed";
    Case c;
    c.run.arguments = arguments;
    c.run.environment = {"LOCPATH=" + locales, "LC_ALL=ps_AF.UTF-8", "PATH=/usr/bin:/bin"};
    // The sanitizers' settings (the suppression of glibc's own locale buffer).
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(sanitizer)) {
            c.run.environment.push_back(std::string(sanitizer) + "=" + value);
        }
    }
    c.outIsText = true;
    testing::Run inC;
    inC.arguments = arguments;
    const std::string expected = WithSeparator(RunProgram(KOLVARI_DAT_BINARY, inC).out, "\xD9\xAB");
    c.check = [expected](const std::string& out) {
        EXPECT_NE(out.find("\xD9\xAB"), std::string::npos) << out;
        EXPECT_EQ(out, expected);
    };
    return c;
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"CsvFormulasGetAnApostrophe", [](HostileDataTest& t) { return Formulas(t, "csv"); }},
        {"JsonKeepsTheFormulasText", [](HostileDataTest& t) { return Formulas(t, "json"); }},
        {"CsvPathsThatAreNotUtf8StayDistinct", [](HostileDataTest& t) { return NotUtf8(t, "csv"); }},
        {"JsonPathsThatAreNotUtf8StayDistinct", [](HostileDataTest& t) { return NotUtf8(t, "json"); }},
        {"ComparedPicturesOfNamesXmlForbids", [](HostileDataTest& t) { return NonCharactersInPictures(t, true); }},
        {"PicturesOfANameXmlForbids", [](HostileDataTest& t) { return NonCharactersInPictures(t, false); }},
        // Pictures are new files renamed into place: a link already there is
        // replaced, never written through, and nothing is made outside.
        {"PicturesReplaceLinksPlantedInTheirFolder",
         [](HostileDataTest& t) {
             const PlantedFolder planted = PlantLinks(t);
             Case c;
             c.run.arguments = {"--format", "html", "--pictures", "-o", t.File("page.html"), planted.race,
                                t.Ride("second.dat", "Second")};
             c.check = [planted, t = &t](const std::string&) {
                 namespace fs = std::filesystem;
                 EXPECT_EQ(ReadBytes(planted.victim), planted.victimBytes);
                 EXPECT_EQ(ReadBytes(planted.race), planted.raceBytes);
                 EXPECT_FALSE(fs::exists(fs::symlink_status(planted.nowhere)));
                 for (const char* name : {"run-00001-graph.svg", "run-00001-map.svg", "run-00002-graph.svg",
                                          "run-00002-map.svg"}) {
                     const std::string picture = t->File(std::string("page_files/") + name);
                     EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(picture))) << picture;
                     EXPECT_TRUE(testing::ReadXml(ReadBytes(picture)).wellFormed) << picture;
                 }
             };
             return c;
         }},
        // A race file under a picture's name, given itself or through a link:
        // refused before anything is written.
        {"PictureThatIsAnInputIsRefused",
         [](HostileDataTest& t) {
             namespace fs = std::filesystem;
             fs::create_directory(t.File("page_files"));
             const std::string inside = t.Ride("page_files/run-00002-map.svg", "Inside");
             Case c;
             c.status = 2;
             c.run.arguments = {"--format", "html", "--pictures", "-o", t.File("page.html"), t.Ride("first.dat"),
                                inside};
             c.errLines = {"kolvari-dat: the picture file " + inside + " is one of the race files"};
             c.usageFollows = true;
             c.check = [t = &t, inside, bytes = ReadBytes(inside)](const std::string&) {
                 EXPECT_EQ(ReadBytes(inside), bytes);
                 EXPECT_FALSE(fs::exists(t->File("page.html")));
                 EXPECT_FALSE(fs::exists(t->File("page_files/run-00001-graph.svg")));
             };
             return c;
         }},
        {"PictureThatALinkGivenAsAnInputNamesIsRefused",
         [](HostileDataTest& t) {
             namespace fs = std::filesystem;
             fs::create_directory(t.File("page_files"));
             const std::string inside = t.Ride("page_files/run-00001-graph.svg", "Inside");
             fs::create_symlink(inside, t.File("looks-harmless.dat"));
             Case c;
             c.status = 2;
             c.run.arguments = {"--format", "html", "--pictures", "-o", t.File("page.html"),
                                t.File("looks-harmless.dat")};
             c.errLines = {"kolvari-dat: the picture file " + inside + " is one of the race files"};
             c.usageFollows = true;
             c.check = [t = &t, inside, bytes = ReadBytes(inside)](const std::string&) {
                 EXPECT_EQ(ReadBytes(inside), bytes);
                 EXPECT_FALSE(fs::exists(t->File("page.html")));
             };
             return c;
         }},
        // -o through a link: the pictures go beside the page it names, where
        // the page's links find them.
        {"PageThroughALinkHasItsPicturesBesideIt",
         [](HostileDataTest& t) {
             namespace fs = std::filesystem;
             fs::create_directory(t.File("site"));
             fs::create_symlink(t.File("site/league.html"), t.File("page.html"));
             Case c;
             c.run.arguments = {"--format", "html", "--pictures", "-o", t.File("page.html"), t.Ride("first.dat")};
             c.check = [t = &t](const std::string&) {
                 EXPECT_TRUE(fs::is_symlink(t->File("page.html")));
                 const std::string page = ReadBytes(t->File("site/league.html"));
                 EXPECT_NE(page.find("\"league_files/run-00001-graph.svg\""), std::string::npos);
                 EXPECT_TRUE(fs::is_regular_file(t->File("site/league_files/run-00001-graph.svg")));
                 EXPECT_FALSE(fs::exists(t->File("page_files")));
             };
             return c;
         }},
        // DEL and the C1 controls (from the file's Windows-1252 bytes 0x7F
        // and 0x81, 0x8D, 0x8F, 0x90, 0x9D, which name no letter) never reach
        // the page or a picture raw.
        {"PageAndPicturesShowNoDelOrC1Control",
         [](HostileDataTest& t) {
             const std::string race = t.Ride("del\x7F" "c1\xC2\x9B.dat", "Del\x7F C1\x81\x8D\x8F\x90\x9D");
             Case c;
             c.run.arguments = {"--format", "html", "--pictures", "-o", t.File("page.html"), race};
             c.check = [t = &t](const std::string&) {
                 std::vector<std::string> files = {t->File("page.html"), t->File("page_files/run-00001-graph.svg"),
                                                   t->File("page_files/run-00001-map.svg")};
                 for (const std::string& file : files) {
                     const std::string text = ReadBytes(file);
                     EXPECT_EQ(text.find('\x7F'), std::string::npos) << file;
                     for (std::size_t at = text.find('\xC2'); at != std::string::npos; at = text.find('\xC2', at + 1)) {
                         EXPECT_GE(static_cast<unsigned char>(text[at + 1]), 0xA0) << file << " at " << at;
                     }
                 }
                 // The page shows each as a mark; data-racer holds each as the
                 // table's path escapes spell its bytes.
                 const std::string page = ReadBytes(files[0]);
                 EXPECT_NE(page.find("Del<span class=\"char-mark\" title=\"U+007F\">007F</span> C1"
                                     "<span class=\"char-mark\" title=\"U+0081\">0081</span>"),
                           std::string::npos);
                 EXPECT_NE(page.find(" data-racer=\"Del\\x7f C1\\xc2\\x81\\xc2\\x8d\\xc2\\x8f\\xc2\\x90\\xc2\\x9d\""),
                           std::string::npos);
             };
             return c;
         }},
        {"ReportWithATwoByteDecimalSeparator",
         [](HostileDataTest& t) { return MultiByteSeparator(t, {t.Ride("ride.dat")}); }},
        {"ReportsOfAFolderWithATwoByteDecimalSeparator",
         [](HostileDataTest& t) {
             std::filesystem::create_directory(t.File("races"));
             t.Ride("races/a.dat");
             t.Ride("races/b.dat", "Other");
             return MultiByteSeparator(t, {"--format", "report", t.File("races")});
         }},
        {"ComparisonWithATwoByteDecimalSeparator",
         [](HostileDataTest& t) {
             const testing::ComparedRides rides = testing::MakeComparedRides();
             rides.reference.WriteTo(t.File("reference.dat"));
             rides.run.WriteTo(t.File("run.dat"));
             return MultiByteSeparator(t, {"--compare", t.File("reference.dat"), t.File("run.dat")});
         }},
        // A run without a name, and one named only spaces, read as such on
        // the page; their data-racer stays the table's text.
        {"PageShowsRunsWithoutANameVisibly",
         [](HostileDataTest& t) {
             Case c;
             c.run.arguments = {"--format", "html", t.Ride("empty.dat", ""), t.Ride("spaces.dat", "   "),
                                t.Ride("named.dat", "(no name)")};
             c.check = [](const std::string& page) {
                 const std::string mark = "<span class=\"no-name\">(no name)</span>";
                 std::size_t marks = 0;
                 for (std::size_t at = page.find(mark); at != std::string::npos; at = page.find(mark, at + 1)) {
                     ++marks;
                 }
                 // A board row and a racer heading and link each for the two.
                 EXPECT_EQ(marks, 6u) << page;
                 EXPECT_NE(page.find("<tr class=\"run\""), std::string::npos);
                 EXPECT_NE(page.find(" data-racer=\"\""), std::string::npos);
                 EXPECT_NE(page.find(" data-racer=\"   \""), std::string::npos);
                 // A racer who is named so is text, not the mark.
                 EXPECT_NE(page.find("<td>(no name)</td>"), std::string::npos) << page;
             };
             return c;
         }},
        // One file given three ways (twice by the same path, once with a "./",
        // once through a hard link) is one run on the page, which names the
        // repeats; a missing file given twice fails once.
        {"PageCountsAFileGivenTwiceOnce",
         [](HostileDataTest& t) {
             const std::string race = t.Ride("a.dat", "Twice");
             std::filesystem::create_hard_link(race, t.File("linked.dat"));
             const std::string other = t.Ride("b.dat", "Once");
             Case c;
             c.run.arguments = {"--format", "html", race, t.File("./a.dat"), other, t.File("linked.dat"), race,
                                t.File("gone.dat"), t.File("gone.dat")};
             c.status = 1;
             c.errLines = {"kolvari-dat: " + t.File("gone.dat") + ": Cannot open input file (No such file or directory)"};
             c.check = [t = &t, race](const std::string& page) {
                 const auto count = [&page](const std::string& text) {
                     std::size_t n = 0;
                     for (std::size_t at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) {
                         ++n;
                     }
                     return n;
                 };
                 EXPECT_EQ(count("<tr class=\"run\""), 3u) << page;
                 EXPECT_EQ(count(" data-file=\"" + race + "\""), 1u);
                 EXPECT_EQ(count(" data-racer=\"Twice\""), 3u);  // its row, its section, its run
                 EXPECT_NE(page.find("<dt>Files read</dt><dd>3</dd>"), std::string::npos);
                 EXPECT_NE(page.find("<dt>Failed</dt><dd>1</dd>"), std::string::npos);
                 EXPECT_NE(page.find("<p class=\"repeated\">Given more than once, read and counted once: "
                                     "<span class=\"file\">" + race + "</span> (also as <span class=\"file\">" +
                                     t->File("./a.dat") + "</span>, <span class=\"file\">" + t->File("linked.dat") +
                                     "</span>, <span class=\"file\">" + race + "</span>); <span class=\"file\">" +
                                     t->File("gone.dat") + "</span> (also as <span class=\"file\">" +
                                     t->File("gone.dat") + "</span>).</p>"),
                           std::string::npos)
                     << page;
             };
             return c;
         }},
        // Names that only look like "Look Alike" (a no-break space, a soft
        // hyphen, a trailing or a doubled space) read differently on the
        // page; their data-racer stays the table's text.
        {"PageMarksWhatANameHidesFromTheEye",
         [](HostileDataTest& t) {
             Case c;
             c.run.arguments = {"--format", "html", t.Ride("a.dat", "Look Alike"), t.Ride("b.dat", "Look\xA0" "Alike"),
                                t.Ride("c.dat", "Look\xAD" "Alike"), t.Ride("d.dat", "Look Alike "),
                                t.Ride("e.dat", "Look  Alike")};
             c.check = [](const std::string& page) {
                 const auto mark = [](const char* code) {
                     return std::string("<span class=\"char-mark\" title=\"U+") + code + "\">" + code + "</span>";
                 };
                 for (const std::string& shown :
                      {std::string("<td>Look Alike</td>"), "<td data-sort=\"Look\xC2\xA0" "Alike\">Look" + mark("00A0") + "Alike</td>",
                       "<td data-sort=\"Look\xC2\xAD" "Alike\">Look" + mark("00AD") + "Alike</td>",
                       "<td data-sort=\"Look Alike \">Look Alike" + mark("0020") + "</td>",
                       "<td data-sort=\"Look  Alike\">Look" + mark("0020") + mark("0020") + "Alike</td>"}) {
                     EXPECT_NE(page.find(shown), std::string::npos) << shown << "\n" << page;
                 }
                 EXPECT_NE(page.find(" data-racer=\"Look\xC2\xA0" "Alike\""), std::string::npos);
                 EXPECT_NE(page.find(" data-racer=\"Look Alike \""), std::string::npos);
             };
             return c;
         }},
        {"ComparisonHeaderEscapesControls",
         [](HostileDataTest& t) {
             const std::string reference = t.Ride("\x1b[2J\xC2\x9B" "2J.dat", "\x1b]0;owned\x07\r\nX");
             const std::string run = t.Ride("run\x9B.dat", "");
             Case c;
             c.run.arguments = {"--compare", reference, run};
             c.outIsText = true;
             c.check = [t = &t](const std::string& out) {
                 const std::vector<std::string> lines = Lines(out, "\n");
                 ASSERT_GE(lines.size(), 3u);
                 EXPECT_EQ(lines[0], "Reference: " + t->File("\\x1b[2J\\xc2\\x9b2J.dat") +
                                         " (\\x1b]0;owned\\x07\\r\\nX, Track 70)");
                 // A run without a name says so.
                 EXPECT_EQ(lines[1], "Run:       " + t->File("run\\x9b.dat") + " (no name, Track 70)");
                 EXPECT_EQ(lines[2], "");
             };
             return c;
         }},
        // Names are Windows-1252 in the file: the header shows them in UTF-8.
        {"ComparisonHeaderShowsNamesInUtf8",
         [](HostileDataTest& t) {
             const std::string reference = t.Ride("ref.dat", "Ren\xE9 \x80 \x9C");
             const std::string run = t.Ride("run.dat", "\xC3\xA9t\xE9");
             Case c;
             c.run.arguments = {"--compare", reference, run};
             c.outIsText = true;
             c.check = [reference, run](const std::string& out) {
                 const std::vector<std::string> lines = Lines(out, "\n");
                 ASSERT_GE(lines.size(), 2u);
                 EXPECT_EQ(lines[0], "Reference: " + reference + " (Ren\xC3\xA9 \xE2\x82\xAC \xC5\x93, Track 70)");
                 EXPECT_EQ(lines[1], "Run:       " + run + " (\xC3\x83\xC2\xA9t\xC3\xA9, Track 70)");
             };
             return c;
         }},
        {"MessagesEscapeC1Controls",
         [](HostileDataTest& t) {
             Case c;
             c.run.arguments = {"--format", "csv", t.File("gone\xC2\x9B" "2J\x9B\x7F.dat")};
             c.status = 1;
             c.errLines = {"kolvari-dat: " + t.File("gone\\xc2\\x9b2J\\x9b\\x7f.dat") +
                           ": Cannot open input file (No such file or directory)"};
             return c;
         }},
        {"UnidentifiedTrackIsNotCalledAnotherTrack",
         [](HostileDataTest& t) {
             Case c;
             c.run.arguments = {"--compare", t.Ride("ride.dat"), t.Lost("lost.dat")};
             c.outIsText = true;
             c.errLines = {"kolvari-dat: warning: the run's track was not identified; compared all the same"};
             c.check = [](const std::string& out) {
                 EXPECT_NE(out.find("lost.dat (Lost, not identified)\n"), std::string::npos) << out;
             };
             return c;
         }},
        {"RunWithoutAMovingFrameSaysSo",
         [](HostileDataTest& t) {
             Case c;
             const std::string graph = t.File("graph.svg");
             c.run.arguments = {"--compare", "--graph", graph, t.Still("still.dat"), t.Lost("lost.dat")};
             c.outIsText = true;
             c.errLines = {"kolvari-dat: warning: the track of neither run was identified; compared all the same"};
             c.check = [graph](const std::string& out) {
                 EXPECT_NE(out.find("still.dat (Still, not identified: no moving frame)\n"), std::string::npos)
                     << out;
                 EXPECT_NE(ReadBytes(graph).find(", tracks: not identified: no moving frame / not identified<"),
                           std::string::npos);
             };
             return c;
         }},
        {"ReferenceWithoutAMovingFrame",
         [](HostileDataTest& t) {
             Case c;
             c.run.arguments = {"--compare", t.Still("still.dat"), t.Ride("ride.dat")};
             c.outIsText = true;
             c.errLines = {"kolvari-dat: warning: the reference's track was not identified (no moving frame); "
                           "compared all the same"};
             return c;
         }},
        {"ScaleBarNear1e38IsRound",
         [](HostileDataTest& t) {
             testing::RaceFileBuilder far;
             for (int tick = 301; tick <= 400; ++tick) {
                 const float step = static_cast<float>(tick - 300) * 3e36f;
                 far.Frame(1e38f - step, -1e38f + step, 2e37f);
             }
             far.Name("Far").Recording(400).Ticks(320, 0, 380).WriteTo(t.File("far.dat"));
             Case c;
             const std::string map = t.File("map.svg");
             c.run.arguments = {"--map", map, t.File("far.dat")};
             c.outIsText = true;
             c.check = [map](const std::string&) {
                 const std::string svg = ReadBytes(map);
                 const std::size_t bar = svg.find("<text class=\"scale-bar\"");
                 ASSERT_NE(bar, std::string::npos) << svg;
                 const std::size_t start = svg.find('>', bar) + 1;
                 const std::string label = svg.substr(start, svg.find('<', start) - start);
                 EXPECT_EQ(label, "1e38 m");
             };
             return c;
         }},
    };
    return rows;
}

TEST_P(HostileDataTest, OutputsHoldNoTrap) {
    const Case c = GetParam().make(*this);
    const Finished finished = RunProgram(KOLVARI_DAT_BINARY, c.run);
    ASSERT_FALSE(finished.hung) << "the program did not end within a minute";
    EXPECT_EQ(finished.status, c.status) << finished.err;
    EXPECT_FALSE(ActsOnATerminal(finished.err)) << finished.err;
    std::vector<std::string> errLines = Lines(finished.err, "\n");
    if (c.usageFollows) {
        ASSERT_GT(errLines.size(), c.errLines.size()) << finished.err;
        EXPECT_TRUE(errLines[c.errLines.size()].starts_with("Usage: ")) << finished.err;
        errLines.resize(c.errLines.size());
    }
    EXPECT_EQ(errLines, c.errLines);
    if (c.outIsText) {
        EXPECT_FALSE(ActsOnATerminal(finished.out)) << finished.out;
    }
    if (c.check) {
        c.check(finished.out);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileDataTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

#else

TEST(HostileDataTest, OutputsHoldNoTrap) { GTEST_SKIP() << "the program is started through POSIX fork and exec"; }

#endif

}  // namespace
}  // namespace kolvari::cli
