/*
 * Converts between the program's 8-bit strings and QString, with the decoding chosen by the kind
 * of text. ResultText can use two decodings in one line, passing the path part to PathToQt.
 */
#include "ui/qt/qt_text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

#include "report/report_race.h"
#include "text/windows_1252.h"

namespace kolvari::qt {

QString DisplayText(std::string_view bytes) {
    // A new decoder for each call keeps no state, so a multi-byte character must not be split
    // between calls.
    QStringDecoder decoder(QStringDecoder::System);
    return decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QString ResultText(std::string_view line) {
    for (const std::string_view prefix : {std::string_view(kCantCreateFile), std::string_view(kCantWriteFile)}) {
        if (line.starts_with(prefix)) {
            // Everything after the prefix is taken as the path, so nothing else may follow it on
            // such a line.
            return QString::fromLatin1(prefix.data(), static_cast<qsizetype>(prefix.size())) +
                   PathToQt(std::string(line.substr(prefix.size())));
        }
    }
    const std::string utf8 = Windows1252ToUtf8(line);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

std::string PathFromQt(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace kolvari::qt
