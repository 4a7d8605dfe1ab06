#include "cli/kolvari_dat.h"

#include <iostream>
#include <optional>

#include "analysis/load_failure_message.h"
#include "batch/race_file_walk.h"
#include "cli/help.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/output_check.h"
#include "platform/console.h"
#include "platform/decimal_separator.h"

namespace kolvari::cli {
namespace {

// Nothing here formats a number: every text is written as it is, so the C
// library's locale has no say in the output.

// The race files of the paths and the mode that reads them, or the exit
// status that ends the run before any mode.
struct Settled {
    std::vector<std::string> raceFiles;
    Mode mode = Mode::Report;
    bool foldersFailed = false;  // a folder could not be read or held no race file
    std::optional<int> exitStatus;
};

// Walks the paths into race files, naming the folders that give none, and
// settles Report (one race file, as a report) or Batch for them.
Settled SettleRaceFiles(const Options& options, std::ostream& err) {
    Settled settled;
    if (options.mode == Mode::Compare) {
        settled.raceFiles = options.paths;
        settled.mode = Mode::Compare;
        return settled;
    }
    batch::RaceFileList list = batch::ListRaceFiles(options.paths);
    for (const batch::UnreadableFolder& folder : list.unreadableFolders) {
        Message(err, folder.path + ": " + FolderFailureMessage(folder.failure));
    }
    // A folder without a race file is named rather than passed over in silence.
    for (const std::string& folder : list.foldersWithoutRaces) {
        Message(err, folder + ": no race files (*.dat) in this folder");
    }
    settled.foldersFailed = !list.unreadableFolders.empty() || !list.foldersWithoutRaces.empty();
    const bool pictures = !options.graphPath.empty() || !options.mapPath.empty();
    if (list.files.empty()) {
        // A table without rows still replaces last time's: a script that
        // publishes it shows nothing rather than an old result.
        if (options.format == batch::OutputFormat::Report || pictures) {
            settled.exitStatus = kExitFailure;
        } else {
            settled.mode = Mode::Batch;
        }
        return settled;
    }
    if (pictures && (list.files.size() != 1 || options.format != batch::OutputFormat::Report)) {
        settled.exitStatus = UsageError(err, "--graph and --map draw one race file, with its report");
        return settled;
    }
    settled.mode = options.format == batch::OutputFormat::Report && list.files.size() == 1 ? Mode::Report
                                                                                          : Mode::Batch;
    if (settled.mode == Mode::Batch && !options.reportPath.empty() &&
        options.format == batch::OutputFormat::Report) {
        settled.exitStatus =
            UsageError(err, "several race files cannot share one report file: use --format csv or json");
        return settled;
    }
    settled.raceFiles = std::move(list.files);
    return settled;
}

int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const std::function<char()>& decimalSeparator, bool errIsTerminal, bool outIsErrTerminal,
        std::size_t (*errColumns)()) {
    const Options options = ParseOptions(arguments);
    switch (options.action) {
    case Options::Action::Help:
        PrintHelp(out);
        break;
    case Options::Action::Version:
        PrintVersion(out);
        break;
    case Options::Action::UsageError:
        return UsageError(err, options.error);
    case Options::Action::Run: {
        const Settled settled = SettleRaceFiles(options, err);
        if (settled.exitStatus) {
            return *settled.exitStatus;
        }
        const ModeEntry& mode = FindMode(settled.mode);
        if (const std::optional<int> refused =
                RefuseBadOutputs(mode, options, settled.raceFiles, &out == &std::cout, err)) {
            return *refused;
        }
        const int status =
            mode.run(ModeContext {options, settled.raceFiles, out, err, decimalSeparator, errIsTerminal,
                                  outIsErrTerminal, errColumns});
        return status == kExitSuccess && settled.foldersFailed ? kExitFailure : status;
    }
    }
    out.flush();
    if (!out) {
        Message(err, CannotWriteStandardOutput());
        return kExitFailure;
    }
    return kExitSuccess;
}

}  // namespace

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                  const std::function<char()>& decimalSeparator) {
    return Run(arguments, out, err, decimalSeparator, false, false, nullptr);
}

int RunKolvariDat(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    // A progress line only where a person watches: standard error on a terminal.
    return Run(arguments, out, err, RegionalDecimalSeparator, StandardErrorIsTerminal(),
               &out == &std::cout && StandardOutputIsStandardErrorTerminal(), StandardErrorColumns);
}

}  // namespace kolvari::cli
