#pragma once

#include "ui/win32/win32_api.h"

namespace kolvari::win32 {

// Makes a multi-line edit control a box one types into inside a window whose
// event loop runs the dialog keys (IsDialogMessage). Such a control asks
// for every key (DLGC_WANTALLKEYS), which would keep Tab and Shift+Tab in
// it for good and let Esc close the window; subclassed here, it leaves Tab,
// Shift+Tab and Esc to the dialog manager and keeps every other key, Enter
// (a new line) included. Tabbing into it leaves its text and caret as they
// were rather than selecting everything, which the next key would replace.
void MakeTypingBox(HWND box);

}  // namespace kolvari::win32
