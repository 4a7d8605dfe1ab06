#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ui/main_commands.h"
#include "ui/run_view_model.h"
#include "ui/win32/form_window_procedure.h"
#include "ui/win32/win32_api.h"
#include "ui/window_services.h"

namespace kolvari::win32 {

class PictureCanvas;

// The run view on the Win32 API: a top-level window of its own, owned by the
// main window, with the speed graph above and the route map below, both
// filling it as it is resized, for the race file last opened in the main
// window. A thin binding of RunViewModel: the model says what to show, the
// pictures come from src/pictures and are painted by GDI+ (PaintPicture).
// Closing it (Esc, the close box) hides it; it is destroyed with its owner.
class TRunViewForm final {
public:
    // Control identifiers, in tab order.
    enum ControlId : int {
        kFileLabelId = 201,
        kPlaneLabelId,
        kPlaneBoxId,
        kSavePictureButtonId,
        kMessageLabelId,
        kGraphViewId,
        kReadoutLabelId,
        kMapViewId,
    };

    // Creates the window, hidden, beside `owner`. Shows the last run of
    // `commands`; errors of "Save picture..." go to `errorBox`.
    TRunViewForm(HINSTANCE instance, const MainCommands& commands, ErrorBox& errorBox, HWND owner);
    ~TRunViewForm();
    TRunViewForm(const TRunViewForm&) = delete;
    TRunViewForm& operator=(const TRunViewForm&) = delete;

    // Shows the window and brings it to the front.
    void Show();
    // The main window loaded a race file (or failed to): show it.
    void Follow();
    // "Save picture...": asks for a name, then writes the graph and the map.
    void SavePicture();
    // The dialog keys of the window (Tab, Esc) for a message of the event
    // loop; true when it was handled here.
    bool HandleDialogMessage(MSG& message);

    // Lets a test answer the save dialog from inside, as Win32FileDialogs::SetHook.
    void SetDialogHook(LPOFNHOOKPROC hook, LPARAM data) {
        hook_ = hook;
        hookData_ = data;
    }

    RunViewModel& Model() { return model_; }
    // The window, or nullptr once its owner has been destroyed.
    HWND Handle() const { return window_; }
    HWND FileLabel() const { return fileLabel_; }
    HWND PlaneLabel() const { return planeLabel_; }
    HWND PlaneBox() const { return planeBox_; }
    HWND SavePictureButton() const { return saveButton_; }
    HWND MessageLabel() const { return messageLabel_; }
    HWND GraphView() const { return graphView_; }
    HWND ReadoutLabel() const { return readoutLabel_; }
    HWND MapView() const { return mapView_; }

private:
    // A picture drawn once and kept while the mouse moves over it.
    struct PictureCache {
        std::unique_ptr<PictureCanvas> canvas;
        unsigned generation = 0;
    };

    template <typename Form>
    friend LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK PictureProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandlePictureMessage(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    void Layout();
    void FillPlaneBox();
    void ShowReadout();
    void ShowReadoutText(const std::string& text);
    void Paint(HWND view);
    std::optional<std::string> AskForPictureName(const std::string& proposed, PictureFormat& filter);

    const MainCommands& commands_;
    ErrorBox& errorBox_;
    RunViewModel model_;
    // Bumped whenever the pictures change for another reason than their size.
    unsigned generation_ = 1;
    PictureCache graphCache_;
    PictureCache mapCache_;
    bool trackingMouse_ = false;

    HWND window_ = nullptr;
    HWND fileLabel_ = nullptr;
    HWND planeLabel_ = nullptr;
    HWND planeBox_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND messageLabel_ = nullptr;
    HWND graphView_ = nullptr;
    HWND readoutLabel_ = nullptr;
    HWND mapView_ = nullptr;
    HFONT font_ = nullptr;

    DWORD filterIndex_ = 1;
    LPOFNHOOKPROC hook_ = nullptr;
    LPARAM hookData_ = 0;
};

}  // namespace kolvari::win32
