#pragma once

#include <string>
#include <vector>

#include "ui/command_line.h"

namespace kolvari::testing {

// The window's command line with arguments the test sets.
class FixedCommandLine final : public CommandLine {
public:
    std::vector<std::string> Arguments() const override { return arguments; }
    std::vector<std::string> arguments;
};

}  // namespace kolvari::testing
