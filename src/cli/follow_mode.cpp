// The follow mode: the game's replay folder watched until interrupted, each
// new run printed once as it comes (a row, or its report and its standing
// against the racer's best), kept in the archive and written to the overlay
// file. The work is the follow room's; this is its command line.
#include <thread>

#include "archive/default_archive_folder.h"
#include "cli/exit_status.h"
#include "cli/message_line.h"
#include "cli/modes.h"
#include "follow/follow_row.h"
#include "follow/follow_session.h"
#include "follow/standing_text.h"
#include "platform/stop_request.h"
#include "report/report_lines.h"
#include "text/csv_line.h"
#include "text/json_line.h"

namespace kolvari::cli {
namespace {

// The number always stands first, and only a count of exactly 1 takes the singular: 1 gives "1 new
// run", 0 gives "0 new runs".
std::string Plural(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// Fills the session's settings, hands it callbacks that print, then blocks in RunFollowSession
// until the session ends and turns that end into an exit status. The callbacks capture locals by
// reference, which holds because the session returns before they go out of scope. At least one
// path is required, as front() is taken unchecked.
int RunFollowMode(const ModeContext& context) {
    const Options& options = context.options;
    follow::FollowSettings settings;
    settings.folder = context.raceFiles.front();
    settings.poll = options.poll;
    settings.keepRuns = !options.noArchive;
    settings.archiveFolder = options.archivePath.empty() ? archive::DefaultArchiveFolder() : options.archivePath;
    settings.overlayPath = options.overlayPath;
    // Zero jobs means that no number was given. hardware_concurrency() may itself return 0 when
    // the count is unknown, hence the floor of 1.
    settings.jobs = options.jobs != 0 ? options.jobs : std::max(1u, std::thread::hardware_concurrency());
    if (settings.keepRuns && settings.archiveFolder.empty()) {
        Message(context.err, "no folder for the archive (HOME is not set): give --archive DIR or --no-archive");
        return kExitFailure;
    }
    // Asked once, before the session, so that all its reports share one separator; the tables do
    // without the lookup.
    const DecimalSeparator decimalSeparator =
        options.format == Format::Report ? context.decimalSeparator() : DecimalSeparator('.');
    std::ostream& out = context.out;
    bool firstReport = true;

    follow::SessionEvents events;
    events.message = [&](const std::string& text) { Message(context.err, text); };
    events.startTaken = [&](std::size_t kept, std::size_t there) {
        if (!options.quiet) {
            Message(context.err, settings.folder + ": " + Plural(there, "race file", "race files") +
                                     " already there, " + Plural(kept, "new run", "new runs") +
                                     (settings.keepRuns ? " kept in " + settings.archiveFolder : " seen"));
        }
    };
    events.watching = [&](bool notifications, bool again) {
        if (!options.quiet) {
            Message(context.err, std::string(again ? "following again " : "following ") + settings.folder +
                                     (notifications ? " (notifications)" : " (polling)"));
        }
        // A folder that comes back is announced with `again` set, so the table goes on without a
        // second header. The flush shows a reader the columns before the first run arrives.
        if (!again && options.format == Format::Csv) {
            out << CsvHeaderLine(follow::FollowTableColumns()) << std::flush;
        }
    };
    events.waitingForFolder = [&](bool wasThere) {
        Message(context.err, settings.folder + (wasThere ? ": the folder is gone; waiting for it to come back"
                                                         : ": no such folder yet; waiting for it"));
    };
    events.run = [&](const follow::JudgedRun& run) {
        switch (options.format) {
        case Format::Csv:
            out << CsvLine(follow::FollowRow(run));
            break;
        case Format::Json:
        case Format::Html:  // refused before the mode runs
            out << JsonLine(follow::FollowTableColumns(), follow::FollowRow(run));
            break;
        case Format::Report:
            if (!run.Loaded()) {
                Message(context.err, LoadFailureLine(run.path, run.outcome));
                // Nothing went to `out`, so the session goes on, and firstReport stays set: the
                // first report that is printed still has no blank line above it. In csv and json a
                // failed load gets a row like the others.
                return true;
            }
            out << (firstReport ? "" : "\n") << "==> " << run.path << " <==\n";
            ComposeReportLines(run.summary, decimalSeparator, [&out](const std::string& line) { out << line << '\n'; });
            out << follow::StandingLine(run) << '\n';
            firstReport = false;
            break;
        }
        // Flushed before the test, since buffered text would hide a full disk or a closed pipe
        // until a later run.
        out.flush();
        return static_cast<bool>(out);
    };

    Wakeup wakeup;
    // Hooked up before the session starts, with the same wakeup that the session is given.
    StopOnInterrupt(wakeup);
    const follow::SessionEnd end = follow::RunFollowSession(settings, events, wakeup, StopRequested);
    ConfirmStopped();
    switch (end) {
    // An interrupt is the normal way to end, so it counts as success if the last flush went
    // through.
    case follow::SessionEnd::Stopped:
        out.flush();
        return out ? kExitSuccess : kExitFailure;
    case follow::SessionEnd::OutputFailed:
        Message(context.err, CannotWriteStandardOutput());
        return kExitFailure;
    case follow::SessionEnd::ArchiveLocked:
    case follow::SessionEnd::CannotArchive:
    case follow::SessionEnd::FolderUnusable:
        break;
    }
    return kExitFailure;
}

}  // namespace kolvari::cli
