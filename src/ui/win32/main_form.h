#pragma once

#include <memory>
#include <initializer_list>
#include <string>
#include <string_view>
#include <string_view>

#include "platform/program_arguments.h"
#include "ui/main_commands.h"
#include "ui/result_box.h"
#include "ui/win32/form_window_procedure.h"
#include "ui/win32/screen_scale.h"
#include "ui/win32/win32_api.h"
#include "ui/win32/win32_services.h"
#include "ui/window_layout.h"

#include "ui/win32/run_view_form.h"

namespace kolvari::win32 {

// The program's one window on the Win32 API: it holds the controls, binds
// them to the commands and shows the result list; the commands themselves
// live in MainCommands. No control is anchored: resizing moves nothing.
class TMainForm final : public MainWindow, private ResultView, private RunListener, private StatusListener {
public:
    // Control identifiers, in tab order.
    enum ControlId : int {
        kHelpId = 101,
        kOpenButtonId,
        kSaveButtonId,
        kResultId,
        kExitButtonId,
        kClearButtonId,
        kPicturesButtonId,
        kStatusLineId,
    };

    // Creates the window, hidden, with its controls.
    TMainForm(HINSTANCE instance, const ProgramArguments& commandLine);
    ~TMainForm() override;
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;

    void Show(int showCommand);
    // The start-up command (a race file given by /open or --open), run once
    // the window is shown.
    void StartUp() { commands_.StartUp(); }
    // Runs the event loop until the window is closed; returns the exit status.
    int Run();

    // The window, or nullptr once it has been closed.
    HWND Handle() const { return window_; }
    HWND Help() const { return help_; }
    HWND OpenButton() const { return openButton_; }
    HWND SaveButton() const { return saveButton_; }
    HWND Result() const { return result_; }
    HWND ExitButton() const { return exitButton_; }
    HWND ClearButton() const { return clearButton_; }
    HWND PicturesButton() const { return picturesButton_; }
    HWND StatusLine() const { return statusLine_; }
    Win32FileDialogs& Dialogs() { return dialogs_; }
    const MainCommands& Commands() const { return commands_; }

    // The run view ("Pictures..."): shown and brought to the front, made at
    // its first use. RunView() is nullptr until then.
    void ShowRunView();
    TRunViewForm* RunView() const { return runView_.get(); }

    // MainWindow
    void CloseWindow() override;

private:
    // ResultView, over the Result box.
    bool AtLineStart() const override;
    void AppendLineBreak() override;
    void AppendLine(std::string_view bytes) override;
    void ClearText() override;
    void AppendText(const std::string& text);
    // RunListener: the run view follows every load.
    void RunChanged() override;
    // StatusListener: the status line shows the line and announces it.
    void StatusChanged() override;

    template <typename Form>
    friend LRESULT CALLBACK FormWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls(HINSTANCE instance);
    // Grows the button column and the help box for a translation that needs it.
    void PlaceControls();
    // The widest of `texts` in `font`, in pixels at 96 dots per inch.
    int TextWidthAt96(HFONT font, std::initializer_list<std::string_view> texts) const;
    HWND CreateControl(HINSTANCE instance, const char* className, const char* text, DWORD style,
                       DWORD extendedStyle, int id, const window_layout::Bounds& bounds, HFONT font);
    void DropFiles(HDROP drop);
    // Makes the result box's font smaller where a report row would wrap.
    void FitResultFont();
    // A length of the 96-dpi layout on this screen.
    int Scaled(int pixelsAt96) const;

    int dotsPerInch_ = kLayoutDotsPerInch;

    HWND window_ = nullptr;
    HWND help_ = nullptr;
    HWND openButton_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND result_ = nullptr;
    HWND exitButton_ = nullptr;
    HWND clearButton_ = nullptr;
    HWND picturesButton_ = nullptr;
    HWND statusLine_ = nullptr;
    HWND focus_ = nullptr;  // the control to give the focus back to
    bool quitOnDestroy_ = true;  // closing the window ends the event loop

    HACCEL shortcuts_ = nullptr;  // Ctrl+O and Ctrl+S

    HFONT formFont_ = nullptr;
    HFONT helpFont_ = nullptr;
    HFONT buttonFont_ = nullptr;
    HFONT resultFont_ = nullptr;

    Win32FileDialogs dialogs_;
    Win32ErrorBox errorBox_;
    ResultBox results_;
    MainCommands commands_;
    std::unique_ptr<TRunViewForm> runView_;  // a window of its own, owned by this one
};

}  // namespace kolvari::win32
