#pragma once

#include <span>
#include <string>
#include <vector>

namespace kolvari {

// Access keys (Alt+letter) for the captions of one window, in any language:
// each caption gets the first letter or digit whose key no caption before it
// holds, a word's first letter before the others, and carries it as a '&'
// before that letter (the mark both toolkits read). A literal '&' in a
// caption is doubled. A caption with no free letter or digit stays without a
// key. Captions are UTF-8; keys compare without regard to case.
std::vector<std::string> WithAccessKeys(std::span<const std::string> captions);

// The key a caption marked by WithAccessKeys carries, as its lower-case code
// point; 0 when it carries none.
char32_t AccessKeyOf(const std::string& marked);

// The caption as shown without its mark ("&&" back to "&").
std::string WithoutAccessKey(const std::string& marked);

}  // namespace kolvari
