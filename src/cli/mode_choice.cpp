#include "cli/mode_choice.h"

#include "analysis/load_failure_message.h"
#include "batch/race_file_walk.h"
#include "cli/exit_status.h"
#include "cli/help.h"
#include "cli/message_line.h"

namespace kolvari::cli {
namespace {

// An option that a mode may not take, with what is said when it is given to one.
struct Refusal {
    ModeOption option;
    bool (*given)(const Options& options);
    const char* message;
};

// In the order they are checked; --graph and --map last, after the walk.
constexpr Refusal kRefusals[] = {
    {kTakesFollowing,
     [](const Options& o) { return !o.archivePath.empty() || o.noArchive || !o.overlayPath.empty() || o.poll; },
     "--archive, --no-archive, --overlay and --poll go with --follow"},
    {kTakesJobs, [](const Options& o) { return o.jobs != 0; }, "--compare takes no --jobs"},
    {kTakesHtml, [](const Options& o) { return o.format == Format::Html; },
     "--compare writes report, csv or json, not html"},
    {kTakesDelta, [](const Options& o) { return !o.deltaPath.empty(); },
     "--delta draws the time delta of two runs: it needs --compare"},
    {kTakesPictures, [](const Options& o) { return o.pictures; },
     "--pictures draws the runs of the league page: it needs --format html"},
};
constexpr Refusal kRefusalAfterWalk = {
    kTakesOnePicture, [](const Options& o) { return !o.graphPath.empty() || !o.mapPath.empty(); },
    "--graph and --map draw one race file, with its report"};

bool Refused(const ModeEntry& mode, const Refusal& refusal, const Options& options) {
    return (mode.takes & refusal.option) == 0 && refusal.given(options);
}

ChosenMode Refuse(std::ostream& err, const std::string& message) {
    ChosenMode chosen;
    chosen.exitStatus = UsageError(err, message);
    return chosen;
}

// What --follow refuses besides the options of the other modes: it prints
// each run as it comes, on standard output only.
std::optional<const char*> FollowRefusal(const Options& options) {
    if (options.compare) {
        return "--follow and --compare do not go together";
    }
    if (options.format == Format::Html) {
        return "--follow writes report, csv or json, not html";
    }
    if (!options.reportPath.empty() || !options.graphPath.empty() || !options.mapPath.empty() ||
        !options.deltaPath.empty() || options.pictures) {
        return "--follow prints each run on standard output as it comes: no -o, --graph, --map, --delta or "
               "--pictures";
    }
    if (!options.archivePath.empty() && options.noArchive) {
        return "--archive and --no-archive do not go together";
    }
    return std::nullopt;
}

}  // namespace

ChosenMode ChooseMode(const Options& options, std::ostream& err) {
    if (options.follow) {
        if (const std::optional<const char*> refusal = FollowRefusal(options)) {
            return Refuse(err, *refusal);
        }
    }
    const Mode asked = options.follow    ? Mode::Follow
                       : options.compare ? Mode::Compare
                       : options.format == Format::Html ? Mode::LeaguePage
                                                         : Mode::Report;
    const ModeEntry& entry = FindMode(asked);
    if (!entry.walksFolders && options.paths.size() != entry.paths) {
        return Refuse(err, entry.pathsRule);
    }
    for (const Refusal& refusal : kRefusals) {
        if (Refused(entry, refusal, options)) {
            return Refuse(err, refusal.message);
        }
    }
    // The pictures' folder is named after the page's file.
    if (options.pictures && options.reportPath.empty()) {
        return Refuse(err, "--pictures needs -o RESULTS.html: the pictures go into the folder RESULTS_files beside it");
    }

    ChosenMode chosen;
    chosen.mode = asked;
    if (!entry.walksFolders) {
        chosen.raceFiles = options.paths;
        return chosen;
    }
    batch::RaceFileList list = batch::ListRaceFiles(options.paths);
    for (const batch::UnreadableFolder& folder : list.unreadableFolders) {
        Message(err, folder.path + ": " + FolderFailureMessage(folder.failure));
    }
    // A folder without a race file is named rather than passed over in silence.
    for (const std::string& folder : list.foldersWithoutRaces) {
        Message(err, folder + ": no race files (*.dat) in this folder");
    }
    chosen.foldersFailed = !list.unreadableFolders.empty() || !list.foldersWithoutRaces.empty();
    if (asked == Mode::Report && (options.format != Format::Report || list.files.size() != 1)) {
        chosen.mode = Mode::Batch;
    }
    if (list.files.empty()) {
        // A table or a page without rows still replaces last time's: a script
        // that publishes it shows nothing rather than an old result. A report
        // or a picture of no file is a failure.
        if (options.format == Format::Report || kRefusalAfterWalk.given(options)) {
            chosen.exitStatus = kExitFailure;
        }
        return chosen;
    }
    if (Refused(FindMode(chosen.mode), kRefusalAfterWalk, options)) {
        return Refuse(err, kRefusalAfterWalk.message);
    }
    if (chosen.mode == Mode::Batch && options.format == Format::Report && !options.reportPath.empty()) {
        return Refuse(err, "several race files cannot share one report file: use --format csv or json");
    }
    chosen.raceFiles = std::move(list.files);
    return chosen;
}

}  // namespace kolvari::cli
