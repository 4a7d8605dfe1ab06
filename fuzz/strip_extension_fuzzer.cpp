// The name-extension rule: everything before the last "." (the whole name
// without one), on names of any length and any bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/path_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string name(reinterpret_cast<const char*>(data), size);
    std::size_t end = name.size();
    for (std::size_t i = name.size(); i-- > 0;) {
        if (name[i] == '.') {
            end = i;
            break;
        }
    }
    const std::string stripped = kolvari::StripExtension(name);
    FUZZ_CHECK(stripped == name.substr(0, end), "the text before the last dot");
    FUZZ_CHECK(kolvari::StripExtension(stripped + ".txt") == stripped, "a new extension comes off again");
    return 0;
}
