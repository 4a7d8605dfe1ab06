#include "league/make_league_page.h"

#include <new>
#include <optional>
#include <string>

#include "analysis/load_race.h"
#include "league/distinct_files.h"
#include "league/league_page.h"
#include "league/league_run.h"
#include "league/page_facts.h"
#include "league/page_pictures.h"
#include "league/track_board.h"
#include "league/track_rules.h"

namespace kolvari::league {

MadePage MakeLeaguePage(const std::vector<std::string>& given, PageSettings settings, std::ostream& messages,
                        const batch::MessageLine& messageLine) {
    PageFacts facts = MadeAt(MadeAtSeconds());
    facts.program = settings.program;
    // A file given twice is one run: it counts once on the boards.
    DistinctFiles distinct = DistinctFilesOf(given);
    const std::vector<std::string>& files = distinct.files;
    facts.repeated = std::move(distinct.repeated);
    MadePage made;
    std::optional<PagePictures> pictures;
    if (!settings.picturesBeside.empty()) {
        pictures.emplace(settings.picturesBeside, messages, messageLine);
        facts.picturesLink = pictures->Link();
    }
    const bool drawing = pictures && pictures->Drawing();

    // Each worker fills its own run; nothing goes to the output before the page.
    std::vector<LeagueRun> runs(files.size());
    settings.batch.work = batch::BatchWork {
        {},
        [&](std::size_t index, const std::string& path) {
            RaceSummary summary;  // every file starts from the initial summary
            RaceTrace trace;
            batch::FileOutput loaded;
            std::string undrawn;
            try {
                loaded.outcome = LoadRaceFile(path, summary, drawing ? &trace : nullptr, kMostFramesDrawn);
                if (loaded.outcome.traceCut) {
                    undrawn = kTooLongToDraw;
                }
            } catch (const std::bad_alloc&) {
                // The trace could not be held: this file is read again for
                // its figures alone, the other files are not touched.
                RaceTrace().swap(trace);
                summary = RaceSummary {};
                loaded.outcome = LoadRaceFile(path, summary);
                undrawn = kNoMemoryToDraw;
            }
            runs[index] = MakeLeagueRun(index, path, loaded.outcome, summary);
            if (drawing && loaded.outcome.Loaded()) {
                if (undrawn.empty()) {
                    pictures->TakeRun(runs[index], path, summary, std::move(trace), loaded.messages);
                } else {
                    runs[index].undrawn = undrawn;
                    loaded.messages.push_back(path + ": " + undrawn);
                    pictures->SkipRun();
                }
            }
            return loaded;
        },
        {}};
    made.batch = batch::RunBatch(
        files, settings.batch, [](std::string_view) { return true; }, messages, messageLine);

    ApplyTrackRules(runs);
    const std::vector<TrackBoard> boards = BuildTrackBoards(runs);
    if (drawing) {
        pictures->WriteDeltas(boards, files);
    }
    made.picturesWritten = !pictures || pictures->AllWritten();
    made.html = LeaguePageHtml(runs, boards, facts);
    return made;
}

}  // namespace kolvari::league
