// LoadRace on a synthetic race of 30,000 frames, with and without the trace, beside a plain read of the
// same file into memory (the I/O floor). The file stays in the page cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "analysis/load_race.h"
#include "race_builder/synthetic_ride.h"

namespace {

constexpr std::size_t kFrames = 30000;

const std::string& RaceFile() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() / "kolvari-bench-30000.dat").string();
        kolvari::testing::MakeSyntheticRide({.frames = kFrames}).WriteTo(p);
        return p;
    }();
    return path;
}

void SetCounters(benchmark::State& state) {
    const auto bytes = static_cast<double>(std::filesystem::file_size(RaceFile()));
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(kFrames) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_LoadRace(benchmark::State& state) {
    const std::string& path = RaceFile();
    bool loaded = true;
    for (auto _ : state) {
        kolvari::RaceSummary summary;
        loaded = kolvari::LoadRaceFile(path, summary).Loaded() && loaded;
        benchmark::DoNotOptimize(summary.RouteLength);
    }
    if (!loaded) {
        state.SkipWithError("the race file did not load");
    }
    SetCounters(state);
}
BENCHMARK(BM_LoadRace)->Unit(benchmark::kMillisecond);

// The same load with the per-frame trace the pictures are drawn from; the
// trace keeps its storage from one load to the next, as the window's does.
void BM_LoadRaceWithTrace(benchmark::State& state) {
    const std::string& path = RaceFile();
    kolvari::RaceTrace trace;
    bool loaded = true;
    for (auto _ : state) {
        kolvari::RaceSummary summary;
        loaded = kolvari::LoadRaceFile(path, summary, &trace).Loaded() && loaded;
        benchmark::DoNotOptimize(summary.RouteLength);
        benchmark::DoNotOptimize(trace.data());
    }
    if (!loaded || trace.size() != kFrames) {
        state.SkipWithError("the race file did not load");
    }
    SetCounters(state);
}
BENCHMARK(BM_LoadRaceWithTrace)->Unit(benchmark::kMillisecond);

// The floor: open the file and read() it whole into one buffer that is
// reused from one iteration to the next, then close it.
void BM_PlainRead(benchmark::State& state) {
    const std::string& path = RaceFile();
    std::vector<char> buffer(std::filesystem::file_size(path));
    for (auto _ : state) {
        const int file = open(path.c_str(), O_RDONLY);
        std::size_t got = 0;
        while (got < buffer.size()) {
            const ssize_t n = read(file, buffer.data() + got, buffer.size() - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        close(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(buffer.data());
    }
    SetCounters(state);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
