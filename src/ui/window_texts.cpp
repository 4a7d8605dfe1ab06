#include "ui/window_texts.h"

#ifndef KOLVARI_DOWNLOAD_URL
#error "KOLVARI_DOWNLOAD_URL is set by the build"
#endif

namespace kolvari::window_text {

std::string DownloadAddress() { return KOLVARI_DOWNLOAD_URL; }

std::array<std::string, 2> HelpLines() {
    return {
        " Open any race dat file of the game (e.g. Guide.dat or Replay_0.dat) to see and ",
        " save the race statistics. More downloads: " + DownloadAddress(),
    };
}

}  // namespace kolvari::window_text
