#pragma once

#include <string>
#include <vector>

#include "platform/program_arguments.h"

namespace kolvari::testing {

// The window's command line with arguments the test sets.
class FixedProgramArguments final : public ProgramArguments {
public:
    std::vector<std::string> Arguments() const override { return arguments; }
    std::vector<std::string> arguments;
};

}  // namespace kolvari::testing
