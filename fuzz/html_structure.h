/*
 * Reads a page once from front to back and returns the first structural fault it meets, or an
 * empty string when there is none. Text between tags is checked for bare '&'s, and each '<' must
 * then begin a comment, an end tag or a start tag. A stack of open element names links the tags: a
 * start tag pushes its name, an end tag must match the top, and the stack must be empty at the
 * end. The lambdas hold no state of their own, so the position and the stack carry the whole walk.
 */
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kolvari::fuzz {

// Whether `page` is a well-formed HTML5 document in the strict form the
// league page is written in: every element closed in order (the void ones
// never), attribute values double-quoted and free of '<' and '"', every '&'
// the start of a character reference, and the contents of <style> and
// <script> ending only at their own end tags. Names out of a race file that
// broke out of their escaping would break one of these. Empty when it is;
// otherwise what is wrong and where.
inline std::string HtmlStructureFault(std::string_view page) {
    // Elements that are not pushed on the stack. A page that begins to use another void element
    // needs its name here, or the walk would wait for an end tag that never comes.
    static constexpr std::string_view kVoid[] = {"meta", "link", "br", "img", "input", "hr", "wbr", "col", "source"};
    const auto isVoid = [](std::string_view name) {
        for (const std::string_view v : kVoid) {
            if (v == name) {
                return true;
            }
        }
        return false;
    };
    // Quotes up to 100 bytes of the page, starting 40 before the fault: a fault at byte 100 shows
    // bytes 60 to 159. Near the start the quote begins at byte 0, so the subtraction cannot wrap.
    const auto where = [&](std::size_t at, const char* what) {
        return std::string(what) + " at byte " + std::to_string(at) + ": " +
               std::string(page.substr(at > 40 ? at - 40 : 0, 100));
    };
    // Checks only the form of a reference, not whether the name exists: "&foo;" passes, while
    // "&;", "&#x;" and "&amp" without its semicolon fail.
    const auto referencesFine = [](std::string_view text) {
        for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
            std::size_t end = at + 1;
            if (end < text.size() && text[end] == '#') {
                ++end;
                const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
                end += hex ? 1 : 0;
                const std::size_t digits = end;
                // The casts matter: the character tests are undefined for a negative char, which
                // bytes from 0x80 up can be.
                while (end < text.size() && (hex ? std::isxdigit(static_cast<unsigned char>(text[end]))
                                                 : std::isdigit(static_cast<unsigned char>(text[end])))) {
                    ++end;
                }
                if (end == digits) {
                    return false;
                }
            } else {
                const std::size_t letters = end;
                while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) {
                    ++end;
                }
                if (end == letters) {
                    return false;
                }
            }
            if (end >= text.size() || text[end] != ';') {
                return false;
            }
        }
        return true;
    };
    constexpr std::string_view kDoctype = "<!DOCTYPE html>";
    if (page.substr(0, kDoctype.size()) != kDoctype) {
        return "no <!DOCTYPE html> first";
    }
    std::vector<std::string> open;
    std::size_t at = kDoctype.size();
    while (at < page.size()) {
        const std::size_t tag = page.find('<', at);
        if (!referencesFine(page.substr(at, tag == std::string_view::npos ? std::string_view::npos : tag - at))) {
            return where(at, "a bare '&' in text");
        }
        if (tag == std::string_view::npos) {
            break;
        }
        // Must come before the name is read, since '!' is no name character and a comment would be
        // reported as a '<' that starts no tag.
        if (page.substr(tag, 4) == "<!--") {
            const std::size_t end = page.find("-->", tag + 4);
            if (end == std::string_view::npos) {
                return where(tag, "an unended comment");
            }
            at = end + 3;
            continue;
        }
        const bool closing = page.substr(tag, 2) == "</";
        std::size_t p = tag + (closing ? 2 : 1);
        const std::size_t nameStart = p;
        // Lower case only, so "<DIV>" has an empty name and is a fault.
        while (p < page.size() && (std::islower(static_cast<unsigned char>(page[p])) ||
                                   std::isdigit(static_cast<unsigned char>(page[p])) || page[p] == '-')) {
            ++p;
        }
        const std::string name(page.substr(nameStart, p - nameStart));
        if (name.empty()) {
            return where(tag, "a '<' that starts no tag");
        }
        // Attributes: name, or name="value".
        while (p < page.size() && page[p] != '>') {
            // A space is the only separator taken; a tab or newline inside a tag is reported as
            // stray.
            if (page[p] == ' ') {
                ++p;
                continue;
            }
            const std::size_t attribute = p;
            while (p < page.size() && (std::isalnum(static_cast<unsigned char>(page[p])) || page[p] == '-' ||
                                       page[p] == '_' || page[p] == ':')) {
                ++p;
            }
            // Nothing but spaces may follow an end tag's name. The '/' of "<br/>" also ends here,
            // because it can start no attribute.
            if (p == attribute || closing) {
                return where(p, "a stray character in a tag");
            }
            if (p < page.size() && page[p] == '=') {
                if (p + 1 >= page.size() || page[p + 1] != '"') {
                    return where(p, "an unquoted attribute value");
                }
                // With '=' at byte 10 the value starts at 12; a closing quote at 13 gives a length
                // of 13 - 10 - 2 = 1, and reading goes on at 14.
                const std::size_t end = page.find('"', p + 2);
                if (end == std::string_view::npos) {
                    return where(p, "an unended attribute value");
                }
                const std::string_view value = page.substr(p + 2, end - p - 2);
                if (value.find('<') != std::string_view::npos || !referencesFine(value)) {
                    return where(p, "a '<' or a bare '&' in an attribute value");
                }
                p = end + 1;
            }
        }
        if (p >= page.size()) {
            return where(tag, "an unended tag");
        }
        at = p + 1;
        if (closing) {
            // Only the innermost element may close, so "<b><i></b>" fails, and so does "</br>",
            // whose name is never pushed.
            if (open.empty() || open.back() != name) {
                return where(tag, "an end tag that closes no open element");
            }
            open.pop_back();
        } else if (name == "script" || name == "style") {
            // The contents are skipped as raw text, so '<' and '&' are allowed in them. The first
            // full end tag bounds the body, which may then hold no other "</" and no "<!--".
            const std::size_t end = page.find("</" + name + ">", at);
            if (end == std::string_view::npos) {
                return where(tag, "an unended script or style");
            }
            const std::string_view body = page.substr(at, end - at);
            if (body.find("<!--") != std::string_view::npos || body.find("</") != std::string_view::npos) {
                return where(at, "a script or style that holds an end tag or a comment opener");
            }
            // Skips the name and the three characters "</" and ">": 9 bytes for "</script>". The
            // element is already closed, so it is never pushed.
            at = end + name.size() + 3;
        } else if (!isVoid(name)) {
            open.push_back(name);
        }
    }
    return open.empty() ? std::string() : "unclosed <" + open.back() + ">";
}

}  // namespace kolvari::fuzz
