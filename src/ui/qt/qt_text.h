#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace kolvari::qt {

// 8-bit text of the program (result lines, messages, captions) for the
// screen, decoded in the system's 8-bit encoding. Bytes that do not decode
// show as replacement characters; nothing is dropped.
QString DisplayText(std::string_view bytes);

// A line of the result box. The report's text is Windows-1252 whatever the
// system's encoding, since racer names come from a Windows game; only the
// path in a "Can't create file PATH" or "Can't write file PATH" line is the
// file system's.
QString ResultText(std::string_view line);

// A path between the program's 8-bit form and Qt's, in the file system's
// encoding.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

}  // namespace kolvari::qt
