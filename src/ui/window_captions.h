#pragma once

#include <string>

#include "translation/translation.h"

namespace kolvari {

// The captions of each window's buttons (and the run view's plane label) in
// a language, UTF-8, each with its access key marked ('&'), the keys unique
// within the window. Keys go in tab order, so the first controls keep their
// first letters.
struct MainWindowCaptions {
    std::string open;
    std::string save;
    std::string exit;
    std::string clear;
    std::string pictures;
};
MainWindowCaptions MainCaptions(const Translation& translation);

struct RunViewCaptions {
    std::string compare;
    std::string clearComparison;
    std::string savePicture;
    std::string planeLabel;  // the buddy of the plane box
};
RunViewCaptions RunViewCaptionsIn(const Translation& translation);

}  // namespace kolvari
