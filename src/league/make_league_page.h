#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/batch_run.h"

namespace kolvari::league {

// How the page of a run over many race files is made.
struct PageSettings {
    batch::BatchSettings batch;  // the jobs and the progress line; the work per file is the page's
    std::string program;         // "kolvari-dat 1.0.0", named in the page
    // The page's own path when each run's pictures are drawn into the folder
    // beside it (league/page_pictures.h); empty: no pictures.
    std::string picturesBeside;
};

struct MadePage {
    std::string html;
    batch::BatchOutcome batch;
    bool picturesWritten = true;  // false: the folder or a picture could not be written (named on the messages)
};

// Reads every file of `files` once (a file given more than once, under
// whatever spelling, is read and counted once and the page notes it), in a batch, and makes the league page of
// them (league/league_page.h), made at MadeAtSeconds(); with pictures, draws
// them as the files are read and the time deltas at the end. Failures go to
// `messages` as lines made by `messageLine`, in the order of `files`.
MadePage MakeLeaguePage(const std::vector<std::string>& files, PageSettings settings, std::ostream& messages,
                        const batch::MessageLine& messageLine);

}  // namespace kolvari::league
