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
// window. "Compare with..." loads a second race file as the reference: the
// graph and the map then show both runs, a third picture the time delta
// over distance, and the split table stands beside the map; "Clear
// comparison" goes back to the one run. A thin binding of RunViewModel: the
// model says what to show, the pictures come from src/pictures and are
// painted by GDI+ (PaintPicture). Closing it (Esc, the close box) hides it;
// it is destroyed with its owner.
class TRunViewForm final {
public:
    // Control identifiers, in tab order.
    enum ControlId : int {
        kFileLabelId = 201,
        kPlaneLabelId,
        kPlaneBoxId,
        kSavePictureButtonId,
        kCompareButtonId,
        kClearComparisonButtonId,
        kComparisonLineId,
        kMessageLabelId,
        kGraphViewId,
        kDeltaViewId,
        kReadoutLabelId,
        kMapViewId,
        kSplitTableId,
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
    // "Save picture...": asks for a name, then writes the graph and the map
    // (and the time delta when comparing).
    void SavePicture();
    // "Compare with...": asks for a race file and compares the run with it;
    // a file that fails to load is named on the comparison line.
    void CompareWith();
    // "Clear comparison": back to the one run.
    void ClearComparison();
    // The dialog keys of the window (Tab, Esc) for a message of the event
    // loop; true when it was handled here.
    bool HandleDialogMessage(MSG& message);

    // Lets a test answer the file dialogs from inside, as Win32FileDialogs::SetHook.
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
    HWND CompareButton() const { return compareButton_; }
    HWND ClearComparisonButton() const { return clearComparisonButton_; }
    // The reference's path and the model's comparison message (a warning, or
    // why the file chosen could not be compared with).
    HWND ComparisonLine() const { return comparisonLine_; }
    HWND MessageLabel() const { return messageLabel_; }
    HWND GraphView() const { return graphView_; }
    HWND DeltaView() const { return deltaView_; }
    HWND ReadoutLabel() const { return readoutLabel_; }
    HWND MapView() const { return mapView_; }
    // The split table and the figures side by side, read-only, fixed pitch.
    HWND SplitTable() const { return splitTable_; }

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
    // Shows what the model says: the state, the buttons, the comparison.
    void Refresh();
    void ShowSplitTable();
    void Layout();
    // Places the split table with its right edge at `right`, `height` high
    // and as wide as its text asks but at most `widthAvailable`, with scroll
    // bars only where the text does not fit; returns the width it took.
    int PlaceSplitTable(int right, int top, int widthAvailable, int height);
    void FillPlaneBox();
    void ShowReadout();
    void ShowReadoutText(const std::string& text);
    void Paint(HWND view);
    std::optional<std::string> AskForPictureName(const std::string& proposed, PictureFormat& filter);
    std::optional<std::string> AskForReference();
    // Shows a file dialog set up in `dialog` (with the test's hook, if any);
    // nothing when cancelled.
    std::optional<std::string> ExecuteDialog(OPENFILENAMEA& dialog, bool open);

    const MainCommands& commands_;
    ErrorBox& errorBox_;
    RunViewModel model_;
    // Bumped whenever the pictures change for another reason than their size.
    unsigned generation_ = 1;
    PictureCache graphCache_;
    PictureCache mapCache_;
    PictureCache deltaCache_;
    bool trackingMouse_ = false;
    // The two runs are shown: the run loaded and a reference to compare with.
    bool comparing_ = false;
    // The room the split table's text asks for, in pixels, without the
    // control's frame, margins and scroll bars.
    SIZE splitTableText_ {0, 0};
    // The race file last chosen to compare with: the dialog starts in its folder.
    std::string lastReference_;

    HWND window_ = nullptr;
    HWND fileLabel_ = nullptr;
    HWND planeLabel_ = nullptr;
    HWND planeBox_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND compareButton_ = nullptr;
    HWND clearComparisonButton_ = nullptr;
    HWND comparisonLine_ = nullptr;
    HWND messageLabel_ = nullptr;
    HWND graphView_ = nullptr;
    HWND deltaView_ = nullptr;
    HWND readoutLabel_ = nullptr;
    HWND mapView_ = nullptr;
    HWND splitTable_ = nullptr;
    HFONT font_ = nullptr;
    HFONT tableFont_ = nullptr;  // fixed pitch: the table's columns are aligned with spaces

    DWORD filterIndex_ = 1;
    LPOFNHOOKPROC hook_ = nullptr;
    LPARAM hookData_ = 0;
};

}  // namespace kolvari::win32
