#pragma once

// A document read by a real XML parser (expat), as a browser reads an SVG
// picture: whether it is well-formed XML 1.0, and if so its character data
// and attribute values as the parser gives them back. Linux only (expat).
#include <expat.h>

#include <string>
#include <vector>

namespace kolvari::testing {

struct XmlDocument {
    bool wellFormed = false;
    std::string error;                     // the parser's words and line when not
    std::string text;                      // every piece of character data, in order
    std::vector<std::string> attributes;   // every attribute value, in order
};

inline XmlDocument ReadXml(const std::string& bytes) {
    XmlDocument document;
    XML_Parser parser = XML_ParserCreate("UTF-8");
    XML_SetUserData(parser, &document);
    XML_SetElementHandler(
        parser,
        [](void* data, const XML_Char*, const XML_Char** attributes) {
            auto* read = static_cast<XmlDocument*>(data);
            for (int i = 0; attributes[i] != nullptr; i += 2) {
                read->attributes.emplace_back(attributes[i + 1]);
            }
        },
        [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
        static_cast<XmlDocument*>(data)->text.append(text, static_cast<std::size_t>(length));
    });
    document.wellFormed = XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), 1) == XML_STATUS_OK;
    if (!document.wellFormed) {
        document.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                         std::to_string(XML_GetCurrentLineNumber(parser));
    }
    XML_ParserFree(parser);
    return document;
}

}  // namespace kolvari::testing
