/*
 * Assigns each caption of a window its own keyboard key and reads the marked captions back.
 * WithAccessKeys ranks a caption's characters with Candidates, takes the first whose folded key is
 * still free, and lets Escaped write the '&' marks. Positions are byte offsets into the UTF-8
 * text, while keys are compared as folded code points. AccessKeyOf and WithoutAccessKey rely on
 * the doubling done by Escaped to tell a mark from a literal '&'.
 */
#include "ui/access_keys.h"

#include <cstddef>
#include <optional>
#include <set>

namespace kolvari {
namespace {

struct CodePoint {
    char32_t value = 0;
    std::size_t size = 1;  // bytes of UTF-8
};

// Needs at < text.size(). C3 A9 gives 0x03 << 6 | 0x29 = 0xE9, size 2. A sequence cut short or
// broken gives its lead byte with size 1, so the size is never 0 and a caller's loop moves on.
CodePoint Decode(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    const auto continued = [&](std::size_t count, char32_t bits) -> CodePoint {
        if (at + count > text.size()) {
            return {lead, 1};
        }
        char32_t value = bits;
        for (std::size_t i = 1; i < count; ++i) {
            if ((byte(at + i) & 0xC0) != 0x80) {
                return {lead, 1};
            }
            value = (value << 6) | (byte(at + i) & 0x3F);
        }
        return {value, count};
    };
    if (lead < 0x80) {
        return {lead, 1};
    }
    if ((lead & 0xE0) == 0xC0) {
        return continued(2, lead & 0x1F);
    }
    if ((lead & 0xF0) == 0xE0) {
        return continued(3, lead & 0x0F);
    }
    if ((lead & 0xF8) == 0xF0) {
        return continued(4, lead & 0x07);
    }
    return {lead, 1};  // a stray byte: never a key
}

// Letters of the scripts the windows are translated into: ASCII, Latin-1,
// Latin Extended-A and Cyrillic. Digits too.
bool IsKeyCharacter(char32_t c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    if (c >= 0xC0 && c <= 0x24F) {
        // The signs U+00D7 and U+00F7 stand in the middle of the letters.
        return c != 0xD7 && c != 0xF7;
    }
    return c >= 0x400 && c <= 0x44F;
}

// One key for both cases of a letter.
char32_t Folded(char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        return c + ('a' - 'A');
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return c + 0x20;
    }
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
        // Latin Extended-A pairs its cases, upper case first; from U+0139 to
        // U+0148 and U+0179 to U+017E upper case stands at odd code points.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // U+0160 is even and becomes U+0161; U+0141, outside the odd ranges, is already lower case
        // by this rule only if odd, so it stays as it is.
        return oddUpper ? ((c % 2 == 1) ? c + 1 : c) : ((c % 2 == 0) ? c + 1 : c);
    }
    if (c >= 0x410 && c <= 0x42F) {
        return c + 0x20;
    }
    if (c >= 0x400 && c <= 0x40F) {
        return c + 0x50;
    }
    return c;
}

struct Candidate {
    std::size_t at;
    char32_t key;
};

// The caption's letters and digits, each word's first ones before the rest.
std::vector<Candidate> Candidates(const std::string& caption) {
    std::vector<Candidate> initials;
    std::vector<Candidate> others;
    bool wordStart = true;
    for (std::size_t at = 0; at < caption.size();) {
        const CodePoint c = Decode(caption, at);
        if (IsKeyCharacter(c.value)) {
            (wordStart ? initials : others).push_back({at, Folded(c.value)});
            wordStart = false;
        } else {
            // Other characters, such as an apostrophe, do not begin a word: the "t" of "Don't"
            // ranks with the later letters. "Save as" is tried in the order S, a (of "as"), a, v,
            // e, s.
            wordStart = c.value == ' ' || c.value == '-' || c.value == '(' || c.value == '[';
        }
        at += c.size;
    }
    initials.insert(initials.end(), others.begin(), others.end());
    return initials;
}

// The mark goes before the byte at keyAt, which is never a '&' itself. "&B" with its key at 1
// becomes "&&&B": a literal '&', then the marked B.
std::string Escaped(const std::string& caption, std::optional<std::size_t> keyAt) {
    std::string marked;
    for (std::size_t at = 0; at < caption.size(); ++at) {
        if (keyAt && at == *keyAt) {
            marked += '&';
        }
        if (caption[at] == '&') {
            marked += '&';
        }
        marked += caption[at];
    }
    return marked;
}

}  // namespace

std::vector<std::string> WithAccessKeys(std::span<const std::string> captions) {
    std::set<char32_t> taken;
    std::vector<std::string> marked;
    marked.reserve(captions.size());
    for (const std::string& caption : captions) {
        std::optional<std::size_t> keyAt;
        for (const Candidate& candidate : Candidates(caption)) {
            // insert reports false for a key already held, so the order of the captions decides:
            // "Open", "Options", "Pop" become "&Open", "O&ptions" and an unmarked "Pop".
            if (taken.insert(candidate.key).second) {
                keyAt = candidate.at;
                break;
            }
        }
        marked.push_back(Escaped(caption, keyAt));
    }
    return marked;
}

char32_t AccessKeyOf(const std::string& marked) {
    for (std::size_t at = 0; at + 1 < marked.size(); ++at) {
        if (marked[at] != '&') {
            continue;
        }
        // Both bytes of a doubled '&' are stepped over together; otherwise the second would be
        // read as a mark before the next character.
        if (marked[at + 1] == '&') {
            ++at;
            continue;
        }
        return Folded(Decode(marked, at + 1).value);
    }
    return 0;
}

std::string WithoutAccessKey(const std::string& marked) {
    std::string caption;
    for (std::size_t at = 0; at < marked.size(); ++at) {
        // Whatever follows a '&' is copied unread, which drops a mark and halves a pair in one
        // step. A '&' at the very end is kept.
        if (marked[at] == '&' && at + 1 < marked.size()) {
            ++at;
        }
        caption += marked[at];
    }
    return caption;
}

}  // namespace kolvari
