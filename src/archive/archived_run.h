#pragma once

#include <bit>
#include <cstdint>
#include <string>

namespace kolvari::archive {

// What the archive knows of one kept run without reading its file again.
struct ArchivedRun {
    std::string fileName;   // the kept copy's name in the archive folder
    std::string runId;      // lower-case hex of the hash of the file's bytes; empty: a file that is no run
    std::string racer;      // the name's bytes exactly as the file holds them
    std::string track;      // the recognised track's text
    std::int32_t displayedTicks = 0;
    bool counts = false;    // its verdict is `ok`: it may be a best
    // What its track's norms take of it: whether no rule of the run alone
    // objects to it (then it is of its track's population), its route up to
    // the finish, and where it was at the finish tick when the file holds
    // that frame.
    bool clean = false;
    float routeLength = 0.0f;
    bool holdsFinishFrame = false;
    float finishX = 0.0f;
    float finishY = 0.0f;
    float finishZ = 0.0f;

    // The same to the bit (a figure that is not a number included).
    bool operator==(const ArchivedRun& other) const {
        const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
        return fileName == other.fileName && runId == other.runId && racer == other.racer && track == other.track &&
               displayedTicks == other.displayedTicks && counts == other.counts && clean == other.clean &&
               bits(routeLength) == bits(other.routeLength) && holdsFinishFrame == other.holdsFinishFrame &&
               bits(finishX) == bits(other.finishX) && bits(finishY) == bits(other.finishY) &&
               bits(finishZ) == bits(other.finishZ);
    }
};

// What a kept run gives its track's norms, held by the archive for each run
// of a track's population.
struct PopulationMember {
    float routeLength = 0.0f;
    std::int32_t displayedTicks = 0;
    bool holdsFinishFrame = false;
    float finishX = 0.0f;
    float finishY = 0.0f;
    float finishZ = 0.0f;
};

}  // namespace kolvari::archive
