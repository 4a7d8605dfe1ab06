#include "ui/win32/run_view_form.h"

#include <oleacc.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pictures/picture_geometry.h"
#include "text/filled_text.h"
#include "platform/system_text.h"
#include "translation/translation.h"
#include "ui/run_view_texts.h"
#include "ui/window_captions.h"
#include "ui/window_placement.h"
#include "ui/access_keys.h"
#include "ui/win32/accessible_name.h"
#include "ui/win32/window_class.h"
#include "ui/win32/run_picture_view.h"

namespace kolvari::win32 {
namespace {

constexpr const char* kWindowClass = "TRunViewForm";

void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterWindowClassOnce(windowClass, "the run view's window class");
}

// Posted by the pictures' builder when a picture is done.
constexpr UINT kPicturesFinishedMessage = WM_APP + 1;

void Place(HWND control, const run_view_layout::Bounds& bounds, int extraHeight = 0) {
    ::MoveWindow(control, bounds.left, bounds.top, std::max(bounds.width, 0), std::max(bounds.height + extraHeight, 0),
                 TRUE);
}

ScreenRect ToScreenRect(const RECT& rect) {
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

void ShowIf(HWND control, bool shown) { ::ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE); }

// The model's lines (each ending in "\n") as an edit control shows them.
std::string EditLines(std::string_view text) {
    std::string lines;
    lines.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n') {
            lines += '\r';
        }
        lines += c;
    }
    return lines;
}

}  // namespace

TRunViewForm::TRunViewForm(HINSTANCE instance, const MainCommands& main, ErrorBox& errorBox, HWND owner)
    : main_(main), errorBox_(errorBox), commands_(main.Run(), dialogs_, errorBox, static_cast<RunViewWindow&>(*this)) {
    RegisterWindowClass(instance, kWindowClass, &FormWindowProcedure<TRunViewForm>,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // Drawn for 96 dots per inch and scaled to the screen's, as the main
    // window is.
    dotsPerInch_ = ScreenDotsPerInch();
    metrics_ = run_view_layout::MetricsAt(dotsPerInch_);
    font_ = MakeFont("Tahoma", ScaledTo(13, dotsPerInch_), false, DEFAULT_CHARSET, VARIABLE_PITCH | FF_SWISS);
    try {
        tableFont_ = MakeFont("Courier New", ScaledTo(12, dotsPerInch_), false, ANSI_CHARSET, FIXED_PITCH | FF_MODERN);
    } catch (...) {
        ::DeleteObject(font_);
        throw;
    }

    // Beside the owner on its screen's work area where there is room for
    // it, else over it; never past an edge.
    RECT ownerFrame {};
    RECT room {};
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (owner != nullptr && ::GetWindowRect(owner, &ownerFrame) &&
        ::GetMonitorInfoA(::MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        room = monitor.rcWork;
    } else {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &room, 0);
        ownerFrame = {room.left, room.top, room.left, room.top};
    }
    const ScreenRect place = PlaceBeside(ToScreenRect(ownerFrame), ScaledTo(run_view_layout::kInitialWidth, dotsPerInch_),
                                         ScaledTo(run_view_layout::kInitialHeight, dotsPerInch_), ToScreenRect(room));
    const int left = place.left;
    const int top = place.top;
    const int width = place.width;
    const int height = place.height;
    window_ = ::CreateWindowExA(0, kWindowClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, width,
                                height, owner, nullptr, instance, this);
    if (window_ == nullptr) {
        ::DeleteObject(font_);
        ::DeleteObject(tableFont_);
        throw std::runtime_error("Cannot create the run view");
    }
    dialogs_.SetOwner(window_);
    CreateControls(instance);
    ShowState(commands_.State());
    DrawInBackgroundFrom(RunViewCommands::kBackgroundFromFrames);
}

void TRunViewForm::DrawInBackgroundFrom(std::size_t frames) {
    // The builder's thread only posts a message; the window's thread puts
    // the pictures in place when it comes. A message posted after the
    // window is gone is dropped by the system.
    commands_.BuildInBackground([window = window_] { ::PostMessageA(window, kPicturesFinishedMessage, 0, 0); },
                                &DrawRunViewPicture, frames);
}

TRunViewForm::~TRunViewForm() {
    if (window_ != nullptr) {
        ::DestroyWindow(window_);
    }
    for (HFONT font : {font_, tableFont_}) {
        if (font != nullptr) {
            ::DeleteObject(font);
        }
    }
}

void TRunViewForm::CreateControls(HINSTANCE instance) {
    const auto make = [&](const char* className, const char* text, DWORD style, int id, DWORD extendedStyle = 0,
                          HFONT font = nullptr) {
        HWND control = ::CreateWindowExA(extendedStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10,
                                         window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
        if (control == nullptr) {
            throw std::runtime_error("Cannot create the run view's controls");
        }
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font != nullptr ? font : font_), FALSE);
        return control;
    };
    // Created in tab order; each caption carries its access key, the label's
    // going to the plane box after it.
    const RunViewCaptions captions = RunViewCaptionsIn(WindowTranslation());
    const std::string planeLabel = Utf8AsSystemText(captions.planeLabel);
    const std::string savePicture = Utf8AsSystemText(captions.savePicture);
    const std::string compare = Utf8AsSystemText(captions.compare);
    const std::string clearComparison = Utf8AsSystemText(captions.clearComparison);
    fileLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kFileLabelId);
    planeLabel_ = make("STATIC", planeLabel.c_str(), SS_RIGHT | SS_CENTERIMAGE, kPlaneLabelId);
    planeBox_ = make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kPlaneBoxId);
    saveButton_ = make("BUTTON", savePicture.c_str(), BS_PUSHBUTTON | WS_TABSTOP, kSavePictureButtonId);
    compareButton_ = make("BUTTON", compare.c_str(), BS_PUSHBUTTON | WS_TABSTOP, kCompareButtonId);
    clearComparisonButton_ = make("BUTTON", clearComparison.c_str(), BS_PUSHBUTTON | WS_TABSTOP,
                                  kClearComparisonButtonId);
    // The end of a long line is kept: the reference's name and the message.
    comparisonLine_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kComparisonLineId);
    messageLabel_ = make("STATIC", "", SS_CENTER | SS_NOPREFIX, kMessageLabelId);
    graphView_ = std::make_unique<RunPictureView>(instance, window_, kGraphViewId, RunPicture::Graph, commands_,
                                                  errorBox_);
    deltaView_ = std::make_unique<RunPictureView>(instance, window_, kDeltaViewId, RunPicture::Delta, commands_,
                                                  errorBox_);
    // "Saved PATH" keeps the file's name and is elided in the path.
    readoutLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kReadoutLabelId);
    mapView_ = std::make_unique<RunPictureView>(instance, window_, kMapViewId, RunPicture::Map, commands_,
                                                errorBox_);
    // Text to read and copy, never to type: no tab stop, so that Tab and Esc
    // keep working as in the rest of the window. No word wrap: the columns
    // are aligned with spaces (the model's text has no tabs, which some edit
    // controls show with the spaces after them dropped).
    splitTable_ = make("EDIT", "",
                       ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL,
                       kSplitTableId, WS_EX_CLIENTEDGE, tableFont_);
    // Named for assistive technology by our own texts, not by whatever
    // static text stands before them.
    NameForAccessibility(planeBox_, {WithoutAccessKey(planeLabel), Tr(run_view_text::kPlaneBoxHint), ROLE_SYSTEM_COMBOBOX});
    NameForAccessibility(saveButton_, {"", Tr(run_view_text::kSavePictureHint), ROLE_SYSTEM_PUSHBUTTON});
    NameForAccessibility(compareButton_, {"", Tr(run_view_text::kCompareHint), ROLE_SYSTEM_PUSHBUTTON});
    NameForAccessibility(clearComparisonButton_, {"", Tr(run_view_text::kClearComparisonHint), ROLE_SYSTEM_PUSHBUTTON});
    NameForAccessibility(splitTable_, {Tr(run_view_text::kSplitTableName), "", 0});
    NameForAccessibility(graphView_->Handle(),
                         {Tr(run_view_text::kGraphName), Tr(run_view_text::kPictureKeys), ROLE_SYSTEM_GRAPHIC});
    NameForAccessibility(mapView_->Handle(),
                         {Tr(run_view_text::kMapName), Tr(run_view_text::kPictureKeys), ROLE_SYSTEM_GRAPHIC});
    NameForAccessibility(deltaView_->Handle(), {Tr(run_view_text::kDeltaName), "", ROLE_SYSTEM_GRAPHIC});
    FitWidthsToTexts();
}

void TRunViewForm::FitWidthsToTexts() {
    // English fits the widths by design; a translation, or a screen's font
    // a little wider than the scaled design, may need more room.
    HDC context = ::GetDC(window_);
    if (context == nullptr) {
        return;
    }
    const HGDIOBJ before = ::SelectObject(context, font_);
    const auto textWidth = [context](const std::string& text) {
        SIZE extent {};
        return ::GetTextExtentPoint32A(context, text.data(), static_cast<int>(text.size()), &extent)
                   ? static_cast<int>(extent.cx)
                   : 0;
    };
    // A push button's frame, focus rectangle and a little air; a drop-down
    // list's arrow button and frame: as the screen's scale makes them.
    const int buttonMargins = ScaledTo(16, dotsPerInch_);
    const int boxMargins = ScaledTo(32, dotsPerInch_);
    metrics_.widths.planeLabel = std::max(metrics_.widths.planeLabel, textWidth(Tr(run_view_text::kPlaneLabel)) + 2);
    metrics_.widths.planeBox =
        std::max(metrics_.widths.planeBox, textWidth(FilledText(Tr(run_view_text::kWidestSpread), {"x-y"})) + boxMargins);
    metrics_.widths.saveButton =
        std::max(metrics_.widths.saveButton, textWidth(Tr(run_view_text::kSavePictureButton)) + buttonMargins);
    metrics_.widths.compareButton =
        std::max(metrics_.widths.compareButton, textWidth(Tr(run_view_text::kCompareButton)) + buttonMargins);
    metrics_.widths.clearComparisonButton = std::max(
        metrics_.widths.clearComparisonButton, textWidth(Tr(run_view_text::kClearComparisonButton)) + buttonMargins);
    ::SelectObject(context, before);
    ::ReleaseDC(window_, context);
}

void TRunViewForm::Layout() {
    RECT client {};
    ::GetClientRect(window_, &client);
    std::optional<TableFit> table;
    const run_view_layout::RunViewPlaces places = run_view_layout::PlaceRunView(
        client.right, client.bottom, shown_.comparisonShown, metrics_, [&](int room, int height) {
            table = FitSplitTable(room, height);
            return table->width;
        });
    Place(fileLabel_, places.fileLabel);
    Place(planeLabel_, places.planeLabel);
    Place(planeBox_, places.planeBox, ScaledTo(160, dotsPerInch_));  // with its list
    Place(saveButton_, places.saveButton);
    Place(compareButton_, places.compareButton);
    Place(clearComparisonButton_, places.clearComparisonButton);
    Place(comparisonLine_, places.comparisonLine);
    Place(messageLabel_, places.message);
    Place(graphView_->Handle(), places.graph);
    Place(readoutLabel_, places.readout);
    Place(mapView_->Handle(), places.map);
    if (!table) {
        return;
    }
    Place(deltaView_->Handle(), places.delta);
    // The control keeps its scroll bars' ranges; the bars are shown where
    // they are needed (it shows one itself when it finds it needed).
    Place(splitTable_, places.splitTable);
    ::ShowScrollBar(splitTable_, SB_VERT, table->vertical);
    ::ShowScrollBar(splitTable_, SB_HORZ, table->horizontal);
}

TRunViewForm::TableFit TRunViewForm::FitSplitTable(int widthAvailable, int height) const {
    const LRESULT margins = ::SendMessageA(splitTable_, EM_GETMARGINS, 0, 0);
    // The frame (WS_EX_CLIENTEDGE), the margins and a pixel or two of slack.
    const int frameWidth = ::GetSystemMetrics(SM_CXEDGE) * 2 + LOWORD(margins) + HIWORD(margins) + 4;
    const int frameHeight = ::GetSystemMetrics(SM_CYEDGE) * 2 + 4;
    const int textWidth = splitTableText_.cx + frameWidth;
    const int textHeight = splitTableText_.cy + frameHeight;
    // A scroll bar takes room from the other direction, which may then need one too.
    bool vertical = textHeight > height;
    bool horizontal = textWidth + (vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0) > widthAvailable;
    if (!vertical && horizontal) {
        vertical = textHeight + ::GetSystemMetrics(SM_CYHSCROLL) > height;
        horizontal = textWidth + (vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0) > widthAvailable;
    }
    const int width = std::min(widthAvailable, textWidth + (vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0));
    return {width, vertical, horizontal};
}

void TRunViewForm::Show() {
    if (window_ == nullptr) {
        return;
    }
    ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetActiveWindow(window_);
    KeepFocus();
}

void TRunViewForm::KeepFocus() {
    HWND focused = ::GetFocus();
    if (focused != nullptr && ::IsChild(window_, focused) && ::IsWindowEnabled(focused) &&
        ::IsWindowVisible(focused)) {
        return;
    }
    if (HWND first = ::GetNextDlgTabItem(window_, nullptr, FALSE); first != nullptr) {
        ::SetFocus(first);
    }
}

void TRunViewForm::ShowState(const RunViewState& state) {
    if (window_ == nullptr) {
        return;  // not made yet, or gone with its owner
    }
    const bool first = !anyShown_;
    if (first || state.caption != shown_.caption) {
        ::SetWindowTextA(window_, state.caption.c_str());
    }
    if (first || state.fileLabel != shown_.fileLabel) {
        ::SetWindowTextA(fileLabel_, state.fileLabel.c_str());
    }
    if (first || state.message != shown_.message) {
        ::SetWindowTextA(messageLabel_, state.message.c_str());
    }
    ShowIf(messageLabel_, !state.picturesShown);
    ShowIf(graphView_->Handle(), state.picturesShown);
    ShowIf(readoutLabel_, state.picturesShown);
    ShowIf(mapView_->Handle(), state.picturesShown);
    ShowIf(deltaView_->Handle(), state.comparisonShown);
    ShowIf(splitTable_, state.comparisonShown);
    ::EnableWindow(planeBox_, state.planeBoxEnabled);
    ::EnableWindow(saveButton_, state.savePictureEnabled);
    ::EnableWindow(compareButton_, state.compareEnabled);
    // The focus does not stay on a button that goes grey.
    if (!state.clearComparisonEnabled && ::GetFocus() == clearComparisonButton_) {
        ::SetFocus(compareButton_);
    }
    ::EnableWindow(clearComparisonButton_, state.clearComparisonEnabled);
    // SS_PATHELLIPSIS shortens the folders of the reference's path at the
    // line's start, never the message after it.
    if (first || state.comparisonLine != shown_.comparisonLine) {
        ::SetWindowTextA(comparisonLine_, state.comparisonLine.c_str());
    }
    const bool tableChanged = first || state.splitTable != shown_.splitTable;
    if (tableChanged) {
        ::SetWindowTextA(splitTable_, EditLines(state.splitTable).c_str());
        MeasureSplitTable(state.splitTable);
    }
    if (first || state.planeNames != shown_.planeNames) {
        ::SendMessageA(planeBox_, CB_RESETCONTENT, 0, 0);
        for (const std::string& name : state.planeNames) {
            ::SendMessageA(planeBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
    }
    if (::SendMessageA(planeBox_, CB_GETCURSEL, 0, 0) != state.currentPlane) {
        ::SendMessageA(planeBox_, CB_SETCURSEL, static_cast<WPARAM>(state.currentPlane), 0);
    }
    if (first || state.readout != shown_.readout) {
        ::SetWindowTextA(readoutLabel_, state.readout.c_str());
    }
    const bool comparingChanged = first || state.comparisonShown != shown_.comparisonShown;
    const bool relayout = comparingChanged || tableChanged;
    const bool redraw = first || state.picturesVersion != shown_.picturesVersion ||
                        state.overlayVersion != shown_.overlayVersion || state.readout != shown_.readout;
    shown_ = state;
    anyShown_ = true;
    if (comparingChanged) {
        GrowToLeastSize();
    }
    if (relayout) {
        Layout();
        // Grown and laid out anew: every control painted afresh where it
        // stands now, or Wine leaves pieces of the old top row on screen (the
        // plane box's text where Save picture... moved to, the end of a
        // longer path beside the file label).
        ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    }
    if (redraw) {
        for (RunPictureView* view : {graphView_.get(), mapView_.get(), deltaView_.get()}) {
            view->Redraw();
        }
    }
}

SIZE TRunViewForm::LeastFrameSize() const {
    // While comparing, room for the split table's whole lines beside the map.
    const LRESULT margins = ::SendMessageA(splitTable_, EM_GETMARGINS, 0, 0);
    const int tableWidth = splitTableText_.cx + ::GetSystemMetrics(SM_CXEDGE) * 2 + LOWORD(margins) +
                           HIWORD(margins) + 4 + ::GetSystemMetrics(SM_CXVSCROLL);
    const run_view_layout::Size client = run_view_layout::LeastClientSize(shown_.comparisonShown, tableWidth, metrics_);
    RECT frame {0, 0, client.width, client.height};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrA(window_, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrA(window_, GWL_EXSTYLE)));
    return {frame.right - frame.left, frame.bottom - frame.top};
}

void TRunViewForm::GrowToLeastSize() {
    // Comparing asks for more room: the window grows to it, kept on the
    // work area of its screen.
    RECT frame {};
    ::GetWindowRect(window_, &frame);
    const SIZE least = LeastFrameSize();
    if (::IsZoomed(window_) || (frame.right - frame.left >= least.cx && frame.bottom - frame.top >= least.cy)) {
        return;
    }
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    if (!::GetMonitorInfoA(::MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return;
    }
    ScreenRect grown = ToScreenRect(frame);
    grown.width = std::max<int>(grown.width, least.cx);
    grown.height = std::max<int>(grown.height, least.cy);
    grown = KeptInside(grown, ToScreenRect(monitor.rcWork));
    ::SetWindowPos(window_, nullptr, grown.left, grown.top, grown.width, grown.height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void TRunViewForm::MeasureSplitTable(const std::string& text) {
    // The room its lines take in the table's font.
    splitTableText_ = {0, 0};
    HDC context = ::GetDC(splitTable_);
    HGDIOBJ old = ::SelectObject(context, tableFont_);
    TEXTMETRICA metrics {};
    ::GetTextMetricsA(context, &metrics);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        SIZE size {};
        if (end > start && ::GetTextExtentPoint32A(context, text.data() + start, static_cast<int>(end - start), &size)) {
            splitTableText_.cx = std::max(splitTableText_.cx, size.cx);
        }
        splitTableText_.cy += metrics.tmHeight;
        start = end + 1;
    }
    ::SelectObject(context, old);
    ::ReleaseDC(splitTable_, context);
}

bool TRunViewForm::HandleDialogMessage(MSG& message) {
    return window_ != nullptr && ::IsWindowVisible(window_) && ::IsDialogMessageA(window_, &message);
}

HWND TRunViewForm::GraphView() const { return graphView_ != nullptr ? graphView_->Handle() : nullptr; }
HWND TRunViewForm::DeltaView() const { return deltaView_ != nullptr ? deltaView_->Handle() : nullptr; }
HWND TRunViewForm::MapView() const { return mapView_ != nullptr ? mapView_->Handle() : nullptr; }

LRESULT TRunViewForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kSavePictureButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                commands_.SavePicture();
                KeepFocus();  // back from the dialog, or from a button now off
                return 0;
            }
            break;
        case kCompareButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                commands_.CompareWith();
                KeepFocus();  // back from the dialog, or from a button now off
                return 0;
            }
            break;
        case kClearComparisonButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                commands_.ClearComparison();
                KeepFocus();  // back from the dialog, or from a button now off
                return 0;
            }
            break;
        case kPlaneBoxId:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                commands_.ChoosePlane(static_cast<int>(::SendMessageA(planeBox_, CB_GETCURSEL, 0, 0)));
                return 0;
            }
            break;
        case IDCANCEL:
            // Esc, through the dialog keys of the event loop.
            ::ShowWindow(window_, SW_HIDE);
            return 0;
        default:
            break;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            ::ShowWindow(window_, SW_HIDE);
            return 0;
        }
        break;
    case WM_CLOSE:
        ::ShowWindow(window_, SW_HIDE);
        return 0;
    case WM_SIZE:
        Layout();
        return 0;
    case WM_ENTERSIZEMOVE:
    case WM_EXITSIZEMOVE:
        for (RunPictureView* view : {graphView_.get(), mapView_.get(), deltaView_.get()}) {
            view->SetDragging(message == WM_ENTERSIZEMOVE);
        }
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE least = LeastFrameSize();
        limits->ptMinTrackSize.x = least.cx;
        limits->ptMinTrackSize.y = least.cy;
        return 0;
    }
    case kPicturesFinishedMessage:
        commands_.PicturesFinished();
        return 0;
    case WM_DESTROY:
        // With its owner, the main window.
        window_ = nullptr;
        fileLabel_ = planeLabel_ = planeBox_ = saveButton_ = nullptr;
        compareButton_ = clearComparisonButton_ = comparisonLine_ = messageLabel_ = nullptr;
        readoutLabel_ = splitTable_ = nullptr;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kolvari::win32
