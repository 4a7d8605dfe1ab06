#pragma once

#include <string>

namespace kolvari {

// The shortest decimal text that reads back to the same value (that of
// std::to_chars: "0.1", "1432.125", "1e+10", "-0"), always with ".", whatever
// the locale; "inf", "-inf" and "nan" (whatever its sign) for the others. A
// float32 is written as itself, not as the double it widens to.
std::string ShortestText(float value);
std::string ShortestText(double value);

}  // namespace kolvari
