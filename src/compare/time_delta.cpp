#include "compare/time_delta.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kolvari {
namespace {

bool AddsToRoute(FrameKind kind) {
    return kind == FrameKind::Step || kind == FrameKind::Spike || kind == FrameKind::SpeedBreak;
}

// A run seen from its start: the frames from its start tick on, their route
// distance since the start and their time since the start in seconds.
class RunFromStart {
public:
    RunFromStart(const RaceSummary& summary, const RaceTrace& trace, const std::vector<double>& distances)
        : trace_(trace),
          start_(summary.StartTick),
          distances_(distances),
          first_(IndexNearTick(trace, summary.StartTick)) {}

    bool Reaches(std::int32_t tick) const { return !trace_.empty() && tick <= trace_.back().tick; }
    bool StartsInTrace() const { return first_ < trace_.size(); }

    std::size_t Size() const { return trace_.size(); }
    std::size_t First() const { return first_; }
    double Distance(std::size_t i) const { return distances_[i]; }
    double Time(std::size_t i) const {
        return static_cast<double>(static_cast<std::int64_t>(trace_[i].tick) - start_) / 100.0;
    }

    // The route distance since the start at `tick` (the last frame's, past the end).
    double DistanceAtTick(std::int32_t tick) const { return Distance(std::max(IndexNearTick(trace_, tick), first_)); }

    // The time at which the run first reached `distance`, interpolated between
    // the frame before and the frame that reached it.
    double TimeAtDistance(double distance) const {
        std::size_t low = first_;
        std::size_t high = trace_.size() - 1;
        if (Distance(high) < distance) {
            return Time(high);
        }
        if (Distance(low) >= distance) {
            return Time(low);
        }
        // Distance(low) < distance <= Distance(high); distances never fall.
        while (high - low > 1) {
            const std::size_t middle = low + (high - low) / 2;
            (Distance(middle) < distance ? low : high) = middle;
        }
        const double before = Distance(low);
        const double share = (distance - before) / (Distance(high) - before);
        return Time(low) + share * (Time(high) - Time(low));
    }

private:
    const RaceTrace& trace_;
    std::int64_t start_;
    const std::vector<double>& distances_;
    std::size_t first_ = 0;
};

// Maps `x` from the segments between `from` anchors onto those between `to`.
double Stretch(double x, const std::vector<double>& from, const std::vector<double>& to) {
    for (std::size_t k = 0; k + 1 < from.size(); ++k) {
        if (x <= from[k + 1] || k + 2 == from.size()) {
            const double span = from[k + 1] - from[k];
            if (span <= 0.0) {
                return to[k + 1];
            }
            return to[k] + (x - from[k]) * (to[k + 1] - to[k]) / span;
        }
    }
    return x;
}

}  // namespace

std::vector<double> RouteDistances(const RaceTrace& trace) {
    std::vector<double> distances;
    distances.reserve(trace.size());
    double route = 0.0;
    for (const TraceFrame& frame : trace) {
        if (AddsToRoute(frame.kind)) {
            route += frame.stepDistance;
        }
        distances.push_back(route);
    }
    return distances;
}

std::vector<double> DistancesFromStart(const RaceSummary& summary, const RaceTrace& trace) {
    std::vector<double> distances = RouteDistances(trace);
    if (!distances.empty()) {
        const double origin = distances[IndexNearTick(trace, summary.StartTick)];
        for (double& distance : distances) {
            distance -= origin;
        }
    }
    return distances;
}

std::vector<DeltaPoint> TimeDeltaOverDistance(const RaceSummary& reference, const RaceTrace& referenceTrace,
                                              const RaceSummary& run, const RaceTrace& runTrace) {
    return TimeDeltaOverDistance(reference, referenceTrace, DistancesFromStart(reference, referenceTrace), run,
                                 runTrace, DistancesFromStart(run, runTrace));
}

std::vector<DeltaPoint> TimeDeltaOverDistance(const RaceSummary& reference, const RaceTrace& referenceTrace,
                                              const std::vector<double>& referenceDistances, const RaceSummary& run,
                                              const RaceTrace& runTrace, const std::vector<double>& runDistances) {
    // Frames are numbered by tick from the first frame read on: a trace is
    // one frame per tick.
    const RunFromStart ref(reference, referenceTrace, referenceDistances);
    const RunFromStart other(run, runTrace, runDistances);
    if (!ref.StartsInTrace() || !other.StartsInTrace() || !ref.Reaches(reference.StartTick) ||
        !other.Reaches(run.StartTick)) {
        return {};
    }
    // The anchors: start, checkpoint when both have one, finish; a checkpoint
    // that does not lie between start and finish in both is left out.
    std::vector<double> refAnchors {0.0};
    std::vector<double> runAnchors {0.0};
    const double refFinish = ref.DistanceAtTick(reference.FinishTick);
    const double runFinish = other.DistanceAtTick(run.FinishTick);
    if (reference.CheckpointTick != 0 && run.CheckpointTick != 0) {
        const double refCheckpoint = ref.DistanceAtTick(reference.CheckpointTick);
        const double runCheckpoint = other.DistanceAtTick(run.CheckpointTick);
        if (refCheckpoint <= refFinish && runCheckpoint <= runFinish) {
            refAnchors.push_back(refCheckpoint);
            runAnchors.push_back(runCheckpoint);
        }
    }
    refAnchors.push_back(refFinish);
    runAnchors.push_back(runFinish);

    std::vector<DeltaPoint> points;
    points.push_back({0.0, 0.0});
    double last = 0.0;
    for (std::size_t i = ref.First() + 1; i < ref.Size(); ++i) {
        if (referenceTrace[i].tick > reference.FinishTick) {
            break;
        }
        const double distance = ref.Distance(i);
        if (distance <= last) {
            continue;  // standing still: the first frame at a distance is its time
        }
        last = distance;
        const double runDistance = Stretch(distance, refAnchors, runAnchors);
        points.push_back({distance, other.TimeAtDistance(runDistance) - ref.Time(i)});
    }
    return points;
}

}  // namespace kolvari
