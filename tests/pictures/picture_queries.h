/*
 * Lets tests look into a picture by the role of its items, in the order the picture holds them,
 * and count points or pieces of text. Nothing is copied out of the picture when items are asked
 * for: the pointers lead into it, so it must outlive them.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pictures/picture_model.h"

namespace kolvari::testing {

// What the tests ask of a picture model.

template <typename Kind>
std::vector<const Kind*> ItemsOf(const pictures::Picture& picture, pictures::Role role) {
    std::vector<const Kind*> found;
    for (const pictures::Item& item : picture.items) {
        if (const auto* typed = std::get_if<Kind>(&item); typed != nullptr && typed->meaning.role == role) {
            found.push_back(typed);
        }
    }
    return found;
}

inline std::vector<std::int32_t> MarkTicks(const pictures::Picture& picture, pictures::Role role) {
    std::vector<std::int32_t> ticks;
    for (const pictures::Item& item : picture.items) {
        std::visit(
            [&](const auto& typed) {
                // Items of every kind count here, not just markers; those without a tick are
                // passed over.
                if (typed.meaning.role == role && typed.meaning.hasTick) {
                    ticks.push_back(typed.meaning.tick);
                }
            },
            item);
    }
    return ticks;
}

inline std::size_t PointCount(const pictures::Polyline& line) {
    std::size_t count = 0;
    for (const pictures::PolylinePart& part : line.parts) {
        count += part.points.size();
    }
    return count;
}

// How often `needle` occurs in `text`.
inline std::size_t Occurrences(const std::string& text, const std::string& needle) {
    std::size_t count = 0;
    // Moves on by one character, so overlapping finds count: "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace kolvari::testing
