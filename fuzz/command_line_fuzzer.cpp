// The Windows command-line splitter: words are never empty and never hold a
// quote or a zero byte, and words written back quoted are split into the same
// words again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/program_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> words = kolvari::SplitCommandLine(line);
    std::string quoted;
    for (const std::string& word : words) {
        FUZZ_CHECK(!word.empty(), "no word is empty");
        FUZZ_CHECK(word.find('"') == std::string::npos, "the quotes are dropped");
        FUZZ_CHECK(word.find('\0') == std::string::npos, "a zero byte ends the line");
        quoted += "\"" + word + "\" ";
    }
    FUZZ_CHECK(kolvari::SplitCommandLine(quoted) == words, "quoted words split the same again");

    kolvari::CommandLineArguments raw([&line] { return line; });
    std::vector<std::string> arguments = words;
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    FUZZ_CHECK(raw.Arguments() == arguments, "the arguments are the words after the program");
    return 0;
}
