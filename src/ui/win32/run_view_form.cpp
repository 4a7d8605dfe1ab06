#include "ui/win32/run_view_form.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "ui/run_view_texts.h"
#include "ui/win32/picture_canvas.h"
#include "ui/win32/picture_painter.h"
#include "ui/win32/win32_services.h"

namespace kolvari::win32 {
namespace {

constexpr const char* kWindowClass = "TRunViewForm";
constexpr const char* kPictureClass = "TRunViewPicture";

// The window's size at first, as the Linux window's; smaller on a small screen.
constexpr int kInitialWidth = 820;
constexpr int kInitialHeight = 780;
constexpr int kMinimumWidth = 480;
constexpr int kMinimumHeight = 420;

// Layout, in pixels of the client area.
constexpr int kMargin = 8;
constexpr int kRowHeight = 24;
constexpr int kReadoutHeight = 20;
constexpr int kGap = 4;
constexpr int kPlaneLabelWidth = 84;
constexpr int kPlaneBoxWidth = 170;
constexpr int kSaveButtonWidth = 110;
constexpr int kCompareButtonWidth = 110;
constexpr int kClearComparisonButtonWidth = 124;

void RegisterWindowClass(HINSTANCE instance, const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA existing {};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(instance, name, &existing)) {
        return;
    }
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (::RegisterClassExA(&windowClass) == 0) {
        throw std::runtime_error("Cannot register the run view's window class");
    }
}

void Place(HWND control, int left, int top, int width, int height) {
    ::MoveWindow(control, left, top, std::max(width, 0), std::max(height, 0), TRUE);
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

// The folder part of a path, with its last separator; empty without one.
std::string FolderOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

}  // namespace

TRunViewForm::TRunViewForm(HINSTANCE instance, const MainCommands& commands, ErrorBox& errorBox, HWND owner)
    : commands_(commands), errorBox_(errorBox) {
    RegisterWindowClass(instance, kWindowClass, &FormWindowProcedure<TRunViewForm>,
                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    // The pictures paint every pixel themselves: no background to erase.
    RegisterWindowClass(instance, kPictureClass, &TRunViewForm::PictureProc, nullptr);
    font_ = ::CreateFontA(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Tahoma");
    if (font_ == nullptr) {
        throw std::runtime_error("Cannot create the font Tahoma");
    }
    tableFont_ = ::CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                               CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "Courier New");
    if (tableFont_ == nullptr) {
        ::DeleteObject(font_);
        throw std::runtime_error("Cannot create the font Courier New");
    }

    // Beside the owner where the screen has room for it, else where the
    // system places new windows.
    RECT room {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &room, 0);
    const int width = std::min<int>(kInitialWidth, room.right - room.left);
    const int height = std::min<int>(kInitialHeight, room.bottom - room.top);
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    RECT ownerFrame {};
    if (owner != nullptr && ::GetWindowRect(owner, &ownerFrame) && ownerFrame.right + 8 + width <= room.right) {
        left = ownerFrame.right + 8;
        top = std::max<int>(room.top, std::min<int>(ownerFrame.top, room.bottom - height));
    }
    window_ = ::CreateWindowExA(0, kWindowClass, "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, left, top, width,
                                height, owner, nullptr, instance, this);
    if (window_ == nullptr) {
        ::DeleteObject(font_);
        ::DeleteObject(tableFont_);
        throw std::runtime_error("Cannot create the run view");
    }
    CreateControls(instance);
    Layout();
    Follow();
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
    // Created in tab order.
    fileLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kFileLabelId);
    planeLabel_ = make("STATIC", run_view_text::kPlaneLabel, SS_RIGHT | SS_CENTERIMAGE, kPlaneLabelId);
    planeBox_ = make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kPlaneBoxId);
    saveButton_ = make("BUTTON", run_view_text::kSavePictureButton, BS_PUSHBUTTON | WS_TABSTOP, kSavePictureButtonId);
    compareButton_ = make("BUTTON", run_view_text::kCompareButton, BS_PUSHBUTTON | WS_TABSTOP, kCompareButtonId);
    clearComparisonButton_ = make("BUTTON", run_view_text::kClearComparisonButton, BS_PUSHBUTTON | WS_TABSTOP,
                                  kClearComparisonButtonId);
    // The end of a long line is kept: the reference's name and the message.
    comparisonLine_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kComparisonLineId);
    messageLabel_ = make("STATIC", "", SS_CENTER | SS_NOPREFIX, kMessageLabelId);
    graphView_ = make(kPictureClass, "", 0, kGraphViewId);
    deltaView_ = make(kPictureClass, "", 0, kDeltaViewId);
    readoutLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, kReadoutLabelId);
    mapView_ = make(kPictureClass, "", 0, kMapViewId);
    // Text to read and copy, never to type: no tab stop, so that Tab and Esc
    // keep working as in the rest of the window. No word wrap: the columns
    // are aligned with spaces (the model's text has no tabs, which some edit
    // controls show with the spaces after them dropped).
    splitTable_ = make("EDIT", "",
                       ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | ES_AUTOVSCROLL | WS_HSCROLL | WS_VSCROLL,
                       kSplitTableId, WS_EX_CLIENTEDGE, tableFont_);
}

void TRunViewForm::Layout() {
    RECT client {};
    ::GetClientRect(window_, &client);
    const int width = client.right - kMargin * 2;
    const int bottom = client.bottom - kMargin;

    // The top row: the file's path, the map's plane, Save picture... at the right.
    const int saveLeft = client.right - kMargin - kSaveButtonWidth;
    const int boxLeft = saveLeft - kMargin - kPlaneBoxWidth;
    const int planeLabelLeft = boxLeft - kGap - kPlaneLabelWidth;
    Place(fileLabel_, kMargin, kMargin, planeLabelLeft - kMargin * 2, kRowHeight);
    Place(planeLabel_, planeLabelLeft, kMargin, kPlaneLabelWidth, kRowHeight);
    Place(planeBox_, boxLeft, kMargin, kPlaneBoxWidth, kRowHeight + 160);  // with its list
    Place(saveButton_, saveLeft, kMargin, kSaveButtonWidth, kRowHeight);

    // The second row: the comparison's buttons, then its line.
    const int compareTop = kMargin + kRowHeight + kGap;
    Place(compareButton_, kMargin, compareTop, kCompareButtonWidth, kRowHeight);
    const int clearLeft = kMargin + kCompareButtonWidth + kGap;
    Place(clearComparisonButton_, clearLeft, compareTop, kClearComparisonButtonWidth, kRowHeight);
    const int lineLeft = clearLeft + kClearComparisonButtonWidth + kMargin;
    Place(comparisonLine_, lineLeft, compareTop, client.right - kMargin - lineLeft, kRowHeight);

    const int top = compareTop + kRowHeight + kMargin;
    Place(messageLabel_, kMargin * 4, top + 40, client.right - kMargin * 8, bottom - top - 40);
    if (!comparing_) {
        // The graph, its read-out and the map, in the ratio 4 to 5.
        const int pictures = bottom - top - kReadoutHeight - kGap * 2;
        const int graphHeight = pictures * 4 / 9;
        Place(graphView_, kMargin, top, width, graphHeight);
        const int readoutTop = top + graphHeight + kGap;
        Place(readoutLabel_, kMargin, readoutTop, width, kReadoutHeight);
        const int mapTop = readoutTop + kReadoutHeight + kGap;
        Place(mapView_, kMargin, mapTop, width, bottom - mapTop);
        return;
    }
    // Comparing: the speed graph and the time delta, both over distance, one
    // above the other at the same width, then the read-out, then the map with
    // the split table at its right (as wide as its lines, as long as the map
    // keeps the least width a picture is drawn at; else it scrolls), in the
    // ratio 3 to 3 to 4: at the first size each picture has the least height
    // the pictures are drawn for.
    const int picturesHeight = bottom - top - kReadoutHeight - kGap * 3;
    const int graphHeight = picturesHeight * 3 / 10;
    const int deltaHeight = picturesHeight * 3 / 10;
    Place(graphView_, kMargin, top, width, graphHeight);
    const int deltaTop = top + graphHeight + kGap;
    Place(deltaView_, kMargin, deltaTop, width, deltaHeight);
    const int readoutTop = deltaTop + deltaHeight + kGap;
    Place(readoutLabel_, kMargin, readoutTop, width, kReadoutHeight);
    const int mapTop = readoutTop + kReadoutHeight + kGap;
    const int tableRoom = std::max(width - pictures::kMinPictureWidth - kGap, width / 3);
    const int tableWidth = PlaceSplitTable(client.right - kMargin, mapTop, tableRoom, bottom - mapTop);
    Place(mapView_, kMargin, mapTop, width - tableWidth - kGap, bottom - mapTop);
}

int TRunViewForm::PlaceSplitTable(int right, int top, int widthAvailable, int height) {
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
    const int width =
        std::min(widthAvailable, textWidth + (vertical ? ::GetSystemMetrics(SM_CXVSCROLL) : 0));
    // The control keeps its scroll bars' ranges; the bars are shown where
    // they are needed (it shows one itself when it finds it needed).
    Place(splitTable_, right - width, top, width, height);
    ::ShowScrollBar(splitTable_, SB_VERT, vertical);
    ::ShowScrollBar(splitTable_, SB_HORZ, horizontal);
    return width;
}

void TRunViewForm::Show() {
    if (window_ == nullptr) {
        return;
    }
    ::ShowWindow(window_, ::IsIconic(window_) ? SW_RESTORE : SW_SHOW);
    ::SetForegroundWindow(window_);
    ::SetActiveWindow(window_);
}

void TRunViewForm::Follow() {
    model_.ShowRun(commands_.Run());
    ++generation_;
    Refresh();
}

void TRunViewForm::Refresh() {
    if (window_ == nullptr) {
        return;
    }
    ::SetWindowTextA(window_, model_.Caption().c_str());
    ::SetWindowTextA(fileLabel_, model_.FilePath().c_str());
    const bool loaded = model_.CurrentState() == RunViewModel::State::Loaded;
    comparing_ = loaded && model_.Comparing();
    ::SetWindowTextA(messageLabel_, model_.Message().c_str());
    ShowIf(messageLabel_, !loaded);
    ShowIf(graphView_, loaded);
    ShowIf(readoutLabel_, loaded);
    ShowIf(mapView_, loaded);
    ShowIf(deltaView_, comparing_);
    ShowIf(splitTable_, comparing_);
    ::EnableWindow(planeBox_, loaded);
    ::EnableWindow(saveButton_, loaded);
    ::EnableWindow(compareButton_, loaded);
    // The focus does not stay on a button that goes grey.
    if (!model_.Comparing() && ::GetFocus() == clearComparisonButton_) {
        ::SetFocus(compareButton_);
    }
    ::EnableWindow(clearComparisonButton_, model_.Comparing());

    // The reference first: SS_PATHELLIPSIS shortens its folders, never the
    // message after it.
    std::string line;
    if (model_.Comparing()) {
        line = run_view_text::kComparedWith + model_.ReferencePath();
    }
    const std::string message = model_.ComparisonMessage();
    if (!message.empty()) {
        line += line.empty() ? message : "   " + message;
    }
    ::SetWindowTextA(comparisonLine_, line.c_str());
    ShowSplitTable();
    FillPlaneBox();
    Layout();
    ShowReadout();
}

void TRunViewForm::ShowSplitTable() {
    const std::string text = comparing_ ? model_.SplitTableText() : std::string();
    ::SetWindowTextA(splitTable_, EditLines(text).c_str());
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

void TRunViewForm::FillPlaneBox() {
    // The widest plane's name depends on the run.
    ::SendMessageA(planeBox_, CB_RESETCONTENT, 0, 0);
    for (const PlaneChoice choice : {PlaneChoice::Widest, PlaneChoice::XY, PlaneChoice::XZ, PlaneChoice::YZ}) {
        const std::string name = model_.PlaneChoiceName(choice);
        ::SendMessageA(planeBox_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    ::SendMessageA(planeBox_, CB_SETCURSEL, static_cast<WPARAM>(model_.Plane()), 0);
}

void TRunViewForm::ShowReadout() {
    // Two runs give no read-out: no hint for one either.
    const std::optional<HoverReadout>& hover = model_.Hover();
    ShowReadoutText(hover ? hover->text : comparing_ ? std::string() : std::string(run_view_text::kReadoutHint));
}

void TRunViewForm::ShowReadoutText(const std::string& text) {
    if (window_ == nullptr) {
        return;
    }
    ::SetWindowTextA(readoutLabel_, text.c_str());
    for (HWND view : {graphView_, mapView_, deltaView_}) {
        ::InvalidateRect(view, nullptr, FALSE);
    }
}

bool TRunViewForm::HandleDialogMessage(MSG& message) {
    return window_ != nullptr && ::IsWindowVisible(window_) && ::IsDialogMessageA(window_, &message);
}

std::optional<std::string> TRunViewForm::AskForPictureName(const std::string& proposed, PictureFormat& filter) {
    if (proposed.size() >= Win32FileDialogs::kPathCapacity) {
        throw std::length_error("The file name is too long for the file dialog");
    }
    std::vector<char> path(Win32FileDialogs::kPathCapacity, '\0');
    proposed.copy(path.data(), proposed.size());
    const std::string filters = FileFilterList(run_view_text::kSaveDialogFilters);

    OPENFILENAMEA dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = filterIndex_;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = run_view_text::kSaveDialogTitle;
    // No default extension: the name's own, or else the filter's, decides the
    // format (RunViewModel::PicturePathsFor). The name chosen is not itself
    // written, so there is nothing to ask about replacing.
    dialog.lpstrDefExt = nullptr;
    dialog.Flags = OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE;
    std::optional<std::string> chosen = ExecuteDialog(dialog, false);
    if (chosen) {
        filterIndex_ = dialog.nFilterIndex;
        filter = filterIndex_ == 2 ? PictureFormat::Svg : PictureFormat::Png;
    }
    return chosen;
}

std::optional<std::string> TRunViewForm::AskForReference() {
    std::vector<char> path(Win32FileDialogs::kPathCapacity, '\0');
    const std::string filters = FileFilterList(run_view_text::kCompareDialogFilters);
    // In the folder of the reference last chosen, else of the run.
    const std::string folder = FolderOf(lastReference_.empty() ? model_.FilePath() : lastReference_);

    OPENFILENAMEA dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = run_view_text::kCompareDialogTitle;
    dialog.Flags = OFN_ENABLESIZING | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_FILEMUSTEXIST;
    return ExecuteDialog(dialog, true);
}

std::optional<std::string> TRunViewForm::ExecuteDialog(OPENFILENAMEA& dialog, bool open) {
    if (hook_ != nullptr) {
        dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        dialog.lpfnHook = hook_;
        dialog.lCustData = hookData_;
    }
    if (!(open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog))) {
        const DWORD error = ::CommDlgExtendedError();
        if (error == 0) {
            return std::nullopt;  // cancelled
        }
        throw std::runtime_error("The file dialog failed (error " + std::to_string(error) + ")");
    }
    return std::string(dialog.lpstrFile);
}

void TRunViewForm::CompareWith() {
    if (model_.CurrentState() != RunViewModel::State::Loaded) {
        return;
    }
    const std::optional<std::string> chosen = AskForReference();
    if (!chosen || chosen->empty()) {
        return;
    }
    lastReference_ = *chosen;
    // A file that fails to load is said on the comparison line.
    model_.CompareWith(*chosen);
    ++generation_;
    Refresh();
}

void TRunViewForm::ClearComparison() {
    model_.ClearComparison();
    ++generation_;
    Refresh();
}

void TRunViewForm::SavePicture() {
    if (model_.CurrentState() != RunViewModel::State::Loaded) {
        return;
    }
    PictureFormat filter = PictureFormat::Png;
    const std::optional<std::string> chosen = AskForPictureName(model_.ProposedPictureName(), filter);
    if (!chosen || chosen->empty()) {
        return;
    }
    const PicturePaths paths = RunViewModel::PicturePathsFor(*chosen, filter);
    const SaveOutcome outcome = SavePictures(model_, paths, &WritePicturePng);
    // Saving built the pictures at the views' sizes: nothing to redraw.
    if (!outcome.saved) {
        errorBox_.ShowError(ErrorBoxMessage(outcome.message));
        return;
    }
    ShowReadoutText(outcome.message);
}

void TRunViewForm::Paint(HWND view) {
    PAINTSTRUCT paint {};
    HDC target = ::BeginPaint(view, &paint);
    // The view is painted, or an error says why not: either way no further
    // WM_PAINT for it.
    struct PaintEnd {
        HWND view;
        PAINTSTRUCT& paint;
        ~PaintEnd() { ::EndPaint(view, &paint); }
    } end {view, paint};
    RECT client {};
    ::GetClientRect(view, &client);
    const int width = client.right;
    const int height = client.bottom;
    const bool isGraph = view == graphView_;
    const bool isDelta = view == deltaView_;
    const bool shown = isDelta ? comparing_ : model_.CurrentState() == RunViewModel::State::Loaded;
    if (width <= 0 || height <= 0 || !shown) {
        ::FillRect(target, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // The picture is drawn once and kept; each paint copies it with the
    // mouse's overlay into a frame shown in one piece: no flicker, and
    // moving the mouse does not draw the whole picture again.
    PictureCache& cache = isGraph ? graphCache_ : isDelta ? deltaCache_ : mapCache_;
    if (isGraph) {
        model_.SetGraphSize(width, height);
    } else if (isDelta) {
        model_.SetDeltaSize(width, height);
    } else {
        model_.SetMapSize(width, height);
    }
    if (cache.canvas == nullptr || cache.canvas->Width() != width || cache.canvas->Height() != height ||
        cache.generation != generation_) {
        cache.canvas.reset();
        cache.canvas = std::make_unique<PictureCanvas>(width, height);
        cache.canvas->Draw(isGraph ? model_.Graph().picture : isDelta ? model_.Delta().picture : model_.Map().picture);
        cache.generation = generation_;
    }
    if (isDelta) {
        cache.canvas->Show(target);  // nothing is drawn over it
        return;
    }
    PictureCanvas frame(width, height);
    frame.DrawOver(*cache.canvas, isGraph ? model_.GraphOverlay() : model_.MapOverlay());
    frame.Show(target);
}

LRESULT CALLBACK TRunViewForm::PictureProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* form = reinterpret_cast<TRunViewForm*>(::GetWindowLongPtrA(view, GWLP_USERDATA));
    if (form == nullptr || form->window_ == nullptr) {
        return ::DefWindowProcA(view, message, wParam, lParam);
    }
    return AnswerGuarded(form->errorBox_,
                         [&] { return form->HandlePictureMessage(view, message, wParam, lParam); });
}

LRESULT TRunViewForm::HandlePictureMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint(view);
        return 0;
    case WM_SIZE:
        ::InvalidateRect(view, nullptr, FALSE);
        return 0;
    case WM_MOUSEMOVE:
        if (view == graphView_) {
            if (!trackingMouse_) {
                TRACKMOUSEEVENT track {};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = view;
                trackingMouse_ = ::TrackMouseEvent(&track) != FALSE;
            }
            RECT client {};
            ::GetClientRect(view, &client);
            model_.SetGraphSize(client.right, client.bottom);
            model_.HoverAt(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            ShowReadout();
            return 0;
        }
        break;
    case WM_MOUSELEAVE:
        trackingMouse_ = false;
        model_.Leave();
        ShowReadout();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(view, message, wParam, lParam);
}

LRESULT TRunViewForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kSavePictureButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                SavePicture();
                return 0;
            }
            break;
        case kCompareButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                CompareWith();
                return 0;
            }
            break;
        case kClearComparisonButtonId:
            if (HIWORD(wParam) == BN_CLICKED) {
                ClearComparison();
                return 0;
            }
            break;
        case kPlaneBoxId:
            if (HIWORD(wParam) == CBN_SELCHANGE) {
                const LRESULT index = ::SendMessageA(planeBox_, CB_GETCURSEL, 0, 0);
                if (index >= 0 && index <= static_cast<LRESULT>(PlaneChoice::YZ)) {
                    model_.ChoosePlane(static_cast<PlaneChoice>(index));
                    ++generation_;
                    ShowReadout();
                }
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
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize.x = kMinimumWidth;
        limits->ptMinTrackSize.y = kMinimumHeight;
        return 0;
    }
    case WM_DESTROY:
        // With its owner, the main window.
        window_ = nullptr;
        fileLabel_ = planeLabel_ = planeBox_ = saveButton_ = nullptr;
        compareButton_ = clearComparisonButton_ = comparisonLine_ = messageLabel_ = nullptr;
        graphView_ = deltaView_ = readoutLabel_ = mapView_ = splitTable_ = nullptr;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kolvari::win32
