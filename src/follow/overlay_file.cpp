#include "follow/overlay_file.h"

#include <chrono>
#include <thread>

#include "platform/whole_file.h"

namespace kolvari::follow {

bool ReplaceOverlayFile(const std::string& path, const std::string& text) {
    using namespace std::chrono_literals;
    // Streaming software reads the file about once a second, for a moment.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const FileWriteOutcome outcome = WriteWholeFile(path, text);
        if (outcome.Written()) {
            return true;
        }
        if (outcome.status == FileWriteStatus::CannotCreate && outcome.createFailure != CreateFailure::Other) {
            return false;
        }
        std::this_thread::sleep_for(50ms);
    }
    return false;
}

}  // namespace kolvari::follow
