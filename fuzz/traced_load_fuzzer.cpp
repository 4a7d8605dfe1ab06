// The load with a trace, as the window, the pictures, compare and the league
// page use it, on any bytes: the summary is the trace-less load's, the trace
// holds one entry a frame (a tick each, from the first frame's on), and the
// three pictures of the run, alone and compared with the run cut short, are
// SVG documents that expat reads as well-formed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "analysis/load_race.h"
#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "compare/run_alignment.h"
#include "fuzz_check.h"
#include "memory_source.h"
#include "pictures/drawn_runs.h"
#include "pictures/race_pictures_svg.h"
#include "summary_bytes.h"
#include "support/xml_document.h"

namespace {

using kolvari::RaceSummary;
using kolvari::RaceTrace;
using kolvari::fuzz::MemorySource;

struct Traced {
    RaceSummary summary;
    RaceTrace trace;
    kolvari::LoadOutcome outcome;
};

Traced LoadTraced(const std::uint8_t* data, std::size_t size) {
    Traced loaded;
    MemorySource source(data, size);
    loaded.outcome = kolvari::ReadRaceContent(source, loaded.summary, &loaded.trace);
    return loaded;
}

void CheckWellFormed(const std::string& svg, const char* what) {
    const kolvari::testing::XmlDocument document = kolvari::testing::ReadXml(svg);
    if (!document.wellFormed) {
        std::fprintf(stderr, "%s: %s\n", what, document.error.c_str());
    }
    FUZZ_CHECK(document.wellFormed, "every picture is well-formed SVG");
}

void CheckPictures(const kolvari::pictures::DrawnRuns& runs) {
    CheckWellFormed(kolvari::pictures::GraphSvg(runs), "speed graph");
    CheckWellFormed(kolvari::pictures::MapSvg(runs), "route map");
    CheckWellFormed(kolvari::pictures::TimeDeltaSvg(runs), "time delta");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Traced run = LoadTraced(data, size);

    RaceSummary plain;
    MemorySource source(data, size);
    const kolvari::LoadOutcome plainOutcome = kolvari::ReadRaceContent(source, plain, nullptr);
    FUZZ_CHECK(kolvari::fuzz::SameSummary(run.summary, plain), "the trace changes no figure");
    FUZZ_CHECK(run.outcome.status == plainOutcome.status, "the trace does not change how the load ends");
    FUZZ_CHECK(run.outcome.frames == plainOutcome.frames, "the trace does not change the frames read");
    FUZZ_CHECK(run.trace.size() == static_cast<std::size_t>(run.outcome.frames), "one trace entry a frame read");
    for (std::size_t i = 1; i < run.trace.size(); ++i) {
        FUZZ_CHECK(run.trace[i].tick == run.trace[i - 1].tick + 1, "one frame a tick");
    }

    using kolvari::pictures::DrawnRuns;
    CheckPictures(DrawnRuns {.runs = {{&run.summary, &run.trace, "Run"}}});

    // Compared with itself cut short (the second half of the bytes gone),
    // racer names that need escaping as the labels.
    const Traced shorter = LoadTraced(data, size / 2);
    const kolvari::RunAlignment alignment = kolvari::AlignRuns(run.summary, run.trace, shorter.summary, shorter.trace);
    CheckPictures(DrawnRuns {.runs = {{&run.summary, &run.trace, run.summary.RacerName},
                                      {&shorter.summary, &shorter.trace, "<&\"'>"}},
                             .alignment = &alignment});
    return 0;
}
