#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace kolvari::qt {

// 8-bit text of the program (result lines, messages, captions) for the
// screen, decoded in the system's 8-bit encoding. Bytes that do not decode
// show as replacement characters; nothing is dropped.
QString DisplayText(std::string_view bytes);

// A path between the program's 8-bit form and Qt's, in the file system's
// encoding.
QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);

}  // namespace kolvari::qt
