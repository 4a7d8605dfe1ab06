#include "ui/win32/main_form.h"

#include <oleacc.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/system_text.h"
#include "translation/translation.h"
#include "ui/expand_tabs.h"
#include "ui/win32/accessible_name.h"
#include "ui/win32/form_window_procedure.h"
#include "ui/win32/typing_box.h"
#include "ui/win32/window_class.h"
#include "ui/window_captions.h"
#include "ui/window_layout.h"
#include "ui/window_texts.h"

namespace kolvari::win32 {
namespace {

constexpr const char* kWindowClass = "TMainForm";

constexpr int kResultFontPixels = 12;  // the result box's font at 96 dots per inch

// The program's icon in its resources (packaging/windows/program.rc.in); a
// program without one (a test) shows the system's.
constexpr WORD kIconResource = 1;

// The result box's tab stops, for what the user types: every eight
// characters of its fixed-pitch font, as in the report. An edit control
// counts tab stops in dialog units, four to the font's average character
// width. The report's own tabs are shown expanded (see AppendLine).
constexpr int kResultTabStop = kTabWidth * 4;

HICON LoadProgramIcon(HINSTANCE instance, int size) {
    HANDLE icon = ::LoadImageA(instance, MAKEINTRESOURCEA(kIconResource), IMAGE_ICON, size, size, LR_SHARED);
    return icon != nullptr ? static_cast<HICON>(icon) : ::LoadIconA(nullptr, IDI_APPLICATION);
}

void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadProgramIcon(instance, ::GetSystemMetrics(SM_CXICON));
    windowClass.hIconSm = LoadProgramIcon(instance, ::GetSystemMetrics(SM_CXSMICON));
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    RegisterWindowClassOnce(windowClass, "the window class");
}

}  // namespace

TMainForm::TMainForm(HINSTANCE instance, const ProgramArguments& commandLine)
    : results_(*this), commands_(results_, commandLine, dialogs_, errorBox_, *this) {
    RegisterWindowClass(instance, &FormWindowProcedure<TMainForm>);
    // The layout and the fonts are drawn for 96 dots per inch; the program
    // declares itself DPI-aware and scales both to the screen's setting.
    dotsPerInch_ = ScreenDotsPerInch();
    const DWORD sansSerif = VARIABLE_PITCH | FF_SWISS;
    formFont_ = MakeFont("MS Sans Serif", Scaled(11), false, DEFAULT_CHARSET, sansSerif);
    helpFont_ = MakeFont("MS Sans Serif", Scaled(11), true, DEFAULT_CHARSET, sansSerif);
    buttonFont_ = MakeFont("MS Sans Serif", Scaled(13), true, DEFAULT_CHARSET, sansSerif);
    resultFont_ = MakeFont("Courier New", Scaled(kResultFontPixels), false, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);

    // The ordinary sizable frame with minimise, maximise and close boxes,
    // around a client area of 504 by 408, where the system places new windows.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    RECT frame {0, 0, Scaled(window_layout::kClientWidth), Scaled(window_layout::kClientHeight)};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    window_ = ::CreateWindowExA(0, kWindowClass, window_text::kCaption, style, CW_USEDEFAULT,
                                CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                                nullptr, nullptr, instance, this);
    if (window_ == nullptr) {
        throw std::runtime_error("Cannot create the main window");
    }
    ::SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_), FALSE);
    CreateControls(instance);
    PlaceControls();
    dialogs_.SetOwner(window_);
    errorBox_.SetOwner(window_);
    ::DragAcceptFiles(window_, TRUE);
    commands_.SetRunListener(this);
    commands_.SetStatusListener(this);
    ACCEL shortcuts[] = {
        {FVIRTKEY | FCONTROL, 'O', kOpenButtonId},
        {FVIRTKEY | FCONTROL, 'S', kSaveButtonId},
    };
    shortcuts_ = ::CreateAcceleratorTableA(shortcuts, static_cast<int>(std::size(shortcuts)));
}

TMainForm::~TMainForm() {
    if (window_ != nullptr) {
        quitOnDestroy_ = false;
        ::DestroyWindow(window_);
    }
    runView_.reset();
    if (shortcuts_ != nullptr) {
        ::DestroyAcceleratorTable(shortcuts_);
    }
    for (HFONT font : {formFont_, helpFont_, buttonFont_, resultFont_}) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
}

HWND TMainForm::CreateControl(HINSTANCE instance, const char* className, const char* text,
                              DWORD style, DWORD extendedStyle, int id,
                              const window_layout::Bounds& bounds, HFONT font) {
    HWND control = ::CreateWindowExA(extendedStyle, className, text,
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, Scaled(bounds.left),
                                     Scaled(bounds.top), Scaled(bounds.width), Scaled(bounds.height), window_,
                                     reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) {
        throw std::runtime_error("Cannot create the window's controls");
    }
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void TMainForm::CreateControls(HINSTANCE instance) {
    // Created in tab order; each button caption carries its access key. The
    // buttons' hints are not shown (hints are off for the window), so there
    // is no tooltip control.
    const MainWindowCaptions captions = MainCaptions(WindowTranslation());
    const auto caption = [](const std::string& utf8) { return Utf8AsSystemText(utf8); };
    const DWORD memo = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
    const std::array<std::string, 2> helpLines = window_text::HelpLines(Tr(window_text::kHelpText));
    const std::string helpText = helpLines[0] + "\r\n" + helpLines[1];
    help_ = CreateControl(instance, "EDIT", helpText.c_str(), memo, 0, kHelpId, window_layout::kHelp,
                          helpFont_);
    openButton_ = CreateControl(instance, "BUTTON", caption(captions.open).c_str(), BS_PUSHBUTTON, 0,
                                kOpenButtonId, window_layout::kOpenButton, buttonFont_);
    saveButton_ = CreateControl(instance, "BUTTON", caption(captions.save).c_str(), BS_PUSHBUTTON, 0,
                                kSaveButtonId, window_layout::kSaveButton, buttonFont_);
    // Word wrap on (no horizontal scrolling) and no scroll bars.
    result_ = CreateControl(instance, "EDIT", "", memo, WS_EX_CLIENTEDGE, kResultId,
                            window_layout::kResult, resultFont_);
    exitButton_ = CreateControl(instance, "BUTTON", caption(captions.exit).c_str(), BS_PUSHBUTTON, 0,
                                kExitButtonId, window_layout::kExitButton, buttonFont_);
    clearButton_ = CreateControl(instance, "BUTTON", caption(captions.clear).c_str(), BS_PUSHBUTTON, 0,
                                 kClearButtonId, window_layout::kClearButton, buttonFont_);
    picturesButton_ = CreateControl(instance, "BUTTON", caption(captions.pictures).c_str(), BS_PUSHBUTTON, 0,
                                    kPicturesButtonId, window_layout::kPicturesButton, buttonFont_);
    // Under the result box; named by its text, which can hold a path, so no
    // access-key prefix. Not a tab stop: it is read by its announcements.
    statusLine_ = CreateControl(instance, "STATIC", "", SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_PATHELLIPSIS, 0,
                                kStatusLineId, window_layout::kStatusLine, buttonFont_);
    ::SetWindowLongPtrA(statusLine_, GWL_STYLE, ::GetWindowLongPtrA(statusLine_, GWL_STYLE) & ~WS_TABSTOP);
    // Both boxes take typing, Enter included; Tab and Shift+Tab move on.
    MakeTypingBox(help_);
    MakeTypingBox(result_);
    // Named for assistive technology whatever stands before them (the window
    // has no static text that Windows would name them after); each button's
    // hint, never shown, is its description.
    NameForAccessibility(help_, {Tr(window_text::kHelpBoxName), "", 0});
    NameForAccessibility(result_, {Tr(window_text::kResultBoxName), Tr(window_text::kResultBoxDescription), 0});
    const std::pair<HWND, const char*> hints[] = {
        {openButton_, window_text::kOpenHint},   {saveButton_, window_text::kSaveHint},
        {exitButton_, window_text::kExitHint},   {clearButton_, window_text::kClearHint},
        {picturesButton_, window_text::kPicturesHint},
    };
    for (const auto& [button, hint] : hints) {
        NameForAccessibility(button, {"", Tr(hint), ROLE_SYSTEM_PUSHBUTTON});
    }
    NameForAccessibility(statusLine_, {"", Tr(window_text::kStatusLineDescription), 0});
    // As much text as memory allows, typed or added.
    ::SendMessageA(help_, EM_SETLIMITTEXT, 0, 0);
    ::SendMessageA(result_, EM_SETLIMITTEXT, 0, 0);
    int tabStop = kResultTabStop;
    ::SendMessageA(result_, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
    FitResultFont();
}

void TMainForm::FitResultFont() {
    // A report row is 48 characters wide. Character widths are whole pixels,
    // so a font scaled to the screen can come out relatively wider than the
    // scaled box (at 150 %: 11 pixels where 7 x 1.5 would be 10.5) and its
    // rows would wrap: it is made smaller, a pixel at a time, until they fit.
    constexpr int kReportColumns = 48;
    const std::string row(kReportColumns, '0');
    for (int pixels = Scaled(kResultFontPixels); pixels > kResultFontPixels / 2; --pixels) {
        RECT format {};
        ::SendMessageA(result_, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        HDC context = ::GetDC(result_);
        HGDIOBJ old = ::SelectObject(context, resultFont_);
        SIZE size {};
        ::GetTextExtentPoint32A(context, row.c_str(), kReportColumns, &size);
        ::SelectObject(context, old);
        ::ReleaseDC(result_, context);
        if (size.cx <= format.right - format.left) {
            return;
        }
        HFONT smaller = MakeFont("Courier New", pixels - 1, false, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
        ::SendMessageA(result_, WM_SETFONT, reinterpret_cast<WPARAM>(smaller), FALSE);
        ::DeleteObject(resultFont_);
        resultFont_ = smaller;
    }
}

int TMainForm::TextWidthAt96(HFONT font, std::initializer_list<std::string_view> texts) const {
    HDC context = ::GetDC(window_);
    if (context == nullptr) {
        return 0;
    }
    const HGDIOBJ before = ::SelectObject(context, font);
    int widest = 0;
    for (const std::string_view text : texts) {
        SIZE extent {};
        if (::GetTextExtentPoint32A(context, text.data(), static_cast<int>(text.size()), &extent)) {
            widest = std::max(widest, static_cast<int>(extent.cx));
        }
    }
    ::SelectObject(context, before);
    ::ReleaseDC(window_, context);
    return ::MulDiv(widest, kLayoutDotsPerInch, dotsPerInch_);
}

void TMainForm::PlaceControls() {
    // English fits the fixed layout by design; a translation may need more room.
    if (WindowTranslation().Language().empty()) {
        return;
    }
    // A push button's frame, focus rectangle and a little air on each side.
    constexpr int kButtonMargins = 16;
    // The edit box's own margins and a pixel or two for the caret.
    constexpr int kHelpMargins = 10;
    const int buttonWidth = TextWidthAt96(buttonFont_, {Tr(window_text::kOpenButton), Tr(window_text::kSaveButton),
                                                        Tr(window_text::kExitButton), Tr(window_text::kClearButton),
                                                        Tr(window_text::kPicturesButton)}) +
                            kButtonMargins;
    const std::array<std::string, 2> helpLines = window_text::HelpLines(Tr(window_text::kHelpText));
    const int helpWidth = TextWidthAt96(helpFont_, {helpLines[0], helpLines[1]}) + kHelpMargins;
    const window_layout::MainWindowLayout layout = window_layout::MainWindowLayoutFor(buttonWidth, helpWidth);
    const auto place = [this](HWND control, const window_layout::Bounds& bounds) {
        ::MoveWindow(control, Scaled(bounds.left), Scaled(bounds.top), Scaled(bounds.width), Scaled(bounds.height),
                     FALSE);
    };
    place(help_, layout.help);
    place(openButton_, layout.openButton);
    place(saveButton_, layout.saveButton);
    place(result_, layout.result);
    place(exitButton_, layout.exitButton);
    place(clearButton_, layout.clearButton);
    place(picturesButton_, layout.picturesButton);
    place(statusLine_, layout.statusLine);
    RECT frame {0, 0, Scaled(layout.clientWidth), Scaled(layout.clientHeight)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(window_, GWL_STYLE)), FALSE, 0);
    ::SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TMainForm::Scaled(int pixelsAt96) const { return ScaledTo(pixelsAt96, dotsPerInch_); }

void TMainForm::Show(int showCommand) {
    ::ShowWindow(window_, showCommand);
    ::UpdateWindow(window_);
    ::SetFocus(::GetNextDlgTabItem(window_, nullptr, FALSE));
}

int TMainForm::Run() {
    MSG message {};
    while (window_ != nullptr) {
        const BOOL got = ::GetMessageA(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            break;
        }
        // Ctrl+O and Ctrl+S, wherever the focus is in this window.
        if (window_ != nullptr && shortcuts_ != nullptr && ::TranslateAcceleratorA(window_, shortcuts_, &message)) {
            continue;
        }
        // Tab and shift+tab move between the controls, as in a dialog, and
        // Alt with a button's access key clicks it.
        if (window_ != nullptr && ::IsDialogMessageA(window_, &message)) {
            continue;
        }
        if (runView_ != nullptr && runView_->HandleDialogMessage(message)) {
            continue;
        }
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}

void TMainForm::CloseWindow() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
}

LRESULT TMainForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        // A click, or a shortcut of the window's accelerator table.
        if (HIWORD(wParam) == BN_CLICKED || (HIWORD(wParam) == 1 && lParam == 0)) {
            switch (LOWORD(wParam)) {
            case kOpenButtonId:
                commands_.ButtonClick(Button::Open);
                return 0;
            case kSaveButtonId:
                commands_.ButtonClick(Button::Save);
                return 0;
            case kClearButtonId:
                commands_.ButtonClick(Button::Clear);
                return 0;
            case kExitButtonId:
                commands_.ButtonClick(Button::Exit);
                return 0;
            case kPicturesButtonId:
                ShowRunView();
                return 0;
            default:
                break;
            }
        }
        break;
    case WM_CTLCOLOREDIT:
        // The help box reads as a label on the window.
        if (reinterpret_cast<HWND>(lParam) == help_) {
            HDC context = reinterpret_cast<HDC>(wParam);
            ::SetTextColor(context, ::GetSysColor(COLOR_WINDOWTEXT));
            ::SetBkColor(context, ::GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == help_ && LOWORD(lParam) == HTCLIENT) {
            ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_DROPFILES:
        DropFiles(reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_ACTIVATE:
        // The focused control is kept while another window is active.
        if (LOWORD(wParam) == WA_INACTIVE) {
            focus_ = ::GetFocus();
        } else if (focus_ != nullptr && ::IsChild(window_, focus_)) {
            ::SetFocus(focus_);
            return 0;
        }
        break;
    case WM_DESTROY:
        window_ = nullptr;
        help_ = openButton_ = saveButton_ = result_ = exitButton_ = clearButton_ = picturesButton_ = statusLine_ =
            nullptr;
        if (quitOnDestroy_) {
            ::PostQuitMessage(0);
        }
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

void TMainForm::ShowRunView() {
    if (runView_ == nullptr) {
        runView_ = std::make_unique<TRunViewForm>(reinterpret_cast<HINSTANCE>(::GetWindowLongPtrA(window_, GWLP_HINSTANCE)),
                                                  commands_, errorBox_, window_);
    }
    runView_->Show();
}

void TMainForm::RunChanged() {
    if (runView_ != nullptr) {
        runView_->Follow();
    }
}

void TMainForm::StatusChanged() {
    if (statusLine_ == nullptr) {
        return;
    }
    ::SetWindowTextA(statusLine_, commands_.StatusText().c_str());
    // Said on every change, and again when the same line comes again.
    ::NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, statusLine_, OBJID_CLIENT, CHILDID_SELF);
}

void TMainForm::DropFiles(HDROP drop) {
    // One file opens as with Open, without the dialog; anything else is let be.
    std::string path;
    const UINT count = ::DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    if (count == 1) {
        const UINT length = ::DragQueryFileA(drop, 0, nullptr, 0);
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
        if (::DragQueryFileA(drop, 0, buffer.data(), length + 1) == length) {
            path.assign(buffer.data(), length);
        }
    }
    ::DragFinish(drop);
    if (!path.empty()) {
        commands_.OpenFile(path);
    }
}

bool TMainForm::AtLineStart() const {
    const int length = ::GetWindowTextLengthA(result_);
    if (length <= 0) {
        return true;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1, '\0');
    const int got = ::GetWindowTextA(result_, text.data(), length + 1);
    return got <= 0 || text[static_cast<std::size_t>(got) - 1] == '\n';
}

void TMainForm::AppendText(const std::string& text) {
    const LRESULT end = ::GetWindowTextLengthA(result_);
    ::SendMessageA(result_, EM_SETSEL, static_cast<WPARAM>(end), end);
    ::SendMessageA(result_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TMainForm::AppendLineBreak() { AppendText("\r\n"); }

void TMainForm::AppendLine(std::string_view bytes) {
    // Some edit controls drop the spaces that follow a tab (Wine's does), and
    // the report's values are right-aligned with spaces after tabs: the line
    // is shown with its tabs expanded, so that every value stands at column
    // 41 whatever the control makes of tabs. A line always starts a row here.
    std::string line = ExpandTabs(bytes);
    line += "\r\n";
    AppendText(line);
}

void TMainForm::ClearText() { ::SetWindowTextA(result_, ""); }

}  // namespace kolvari::win32
