#pragma once

#include <memory>

#include "ui/main_commands.h"
#include "ui/run_view_commands.h"
#include "ui/run_view_layout.h"
#include "ui/win32/screen_scale.h"
#include "ui/win32/form_window_procedure.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_services.h"
#include "ui/window_services.h"

namespace kolvari::win32 {

class RunPictureView;

// The run view on the Win32 API: a top-level window of its own, owned by the
// main window, with the speed graph above and the route map below, both
// filling it as it is resized, for the race file last opened in the main
// window, placed as run_view_layout.h says (the time delta under the graph
// and the split table beside the map while comparing), scaled with its fonts
// to the screen's dots per inch. A thin binding of
// RunViewCommands: it shows the state it is handed (ShowState) and passes the
// clicks on; the pictures are RunPictureViews, painted by GDI+. Closing it
// (Esc, the close box) hides it; it is destroyed with its owner.

class TRunViewForm final : private RunViewWindow {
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
    // `main`; errors go to `errorBox`.
    TRunViewForm(HINSTANCE instance, const MainCommands& main, ErrorBox& errorBox, HWND owner);
    ~TRunViewForm() override;
    TRunViewForm(const TRunViewForm&) = delete;
    TRunViewForm& operator=(const TRunViewForm&) = delete;

    // Shows the window and brings it to the front.
    void Show();
    // The main window loaded a race file (or failed to): show it.
    void Follow() { commands_.RunChanged(main_.Run()); }
    // The dialog keys of the window (Tab, Esc) for a message of the event
    // loop; true when it was handled here.
    bool HandleDialogMessage(MSG& message);

    // The pictures of runs of `frames` frames or more (counting the
    // reference's) are built and drawn on a thread of their own, and the
    // window keeps answering meanwhile (RunViewCommands::BuildInBackground);
    // from the start, runs of RunViewCommands::kBackgroundFromFrames.
    void DrawInBackgroundFrom(std::size_t frames);

    // The system's dialogs of the view; a test answers them through a hook.
    Win32RunViewDialogs& Dialogs() { return dialogs_; }
    RunViewCommands& Commands() { return commands_; }
    RunViewModel& Model() { return commands_.Model(); }
    // The window, or nullptr once its owner has been destroyed.
    HWND Handle() const { return window_; }
    HWND FileLabel() const { return fileLabel_; }
    HWND PlaneLabel() const { return planeLabel_; }
    HWND PlaneBox() const { return planeBox_; }
    HWND SavePictureButton() const { return saveButton_; }
    HWND CompareButton() const { return compareButton_; }
    HWND ClearComparisonButton() const { return clearComparisonButton_; }
    // The reference's path and a warning, or why the file chosen could not
    // be compared with.
    HWND ComparisonLine() const { return comparisonLine_; }
    HWND MessageLabel() const { return messageLabel_; }
    HWND GraphView() const;
    HWND DeltaView() const;
    HWND ReadoutLabel() const { return readoutLabel_; }
    HWND MapView() const;
    // The split table and the figures side by side, read-only, fixed pitch.
    HWND SplitTable() const { return splitTable_; }

private:
    template <typename Form>
    friend LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    // Widens the controls of the top rows whose translated texts need it.
    void FitWidthsToTexts();
    // Puts the focus on the first control unless a control of the window
    // that can take it has it (on opening, and back from a dialog).
    void KeepFocus();
    void ShowState(const RunViewState& state) override;
    // Measures the split table's text in its font.
    void MeasureSplitTable(const std::string& text);
    void Layout();
    // The least frame the window may be sized to, alone or comparing, and
    // the window grown to it where it is smaller.
    SIZE LeastFrameSize() const;
    void GrowToLeastSize();
    // The split table's width for `height`, as wide as its text asks but at
    // most `widthAvailable`, and whether it then needs its scroll bars (only
    // where the text does not fit).
    struct TableFit {
        int width;
        bool vertical;
        bool horizontal;
    };
    TableFit FitSplitTable(int widthAvailable, int height) const;

    const MainCommands& main_;
    ErrorBox& errorBox_;
    Win32RunViewDialogs dialogs_;
    // Before the commands: nullptr until the window is made.
    HWND window_ = nullptr;
    // Before the window: it tells the state at once, which waits for the
    // controls (shown when they are made).
    RunViewCommands commands_;
    RunViewState shown_;      // the state last shown
    bool anyShown_ = false;   // shown_ holds a state
    // The room the split table's text asks for, in pixels, without the
    // control's frame, margins and scroll bars.
    SIZE splitTableText_ {0, 0};

    // The sizes of the layout at the screen's dots per inch.
    int dotsPerInch_ = kLayoutDotsPerInch;
    run_view_layout::RunViewMetrics metrics_;

    HWND fileLabel_ = nullptr;
    HWND planeLabel_ = nullptr;
    HWND planeBox_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND compareButton_ = nullptr;
    HWND clearComparisonButton_ = nullptr;
    HWND comparisonLine_ = nullptr;
    HWND messageLabel_ = nullptr;
    std::unique_ptr<RunPictureView> graphView_;
    std::unique_ptr<RunPictureView> deltaView_;
    HWND readoutLabel_ = nullptr;
    std::unique_ptr<RunPictureView> mapView_;
    HWND splitTable_ = nullptr;
    HFONT font_ = nullptr;
    HFONT tableFont_ = nullptr;  // fixed pitch: the table's columns are aligned with spaces
};

}  // namespace kolvari::win32
