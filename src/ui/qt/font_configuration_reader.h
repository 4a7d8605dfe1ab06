#pragma once

#include <thread>

namespace kolvari::qt {

// Starts reading fontconfig's configuration and font caches on a thread of
// its own. Qt reads them on the main thread when the window first measures a
// word, after QApplication has loaded its platform plugin and connected to
// the display; begun before QApplication, the reading runs beside that, and
// Qt's own FcInit later finds it done. Join the thread before the first
// widget is made: two readings under way at once would each parse it all.
std::jthread ReadFontConfigurationAside();

}  // namespace kolvari::qt
