#include "ui/qt/font_configuration_reader.h"

#include <fontconfig/fontconfig.h>

namespace kolvari::qt {

std::jthread ReadFontConfigurationAside() {
    // A failed reading is Qt's to report when it reads again; the window
    // then draws with whatever fonts Qt finds.
    return std::jthread([] { static_cast<void>(FcInit()); });
}

}  // namespace kolvari::qt
