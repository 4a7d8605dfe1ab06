#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace kolvari {

// Appends `bytes` as character data or a double-quoted attribute value of an
// SVG picture or an HTML page: the markup characters & < > " escaped, and what
// XML 1.0 does not allow or HTML calls forbidden shown as U+FFFD (bytes that
// are not UTF-8, the C0 controls but the tab, DEL and the C1 controls U+0080
// to U+009F, U+FFFE and U+FFFF). Line ends become U+FFFD as well:
// every text written this way is one line (a name, a label), and a raw CR or
// LF inside an attribute would be read back as a space.
void AppendMarkupText(std::string& out, std::string_view bytes);

std::string MarkupText(std::string_view bytes);

// Writes an SVG picture or an HTML page: the writer's own markup as it
// stands, every text from elsewhere (a name, a path, a label) escaped as
// above.
class MarkupWriter {
public:
    // Markup, or a number or a name of the writer's own.
    void Raw(std::string_view markup) { out_.append(markup); }
    // A text from elsewhere.
    void Text(std::string_view text) { AppendMarkupText(out_, text); }
    // ` name="value"`, the value a text from elsewhere.
    void Attribute(std::string_view name, std::string_view value);
    // ` name="value"`, the value the writer's own (a number, a colour, a
    // class name): written as it stands, which keeps a picture's many
    // coordinates quick.
    void RawAttribute(std::string_view name, std::string_view value);

    void Reserve(std::size_t bytes) { out_.reserve(bytes); }
    std::string Take() { return std::move(out_); }

private:
    std::string out_;
};

}  // namespace kolvari
