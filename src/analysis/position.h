#pragma once

namespace kolvari {

// A rider's position in metres, as the race file stores it.
struct Position {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    bool operator==(const Position&) const = default;
};

}  // namespace kolvari
