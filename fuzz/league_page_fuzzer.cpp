// The league page's writer on hostile runs: a path, racer and track names of
// any bytes and any figures (one run as read, one with the names swapped and
// one that failed to load); the page is read back as a well-formed document
// (fuzz/html_structure.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/load_outcome.h"
#include "byte_cursor.h"
#include "fuzz_check.h"
#include "html_structure.h"
#include "league/league_page.h"
#include "league/league_run.h"
#include "league/page_facts.h"
#include "summary_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kolvari::fuzz::ByteCursor cursor(data, size);
    const std::string path = cursor.TakeString(cursor.Take<std::uint8_t>());
    const kolvari::RaceSummary summary = kolvari::fuzz::SummaryFromBytes(cursor);
    kolvari::RaceSummary swapped = summary;
    swapped.RacerName = summary.TrackName;
    swapped.TrackName = summary.RacerName;

    kolvari::LoadOutcome loaded;
    kolvari::LoadOutcome failed;
    failed.status = kolvari::LoadStatus::WrongFile;
    failed.field = kolvari::RaceField::None;
    const std::vector<kolvari::league::LeagueRun> runs = {
        kolvari::league::MakeLeagueRun(0, path, loaded, summary),
        kolvari::league::MakeLeagueRun(1, "races/" + summary.RacerName + ".dat", loaded, swapped),
        kolvari::league::MakeLeagueRun(2, summary.TrackName, failed, kolvari::RaceSummary {}),
    };
    kolvari::league::PageFacts facts = kolvari::league::MadeAt(0);
    facts.program = "kolvari-dat 1.0.0";
    facts.picturesLink = (size % 2 == 0) ? "" : "RESULTS_files";
    const std::string page = kolvari::league::LeaguePageHtml(runs, facts);
    const std::string fault = kolvari::fuzz::HtmlStructureFault(page);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
    }
    FUZZ_CHECK(fault.empty(), "the page is well-formed");
    return 0;
}
