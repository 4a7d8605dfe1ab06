// make-league-races league FOLDER: a season of a small league into FOLDER
//   (three tracks, a dozen racers, runs with breaks, a run that ends before
//   the finish, one on no known track, tied times, a file that is not a race
//   file and an empty one), each round's files dated a week apart.
// make-league-races hostile FOLDER: race files whose racers' names and file
//   names are markup, quotes, line ends and every byte value, and forged runs
//   on the first track (forged-NAME.dat, one for each way of forging), each
//   made from an honest ride.
// make-league-races many FOLDER COUNT [TICKS]: COUNT short runs by 40 racers
//   on the three tracks, for measuring big pages.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "race_builder/league_ride.h"
#include "race_builder/splitmix_random.h"

namespace {

using kolvari::testing::Forgery;
using kolvari::testing::ForgeryName;
using kolvari::testing::kForgeries;
using kolvari::testing::kLeagueCourses;
using kolvari::testing::MakeForgedRide;
using kolvari::testing::LeagueRide;
using kolvari::testing::MakeLeagueRide;

using kolvari::testing::Random;  // the same league on every system

constexpr std::array<const char*, 12> kRacers {"Aino Virtanen", "Bram de Vries", "Chiara Russo", "Dmitri Orlov",
                                               "Elif Kaya", "Finn O'Brien", "Greta M\xFCller", "Hiro Tanaka",
                                               "Ines Sousa", "Jonas Berg", "Kasia Nowak", "Lena Fischer"};
// Each course's par time in ticks, and how much slower than par each racer rides.
constexpr std::array<std::int32_t, kLeagueCourses> kPar {7400, 5900, 9100};

void Write(const std::filesystem::path& path, const LeagueRide& ride,
           std::filesystem::file_time_type date = std::filesystem::file_time_type::clock::now()) {
    MakeLeagueRide(ride).WriteTo(path.string());
    std::filesystem::last_write_time(path, date);
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TwoDigits(unsigned n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

void League(const std::filesystem::path& folder) {
    Random random(2026);
    const auto seasonStart = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 7 * 4);
    for (unsigned round = 1; round <= 3; ++round) {
        const std::filesystem::path roundFolder = folder / ("round-" + TwoDigits(round));
        std::filesystem::create_directories(roundFolder);
        const auto date = seasonStart + std::chrono::hours(24 * 7 * round);
        for (std::size_t r = 0; r < kRacers.size(); ++r) {
            for (int course = 0; course < kLeagueCourses; ++course) {
                if (random.Below(5) == 0) {
                    continue;  // not everyone rides every track every round
                }
                LeagueRide ride;
                ride.course = course;
                ride.racer = kRacers[r];
                ride.displayedTicks = kPar[static_cast<std::size_t>(course)] + static_cast<std::int32_t>(r * 37) +
                                      static_cast<std::int32_t>(random.Below(260));
                const std::uint32_t luck = random.Below(20);
                ride.distanceBreak = luck == 0;
                ride.speedBreak = luck == 1;
                ride.breakAfterFinish = luck == 2 || luck == 3;
                const std::string name = std::string("r") + TwoDigits(round) + "-" + TwoDigits(static_cast<unsigned>(r + 1)) +
                                         "-t" + std::to_string(course + 1) + ".dat";
                Write(roundFolder / name, ride, date + std::chrono::minutes(static_cast<int>(r * 10 + course)));
            }
        }
    }
    const auto late = seasonStart + std::chrono::hours(24 * 7 * 3 + 30);
    // Two racers tied on the first track; a ride cut short; one on no known track.
    Write(folder / "round-03" / "tie-a.dat", {0, kRacers[10], kPar[0] + 50}, late);
    Write(folder / "round-03" / "tie-b.dat", {0, kRacers[11], kPar[0] + 50}, late);
    Write(folder / "round-03" / "cut-short.dat", {1, kRacers[3], kPar[1] - 300, false, false, false, true}, late);
    Write(folder / "round-03" / "practice.dat", {kLeagueCourses, kRacers[5], 6200}, late);
    WriteBytes(folder / "round-03" / "broken.dat", "KOLV\x01\x02");
    WriteBytes(folder / "round-03" / "empty.dat", "");
}

void Hostile(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::vector<std::string> names {
        "<script>document.title='owned'</script>",
        "\"><img src=x onerror=\"document.title='owned'\">",
        "'><svg onload=alert(1)>",
        "</td></tr></table><h1>owned</h1>",
        "a & b &amp; \"quoted\" 'single'",
        "line\r\nend\rcr\nlf\ttab",
        "\x7f\x80\x81\x8d\x8f\x90\x9d\xa0\xff",
    };
    std::vector<std::string> racers = names;
    // Every byte a name can hold (all but the zero that ends it), 50 a name.
    for (unsigned first = 1; first < 256; first += 50) {
        std::string bytes;
        for (unsigned b = first; b < first + 50 && b < 256; ++b) {
            bytes.push_back(static_cast<char>(b));
        }
        racers.push_back(bytes);
    }
    // Names that look like the first unless what cannot be seen is shown:
    // a no-break space, a soft hyphen, a trailing, a leading and a doubled space.
    for (const char* lookalike : {"Look Alike", "Look\xa0" "Alike", "Look\xad" "Alike", "Look Alike ", " Look Alike",
                                  "Look  Alike"}) {
        racers.push_back(lookalike);
    }
    for (std::size_t i = 0; i < racers.size(); ++i) {
        LeagueRide ride;
        ride.course = static_cast<int>(i % kLeagueCourses);
        ride.racer = racers[i];
        ride.displayedTicks = kPar[i % kLeagueCourses] + static_cast<std::int32_t>(i * 13);
        Write(folder / ("racer-" + TwoDigits(static_cast<unsigned>(i)) + ".dat"), ride);
    }
    // File names: the same markup, and the bytes a file name can hold that are not UTF-8.
    std::vector<std::string> files = {"<script>alert(1)<\\script>", "\"><img src=x onerror=alert(1)>",
                                      "<tr><td>&amp;'q'", "cr\rlf\nname", "\x80\xfe\xff latin-1 \xe9"};
    for (std::size_t i = 0; i < files.size(); ++i) {
        LeagueRide ride;
        ride.course = static_cast<int>(i % kLeagueCourses);
        ride.racer = "File Test " + std::to_string(i);
        ride.displayedTicks = kPar[i % kLeagueCourses] + 500 + static_cast<std::int32_t>(i * 7);
        Write(folder / (files[i] + ".dat"), ride);
    }
    // Every honest ride above is near its track's par time, as in the league.
    // Each forgery of an honest ride on the first track; the recording that
    // keeps only 1,000 frames claims a finish at tick 7783.
    for (const Forgery forgery : kForgeries) {
        LeagueRide ride;
        ride.course = 0;
        ride.racer = "Forger " + ForgeryName(forgery);
        ride.displayedTicks = forgery == Forgery::FramesEndEarly ? 7783 - 342 : kPar[0];
        const std::filesystem::path path = folder / ("forged-" + ForgeryName(forgery) + ".dat");
        MakeForgedRide(ride, forgery).WriteTo(path.string());
    }
}

void Many(const std::filesystem::path& folder, unsigned count, std::int32_t ticks) {
    std::filesystem::create_directories(folder);
    Random random(20000);
    for (unsigned i = 0; i < count; ++i) {
        LeagueRide ride;
        ride.course = static_cast<int>(random.Below(kLeagueCourses));
        ride.racer = "Racer " + std::to_string(random.Below(40) + 1);
        ride.displayedTicks = ticks + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(ticks / 4)));
        ride.distanceBreak = random.Below(25) == 0;
        char name[32];
        std::snprintf(name, sizeof name, "run_%06u.dat", i);
        MakeLeagueRide(ride).WriteTo((folder / name).string());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 2 && args[0] == "league") {
            League(args[1]);
        } else if (args.size() == 2 && args[0] == "hostile") {
            Hostile(args[1]);
        } else if ((args.size() == 3 || args.size() == 4) && args[0] == "many") {
            Many(args[1], static_cast<unsigned>(std::stoul(args[2])), args.size() == 4 ? std::stoi(args[3]) : 400);
        } else {
            std::fputs("usage: make-league-races league|hostile FOLDER\n"
                       "       make-league-races many FOLDER COUNT [TICKS]\n",
                       stderr);
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make-league-races: %s\n", error.what());
        return 1;
    }
    return 0;
}
