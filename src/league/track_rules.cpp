/*
 * Reduces the population of each track to lower medians and compares every loaded run on that
 * track with them. ApplyTrackRules groups the runs by track text, takes all the norms, and only
 * then adds reasons to the verdicts. The order matters because InPopulation reads those same
 * verdicts: a reason added early would shrink a population still to be measured.
 */
#include "league/track_rules.h"

#include <algorithm>
#include <compare>
#include <cstddef>
#include <map>
#include <string>

namespace kolvari::league {
namespace {

// The lower median of `values` (not empty); a total order, so that values
// that are not numbers cannot upset the sort.
template <typename T>
T LowerMedian(std::vector<T> values) {
    // Four values give index (4 - 1) / 2 = 1, the second smallest, so the result is one of the
    // values and not an average. The vector is a copy because nth_element reorders it.
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
    std::nth_element(values.begin(), middle, values.end(), [](T a, T b) { return std::strong_order(a, b) < 0; });
    return *middle;
}

bool FarFrom(const Position& at, const Position& place) {
    const double dx = static_cast<double>(at.x) - place.x;
    const double dy = static_cast<double>(at.y) - place.y;
    const double dz = static_cast<double>(at.z) - place.z;
    // A position that is not a number is no place where runs finish.
    return !(dx * dx + dy * dy + dz * dz <= kFinishPlaceReach * kFinishPlaceReach);
}

}  // namespace

bool InPopulation(const LeagueRun& run) {
    return run.loaded && run.verdict.reasons.empty() && !IsUnknownTrack(run.track);
}

TrackNorms NormsOf(const std::vector<const LeagueRun*>& runsOnTrack) {
    std::vector<TrackSample> population;
    population.reserve(runsOnTrack.size());
    for (const LeagueRun* run : runsOnTrack) {
        if (InPopulation(*run)) {
            population.push_back({run->routeLength, run->displayedTicks, run->holdsFinishFrame, run->finishPosition});
        }
    }
    return NormsOf(population);
}

TrackNorms NormsOf(const std::vector<TrackSample>& population) {
    TrackNorms norms;
    // Too few samples leave judged false, and TrackReasons then returns nothing. Past this point
    // routes and ticks are not empty, as LowerMedian requires.
    if (population.size() < kMinimumPopulation) {
        return norms;
    }
    std::vector<float> routes;
    std::vector<std::int32_t> ticks;
    std::vector<float> xs;
    std::vector<float> ys;
    std::vector<float> zs;
    routes.reserve(population.size());
    ticks.reserve(population.size());
    for (const TrackSample& run : population) {
        routes.push_back(run.routeLength);
        ticks.push_back(run.displayedTicks);
        if (run.holdsFinishFrame) {
            xs.push_back(run.finishPosition.x);
            ys.push_back(run.finishPosition.y);
            zs.push_back(run.finishPosition.z);
        }
    }
    norms.judged = true;
    norms.medianRoute = LowerMedian(std::move(routes));
    norms.medianDisplayedTicks = LowerMedian(std::move(ticks));
    // One run with a finish frame is enough. Each axis has its own median, so the place need not
    // be a point where any run finished.
    if (!xs.empty()) {
        norms.hasFinishPlace = true;
        norms.finishPlace = {LowerMedian(std::move(xs)), LowerMedian(std::move(ys)), LowerMedian(std::move(zs))};
    }
    return norms;
}

std::vector<Reason> TrackReasons(const LeagueRun& run, const TrackNorms& norms) {
    std::vector<Reason> reasons;
    if (!norms.judged || !run.loaded || IsUnknownTrack(run.track)) {
        return reasons;
    }
    // Doubling a float is exact, so is the comparison in double; a route that
    // is not a number is no route.
    if (!(2.0 * static_cast<double>(run.routeLength) >= static_cast<double>(norms.medianRoute))) {
        // With a median route of 1000, a route of 500 passes and 499 is short.
        reasons.push_back(Reason::ShortRoute);
    }
    if (norms.hasFinishPlace && run.holdsFinishFrame && FarFrom(run.finishPosition, norms.finishPlace)) {
        reasons.push_back(Reason::OffFinish);
    }
    // Products in 64 bits avoid rounding and overflow: with a median of 1000 ticks, 700 passes
    // (7000 < 7000 is false) and 699 is too fast.
    if (std::int64_t {10} * run.displayedTicks < std::int64_t {7} * norms.medianDisplayedTicks) {
        reasons.push_back(Reason::TooFast);
    }
    return reasons;
}

void ApplyTrackRules(std::vector<LeagueRun>& runs) {
    std::map<std::string, std::vector<const LeagueRun*>> byTrack;
    for (const LeagueRun& run : runs) {
        if (run.loaded && !IsUnknownTrack(run.track)) {
            byTrack[run.track].push_back(&run);
        }
    }
    std::map<std::string, TrackNorms> norms;
    for (const auto& [track, members] : byTrack) {
        norms.emplace(track, NormsOf(members));
    }
    for (LeagueRun& run : runs) {
        // Unidentified tracks have no norms and find nothing here. A run that already had reasons
        // is still judged, though it did not count towards the medians.
        if (const auto found = norms.find(run.track); run.loaded && found != norms.end()) {
            AddReasons(run.verdict, TrackReasons(run, found->second));
        }
    }
}

}  // namespace kolvari::league
