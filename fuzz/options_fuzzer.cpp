// kolvari-dat's command line on any arguments: the same options every time, a
// message exactly when the line is refused, and a run with paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "argument_words.h"
#include "cli/options.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kolvari::cli::Options;
    const std::vector<std::string> arguments = kolvari::fuzz::ArgumentWords(data, size);
    Options options = kolvari::cli::ParseOptions(arguments);
    const Options again = kolvari::cli::ParseOptions(arguments);
    FUZZ_CHECK(options.action == again.action && options.paths == again.paths && options.error == again.error,
               "the same line reads the same");
    FUZZ_CHECK((options.action == Options::Action::UsageError) == !options.error.empty(),
               "a message exactly when the line is refused");
    if (options.action == Options::Action::Run) {
        FUZZ_CHECK(!options.paths.empty(), "a run has paths");
    }
    return 0;
}
