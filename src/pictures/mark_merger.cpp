#include "pictures/mark_merger.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "text/filled_text.h"

namespace kolvari::pictures {
namespace {

// Cells held while marks are still coming. More than kMaxMergedMarks cells at
// one size already means that size will not do in the end (cells only ever
// gain marks), so growing early changes nothing but the memory.
constexpr std::size_t kMaxCellsWhileAdding = 8 * kMaxMergedMarks;

constexpr std::int64_t kCoordinateLimit = std::int64_t {1} << 30;

// The pixel a coordinate falls in, kept within 31 bits (a coordinate that is
// no number lands at the lower end).
std::uint64_t PixelOf(double coordinate) {
    const double kept = coordinate > -static_cast<double>(kCoordinateLimit)
                            ? std::min(coordinate, static_cast<double>(kCoordinateLimit - 1))
                            : -static_cast<double>(kCoordinateLimit);
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::floor(kept)) + kCoordinateLimit);
}

}  // namespace

std::string MarkLegendLabel(const std::string& what, const std::string& merged, std::int64_t count) {
    return MergesMarks(count) ? FilledText(merged, {std::to_string(count)}) : what;
}

std::uint64_t MarkMerger::KeyOf(const Marker& marker) const {
    const std::uint64_t across = PixelOf(marker.centre.x) >> shift_;
    const std::uint64_t down = cell_ == MergeCell::Column ? 0 : PixelOf(marker.centre.y) >> shift_;
    return (static_cast<std::uint64_t>(marker.meaning.run & 3) << 62) | (across << 31) | down;
}

void MarkMerger::Add(const Marker& marker) {
    const std::uint64_t order = added_++;
    if (!merge_) {
        singles_.push_back(marker);
        return;
    }
    const auto [cell, isNew] = cells_.try_emplace(KeyOf(marker), Cell {marker, order});
    if (isNew) {
        cell->second.marker.meaning.count = 1;
    } else {
        ++cell->second.marker.meaning.count;
    }
    if (cell_ == MergeCell::Pixel && cells_.size() > kMaxCellsWhileAdding) {
        Grow();
    }
}

void MarkMerger::Grow() {
    ++shift_;
    std::unordered_map<std::uint64_t, Cell> grown;
    grown.reserve(cells_.size() / 2);
    for (auto& [key, cell] : cells_) {
        // The first mark of a cell lies in it, so it tells the larger cell.
        const auto [into, isNew] = grown.try_emplace(KeyOf(cell.marker), cell);
        if (!isNew) {
            Cell& kept = into->second;
            const std::int32_t count = kept.marker.meaning.count + cell.marker.meaning.count;
            if (cell.order < kept.order) {
                kept = cell;
            }
            kept.marker.meaning.count = count;
        }
    }
    cells_ = std::move(grown);
}

void MarkMerger::MoveTo(std::vector<Item>& items, int run) {
    if (!merge_) {
        for (const Marker& marker : singles_) {
            if (run == 0 || marker.meaning.run == run) {
                items.emplace_back(marker);
            }
        }
        std::erase_if(singles_, [run](const Marker& marker) { return run == 0 || marker.meaning.run == run; });
        return;
    }
    while (cell_ == MergeCell::Pixel && cells_.size() > kMaxMergedMarks) {
        Grow();
    }
    std::vector<const Cell*> taken;
    for (const auto& [key, cell] : cells_) {
        if (run == 0 || cell.marker.meaning.run == run) {
            taken.push_back(&cell);
        }
    }
    std::sort(taken.begin(), taken.end(), [](const Cell* a, const Cell* b) { return a->order < b->order; });
    for (const Cell* cell : taken) {
        items.emplace_back(cell->marker);
    }
    std::erase_if(cells_, [run](const auto& entry) { return run == 0 || entry.second.marker.meaning.run == run; });
}

}  // namespace kolvari::pictures
