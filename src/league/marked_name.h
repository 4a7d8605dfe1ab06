#pragma once

#include <string>
#include <string_view>

namespace kolvari::league {

// A racer's name as page markup in which every character a reader cannot
// see is shown by a mark: the controls (C0, DEL, C1), the no-break space,
// the soft hyphen, the zero-width characters (U+200B to U+200D, U+2060,
// U+FEFF) and a space that leads, trails or stands beside another space
// each become <span class="char-mark" title="U+00A0">00A0</span>. So two
// names that differ only there look different; everything else is the name's
// text, escaped. The racer's identity stays its bytes: this is for the eye.
std::string MarkedNameMarkup(std::string_view racer);

}  // namespace kolvari::league
