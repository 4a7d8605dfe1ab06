#pragma once

namespace kolvari {

// A wall-clock date and time in the user's time zone.
struct LocalDateTime {
    int year = 0;
    int month = 0;   // 1 to 12
    int day = 0;     // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

}  // namespace kolvari
