#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kolvari::fuzz {

// A command line as the fuzzer's input: the arguments are the bytes between
// zero bytes (empty arguments and any other bytes included).
inline std::vector<std::string> ArgumentWords(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    if (size == 0) {
        words.clear();
    }
    return words;
}

}  // namespace kolvari::fuzz
