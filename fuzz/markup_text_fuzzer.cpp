// The one escaper of text for SVG pictures and HTML pages, on any bytes: put
// into an element's text and an attribute's value, it always gives a
// document that a real XML parser (expat) reads as well-formed, and the
// parser gives back the bytes' characters, with U+FFFD for what XML 1.0 does
// not allow (bytes that are not UTF-8, C0 controls but the tab, U+FFFE,
// U+FFFF), for the characters HTML forbids (DEL and the C1 controls, U+007F to
// U+009F) and for line ends (each text is one line).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "support/xml_document.h"
#include "text/markup_text.h"
#include "utf8_reference.h"

namespace {

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// XML 1.0's Char production without CR and LF, DEL and the C1 controls.
bool Allowed(char32_t code) {
    return code == 0x9 || (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string escaped = kolvari::MarkupText(bytes);
    const kolvari::testing::XmlDocument document =
        kolvari::testing::ReadXml("<t a=\"" + escaped + "\">" + escaped + "</t>");
    FUZZ_CHECK(document.wellFormed, "a well-formed document");

    std::string text;       // as character data
    std::string attribute;  // as an attribute value, whose tab a parser reads as a space
    for (std::size_t i = 0; i < bytes.size();) {
        const kolvari::fuzz::Decoded decoded = kolvari::fuzz::DecodeAt(bytes, i);
        const char32_t code = decoded.length != 0 && Allowed(decoded.code) ? decoded.code : U'\uFFFD';
        AppendUtf8(text, code);
        AppendUtf8(attribute, code == '\t' ? U' ' : code);
        i += decoded.length != 0 ? decoded.length : 1;
    }
    FUZZ_CHECK(document.text == text, "the text read back is the bytes' allowed characters");
    FUZZ_CHECK(document.attributes.size() == 1 && document.attributes[0] == attribute,
               "the attribute read back is the bytes' allowed characters");
    return 0;
}
