/*
 * Builds a fixed-pitch QFont sized in pixels; the style hint and pitch flag guide Qt's choice
 * where no listed family is installed.
 */
#include "ui/qt/monospace_font.h"

namespace kolvari::qt {

QFont MonospaceFont(int pixelSize) {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("Cousine"), QStringLiteral("DejaVu Sans Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace kolvari::qt
