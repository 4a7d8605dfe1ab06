// The loader on any bytes: no crash, no undefined behaviour, and the same
// summary however often and in whatever pieces the bytes are read; the report
// of what was read is the same with either decimal separator.
#include <cstddef>
#include <cstdint>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "fuzz_check.h"
#include "memory_source.h"
#include "report_check.h"
#include "summary_bytes.h"

namespace {

using kolvari::RaceSummary;
using kolvari::fuzz::MemorySource;

struct Loaded {
    RaceSummary summary;
    kolvari::LoadStatus status = kolvari::LoadStatus::Loaded;
};

Loaded Load(const std::uint8_t* data, std::size_t size, std::uint32_t shortReadSeed) {
    Loaded loaded;
    MemorySource source(data, size, shortReadSeed);
    loaded.status = kolvari::ReadRaceContent(source, loaded.summary, nullptr).status;
    return loaded;
}

std::uint32_t SeedOf(const std::uint8_t* data, std::size_t size) {
    std::uint32_t seed = 2166136261u ^ static_cast<std::uint32_t>(size);
    for (std::size_t i = 0; i < size && i < 64; ++i) {
        seed = (seed ^ data[i]) * 16777619u;
    }
    return seed | 1u;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Loaded first = Load(data, size, 0);

    const Loaded again = Load(data, size, 0);
    FUZZ_CHECK(kolvari::fuzz::SameSummary(first.summary, again.summary), "a repeat load gives the same summary");
    FUZZ_CHECK(first.status == again.status, "a repeat load ends the same way");

    const Loaded pieces = Load(data, size, SeedOf(data, size));
    FUZZ_CHECK(kolvari::fuzz::SameSummary(first.summary, pieces.summary), "short reads change nothing");
    FUZZ_CHECK(first.status == pieces.status, "short reads do not change how the load ends");

    kolvari::fuzz::CheckReportsAgree(first.summary);
    return 0;
}
