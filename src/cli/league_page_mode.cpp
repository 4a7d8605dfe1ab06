// The batch mode with --format html: every file loaded as by the table
// formats (same walk, order, jobs and progress line), then the league page
// written at once, on standard output or in the file of -o, and with
// --pictures each run's pictures in the folder beside it.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>

#include "analysis/load_race.h"
#include "batch/batch_run.h"
#include "cli/batch_mode_parts.h"
#include "cli/kolvari_dat.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "compare/run_alignment.h"
#include "league/league_page.h"
#include "league/track_board.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/run_label.h"
#include "platform/whole_file.h"
#include "program_version.h"
#include "text/path_name.h"

namespace kolvari::cli {
namespace {

// The time the page says it was made: SOURCE_DATE_EPOCH when it holds a
// whole number of seconds (a reproducible page), otherwise now.
long long MadeAtSeconds() {
    if (const char* fixed = std::getenv("SOURCE_DATE_EPOCH"); fixed != nullptr && *fixed != '\0') {
        long long seconds = 0;
        const std::string_view text(fixed);
        if (text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            for (const char c : text) {
                seconds = seconds * 10 + (c - '0');
            }
            return seconds;
        }
    }
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Each ranked run's time delta against its track's leader, loaded again with
// their traces; false when a picture could not be written (named on `err`).
bool WriteDeltaPictures(const std::vector<std::string>& files, const std::vector<league::LeagueRun>& runs,
                        const std::string& folder, std::ostream& err) {
    bool written = true;
    for (const league::TrackBoard& board : league::BuildTrackBoards(runs)) {
        if (board.places.empty()) {
            continue;
        }
        const std::string& leaderPath = files[board.places.front().run];
        RaceSummary leader;
        RaceTrace leaderTrace;
        LoadRaceFile(leaderPath, leader, &leaderTrace);
        for (const league::BoardPlace& place : board.places) {
            RaceSummary run;
            RaceTrace runTrace;
            const std::string& runPath = files[place.run];
            // A file changed since it was first read draws what it holds now.
            LoadRaceFile(runPath, run, &runTrace);
            const RunAlignment alignment = AlignRuns(leader, leaderTrace, run, runTrace);
            const pictures::RunPair pair {{&leader, &leaderTrace, pictures::RunLabel(leader, leaderPath)},
                                          {&run, &runTrace, pictures::RunLabel(run, runPath)},
                                          &alignment};
            written = WriteOutputFile(folder + league::DeltaPictureName(place.run), pictures::TimeDeltaSvg(pair), err) &&
                      written;
        }
    }
    return written;
}

}  // namespace

int RunLeaguePageMode(const ModeContext& context) {
    const Options& options = context.options;
    const std::vector<std::string>& racePaths = context.raceFiles;
    std::optional<BatchOutput> output = OpenBatchOutput(context);
    if (!output) {
        return kExitFailure;
    }

    league::PageFacts facts = league::MadeAt(MadeAtSeconds());
    facts.program = std::string(kProgram) + " " + kProgramVersion;
    // The pictures' folder: RESULTS_files beside RESULTS.html.
    std::string folder;
    bool picturesWritten = true;
    if (options.pictures) {
        folder = std::string(WithoutExtension(options.reportPath)) + "_files";
        std::error_code error;
        std::filesystem::create_directory(folder, error);
        if (error || !std::filesystem::is_directory(folder, error)) {
            Message(context.err, "Can't create folder " + folder);
            picturesWritten = false;
        } else {
            facts.picturesLink = LinkTo(FileNameOf(folder));
            folder += '/';
        }
    }

    std::vector<league::LeagueRun> runs(racePaths.size());
    std::mutex messagesLock;  // the workers' picture failures share the message stream
    // The page is written at the end: the progress line may share its terminal.
    batch::BatchSettings settings = BatchSettingsFor(context, batch::OutputFormat::Html, false);
    settings.keepTrace = options.pictures && picturesWritten;
    settings.takeLoad = [&](std::size_t index, const std::string& path, const LoadOutcome& outcome,
                            const RaceSummary& summary, const RaceTrace* trace) {
        runs[index] = league::MakeLeagueRun(index, path, outcome, summary);
        if (trace != nullptr && outcome.Loaded()) {
            const FileWriteOutcome graph =
                WriteWholeFile(folder + league::GraphPictureName(index), pictures::RaceGraphSvg(summary, *trace));
            const FileWriteOutcome map =
                WriteWholeFile(folder + league::MapPictureName(index), pictures::RaceMapSvg(summary, *trace));
            if (!graph.Written() || !map.Written()) {
                const std::scoped_lock lock(messagesLock);
                picturesWritten = false;
                for (const FileWriteOutcome* failed : {&graph, &map}) {
                    if (!failed->Written()) {
                        Message(context.err, failed->FailureLine());
                    }
                }
            }
        }
    };
    const batch::BatchOutcome outcome = batch::RunBatch(
        racePaths, settings, [](std::string_view) { return true; }, context.err, MessageLine);

    if (settings.keepTrace && !WriteDeltaPictures(racePaths, runs, folder, context.err)) {
        picturesWritten = false;
    }
    const bool written = output->Write(league::LeaguePageHtml(runs, facts)) && output->Finish();
    if (!written) {
        ReportOutputUnwritten(context);
    }
    return written && picturesWritten && outcome.failedLoads == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace kolvari::cli
