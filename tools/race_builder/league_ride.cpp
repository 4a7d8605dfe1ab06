/*
 * Builds a race file by riding a computed course tick by tick: the rider stands at the start
 * place, then follows a swinging heading at a pace set by the course's length and the wanted time.
 * The breaks asked for are added to the running position, so later frames keep the offset.
 */
#include "race_builder/league_ride.h"

#include <array>
#include <cmath>

namespace kolvari::testing {
namespace {

struct Course {
    double startSum;  // x + y + z of the start place: a track's start signature / 100000
    double length;    // metres from start to finish
    double winding;   // how much the heading swings
};

// Entries 70, 69 and 71 of the start places; the last matches none.
constexpr std::array<Course, kLeagueCourses + 1> kCourses {{
    {136.0773, 1450.0, 0.004},
    {61.25320, 1120.0, 0.007},
    {264.26352, 1780.0, 0.003},
    {-5.5, 900.0, 0.005},
}};

}  // namespace

RaceFileBuilder MakeLeagueRide(const LeagueRide& ride) {
    // The course must be 0 to kLeagueCourses; that last value picks the start place matching no
    // track.
    const Course& course = kCourses[static_cast<std::size_t>(ride.course)];
    const std::int32_t startTick = 342;
    const std::int32_t finishTick = startTick + ride.displayedTicks;
    // With 5600 ticks a cut ride stops at 4542, while the finish tick given below stays 5942.
    const std::int32_t lastTick = ride.endsBeforeFinish ? finishTick - ride.displayedTicks / 4 : finishTick + 100;
    const std::int32_t checkpointTick = startTick + ride.displayedTicks / 2;

    RaceFileBuilder builder;
    builder.HeaderWord(1, 0x4B4F4C56u).Recording(lastTick).Name(ride.racer).Ticks(startTick, checkpointTick,
                                                                                  finishTick);
    double x = 40.0;
    double y = 20.0;
    // x and y add up to 60, so z brings the sum to startSum.
    double z = course.startSum - 60.0;
    double heading = 0.2;
    const double pace = course.length / ride.displayedTicks;  // metres a tick
    for (std::int32_t tick = 301; tick <= lastTick; ++tick) {
        if (tick > startTick) {
            const double t = static_cast<double>(tick - startTick);
            const double metresPerTick = pace * (1.0 + 0.25 * std::sin(t / 500.0));
            // For winding 0.004 the heading swings between 0.2 and about 2.2 radians.
            heading += course.winding * std::sin(t / 250.0);
            x += metresPerTick * std::cos(heading);
            y += metresPerTick * std::sin(heading);
            z -= 0.03 * metresPerTick;
            if (ride.distanceBreak && tick == startTick + ride.displayedTicks / 3) {
                x += 4.0;
            }
            if (ride.speedBreak && tick == startTick + ride.displayedTicks * 2 / 3) {
                x += 0.7;
            }
            if (ride.speedBreak && tick == startTick + ride.displayedTicks * 2 / 3 + 1) {
                // Takes this tick's step back but for 8 mm along x, a slow step right after the
                // spike.
                x -= metresPerTick * std::cos(heading) - 0.008;
                y -= metresPerTick * std::sin(heading);
                z += 0.03 * metresPerTick;
            }
            if (ride.breakAfterFinish && tick == finishTick + 50) {
                y += 3.0;
            }
        }
        builder.Frame(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return builder;
}

}  // namespace kolvari::testing
