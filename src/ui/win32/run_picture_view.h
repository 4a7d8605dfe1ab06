#pragma once

#include <any>
#include <memory>

#include "ui/run_view_commands.h"
#include "ui/win32/win32_api.h"
#include "ui/window_services.h"

namespace kolvari::win32 {

class PictureCanvas;

// One picture of the run view on the Win32 API: a child window that draws
// the picture its commands give at the window's size, with what goes over it
// (the mouse's cursor, the rider's point); the graph also passes the mouse
// on. The picture is drawn once and kept while only the overlay changes. A
// long run's picture comes drawn from the commands' thread (see
// DrawRunViewPicture); until it comes, the view shows the last one stretched.
class RunPictureView final {
public:
    // Creates the view as a child of `parent` with the control id `id`.
    RunPictureView(HINSTANCE instance, HWND parent, int id, RunPicture which, RunViewCommands& commands,
                   ErrorBox& errorBox);
    ~RunPictureView();
    RunPictureView(const RunPictureView&) = delete;
    RunPictureView& operator=(const RunPictureView&) = delete;

    // The window, or nullptr once it has been destroyed (with its parent).
    HWND Handle() const { return view_; }
    // Paints the view again: the picture itself when the pictures' version
    // (RunViewState::picturesVersion) differs from the one it was drawn for,
    // else the overlay over it.
    void Redraw();
    // While the user drags the window's frame, the view shows the picture
    // last drawn scaled to its size, and draws it afresh only once the size
    // has stood still for a moment; at the drag's end, at the size it ends at.
    void SetDragging(bool dragging);

private:
    static LRESULT CALLBACK Procedure(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    // While the picture is built on the commands' thread: the last one
    // stretched to the view, else the words "Drawing...".
    void PaintFocus(HDC target);
    void PaintWhileBuilt(HDC target, const RECT& client, const PaintPlan& plan);
    bool Shown() const;

    HWND view_ = nullptr;
    RunPicture which_;
    RunViewCommands& commands_;
    ErrorBox& errorBox_;
    std::shared_ptr<PictureCanvas> canvas_;  // the picture drawn, without the overlay
    unsigned drawnVersion_ = 0;              // the pictures' version it was drawn for
    bool trackingMouse_ = false;
    bool dragging_ = false;   // the frame is being dragged
    bool settled_ = true;     // the size has stood still since the last change
};

// A picture drawn on a canvas of its size, on whatever thread builds it: the
// drawing the run view's commands hand back with a long run's picture.
std::any DrawRunViewPicture(const pictures::Picture& picture);

}  // namespace kolvari::win32
