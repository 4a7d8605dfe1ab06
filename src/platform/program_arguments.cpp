#include "platform/program_arguments.h"

namespace kolvari {
namespace {

bool IsSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    std::vector<std::string> words;
    std::size_t at = 0;
    for (;;) {
        // Separators, and empty quote pairs where a word would begin.
        for (;;) {
            while (at < line.size() && IsSeparator(line[at])) {
                ++at;
            }
            if (line.compare(at, 2, "\"\"") == 0) {
                at += 2;
                continue;
            }
            break;
        }
        if (at >= line.size()) {
            return words;
        }
        std::string word;
        while (at < line.size() && !IsSeparator(line[at])) {
            if (line[at] != '"') {
                word += line[at++];
                continue;
            }
            ++at;  // the opening quote
            while (at < line.size() && line[at] != '"') {
                word += line[at++];
            }
            if (at < line.size()) {
                ++at;  // the closing quote; a stretch left open runs to the end
            }
        }
        // Only a quote opened at the very end leaves a word empty; like an
        // empty pair, it is no argument.
        if (!word.empty()) {
            words.push_back(std::move(word));
        }
    }
}

std::vector<std::string> CommandLineArguments::Arguments() const {
    std::vector<std::string> words = SplitCommandLine(read_ ? read_() : std::string());
    if (!words.empty()) {
        words.erase(words.begin());
    }
    return words;
}

std::vector<std::string> ArgvArguments::Arguments() const {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc_ && argv_ != nullptr; ++i) {
        if (argv_[i] != nullptr && argv_[i][0] != '\0') {
            arguments.emplace_back(argv_[i]);
        }
    }
    return arguments;
}

}  // namespace kolvari
