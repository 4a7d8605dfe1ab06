#include "ui/qt/window_fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace kolvari::qt {
namespace {

bool Installed(const QStringList& installed, const QString& family) {
    const QString withFoundry = family + QStringLiteral(" [");
    for (const QString& name : installed) {
        if (name.compare(family, Qt::CaseInsensitive) == 0 || name.startsWith(withFoundry, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

// Given a list, Qt asks fontconfig for the fallbacks of each missing family
// and of the one it takes, a sort of every font on the system each: at start
// those sorts were most of the window's font matching. Named alone, the face
// is the one Qt would take from the list, and the fallbacks for a character
// it lacks are still asked for, when such a character is first drawn.
QStringList FirstInstalled(const QStringList& wanted) {
    return FirstInstalledFamily(wanted, QFontDatabase::families());
}

QFont FontOf(const QStringList& families, QFont::StyleHint hint, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

QStringList FirstInstalledFamily(const QStringList& wanted, const QStringList& installed) {
    for (const QString& family : wanted) {
        if (Installed(installed, family)) {
            return {family};
        }
    }
    return wanted;
}

ApplicationFontWhileMaking::ApplicationFontWhileMaking(const QFont& font) : own_(QApplication::font()) {
    QApplication::setFont(font);
}

ApplicationFontWhileMaking::~ApplicationFontWhileMaking() { QApplication::setFont(own_); }

QFont SansFont(int pixelSize, bool bold) {
    // Chosen once: the installed fonts do not change under a running window.
    static const QStringList families =
        FirstInstalled({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                        QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QFont font = FontOf(families, QFont::SansSerif, pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QFont MonospaceFont(int pixelSize) {
    static const QStringList families =
        FirstInstalled({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Cousine"),
                        QStringLiteral("DejaVu Sans Mono")});
    QFont font = FontOf(families, QFont::TypeWriter, pixelSize);
    font.setFixedPitch(true);
    return font;
}

}  // namespace kolvari::qt
