#include "ui/win32/run_view_form.h"

#include <algorithm>
#include <stdexcept>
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
    if (font_ != nullptr) {
        ::DeleteObject(font_);
    }
}

void TRunViewForm::CreateControls(HINSTANCE instance) {
    const auto make = [&](const char* className, const char* text, DWORD style, int id) {
        HWND control = ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
        if (control == nullptr) {
            throw std::runtime_error("Cannot create the run view's controls");
        }
        ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return control;
    };
    // Created in tab order.
    fileLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_PATHELLIPSIS | SS_NOPREFIX, kFileLabelId);
    planeLabel_ = make("STATIC", run_view_text::kPlaneLabel, SS_RIGHT | SS_CENTERIMAGE, kPlaneLabelId);
    planeBox_ = make("COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kPlaneBoxId);
    saveButton_ = make("BUTTON", run_view_text::kSavePictureButton, BS_PUSHBUTTON | WS_TABSTOP, kSavePictureButtonId);
    messageLabel_ = make("STATIC", "", SS_CENTER | SS_NOPREFIX, kMessageLabelId);
    graphView_ = make(kPictureClass, "", 0, kGraphViewId);
    readoutLabel_ = make("STATIC", "", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, kReadoutLabelId);
    mapView_ = make(kPictureClass, "", 0, kMapViewId);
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

    // Below: the graph, its read-out and the map, in the ratio 4 to 5.
    const int top = kMargin + kRowHeight + kMargin;
    Place(messageLabel_, kMargin * 4, top + 40, client.right - kMargin * 8, bottom - top - 40);
    const int pictures = bottom - top - kReadoutHeight - kGap * 2;
    const int graphHeight = pictures * 4 / 9;
    Place(graphView_, kMargin, top, width, graphHeight);
    const int readoutTop = top + graphHeight + kGap;
    Place(readoutLabel_, kMargin, readoutTop, width, kReadoutHeight);
    const int mapTop = readoutTop + kReadoutHeight + kGap;
    Place(mapView_, kMargin, mapTop, width, bottom - mapTop);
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
    if (window_ == nullptr) {
        return;
    }
    ::SetWindowTextA(window_, model_.Caption().c_str());
    ::SetWindowTextA(fileLabel_, model_.FilePath().c_str());
    const bool loaded = model_.CurrentState() == RunViewModel::State::Loaded;
    ::SetWindowTextA(messageLabel_, model_.Message().c_str());
    ShowIf(messageLabel_, !loaded);
    ShowIf(graphView_, loaded);
    ShowIf(readoutLabel_, loaded);
    ShowIf(mapView_, loaded);
    ::EnableWindow(planeBox_, loaded);
    ::EnableWindow(saveButton_, loaded);
    FillPlaneBox();
    ShowReadout();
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
    const std::optional<HoverReadout>& hover = model_.Hover();
    ShowReadoutText(hover ? hover->text : std::string(run_view_text::kReadoutHint));
}

void TRunViewForm::ShowReadoutText(const std::string& text) {
    if (window_ == nullptr) {
        return;
    }
    ::SetWindowTextA(readoutLabel_, text.c_str());
    ::InvalidateRect(graphView_, nullptr, FALSE);
    ::InvalidateRect(mapView_, nullptr, FALSE);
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
    if (hook_ != nullptr) {
        dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        dialog.lpfnHook = hook_;
        dialog.lCustData = hookData_;
    }
    if (!::GetSaveFileNameA(&dialog)) {
        const DWORD error = ::CommDlgExtendedError();
        if (error == 0) {
            return std::nullopt;  // cancelled
        }
        throw std::runtime_error("The file dialog failed (error " + std::to_string(error) + ")");
    }
    filterIndex_ = dialog.nFilterIndex;
    filter = filterIndex_ == 2 ? PictureFormat::Svg : PictureFormat::Png;
    return std::string(path.data());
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
    if (width > 0 && height > 0 && model_.CurrentState() == RunViewModel::State::Loaded) {
        // The picture is drawn once and kept; each paint copies it with the
        // mouse's overlay into a frame shown in one piece: no flicker, and
        // moving the mouse does not draw the whole picture again.
        PictureCache& cache = isGraph ? graphCache_ : mapCache_;
        if (isGraph) {
            model_.SetGraphSize(width, height);
        } else {
            model_.SetMapSize(width, height);
        }
        if (cache.canvas == nullptr || cache.canvas->Width() != width || cache.canvas->Height() != height ||
            cache.generation != generation_) {
            cache.canvas.reset();
            cache.canvas = std::make_unique<PictureCanvas>(width, height);
            cache.canvas->Draw(isGraph ? model_.Graph().picture : model_.Map().picture);
            cache.generation = generation_;
        }
        PictureCanvas frame(width, height);
        frame.DrawOver(*cache.canvas, isGraph ? model_.GraphOverlay() : model_.MapOverlay());
        frame.Show(target);
    } else {
        ::FillRect(target, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    }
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
        fileLabel_ = planeLabel_ = planeBox_ = saveButton_ = messageLabel_ = nullptr;
        graphView_ = readoutLabel_ = mapView_ = nullptr;
        return 0;
    default:
        break;
    }
    return ::DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace kolvari::win32
