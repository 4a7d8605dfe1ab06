#pragma once

#include <QFont>
#include <QStringList>

namespace kolvari::qt {

// "MS Sans Serif" where it exists, else a sans font of like metrics: the
// main window's controls.
QFont SansFont(int pixelSize, bool bold);

// "Courier New" where it exists, else a monospace font of like metrics: the
// result box and the run view's split table.
QFont MonospaceFont(int pixelSize);

// The first of `wanted` that `installed` (QFontDatabase::families(): a name,
// or a name and " [foundry]") holds, alone; all of `wanted` when it holds
// none, for Qt to choose by the style hint.
QStringList FirstInstalledFamily(const QStringList& wanted, const QStringList& installed);

// Gives the application `font` while it lives, then its own font back. A
// text box lays out its empty document in the application's font as it is
// made, before it takes the form's: with the form's font as the
// application's meanwhile, the system's default face is not matched and
// opened at start for nothing. Qt's own dialogs, made later, keep the
// system's font.
class ApplicationFontWhileMaking {
public:
    explicit ApplicationFontWhileMaking(const QFont& font);
    ~ApplicationFontWhileMaking();
    ApplicationFontWhileMaking(const ApplicationFontWhileMaking&) = delete;
    ApplicationFontWhileMaking& operator=(const ApplicationFontWhileMaking&) = delete;

private:
    QFont own_;
};

}  // namespace kolvari::qt
