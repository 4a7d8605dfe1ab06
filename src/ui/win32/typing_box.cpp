/*
 * Subclasses an edit control by swapping its window procedure: the original is kept as a window
 * property, messages are forwarded to it, and its answer to WM_GETDLGCODE is altered.
 */
#include "ui/win32/typing_box.h"

#include <stdexcept>

namespace kolvari::win32 {
namespace {

// The box's own window procedure, kept in a property of the box.
constexpr const char* kOwnProcedure = "KolvariTypingBoxProcedure";

bool IsDialogKey(const MSG* key) {
    return key != nullptr && key->message == WM_KEYDOWN && (key->wParam == VK_TAB || key->wParam == VK_ESCAPE);
}

LRESULT CALLBACK TypingBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto own = reinterpret_cast<WNDPROC>(::GetPropA(box, kOwnProcedure));
    if (own == nullptr) {
        return ::DefWindowProcA(box, message, wParam, lParam);
    }
    // The last message a window gets, so the property is released here; `own`, already read, still
    // handles the message.
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
        ::RemovePropA(box, kOwnProcedure);
        return ::CallWindowProcA(own, box, message, wParam, lParam);
    }
    LRESULT answer = ::CallWindowProcA(own, box, message, wParam, lParam);
    if (message == WM_GETDLGCODE) {
        answer &= ~static_cast<LRESULT>(DLGC_HASSETSEL);
        // lParam is null when no particular key is asked about; the key flags then stay, as they
        // do for Enter.
        if (IsDialogKey(reinterpret_cast<const MSG*>(lParam))) {
            answer &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        }
    }
    return answer;
}

}  // namespace

void MakeTypingBox(HWND box) {
    const LONG_PTR own = ::GetWindowLongPtrA(box, GWLP_WNDPROC);
    // Stored before the swap, because TypingBoxProcedure looks it up; on failure the box keeps its
    // procedure.
    if (own == 0 || !::SetPropA(box, kOwnProcedure, reinterpret_cast<HANDLE>(own))) {
        throw std::runtime_error("Cannot set up a text box for typing");
    }
    ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TypingBoxProcedure));
}

}  // namespace kolvari::win32
