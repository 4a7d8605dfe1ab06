#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "league/distinct_files.h"

namespace kolvari::league {

// What the page says about how it was made, and where its pictures are.
struct PageFacts {
    std::string madeAt;          // UTC, "YYYY-MM-DD HH:MM UTC"
    std::string madeAtMachine;   // the same for the datetime attribute, "YYYY-MM-DDTHH:MMZ"
    std::string program;         // "kolvari-dat 1.0.0"
    // The pictures folder as a relative link ("RESULTS_files", percent-encoded);
    // empty: the page links no pictures.
    std::string picturesLink;
    // The files given more than once, each read and counted once.
    std::vector<RepeatedFile> repeated;
};

// The facts with madeAt and madeAtMachine set to the UTC minute of `seconds`
// since 1970-01-01 00:00 UTC.
PageFacts MadeAt(long long seconds);

// The time a page says it was made, in seconds since 1970-01-01 00:00 UTC:
// `sourceDateEpoch` (the value of SOURCE_DATE_EPOCH; nullptr: unset) when it
// holds a whole number of seconds, so that a page can be made again byte for
// byte; otherwise `now`.
long long MadeAtSeconds(const char* sourceDateEpoch, long long now);
// Whether `sourceDateEpoch` is set (not empty) yet not a whole number of
// seconds that MadeAtSeconds takes: the user asked for a time it cannot be.
bool SourceDateEpochIsMalformed(const char* sourceDateEpoch);
// The same with the environment's SOURCE_DATE_EPOCH and the system clock.
long long MadeAtSeconds();

}  // namespace kolvari::league
