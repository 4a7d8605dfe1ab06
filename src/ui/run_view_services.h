#pragma once

#include <optional>
#include <string>

#include "pictures/picture_model.h"
#include "ui/run_view_model.h"

namespace kolvari {

// What the run view's commands need of a window toolkit beyond the error box
// (window_services.h). Each binding provides these; tests script them.

// The name "Save picture..." writes to, and the filter entry confirmed with it.
struct PictureNameChoice {
    std::string path;
    PictureFormat filter = PictureFormat::Png;
};

class RunViewDialogs {
public:
    virtual ~RunViewDialogs() = default;
    // The save dialog of "Save picture...", titled `title` (what it writes),
    // with its two filters (PNG, SVG): starts from `fileName` with `filter`
    // selected; nothing when the user cancels.
    virtual std::optional<PictureNameChoice> ExecuteSavePictureDialog(const std::string& fileName,
                                                                      PictureFormat filter,
                                                                      const std::string& title) = 0;
    // The open dialog of "Compare with...", with its title and filters:
    // starts from `fileName` (its folder, the name selected); the race file
    // chosen, or nothing when the user cancels.
    virtual std::optional<std::string> ExecuteCompareDialog(const std::string& fileName) = 0;
    // The bytes of a PNG file of `picture`, made in memory through the
    // toolkit; none when it could not be encoded. The commands write them as
    // every output file is written (WriteWholeFile: whole or not at all, an
    // older file of the name kept when the write fails).
    virtual std::optional<std::string> EncodePng(const pictures::Picture& picture) = 0;
};

}  // namespace kolvari
