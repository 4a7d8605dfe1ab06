// Text meant for a terminal, on any bytes: the escaped text holds no control
// a terminal would act on (C0, DEL, C1 in UTF-8, a lone byte 0x80 to 0x9F),
// text without one comes out unchanged, and a path written into the tables
// is valid UTF-8 from which the path's bytes come back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/escaped_path.h"
#include "text/terminal_text.h"
#include "utf8_reference.h"

namespace {

using kolvari::fuzz::Decoded;
using kolvari::fuzz::DecodeAt;

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// Whether `text` holds what a terminal acts on.
bool HoldsControl(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        const auto byte = static_cast<unsigned char>(text[i]);
        if (decoded.length == 0 ? byte >= 0x80 && byte <= 0x9F : IsControl(decoded.code)) {
            return true;
        }
        i += decoded.length != 0 ? decoded.length : 1;
    }
    return false;
}

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded decoded = DecodeAt(text, i);
        if (decoded.length == 0) {
            return false;
        }
        i += decoded.length;
    }
    return true;
}

int HexValue(char c) { return c <= '9' ? c - '0' : c - 'a' + 10; }

// The path back from its table text, by the rule the README gives readers.
std::string PathFromTable(const std::string& text) {
    if (text.find("\\x") == std::string::npos) {
        return text;
    }
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\\\\") == 0) {
            bytes += '\\';
            ++i;
        } else if (text.compare(i, 2, "\\x") == 0 && i + 3 < text.size()) {
            bytes += static_cast<char>(HexValue(text[i + 2]) * 16 + HexValue(text[i + 3]));
            i += 3;
        } else {
            bytes += text[i];
        }
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const std::string shown = kolvari::TerminalText(bytes);
    FUZZ_CHECK(!HoldsControl(shown), "no control reaches the terminal");
    FUZZ_CHECK(shown.find('\n') == std::string::npos, "one line");
    FUZZ_CHECK(HoldsControl(bytes) || shown == bytes, "text without a control is shown as it is");
    FUZZ_CHECK(shown.size() <= 4 * bytes.size(), "bounded growth");

    const std::string table = kolvari::EscapedPath(bytes);
    FUZZ_CHECK(IsUtf8(table), "a table's path is UTF-8");
    FUZZ_CHECK(PathFromTable(table) == bytes, "the path's bytes come back");
    FUZZ_CHECK((table == bytes) == (IsUtf8(bytes) && bytes.find("\\x") == std::string::npos),
               "a UTF-8 path without \"\\x\" is kept as it is");
    return 0;
}
