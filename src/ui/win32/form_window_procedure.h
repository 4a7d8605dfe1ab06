#pragma once

#include <exception>
#include <string_view>

#include "ui/main_commands.h"
#include "translation/translation.h"
#include "ui/win32/win32_api.h"
#include "ui/window_texts.h"
#include "ui/window_services.h"

namespace kolvari::win32 {

// Runs a message handler of a window. Nothing may unwind through the
// system's code: an error that leaves the handler is shown in `errorBox`,
// the message counts as answered (0), and the program goes on.
template <typename Handler>
LRESULT AnswerGuarded(ErrorBox& errorBox, Handler&& handler) {
    try {
        return handler();
    } catch (const std::exception& error) {
        errorBox.ShowError(ErrorBoxMessage(error.what()));
    } catch (...) {
        errorBox.ShowError(ErrorBoxMessage(Tr(window_text::kUnexpectedError)));
    }
    return 0;
}

// The window procedure of a form (a class that makes one top-level window
// and answers its messages). The form is CreateWindowEx's last argument: it
// comes with WM_NCCREATE, becomes the form's window_ and is kept in the
// window's GWLP_USERDATA, and from then on every message of the window goes
// to Form::HandleMessage, guarded by AnswerGuarded with the form's
// errorBox_. A form names this function its friend.
template <typename Form>
LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // Once the form has let go of its window (WM_DESTROY), the rest is the system's.
    if (form == nullptr || form->window_ != window) {
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    return AnswerGuarded(form->errorBox_, [&] { return form->HandleMessage(message, wParam, lParam); });
}

}  // namespace kolvari::win32
