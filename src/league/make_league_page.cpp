#include "league/make_league_page.h"

#include <optional>

#include "analysis/load_race.h"
#include "league/league_page.h"
#include "league/league_run.h"
#include "league/page_facts.h"
#include "league/page_pictures.h"
#include "league/track_board.h"
#include "league/track_rules.h"

namespace kolvari::league {

MadePage MakeLeaguePage(const std::vector<std::string>& files, PageSettings settings, std::ostream& messages,
                        const batch::MessageLine& messageLine) {
    PageFacts facts = MadeAt(MadeAtSeconds());
    facts.program = settings.program;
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
            loaded.outcome = LoadRaceFile(path, summary, drawing ? &trace : nullptr);
            runs[index] = MakeLeagueRun(index, path, loaded.outcome, summary);
            if (drawing && loaded.outcome.Loaded()) {
                pictures->TakeRun(runs[index], path, summary, std::move(trace), loaded.messages);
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
