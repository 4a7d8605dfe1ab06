/*
 * Keeps one lowest time for each pair of racer and track, updated as runs are added.
 */
#include "archive/personal_bests.h"

namespace kolvari::archive {

void PersonalBests::Add(const ArchivedRun& run) {
    if (!run.counts) {
        return;
    }
    // try_emplace leaves an existing time alone, so a first run sets the best and a later one must
    // be strictly lower to replace it.
    const auto [place, added] = bests_.try_emplace({run.racer, run.track}, run.displayedTicks);
    if (!added && run.displayedTicks < place->second) {
        place->second = run.displayedTicks;
    }
}

std::optional<std::int32_t> PersonalBests::BestOf(const std::string& racer, const std::string& track) const {
    const auto place = bests_.find(std::pair<std::string, std::string>(racer, track));
    if (place == bests_.end()) {
        return std::nullopt;
    }
    return place->second;
}

}  // namespace kolvari::archive
