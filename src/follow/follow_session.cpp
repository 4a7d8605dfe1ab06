/*
 * Runs one follow session: opens the archive on disk or in memory, writes the overlay's first
 * text, then hands control to a folder follower whose callbacks do the rest. Files found at the
 * start go to the judge's KeepExisting and later ones to Judge, whose result goes to the caller's
 * run event and then to the overlay. The callbacks hold the judge, the archive and the local flags
 * by reference, so the follower is declared after them and destroyed first.
 */
#include "follow/follow_session.h"

#include <optional>

#include "archive/run_archive.h"
#include "follow/folder_follower.h"
#include "follow/overlay_file.h"
#include "follow/run_judge.h"
#include "follow/standing_text.h"
#include "platform/file_stamp.h"
#include "platform/folder_listing.h"

namespace kolvari::follow {
namespace {

// Empty for a fresh index, which the caller takes as nothing to say.
std::string IndexRepair(const archive::ArchiveOpening& opening) {
    const char* what = "";
    switch (opening.index) {
    case archive::ArchiveOpening::Index::Fresh:
        return std::string();
    case archive::ArchiveOpening::Index::Missing:
        what = "missing";
        break;
    case archive::ArchiveOpening::Index::Stale:
        what = "out of date";
        break;
    case archive::ArchiveOpening::Index::Damaged:
        what = "damaged";
        break;
    }
    return std::string("the archive's index was ") + what + ": rebuilt from its files (" +
           std::to_string(opening.filesRead) + " read again)";
}

}  // namespace

SessionEnd RunFollowSession(const FollowSettings& settings, const SessionEvents& events, Wakeup& wakeup,
                            const std::function<bool()>& stopRequested) {
    const auto say = [&](const std::string& text) {
        if (events.message) {
            events.message(text);
        }
    };
    if (StampOf(settings.folder)) {
        say(settings.folder + ": not a folder");
        return SessionEnd::FolderUnusable;
    }
    std::optional<archive::RunArchive> archive;
    if (settings.keepRuns) {
        archive::ArchiveOpening opening;
        archive = archive::RunArchive::Open(settings.archiveFolder, DescribeRaceBytes, settings.jobs, opening);
        if (!archive) {
            // Only a lock held by another follower gets its own end; other failures to open are
            // reported together below.
            if (opening.status == archive::ArchiveOpening::Status::Locked) {
                say(settings.archiveFolder + ": another kolvari-dat --follow keeps its runs there");
                return SessionEnd::ArchiveLocked;
            }
            say(settings.archiveFolder + ": cannot make or write the archive folder");
            return SessionEnd::CannotArchive;
        }
        if (const std::string repair = IndexRepair(opening); !repair.empty()) {
            say(settings.archiveFolder + ": " + repair);
        }
    } else {
        archive = archive::RunArchive::InMemory();
    }
    RunJudge judge(*archive);

    const auto overlay = [&](const std::string& text) {
        // A failed overlay write is reported and nothing more: the session goes on.
        if (!settings.overlayPath.empty() && !ReplaceOverlayFile(settings.overlayPath, text)) {
            say(settings.overlayPath + ": cannot replace the overlay file");
        }
    };
    // With an archive that already holds runs, the overlay starts from the last one, measured
    // against the best before it.
    if (const archive::ArchivedRun* last = archive->Last()) {
        overlay(OverlayText({last->track, last->displayedTicks, archive->BestBeforeLast(), last->counts}));
    } else {
        overlay(kOverlayWaiting);
    }

    std::size_t there = 0;
    std::size_t kept = 0;
    bool started = false;
    bool outputFailed = false;
    bool copyFailedSaid = false;
    FollowerEvents follower;
    follower.existing = [&](const TakenFile& file) {
        ++there;
        kept += judge.KeepExisting(file) ? 1 : 0;
    };
    follower.watching = [&](bool notifications, bool again) {
        // However often this is called, the start's counts go out only the first time.
        if (!started && events.startTaken) {
            events.startTaken(kept, there);
        }
        started = true;
        if (events.watching) {
            events.watching(notifications, again);
        }
    };
    follower.waitingForFolder = events.waitingForFolder;
    follower.message = say;
    follower.taken = [&](const TakenFile& file) {
        const std::optional<JudgedRun> run = judge.Judge(file);
        if (!run) {
            return;  // these bytes were seen before
        }
        // Said once per stretch of failures: the flag follows the latest run, so a copy that
        // succeeds lets the next failure be reported again.
        if (run->copyWaits && !copyFailedSaid) {
            say(settings.archiveFolder + ": cannot write a copy of " + run->path +
                " (a full disk?); it waits in memory and is tried again at the next run");
        }
        copyFailedSaid = run->copyWaits;
        if (events.run && !events.run(*run)) {
            outputFailed = true;
            // The stop condition given to Run reads outputFailed; the wake makes the follower
            // check it without waiting for another file.
            wakeup.Wake();
            return;
        }
        // A run that failed to load leaves the overlay's last text in place.
        if (run->Loaded()) {
            overlay(OverlayText(OverlayFactsOf(*run)));
        }
    };
    FolderFollower following(settings.folder, settings.poll, std::move(follower));
    const bool readable = following.Run(wakeup, [&] { return outputFailed || stopRequested(); });
    // Tested before readable, so a failed output is the end reported whatever Run returned.
    if (outputFailed) {
        return SessionEnd::OutputFailed;
    }
    if (!readable) {
        say(settings.folder + ": cannot read the folder");
        return SessionEnd::FolderUnusable;
    }
    return SessionEnd::Stopped;
}

}  // namespace kolvari::follow
