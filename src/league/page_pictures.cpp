/*
 * Draws a league's pictures in two stages. While the files load, TakeRun writes a run's graph and
 * map and keeps the trace of the best run so far for each track and racer; once the boards are
 * built, WriteDeltas compares the ranked runs with their leaders, mostly from those kept traces.
 * The constructor settles folder_, link_ and drawing_ before either stage, so they are read
 * without the lock, while bests_ and later changes to allWritten_ are made under it.
 */
#include "league/page_pictures.h"

#include <filesystem>
#include <system_error>

#include "analysis/load_race.h"
#include "compare/run_alignment.h"
#include "league/league_page.h"
#include "league/picture_paths.h"
#include "pictures/drawn_runs.h"
#include "pictures/race_pictures_svg.h"
#include "pictures/run_label.h"
#include "platform/whole_file.h"
#include "text/path_name.h"

namespace kolvari::league {

PagePictures::PagePictures(const std::string& pagePath, std::ostream& messages, batch::MessageLine messageLine)
    : messages_(messages), messageLine_(std::move(messageLine)) {
    std::string folder = PicturesFolderFor(pagePath);
    std::error_code error;
    std::filesystem::create_directory(folder, error);
    // A folder that already exists is no error for create_directory; the second test makes sure
    // that a folder is what stands there.
    if (error || !std::filesystem::is_directory(folder, error)) {
        messages_ << messageLine_("Can't create folder " + folder) << '\n';
        allWritten_ = false;
        return;
    }
    link_ = LinkTo(FileNameOf(folder));
    folder_ = folder + '/';
    drawing_ = true;
}

// Call it only while Drawing(): otherwise folder_ is empty and the bare names would land in the
// working directory. The pictures are drawn and written before lock_ is taken, so it is held just
// for the bookkeeping at the end.
void PagePictures::TakeRun(const LeagueRun& run, const std::string& path, const RaceSummary& summary,
                           RaceTrace&& trace, std::vector<std::string>& failures) {
    bool written = true;
    const auto write = [&](const std::string& name, const std::string& svg) {
        // A link planted in the folder is replaced, never written through.
        const FileWriteOutcome outcome = WriteWholeFile(folder_ + name, svg, LinkPolicy::ReplaceLink);
        if (!outcome.Written()) {
            failures.push_back(outcome.FailureLine());
            written = false;
        }
    };
    // Each written before the next is drawn: workers that rename their files
    // into the one folder back to back wait on its lock.
    write(GraphPictureName(run.index), pictures::RaceGraphSvg(summary, trace));
    write(MapPictureName(run.index), pictures::RaceMapSvg(summary, trace));
    const std::scoped_lock lock(lock_);
    allWritten_ = allWritten_ && written;
    if (!MayBeRanked(run)) {
        return;
    }
    // A new key gets an empty KeptRun that is filled at once. For a known key the trace moves in
    // only when this run wins, and the one it replaces is freed.
    const auto [best, first] = bests_.try_emplace({run.track, run.racer});
    if (first || BeatsAsBest(run, best->second.run)) {
        best->second = KeptRun {run, path, summary, std::move(trace)};
    }
}

void PagePictures::WriteDeltas(const std::vector<TrackBoard>& boards, const std::vector<std::string>& paths) {
    const std::scoped_lock lock(lock_);
    // Points into bests_, which stays unchanged while the lock is held.
    std::map<std::size_t, const KeptRun*> byIndex;
    for (const auto& [key, kept] : bests_) {
        byIndex.emplace(kept.run.index, &kept);
    }
    // A map leaves its elements in place as it grows, so the leader's pointer stays valid while
    // more runs are read.
    std::map<std::size_t, KeptRun> readAgain;
    const auto keptRun = [&](std::size_t index) -> const KeptRun* {
        if (const auto found = byIndex.find(index); found != byIndex.end()) {
            return found->second;
        }
        if (const auto found = readAgain.find(index); found != readAgain.end()) {
            return &found->second;
        }
        // Reached when, say, a racer's run 3 was kept as the fastest and then lost its rank, so
        // that the board lists run 7 instead.
        if (index >= paths.size()) {
            return nullptr;
        }
        KeptRun kept;
        kept.path = paths[index];
        const LoadOutcome outcome = LoadRaceFile(kept.path, kept.summary, &kept.trace, kMostFramesDrawn);
        if (!outcome.Loaded() || outcome.traceCut) {
            return nullptr;
        }
        return &readAgain.emplace(index, std::move(kept)).first->second;
    };
    for (const TrackBoard& board : boards) {
        if (board.places.empty()) {
            continue;
        }
        // A ranked run is its racer's best on its track, kept unless a faster
        // run of the racer lost its rank to the track rules.
        const KeptRun* leader = keptRun(board.places.front().run);
        // The leader is among the places too, so it gets a picture against itself.
        for (const BoardPlace& place : board.places) {
            const KeptRun* run = keptRun(place.run);
            if (leader == nullptr || run == nullptr) {
                continue;
            }
            // Has to outlive the drawing below, because `pair` holds only a pointer to it.
            const RunAlignment alignment = AlignRuns(leader->summary, leader->trace, run->summary, run->trace);
            const pictures::DrawnRuns pair {
                {{&leader->summary, &leader->trace, pictures::RunLabel(leader->summary, leader->path)},
                 {&run->summary, &run->trace, pictures::RunLabel(run->summary, run->path)}},
                &alignment};
            const FileWriteOutcome outcome = WriteWholeFile(folder_ + DeltaPictureName(place.run),
                                                            pictures::TimeDeltaSvg(pair), LinkPolicy::ReplaceLink);
            if (!outcome.Written()) {
                messages_ << messageLine_(outcome.FailureLine()) << '\n';
                allWritten_ = false;
            }
        }
    }
}

void PagePictures::SkipRun() {
    const std::scoped_lock lock(lock_);
    allWritten_ = false;
}

bool PagePictures::AllWritten() const {
    const std::scoped_lock lock(lock_);
    return allWritten_;
}

}  // namespace kolvari::league
