/*
 * Gathers the loaded runs into one record per racer, and within it one entry per track with the
 * best clean run, the run count and the consistency. Runs are passed about as indices into the
 * caller's vector, so the records are only meaningful beside that same, unchanged vector. The
 * ordered maps give racers and tracks their byte order.
 */
#include "league/racer_record.h"

#include <algorithm>
#include <map>

namespace kolvari::league {

// Times 100, 110 and 130 sum to 340; without the best, 240 over two runs is a mean of 120, so the
// gap is 20 ticks, or 20 percent of the best.
std::optional<Consistency> ConsistencyOf(const std::vector<std::int32_t>& cleanTicks) {
    if (cleanTicks.size() < 2) {
        return std::nullopt;
    }
    const auto best = std::min_element(cleanTicks.begin(), cleanTicks.end());
    // The others: every time but one copy of the best.
    std::int64_t othersSum = 0;
    for (const std::int32_t ticks : cleanTicks) {
        othersSum += ticks;
    }
    // Takes the best away once only, so a second run with the same time still counts among the
    // others. The 64-bit sum leaves room for many 32-bit times.
    othersSum -= *best;
    const double othersMean = static_cast<double>(othersSum) / static_cast<double>(cleanTicks.size() - 1);
    Consistency result;
    result.meanGapTicks = othersMean - *best;
    // A clean run's time is above zero.
    result.percentOfBest = 100.0 * result.meanGapTicks / *best;
    return result;
}

std::vector<RacerRecord> BuildRacerRecords(const std::vector<LeagueRun>& runs) {
    // Indices are added in ascending order, and the grouping by track below keeps that order.
    std::map<std::string, std::vector<std::size_t>> byRacer;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].loaded) {
            byRacer[runs[i].racer].push_back(i);
        }
    }
    std::vector<RacerRecord> records;
    for (const auto& [racer, members] : byRacer) {
        RacerRecord record;
        record.racer = racer;
        std::map<std::string, std::vector<std::size_t>> byTrack;
        for (const std::size_t i : members) {
            byTrack[runs[i].track].push_back(i);
        }
        for (const auto& [track, trackRuns] : byTrack) {
            RacerTrack entry;
            entry.track = track;
            entry.runs = trackRuns.size();
            std::vector<std::int32_t> clean;
            for (const std::size_t i : trackRuns) {
                // Runs that are not ranked still count in entry.runs, but can be neither the best
                // nor part of the consistency.
                if (!runs[i].Ranked()) {
                    continue;
                }
                clean.push_back(runs[i].displayedTicks);
                // Strictly less, so the earliest index stays the best when times are equal.
                if (!entry.best || runs[i].displayedTicks < runs[*entry.best].displayedTicks) {
                    entry.best = i;
                }
            }
            entry.consistency = ConsistencyOf(clean);
            record.tracks.push_back(std::move(entry));
        }
        // Members are in index order and the sort is stable, so runs with equal dates keep that
        // order; a plain sort could shuffle them.
        record.runsByDate = members;
        std::stable_sort(record.runsByDate.begin(), record.runsByDate.end(),
                         [&runs](std::size_t a, std::size_t b) { return runs[a].fileDate < runs[b].fileDate; });
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace kolvari::league
