/*
 * Wraps a race file held in memory as a ByteSource and hands it to ReadRaceContent without a
 * trace; only the empty check and the file date are settled here first.
 */
#include "analysis/race_bytes.h"

#include <algorithm>
#include <cstring>

#include "analysis/file_date.h"
#include "analysis/load_race.h"
#include "platform/byte_source.h"

namespace kolvari {
namespace {

class MemoryBytes final : public ByteSource {
public:
    explicit MemoryBytes(std::string_view bytes) : bytes_(bytes) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }

    std::int64_t ReadAt(std::int64_t offset, void* buffer, std::size_t count) override {
        if (offset < 0) {
            return -1;
        }
        const auto at = static_cast<std::size_t>(offset);
        if (at >= bytes_.size()) {
            return 0;
        }
        // A read across the end is cut short: of 10 bytes, offset 8 with count 5 gives 2. The
        // check above keeps the subtraction from wrapping.
        const std::size_t n = std::min(count, bytes_.size() - at);
        std::memcpy(buffer, bytes_.data() + at, n);
        return static_cast<std::int64_t>(n);
    }

private:
    // Not owned: the caller's bytes must outlive this object.
    std::string_view bytes_;
};

}  // namespace

LoadOutcome LoadRaceBytes(std::string_view bytes, const std::optional<LocalDateTime>& modified, RaceSummary& summary) {
    // Returns before the summary is touched, so empty input leaves even FileDate as it was.
    if (bytes.empty()) {
        LoadOutcome outcome;
        outcome.status = LoadStatus::Empty;
        return outcome;
    }
    summary.FileDate = modified ? EncodeFileDate(*modified) : 0.0;
    MemoryBytes source(bytes);
    return ReadRaceContent(source, summary, nullptr);
}

}  // namespace kolvari
