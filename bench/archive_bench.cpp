// The archive at scale, through the shipped code (the follower's RunJudge
// and RunArchive, in this process): N runs kept one after another, the
// racer's best and the norms of a track answered at N archived runs, the archive opened again with
// its index, and the index rebuilt from the N kept files on J threads.
// Usage: archive_bench [--runs N] [--ticks T] [--jobs J] [--courses C] [--folder DIR]
// (C tracks taken in turn: 1 puts every run on one track, the norms' worst case).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/run_archive.h"
#include "follow/run_judge.h"
#include "race_builder/league_ride.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

kolvari::follow::TakenFile Ride(int n, int ticks, int courses) {
    kolvari::testing::LeagueRide ride;
    ride.racer = "Racer " + std::to_string(n % 50);
    ride.course = n % courses;
    ride.displayedTicks = ticks + n % 997;
    kolvari::follow::TakenFile file;
    file.path = "Replay_0.dat";
    file.read.status = kolvari::WholeReadStatus::Read;
    file.read.bytes = kolvari::testing::MakeLeagueRide(ride).Bytes();
    // Every run its own bytes: the n in the unused first header word.
    for (int i = 0; i < 4; ++i) {
        file.read.bytes[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    }
    file.read.stamp = {static_cast<std::int64_t>(file.read.bytes.size()),
                       1'767'225'600'000'000'000 + static_cast<std::int64_t>(n) * 1'000'000'000};
    file.read.modified = kolvari::LocalDateTime {2026, 1, 1 + n / 86400 % 28, n / 3600 % 24, n / 60 % 60, n % 60};
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10000;
    int ticks = 2000;  // the shortest league ride without breaks: every run counts
    unsigned jobs = 2;
    int courses = 3;
    fs::path folder = fs::temp_directory_path() / "kolvari-archive-bench";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs") {
            runs = std::atoi(argv[i + 1]);
        } else if (option == "--ticks") {
            ticks = std::atoi(argv[i + 1]);
        } else if (option == "--jobs") {
            jobs = static_cast<unsigned>(std::atoi(argv[i + 1]));
        } else if (option == "--courses") {
            courses = std::atoi(argv[i + 1]);
        } else if (option == "--folder") {
            folder = fs::path(argv[i + 1]) / "kolvari-archive-bench";
        } else {
            std::fprintf(stderr,
                         "usage: archive_bench [--runs N] [--ticks T] [--jobs J] [--courses C] [--folder DIR]\n");
            return 2;
        }
    }
    if (courses < 1 || courses > kolvari::testing::kLeagueCourses) {
        std::fprintf(stderr, "archive_bench: --courses is 1 to %d\n", kolvari::testing::kLeagueCourses);
        return 2;
    }
    fs::remove_all(folder);
    const std::string archiveFolder = (folder / "runs").string();
    kolvari::archive::ArchiveOpening opening;
    std::uintmax_t bytes = 0;
    {
        std::optional<kolvari::archive::RunArchive> archive =
            kolvari::archive::RunArchive::Open(archiveFolder, kolvari::follow::DescribeRaceBytes, jobs, opening);
        if (!archive) {
            std::fprintf(stderr, "archive_bench: cannot open %s\n", archiveFolder.c_str());
            return 1;
        }
        kolvari::follow::RunJudge judge(*archive);
        std::optional<kolvari::follow::JudgedRun> first;
        std::string track;
        const auto start = Clock::now();
        for (int n = 0; n < runs; ++n) {
            const kolvari::follow::TakenFile file = Ride(n, ticks, courses);
            bytes += file.read.bytes.size();
            const std::optional<kolvari::follow::JudgedRun> run = judge.Judge(file);
            if (!run || archive->Waiting() != 0) {
                std::fprintf(stderr, "archive_bench: run %d not kept\n", n);
                return 1;
            }
            if (n == 0) {
                track = run->track;
                first = run;
            }
        }
        std::printf("kept %d runs (%.1f MB) in %.2f s: %.2f ms a run (the ride built, judged, copied, indexed)\n",
                    runs, static_cast<double>(bytes) / 1e6, Seconds(start), Seconds(start) * 1000 / runs);

        const int asks = 100000;
        const auto askStart = Clock::now();
        std::size_t found = 0;
        for (int i = 0; i < asks; ++i) {
            found += archive->BestOf("Racer " + std::to_string(i % 60), i % 2 == 0 ? track : "no such track").has_value();
        }
        std::printf("best of a racer on a track at %d archived runs: %.3f us an answer (%zu found)\n", runs,
                    Seconds(askStart) * 1e6 / asks, found);

        // The norms the next run on the first track is judged by, as Judge asks them.
        const int normAsks = 200;
        const auto normStart = Clock::now();
        std::size_t judged = 0;
        for (int i = 0; i < normAsks; ++i) {
            judged += kolvari::follow::TrackNormsFor(*first, *archive).judged;
        }
        std::printf("norms of a track of %zu runs at %d archived runs: %.3f ms an answer (%zu judged)\n",
                    archive->PopulationOf(track).size(), runs, Seconds(normStart) * 1e3 / normAsks, judged);
    }
    {
        const auto start = Clock::now();
        auto archive =
            kolvari::archive::RunArchive::Open(archiveFolder, kolvari::follow::DescribeRaceBytes, jobs, opening);
        std::printf("opened again with its index: %.3f s, %zu runs, %zu files read\n", Seconds(start),
                    archive ? archive->Size() : 0, opening.filesRead);
    }
    for (const unsigned threads : {1u, jobs}) {
        fs::remove(fs::path(archiveFolder) / std::string(kolvari::archive::kIndexFileName));
        const auto start = Clock::now();
        auto archive =
            kolvari::archive::RunArchive::Open(archiveFolder, kolvari::follow::DescribeRaceBytes, threads, opening);
        std::printf("index rebuilt from %zu files on %u thread%s: %.3f s\n", opening.filesRead, threads,
                    threads == 1 ? "" : "s", Seconds(start));
    }
    fs::remove_all(folder);
    return 0;
}
