/*
 * Translates a window's captions and marks them all in one WithAccessKeys call, since keys can be
 * kept unique only among captions seen together. The marked texts come back in the array's order
 * and are put into the struct by position.
 */
#include "ui/window_captions.h"

#include <array>

#include "ui/access_keys.h"
#include "ui/run_view_texts.h"
#include "ui/window_texts.h"

namespace kolvari {

MainWindowCaptions MainCaptions(const Translation& translation) {
    const std::array<std::string, 5> captions = {
        translation.Utf8(window_text::kOpenButton),  translation.Utf8(window_text::kSaveButton),
        translation.Utf8(window_text::kExitButton),  translation.Utf8(window_text::kClearButton),
        translation.Utf8(window_text::kPicturesButton),
    };
    const std::vector<std::string> marked = WithAccessKeys(captions);
    return {marked[0], marked[1], marked[2], marked[3], marked[4]};
}

RunViewCaptions RunViewCaptionsIn(const Translation& translation) {
    // The order of the run view's row: the plane box's label, the two
    // comparison buttons, then the save button.
    const std::array<std::string, 4> captions = {
        translation.Utf8(run_view_text::kPlaneLabel),
        translation.Utf8(run_view_text::kCompareButton),
        translation.Utf8(run_view_text::kClearComparisonButton),
        translation.Utf8(run_view_text::kSavePictureButton),
    };
    const std::vector<std::string> marked = WithAccessKeys(captions);
    // planeLabel stands first in the array but is the last field, so marked[0] ends the list; a
    // wrong index would still compile and swap captions.
    return {marked[1], marked[2], marked[3], marked[0]};
}

}  // namespace kolvari
