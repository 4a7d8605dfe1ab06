#include "race_builder/compared_rides.h"

#include <cstdint>
#include <functional>

namespace kolvari::testing {
namespace {

constexpr double kCheckpointMetres = 16.0;
constexpr double kFinishMetres = 36.0;
constexpr std::int32_t kStartTick = 330;
constexpr int kTicksAfterFinish = 40;

struct RidePlan {
    const char* name;
    std::function<double(double seconds, bool pastCheckpoint)> speed;   // km/h
    double side;                 // metres to the side of the course at its widest
    std::int32_t spikeAfter;     // ticks after the start: a spike, then a slow step; 0: none
    std::int32_t jumpAfter;      // ticks after the start: a jump of 2 m; 0: none
};

RaceFileBuilder Ride(const RidePlan& plan) {
    RaceFileBuilder builder;
    double metres = 0.0;   // along the course
    double shift = 0.0;    // along x, what the breaks left
    std::int32_t checkpoint = 0;
    std::int32_t finish = 0;
    std::int32_t tick = 301;
    for (; finish == 0 || tick <= finish + kTicksAfterFinish; ++tick) {
        const std::int32_t sinceStart = tick - kStartTick;
        if (plan.spikeAfter != 0 && sinceStart == plan.spikeAfter) {
            shift += 0.7;   // a spike of some 250 km/h...
        }
        if (plan.spikeAfter != 0 && sinceStart == plan.spikeAfter + 1) {
            shift += 0.01;  // ...then a step of 3.6 km/h: a speed break
        } else if (sinceStart > 0) {
            metres += plan.speed(sinceStart / 100.0, checkpoint != 0) / 360.0;
            if (checkpoint == 0 && metres >= kCheckpointMetres) {
                checkpoint = tick;
            }
            if (finish == 0 && metres >= kFinishMetres) {
                finish = tick;
            }
        }
        if (plan.jumpAfter != 0 && sinceStart == plan.jumpAfter) {
            shift += 2.0;   // a jump of the recorded position: a distance break
        }
        // The course bends one way and then the other; the run keeps to one
        // side of it. Only + - * /: the same bytes on every platform.
        const double p = metres / 48.0;
        const double side = plan.side * 4.0 * p * (1.0 - p);
        const double x = 100.0 + 0.8 * metres + 40.0 * p * (1.0 - p) * (0.5 - p) + shift;
        const double y = 30.0 + 0.6 * metres + side;
        const double z = 6.0773 - 0.03 * metres;
        builder.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    builder.Name(plan.name).Recording(tick - 1).Ticks(kStartTick, checkpoint, finish);
    return builder;
}

}  // namespace

ComparedRides MakeComparedRides() {
    ComparedRides rides;
    rides.reference = Ride({"Reference", [](double seconds, bool) { return 30.0 + 12.0 * seconds; }, 0.0, 90, 0});
    rides.run = Ride({"Challenger",
                      [](double seconds, bool pastCheckpoint) { return pastCheckpoint ? 28.0 : 44.0 + 4.0 * seconds; },
                      0.9, 0, 200});
    return rides;
}

}  // namespace kolvari::testing
