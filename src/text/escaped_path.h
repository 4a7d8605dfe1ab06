#pragma once

#include <string>
#include <string_view>

namespace kolvari {

// A path's bytes as UTF-8 text that tells every path apart, for the tables
// (CSV, JSON Lines): a path that is valid UTF-8 and holds no "\x" is its text
// unchanged. Any other path is escaped whole: each byte that is not part of a
// well-formed UTF-8 sequence becomes "\xHH" (two lower-case hex digits) and
// each backslash "\\". So an escaped path always holds "\x" and an unchanged
// one never does: a reader that wants the bytes back unescapes a text holding
// "\x" ("\\" to "\", "\xHH" to the byte) and takes any other as it is.
std::string EscapedPath(std::string_view bytes);

// The same rule for a text a markup attribute is to hold exactly: a text that
// also holds a character a markup document cannot (a C0 control but the tab,
// DEL, a C1 control U+0080 to U+009F, U+FFFE or U+FFFF) is escaped whole as
// well, each byte of such a character becoming "\xHH". Any other text is
// EscapedPath's.
std::string EscapedForMarkup(std::string_view bytes);

}  // namespace kolvari
