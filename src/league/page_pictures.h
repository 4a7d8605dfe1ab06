#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/race_summary.h"
#include "analysis/race_trace.h"
#include "batch/batch_run.h"
#include "league/league_run.h"
#include "league/track_board.h"

namespace kolvari::league {

// The pictures of the league page's runs, in the folder RESULTS_files beside
// RESULTS.html: each loaded run's speed graph and route map, drawn as its file
// is read, and each ranked run's time delta against its track's leader, drawn
// at the end from what that one read kept. Only the runs that may still be a
// racer's best on a track keep their summary and trace, so the memory held
// grows with the racers and tracks, not with the files.
// The most frames one run's trace may hold to be drawn: about six hours of
// riding, some 60 MB; a longer file (a sparse file that claims gigabytes) has
// no pictures, so that each loading thread holds at most this much.
inline constexpr std::size_t kMostFramesDrawn = std::size_t {1} << 21;

// Why a run has no pictures, in its row and its message.
inline constexpr const char* kTooLongToDraw = "too long to draw (more than 2097152 frames)";
inline constexpr const char* kNoMemoryToDraw = "not enough memory to draw";

class PagePictures {
public:
    // Makes the folder beside `pagePath` (an existing one is used); when it
    // cannot be made, says so on `messages` and draws nothing.
    PagePictures(const std::string& pagePath, std::ostream& messages, batch::MessageLine messageLine);

    // Whether the folder is there to draw into.
    bool Drawing() const { return drawing_; }
    // The folder as a relative link from the page (percent-encoded); empty
    // when nothing is drawn.
    const std::string& Link() const { return link_; }

    // For a run that loaded, on a loading thread (calls for different runs
    // may run at once): writes its graph and map, adding the text of each
    // failed write to `failures`, and keeps its summary and trace while it
    // may be its racer's best on its track.
    void TakeRun(const LeagueRun& run, const std::string& path, const RaceSummary& summary, RaceTrace&& trace,
                 std::vector<std::string>& failures);

    // Once every run is taken: each ranked run's time delta against its
    // board's leader, failures named on the message stream. A ranked run
    // that was not kept (a faster run of its racer lost its rank to the
    // track rules, which judge only once every run is in) is read again from
    // its path in `paths`, by run index.
    void WriteDeltas(const std::vector<TrackBoard>& boards, const std::vector<std::string>& paths);

    // For a loaded run that cannot be drawn (its trace would take more than
    // kMostFramesDrawn frames, or more memory than there is): nothing is
    // drawn for it and not every picture is written.
    void SkipRun();

    // Whether the folder was made and every picture written.
    bool AllWritten() const;

private:
    struct KeptRun {
        LeagueRun run;
        std::string path;
        RaceSummary summary;
        RaceTrace trace;
    };

    std::ostream& messages_;
    batch::MessageLine messageLine_;
    std::string folder_;  // ends in '/'
    std::string link_;
    bool drawing_ = false;

    mutable std::mutex lock_;  // guards what follows
    bool allWritten_ = true;
    std::map<std::pair<std::string, std::string>, KeptRun> bests_;  // by track and racer
};

}  // namespace kolvari::league
