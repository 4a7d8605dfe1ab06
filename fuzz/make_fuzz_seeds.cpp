// Writes the fuzz targets' seed inputs, made by our race builder and from the
// values the formats find hardest: make-fuzz-seeds FOLDER writes
// FOLDER/<target>/seed-N for every target.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "byte_cursor.h"
#include "memory_source.h"
#include "race_builder/synthetic_ride.h"
#include "archive/archive_index.h"
#include "report_check.h"
#include "summary_bytes.h"
#include "translation/shipped_catalogs.h"

namespace {

using kolvari::fuzz::Put;
using kolvari::testing::RaceFileBuilder;

// One target's folder, with seeds numbered from 1 in the order they are added. Files of the same
// number are overwritten, but nothing is deleted, so a run that makes fewer seeds leaves the
// higher numbers of an earlier run in place.
class SeedFolder {
public:
    SeedFolder(const std::filesystem::path& root, const std::string& target) : folder_(root / target) {
        std::filesystem::create_directories(folder_);
    }

    // Binary mode keeps newline bytes as they are on Windows. A file that could not be opened is
    // reported here too, since writing to a failed stream leaves it failed.
    void Add(const std::string& bytes) {
        const std::filesystem::path path = folder_ / ("seed-" + std::to_string(++count_));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + path.string());
        }
    }

private:
    std::filesystem::path folder_;
    int count_ = 0;
};

// Race files for the loader's targets: whole rides of three lengths, cut ones, one with an
// overlong name and one full of odd bit patterns. The shortest ride must stay first, as the cuts
// are taken from it.
std::vector<std::string> RaceFiles() {
    std::vector<std::string> files;
    for (const std::size_t frames : {40u, 120u, 400u}) {
        files.push_back(kolvari::testing::MakeSyntheticRide({.frames = frames}).Bytes());
    }
    // Cut in the header, in the name, in the ticks and in the first position.
    const std::string ride = files.front();
    // The ride is a copy, so it stays valid when the vector grows. A size beyond the ride's end
    // would not fail but give the whole file again, so a shorter ride could quietly lose a cut.
    for (const std::size_t size : {1u, 23u, 30u, 40u, 47u, 32795u}) {
        files.push_back(ride.substr(0, size));
    }
    // No zero byte within the name's 60 bytes.
    files.push_back(RaceFileBuilder().Recording(400).Name(std::string(70, 'N'), false).Bytes());
    // The no-value patterns, NaN, infinities and huge values.
    RaceFileBuilder patterns;
    patterns.Recording(320).Name("Patterns").Ticks(302, 305, 310);
    const std::uint32_t raw[] = {0xFFFFFFFFu, 0x00FFFFFFu, 0x7FCF003Fu, 0x7F800000u, 0xFF800000u,
                                 0x7FC00000u, 0x7F7FFFFFu, 0xFF7FFFFFu, 0x00000001u, 0x358637BDu};
    // Each pattern is followed by an ordinary frame, so the ten patterns are met one at a time
    // among plain values and not as one long run.
    for (const std::uint32_t a : raw) {
        patterns.RawFrame(a, kolvari::testing::FloatBits(1.0f), a);
        patterns.Frame(100.0f, 30.0f, 6.0773f);
    }
    files.push_back(patterns.EndAfterLastPosition(12).Bytes());
    return files;
}

}  // namespace

// Returns 2 for wrong usage and 1 when anything throws. Each folder is named after its target, and
// the bytes put in it must follow the order and widths in which that target reads them; change
// both sides together.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make-fuzz-seeds FOLDER\n", stderr);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        SeedFolder load(root, "load_race_fuzzer");
        SeedFolder traced(root, "traced_load_fuzzer");
        SeedFolder report(root, "report_fuzzer");
        // One race file serves three targets: its bytes go to both loaders, and the summary read
        // from it becomes a report seed. The load's status is not looked at, so a cut file gives a
        // report seed from whatever summary the load left.
        for (const std::string& file : RaceFiles()) {
            load.Add(file);
            traced.Add(file);
            kolvari::RaceSummary summary;
            kolvari::fuzz::MemorySource source(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
            kolvari::ReadRaceContent(source, summary, nullptr);
            // Gives the reports a date with a time of day: day 38000 counted from 30 December 1899
            // is 14 January 2004, and the half is noon.
            summary.FileDate = 38000.5;
            report.Add(kolvari::fuzz::SummaryBytes(summary));
        }
        // Ticks at both ends of the 32-bit range, whose difference does not fit in 32 bits, next
        // to a negative date, an infinity and a NaN. The name holds a dot and a comma, so both
        // decimal separators also occur in text that is no number.
        kolvari::RaceSummary extreme;
        extreme.RecordingTicks = std::numeric_limits<std::int32_t>::min();
        extreme.FinishTick = std::numeric_limits<std::int32_t>::max();
        extreme.FileDate = -1.25;
        extreme.AverageSpeed = std::numeric_limits<float>::max();
        extreme.MaxSpeed = -std::numeric_limits<float>::infinity();
        extreme.RouteLength = std::numeric_limits<float>::quiet_NaN();
        extreme.DistanceBreaks = -1;
        extreme.RacerName = "a.b,c\t";
        report.Add(kolvari::fuzz::SummaryBytes(extreme));

        SeedFolder numbers(root, "number_format_fuzzer");
        const float floats[] = {1432.125f, -0.125f, -0.004f, 0.005f, 0.015f, 2.675f, -0.0f,
                                std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::infinity(), 12345678.0f, 0.995f};
        const std::int32_t ticks[] = {0, -5, 301, -2147483647, std::numeric_limits<std::int32_t>::min(), 99999};
        // Twelve seeds, one for each float. The shorter tables are reused by remainder: seed index
        // 9 joins infinity with ticks[3] and doubles[1], which is 2.5. A table that changes its
        // length needs its remainder changed too.
        for (std::size_t i = 0; i < sizeof floats / sizeof floats[0]; ++i) {
            std::string bytes;
            Put(bytes, std::bit_cast<std::uint32_t>(floats[i]));
            Put(bytes, ticks[i % 6]);
            // Put writes as many bytes as its argument's type has, so the casts set the layout;
            // without one, a size_t would go out whole and shift every later field. At i = 0 the
            // unsigned subtraction wraps, and the cast brings it back to -3.
            Put(bytes, static_cast<std::int32_t>(i * 1000 - 3));
            Put(bytes, static_cast<std::int32_t>(i));
            Put(bytes, static_cast<std::uint8_t>(i));
            // All 64 bits set at first, one fewer each time, down to 53 at i = 11.
            Put(bytes, static_cast<std::uint64_t>(0xFFFFFFFFFFFFFFFFull >> i));
            // Zero, then single bits from 1 << 5 up to 1 << 55. The shift must stay below 64,
            // which allows i up to 12.
            Put(bytes, static_cast<std::uint64_t>(i == 0 ? 0 : 1ull << (i * 5)));
            Put(bytes, static_cast<std::uint8_t>(i * 4));
            // A double to round: halves, just beside them, the extremes.
            const double doubles[] = {0.125, 2.5, -0.375, 9.995, 1e300, -5e-324, 0.1, -2.7494711875915527};
            Put(bytes, std::bit_cast<std::uint64_t>(doubles[i % 8]));
            Put(bytes, static_cast<std::uint8_t>(i % 4));
            numbers.Add(bytes);
        }

        SeedFolder dates(root, "date_format_fuzzer");
        // By the target's reference, -693959 is 1 January of year 0, where its day count is 0, and
        // 2958465 is 31 December 9999. The two values near 1e15 lie just inside the range it
        // accepts; 1e300 lies outside and is dated as day 0.
        for (const double date : {0.0, 38000.5, -1.25, -693959.0, 2958465.0, 1e15 - 1, -1e15 + 1, 1e300}) {
            std::string bytes;
            // An odd mode byte makes the target take the next eight bytes as a double's bits. An
            // even one would have it read a day and a time from them instead.
            Put(bytes, static_cast<std::uint8_t>(1));
            Put(bytes, std::bit_cast<std::uint64_t>(date));
            dates.Add(bytes);
        }

        SeedFolder commandLines(root, "command_line_fuzzer");
        // Beside ordinary lines: empty quotes, quotes in the middle of a word, a quote never
        // closed, and tabs, a newline and a control byte between letters.
        for (const char* line : {"analyzer.exe race.dat report.txt", "\"C:\\Program Files\\a.exe\" \"a b.dat\"",
                                 "a \"\"\"\" \"\"b c\"d e\"f \"open", "x\t\ny\x01z"}) {
            commandLines.Add(line);
        }

        // Arguments are the bytes between zero bytes.
        using namespace std::string_literals;
        SeedFolder options(root, "options_fuzzer");
        // The s suffix keeps the whole literal; as a plain C string each line would end at its
        // first zero byte. A zero byte at the end adds an empty argument, so the last line gives
        // "-j" and then "".
        for (const std::string& line :
             {"-o\0out.csv\0--format\0csv\0-j4\0races"s, "--compare\0--delta=d.svg\0a.dat\0b.dat"s,
              "--format=html\0--pictures\0-o\0page.html\0--\0-\0x.dat"s, "--help\0--bogus"s, "-j\0"s}) {
            options.Add(line);
        }
        SeedFolder startUp(root, "start_up_options_fuzzer");
        // Both spellings, with dashes and with slashes, an option after "--", and "--open" with
        // nothing after it.
        for (const std::string& line : {"--open\0race.dat\0--lang=de"s, "/OPEN\0r.dat\0/lang\0pt_BR\0/?"s,
                                        "--\0--open\0a\0b"s, "--lang\0xx\0--version"s, "--open"s}) {
            startUp.Add(line);
        }
        SeedFolder languages(root, "language_choice_fuzzer");
        // The first byte modulo 4 picks the translations offered: 2 gives de, fr and pt_BR. The
        // literals are split after it because 'd' and 'C' are hex digits and would be read as part
        // of the escape.
        for (const std::string& list : {"\x02" "de-AT\0en_US.UTF-8"s, "\x03" "pt\0fr_FR@euro"s, "\x01" "C\0POSIX\0de"s}) {
            languages.Add(list);
        }
        SeedFolder catalogs(root, "mo_catalog_fuzzer");
        for (const kolvari::ShippedCatalog& catalog : kolvari::ShippedCatalogs()) {
            catalogs.Add(std::string(catalog.bytes));
        }
        // An index as the archive writes it, then as damage leaves it.
        SeedFolder index(root, "archive_index_fuzzer");
        std::string written(kolvari::archive::kIndexFirstLine);
        written += kolvari::archive::IndexLine({"2026-01-01_12-00-00_Glacier_Ann_60.00_0123abcd.dat",
                                                "0123abcd0123abcd0123abcd0123abcd", "Ann", "Glacier", 6000, true,
                                                true, 1491.25f, true, 12.5f, -3.0f, 1480.0f});
        written += kolvari::archive::IndexLine({"junk.DAT", "", "", "", 0, false, false, 0.0f, false, 0.0f, 0.0f, 0.0f});
        // The length 4 is needed because the name starts with a zero byte. The smallest int is
        // written as a subtraction because 2147483648 alone does not fit in an int.
        written += kolvari::archive::IndexLine({"b.dat", "ffffffffffffffffffffffffffffffff",
                                                std::string("\0\t\n\xff", 4), "", -2147483647 - 1, false, false,
                                                std::numeric_limits<float>::quiet_NaN(), true,
                                                -std::numeric_limits<float>::infinity(), -0.0f,
                                                std::numeric_limits<float>::denorm_min()});
        index.Add(written);
        // Cuts seven bytes off, which falls inside the last line and leaves the earlier ones
        // whole.
        index.Add(written.substr(0, written.size() - 7));
        std::string flipped = written;
        // Changes one bit in the middle of the text; a letter there would change case, as 'a'
        // (0x61) becomes 'A' (0x41).
        flipped[written.size() / 2] ^= 0x20;
        index.Add(flipped);

        SeedFolder names(root, "strip_extension_fuzzer");
        // A plain extension, a dot only in the folder's name, several dots, a leading dot and no
        // dot at all.
        for (const char* name : {"race.dat", "C:\\races.v2\\race", "a.b.c", ".hidden", "no extension"}) {
            names.Add(name);
        }

        // Names and racers as strangers' files give them: markup, controls,
        // C1 in UTF-8 and as lone bytes, XML's non-characters, bytes that are
        // not UTF-8, a literal "\x". (Two literals make one where a hex escape
        // must end before the next character.)
        const char* hostile[] = {"Zo\xC3\xAB & <\xE2\x82\xAC>\t\"q\"", "\x1B[2J\r\n\x07\x7F",
                                 ("\xC2\x9B" "2J\x9B\x85\xC2\xA0"), "ref\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xBF\xBD.dat",
                                 "\x80\xC3\xED\xA0\x80\xF4\x90\x80\x80\xC0\xAF", "\\x80\\\\.dat",
                                 "\xF0\x9F\x98\x80\xF4\x8F\xBF\xBF"};
        SeedFolder league(root, "league_page_fuzzer");
        SeedFolder table(root, "table_row_fuzzer");
        // The figures are ordinary and the same in each run, so the names and the path are the
        // only hard part of these seeds.
        for (const char* text : hostile) {
            kolvari::RaceSummary run;
            run.RecordingTicks = 9000;
            run.StartTick = 400;
            run.FinishTick = 6400;
            run.CheckpointTick = 3000;
            run.FileDate = 45000.25;
            run.AverageSpeed = 48.5f;
            run.MaxSpeed = 92.25f;
            run.RouteLength = 812.5f;
            run.RacerName = text;
            run.TrackName = std::string("Track ") + text;
            const std::string path = std::string("races/") + text + ".dat";
            // The first byte is the path's length, which the league page's target reads before
            // taking that many bytes; the summary follows. A path must stay within 255 bytes or
            // the length is cut short. For "\\x80\\\\.dat" the path is 6 + 10 + 4 = 20 bytes.
            league.Add(std::string(1, static_cast<char>(path.size())) + path + kolvari::fuzz::SummaryBytes(run));
            table.Add(std::string(1, static_cast<char>(path.size())) + path + kolvari::fuzz::SummaryBytes(run));
        }
        // SOURCE_DATE_EPOCH as users set it, and at the edges of what is taken.
        SeedFolder epoch(root, "source_date_epoch_fuzzer");
        // The two long numbers are neighbours of 18 and 19 digits, and both fit in 64 bits. The
        // others carry a sign, a space, a fraction, an exponent or a hex prefix, which number
        // parsers treat differently.
        for (const char* text : {"1700000000", "0", "999999999999999999", "1000000000000000000", "-1", " 1",
                                 "1.5", "1e9", "+1", "0x10"}) {
            epoch.Add(text);
        }
        SeedFolder markup(root, "markup_text_fuzzer");
        SeedFolder terminal(root, "terminal_text_fuzzer");
        SeedFolder walk(root, "race_file_walk_fuzzer");
        // The extension in several cases, not at the end, alone and without its dot. The last name
        // holds a real backslash followed by x41, not the letter A.
        for (const char* name : {"run.dat", "RUN.DAT", "run.Dat", "run.dat.txt", ".dat", "dat", "run\\x41.dat"}) {
            walk.Add(name);
        }
        for (const char* text : hostile) {
            walk.Add(text);
            markup.Add(text);
            terminal.Add(text);
        }
    } catch (const std::exception& error) {
        // Reached when a folder cannot be made or a seed cannot be written; seeds already written
        // stay on the disk.
        std::fprintf(stderr, "make-fuzz-seeds: %s\n", error.what());
        return 1;
    }
    return 0;
}
