#pragma once

#include <QFont>
#include <QStringList>

namespace kolvari::qt {

// "Courier New" where it exists, else a monospace font of like metrics: the
// result box and the run view's split table.
QFont MonospaceFont(int pixelSize);

}  // namespace kolvari::qt
