#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "pictures/picture_model.h"

namespace kolvari::pictures {

// A picture keeps every mark of a kind (distance breaks, speed breaks,
// spikes) while it holds at most this many of them, all runs together.
inline constexpr std::int64_t kMaxMarksOfAKind = 1000;

// Whether a picture that would hold `count` marks of a kind merges them.
constexpr bool MergesMarks(std::int64_t count) { return count > kMaxMarksOfAKind; }

// The legend's words for a kind of mark: `what` alone, or `merged` (such as
// "distance break (%1, marks merged)") with how many there are.
std::string MarkLegendLabel(const std::string& what, const std::string& merged, std::int64_t count);

// Where marks merge.
enum class MergeCell : std::uint8_t {
    Column,   // a pixel column (the breaks of a graph)
    Pixel,    // a pixel, or a square of 2, 4, 8, ... pixels (see below)
};

// Merged marks of a kind, all runs together, that cells of one pixel may
// leave at most; beyond, the cells grow to squares of 2, 4, 8, ... pixels,
// the smallest that leaves at most this many. So a picture stays small
// however the marks are spread (a hostile file can put a break on every
// pixel of a map).
inline constexpr std::size_t kMaxMergedMarks = 4096;

// The marks of one kind as a builder adds them. Without merging it keeps
// every one, in the order added. With merging, the marks of one run that
// fall in one cell become one: the first one added there, carrying how many
// it stands for (Semantics::count, data-count in the SVG; every merged mark
// carries it, so the counts add up to the marks added). Memory stays bounded
// by the cells, never by the marks added.
class MarkMerger {
public:
    MarkMerger(bool merge, MergeCell cell) : merge_(merge), cell_(cell) {}

    void Add(const Marker& marker);

    // Moves the marks of run `run` (all runs: 0) to the end of `items`:
    // every one in the order added, or the merged ones in the order of the
    // first mark of each.
    void MoveTo(std::vector<Item>& items, int run = 0);

    bool Merges() const { return merge_; }
    // The side of a cell in pixels (1 unless a map's cells had to grow).
    int CellSide() const { return 1 << shift_; }

private:
    struct Cell {
        Marker marker;         // the first mark, its count the cell's
        std::uint64_t order;   // when that mark was added
    };

    std::uint64_t KeyOf(const Marker& marker) const;
    // Cells twice as wide and high: the marks of four merge.
    void Grow();

    bool merge_;
    MergeCell cell_;
    int shift_ = 0;   // a cell spans 2^shift_ pixels each way
    std::uint64_t added_ = 0;
    std::vector<Marker> singles_;
    std::unordered_map<std::uint64_t, Cell> cells_;
};

}  // namespace kolvari::pictures
