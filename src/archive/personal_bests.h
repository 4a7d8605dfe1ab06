#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "archive/archived_run.h"

namespace kolvari::archive {

// Each racer's lowest displayed time on each track among the runs that count,
// answered without a walk over the runs.
class PersonalBests {
public:
    void Add(const ArchivedRun& run);
    std::optional<std::int32_t> BestOf(const std::string& racer, const std::string& track) const;

private:
    std::map<std::pair<std::string, std::string>, std::int32_t, std::less<>> bests_;
};

}  // namespace kolvari::archive
