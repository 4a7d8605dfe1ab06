#pragma once

// kolvari-dat run inside the test program, its two streams caught: quicker
// than starting the program, and what a test compares a real run's output
// with.
#include <string>
#include <vector>

namespace kolvari::testing {

struct InProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

// `arguments` after the program's name; the reports' decimal separator is
// `separator` whatever the locale.
InProcessRun RunInProcess(const std::vector<std::string>& arguments, char separator = '.');

}  // namespace kolvari::testing
