#pragma once

#include <string>
#include <vector>

#include "league/league_run.h"
#include "league/page_facts.h"
#include "league/track_board.h"

namespace kolvari::league {

// The league page of `runs` (every file of the batch, in path order) as one
// self-contained HTML5 document: a summary, the rules of the verdicts, one
// section per track (the leaderboard, then the other runs), one per racer.
// Every run is one <tr class="run"> with the data-* attributes the README
// describes; every text from a race file or a path goes through MarkupText.
std::string LeaguePageHtml(const std::vector<LeagueRun>& runs, const PageFacts& facts);
// The same with the boards of the runs made already (BuildTrackBoards(runs)).
std::string LeaguePageHtml(const std::vector<LeagueRun>& runs, const std::vector<TrackBoard>& boards,
                           const PageFacts& facts);

// The names of a run's pictures in the pictures folder.
std::string GraphPictureName(std::size_t runIndex);
std::string MapPictureName(std::size_t runIndex);
std::string DeltaPictureName(std::size_t runIndex);

}  // namespace kolvari::league
