#include "ui/win32/run_picture_view.h"

#include <optional>

#include <stdexcept>

#include "translation/translation.h"
#include "ui/run_view_texts.h"
#include "ui/win32/form_window_procedure.h"
#include "ui/win32/picture_canvas.h"
#include "ui/win32/system_scheme.h"
#include "ui/win32/window_class.h"

namespace kolvari::win32 {
namespace {

constexpr const char* kPictureClass = "TRunViewPicture";

// While the frame is dragged: how long a size stands still before the
// picture is drawn at it, in milliseconds.
constexpr UINT_PTR kSettleTimer = 1;
constexpr UINT kSettleMilliseconds = 250;

void RegisterPictureClass(HINSTANCE instance, WNDPROC procedure) {
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // The pictures paint every pixel themselves: no background to erase.
    windowClass.hbrBackground = nullptr;
    windowClass.lpszClassName = kPictureClass;
    RegisterWindowClassOnce(windowClass, "the run view's picture class");
}

}  // namespace

RunPictureView::RunPictureView(HINSTANCE instance, HWND parent, int id, RunPicture which,
                               RunViewCommands& commands, ErrorBox& errorBox)
    : which_(which), commands_(commands), errorBox_(errorBox) {
    RegisterPictureClass(instance, &RunPictureView::Procedure);
    // A tab stop: the arrow keys move the read-out as the mouse does.
    view_ = ::CreateWindowExA(0, kPictureClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 10, 10, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, this);
    if (view_ == nullptr) {
        throw std::runtime_error("Cannot create the run view's controls");
    }
}

RunPictureView::~RunPictureView() = default;

void RunPictureView::Redraw() {
    if (view_ == nullptr) {
        return;
    }
    // A new version is drawn at the next paint (Paint compares versions);
    // until then the canvas stays, the stand-in a drag scales: a long run's
    // picture that comes done mid-drag must not set a new build going at
    // every step.
    ::InvalidateRect(view_, nullptr, FALSE);
}

void RunPictureView::SetDragging(bool dragging) {
    if (view_ == nullptr || dragging == dragging_) {
        return;
    }
    dragging_ = dragging;
    settled_ = true;
    if (!dragging) {
        ::KillTimer(view_, kSettleTimer);
        ::InvalidateRect(view_, nullptr, FALSE);
    }
}

bool RunPictureView::Shown() const {
    const RunViewState& state = commands_.State();
    return which_ == RunPicture::Delta ? state.comparisonShown : state.picturesShown;
}

void RunPictureView::Paint() {
    PAINTSTRUCT paint {};
    HDC target = ::BeginPaint(view_, &paint);
    // The view is painted, or an error says why not: either way no further
    // WM_PAINT for it.
    // The focus ring goes over whatever was painted, before the end.
    struct PaintEnd {
        RunPictureView& self;
        HDC target;
        PAINTSTRUCT& paint;
        ~PaintEnd() {
            if (::GetFocus() == self.view_) {
                self.PaintFocus(target);
            }
            ::EndPaint(self.view_, &paint);
        }
    } end {*this, target, paint};
    RECT client {};
    ::GetClientRect(view_, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0 || !Shown()) {
        ::FillRect(target, &client, ::GetSysColorBrush(COLOR_BTNFACE));
        return;
    }
    // Mid-drag, the picture last drawn, scaled: drawing it afresh at every
    // step of the drag would keep a core busy.
    if (dragging_ && !settled_ && canvas_ != nullptr) {
        canvas_->ShowScaled(target, width, height);
        return;
    }
    // The picture is drawn once and kept; each paint copies it with the
    // mouse's overlay into a frame shown in one piece: no flicker, and
    // moving the mouse does not draw the whole picture again.
    const PaintPlan plan = commands_.Paint(which_, width, height);
    if (plan.kind != PaintPlan::Kind::Picture) {
        PaintWhileBuilt(target, client, plan);
        return;
    }
    const unsigned version = commands_.State().picturesVersion;
    if (canvas_ == nullptr || canvas_->Width() != width || canvas_->Height() != height || drawnVersion_ != version) {
        canvas_.reset();
        if (plan.drawing != nullptr) {
            canvas_ = std::any_cast<const std::shared_ptr<PictureCanvas>&>(*plan.drawing);
        } else {
            canvas_ = std::make_shared<PictureCanvas>(width, height);
            canvas_->Draw(*plan.picture, SystemPictureColours());
        }
        drawnVersion_ = version;
    }
    if (plan.overlay.items.empty()) {
        canvas_->Show(target);  // nothing is drawn over it
        return;
    }
    PictureCanvas frame(width, height);
    frame.DrawOver(*canvas_, plan.overlay, SystemPictureColours());
    frame.Show(target);
}

void RunPictureView::PaintFocus(HDC target) {
    // A ring in the system's highlight colour inside the edge, over any picture.
    RECT ring {};
    ::GetClientRect(view_, &ring);
    HBRUSH highlight = ::GetSysColorBrush(COLOR_HIGHLIGHT);
    for (int i = 0; i < 3; ++i) {
        ::FrameRect(target, &ring, highlight);
        ::InflateRect(&ring, -1, -1);
    }
}

void RunPictureView::PaintWhileBuilt(HDC target, const RECT& client, const PaintPlan& plan) {
    if (plan.kind == PaintPlan::Kind::Standin) {
        std::any_cast<const std::shared_ptr<PictureCanvas>&>(*plan.standin)->ShowScaled(target, client.right,
                                                                                         client.bottom);
        return;
    }
    const pictures::PictureColours scheme = SystemPictureColours();
    HBRUSH ground = ::CreateSolidBrush(RGB(scheme.plot.red, scheme.plot.green, scheme.plot.blue));
    ::FillRect(target, &client, ground);
    ::DeleteObject(ground);
    RECT words = client;
    const int oldMode = ::SetBkMode(target, TRANSPARENT);
    const COLORREF oldColour =
        ::SetTextColor(target, RGB(scheme.axis.red, scheme.axis.green, scheme.axis.blue));
    HGDIOBJ oldFont = ::SelectObject(target, ::GetStockObject(DEFAULT_GUI_FONT));
    ::DrawTextA(target, plan.words.c_str(), -1, &words, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(target, oldFont);
    ::SetTextColor(target, oldColour);
    ::SetBkMode(target, oldMode);
}

std::any DrawRunViewPicture(const pictures::Picture& picture) {
    // GDI+ and a DIB section of its own: nothing shared with the window's
    // thread, which only copies the canvas once it is handed over.
    auto canvas = std::make_shared<PictureCanvas>(picture.width, picture.height);
    canvas->Draw(picture, SystemPictureColours());
    return std::any(canvas);
}

LRESULT CALLBACK RunPictureView::Procedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<RunPictureView*>(::GetWindowLongPtrA(view, GWLP_USERDATA));
    if (self == nullptr || self->view_ != view) {
        return ::DefWindowProcA(view, message, wParam, lParam);
    }
    return AnswerGuarded(self->errorBox_, [&] { return self->HandleMessage(message, wParam, lParam); });
}

LRESULT RunPictureView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        ::InvalidateRect(view_, nullptr, FALSE);
        return 0;
    case WM_GETDLGCODE:
        // The arrows come here, not to the dialog manager's moves.
        return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        const bool ten = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
        std::optional<ReadoutMove> move;
        switch (wParam) {
        case VK_LEFT: move = ten ? ReadoutMove::TenBack : ReadoutMove::Back; break;
        case VK_RIGHT: move = ten ? ReadoutMove::TenForward : ReadoutMove::Forward; break;
        case VK_HOME: move = ReadoutMove::Start; break;
        case VK_END: move = ReadoutMove::Finish; break;
        default: break;
        }
        if (move && which_ != RunPicture::Delta) {
            commands_.MoveReadout(*move);
            return 0;
        }
        break;
    }
    case WM_SIZE:
        if (dragging_) {
            settled_ = false;
            ::SetTimer(view_, kSettleTimer, kSettleMilliseconds, nullptr);
        } else {
            commands_.PictureSized(which_, LOWORD(lParam), HIWORD(lParam));
        }
        ::InvalidateRect(view_, nullptr, FALSE);
        return 0;
    case WM_TIMER:
        if (wParam == kSettleTimer) {
            ::KillTimer(view_, kSettleTimer);
            settled_ = true;
            ::InvalidateRect(view_, nullptr, FALSE);
            return 0;
        }
        break;
    case WM_MOUSEMOVE:
        if (which_ == RunPicture::Graph) {
            if (!trackingMouse_) {
                TRACKMOUSEEVENT track {};
                track.cbSize = sizeof track;
                track.dwFlags = TME_LEAVE;
                track.hwndTrack = view_;
                trackingMouse_ = ::TrackMouseEvent(&track) != FALSE;
            }
            RECT client {};
            ::GetClientRect(view_, &client);
            commands_.PictureSized(which_, client.right, client.bottom);
            commands_.MouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        }
        break;
    case WM_MOUSELEAVE:
        trackingMouse_ = false;
        commands_.MouseLeave();
        return 0;
    case WM_NCDESTROY: {
        // With its parent, the run view.
        HWND view = view_;
        view_ = nullptr;
        canvas_.reset();
        return ::DefWindowProcA(view, message, wParam, lParam);
    }
    default:
        break;
    }
    return ::DefWindowProcA(view_, message, wParam, lParam);
}

}  // namespace kolvari::win32
