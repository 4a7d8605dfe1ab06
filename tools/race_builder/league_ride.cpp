#include "race_builder/league_ride.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>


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

struct Place {
    float x;
    float y;
    float z;
};

// The course's place `s` metres along it: one line from the start place to
// the one finish, the same for every rider.
Place CoursePlace(const Course& course, double s) {
    const double heading = 0.2 + course.winding * 60.0 * std::sin(s / 180.0);
    const double along = s * 0.96;
    return {static_cast<float>(40.0 + along * std::cos(0.2) - 25.0 * std::sin(heading) + 25.0 * std::sin(0.2)),
            static_cast<float>(20.0 + along * std::sin(0.2) + 25.0 * std::cos(heading) - 25.0 * std::cos(0.2)),
            static_cast<float>(course.startSum - 60.0 - 0.03 * s)};
}

// A ride's ticks and frames before they become a file.
struct RideRecord {
    std::int32_t recording = 0;
    std::int32_t start = 0;
    std::int32_t checkpoint = 0;
    std::int32_t finish = 0;
    std::vector<Place> frames;  // from tick 301
};

RideRecord Ride(const LeagueRide& ride) {
    const Course& course = kCourses[static_cast<std::size_t>(ride.course)];
    RideRecord record;
    record.start = 342;
    record.finish = record.start + ride.displayedTicks;
    const std::int32_t lastTick =
        ride.endsBeforeFinish ? record.finish - ride.displayedTicks / 4 : record.finish + 100;
    record.recording = lastTick;
    record.checkpoint = record.start + ride.displayedTicks / 2;
    // The rider stands at the start place until the start tick, then rides
    // the course at their own pace, a little slower and faster in turn, to
    // cross the finish line at the finish tick and ride on beyond it.
    const double twoPi = 6.283185307179586;
    Place offset {};  // where a break put the rider off the course
    Place previous {};
    for (std::int32_t tick = 301; tick <= lastTick; ++tick) {
        const double f = static_cast<double>(std::max(tick - record.start, 0)) / ride.displayedTicks;
        const double s = course.length * (f - 0.2 * std::sin(twoPi * f) / twoPi);
        const Place place = CoursePlace(course, s);
        if (ride.distanceBreak && tick == record.start + ride.displayedTicks / 3) {
            offset.x += 4.0f;
        }
        if (ride.speedBreak && tick == record.start + ride.displayedTicks * 2 / 3) {
            offset.x += 0.7f;
        }
        Place at {place.x + offset.x, place.y + offset.y, place.z + offset.z};
        if (ride.speedBreak && tick == record.start + ride.displayedTicks * 2 / 3 + 1) {
            // A near stop right after the spike.
            at = {previous.x + 0.008f, previous.y, previous.z};
            offset = {at.x - place.x, at.y - place.y, at.z - place.z};
        }
        if (ride.breakAfterFinish && tick == record.finish + 50) {
            offset.y += 3.0f;
            at.y += 3.0f;
        }
        record.frames.push_back(at);
        previous = at;
    }
    return record;
}

RaceFileBuilder FileOf(const RideRecord& record, const std::string& racer) {
    RaceFileBuilder builder;
    builder.HeaderWord(1, 0x4B4F4C56u).Recording(record.recording).Name(racer).Ticks(record.start,
                                                                                     record.checkpoint, record.finish);
    for (const Place& at : record.frames) {
        builder.Frame(at.x, at.y, at.z);
    }
    return builder;
}

// The index of the frame at `tick`.
std::size_t FrameIndex(std::int32_t tick) { return static_cast<std::size_t>(tick - 301); }

}  // namespace

RaceFileBuilder MakeLeagueRide(const LeagueRide& ride) { return FileOf(Ride(ride), ride.racer); }

RaceFileBuilder MakeForgedRide(const LeagueRide& ride, Forgery forgery) {
    RideRecord record = Ride(ride);
    const std::int32_t displayed = ride.displayedTicks;
    switch (forgery) {
    case Forgery::FinishAfterStart:
        record.finish = record.start + 1;
        record.checkpoint = 0;
        break;
    case Forgery::StartFarBefore:
        record.start = -100000;
        break;
    case Forgery::FramesEndEarly:
        record.frames.resize(std::min<std::size_t>(record.frames.size(), 1000));
        break;
    case Forgery::CheckpointAfterFinish:
        record.checkpoint = record.finish + 10;
        break;
    case Forgery::CheckpointMinimum:
        record.checkpoint = std::numeric_limits<std::int32_t>::min();
        break;
    case Forgery::RecordingMinimum:
        record.recording = std::numeric_limits<std::int32_t>::min();
        break;
    case Forgery::MovedFinish:
        record.finish = record.start + displayed * 6 / 10;
        break;
    case Forgery::EveryOtherFrame: {
        // The ride after the start played at twice its speed.
        std::vector<Place> frames(record.frames.begin(), record.frames.begin() + FrameIndex(record.start) + 1);
        for (std::size_t i = FrameIndex(record.start) + 2; i < record.frames.size(); i += 2) {
            frames.push_back(record.frames[i]);
        }
        record.frames = std::move(frames);
        record.finish = record.start + displayed / 2;
        record.checkpoint = record.start + displayed / 4;
        record.recording = 300 + static_cast<std::int32_t>(record.frames.size());
        break;
    }
    case Forgery::CutInTheMiddle: {
        // The middle three fifths of the ride taken out: the rider jumps ahead.
        const std::size_t from = FrameIndex(record.start + displayed * 2 / 10);
        const std::size_t to = FrameIndex(record.start + displayed * 8 / 10);
        record.frames.erase(record.frames.begin() + static_cast<std::ptrdiff_t>(from),
                            record.frames.begin() + static_cast<std::ptrdiff_t>(to));
        const auto cut = static_cast<std::int32_t>(to - from);
        record.finish -= cut;
        record.checkpoint = record.start + displayed / 10;
        record.recording -= cut;
        break;
    }
    }
    return FileOf(record, ride.racer);
}

std::string ForgeryName(Forgery forgery) {
    switch (forgery) {
    case Forgery::FinishAfterStart: return "finish-after-start";
    case Forgery::StartFarBefore: return "start-far-before";
    case Forgery::FramesEndEarly: return "frames-end-early";
    case Forgery::CheckpointAfterFinish: return "checkpoint-after-finish";
    case Forgery::CheckpointMinimum: return "checkpoint-minimum";
    case Forgery::RecordingMinimum: return "recording-minimum";
    case Forgery::MovedFinish: return "moved-finish";
    case Forgery::EveryOtherFrame: return "every-other-frame";
    case Forgery::CutInTheMiddle: return "cut-in-the-middle";
    }
    return "forged";
}

}  // namespace kolvari::testing
