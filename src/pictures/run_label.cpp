#include "pictures/run_label.h"

#include <cstddef>
#include <string_view>

#include "platform/path_text.h"
#include "text/windows_1252.h"

namespace kolvari::pictures {
namespace {

// `bytes` with every byte that does not belong to a well-formed UTF-8
// sequence replaced by U+FFFD: a file name on Linux is bytes, and an SVG
// document must be UTF-8.
std::string ValidUtf8(std::string_view bytes) {
    std::string text;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        unsigned char low = 0x80;   // the second byte's range: no overlong forms, no surrogates
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        }
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = byte(i + k);
            valid = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        }
        if (valid) {
            text.append(bytes.substr(i, length));
            i += length;
        } else {
            text += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return text;
}

// The file's name without its folders.
std::string_view FileName(std::string_view path) {
#ifdef _WIN32
    constexpr std::string_view kSeparators = "/\\:";
#else
    constexpr std::string_view kSeparators = "/";
#endif
    const std::size_t cut = path.find_last_of(kSeparators);
    const std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
    return name.empty() ? path : name;
}

}  // namespace

std::string RunLabel(const RaceSummary& summary, const std::string& path) {
    const std::string name =
        summary.RacerName.empty() ? std::string("(no name)") : Windows1252ToUtf8(summary.RacerName);
    return name + " (" + ValidUtf8(PathAsUtf8(std::string(FileName(path)))) + ")";
}

}  // namespace kolvari::pictures
