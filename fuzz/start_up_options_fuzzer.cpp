// The window's start-up options on any arguments, in both spellings: a
// message exactly when the line is refused, and the line read the same again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "argument_words.h"
#include "fuzz_check.h"
#include "ui/start_up_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kolvari::StartUpOptions;
    const std::vector<std::string> arguments = kolvari::fuzz::ArgumentWords(data, size);
    for (const kolvari::OptionSpelling spelling : {kolvari::OptionSpelling::Posix, kolvari::OptionSpelling::Windows}) {
        const StartUpOptions options = kolvari::ParseStartUpOptions(arguments, spelling);
        const StartUpOptions again = kolvari::ParseStartUpOptions(arguments, spelling);
        FUZZ_CHECK(options.action == again.action && options.openPath == again.openPath &&
                       options.positional == again.positional && options.language == again.language,
                   "the same line reads the same");
        FUZZ_CHECK((options.action == StartUpOptions::Action::UsageError) == !options.error.empty(),
                   "a message exactly when the line is refused");
        FUZZ_CHECK(options.positional.size() <= arguments.size(), "no argument is made up");
    }
    return 0;
}
