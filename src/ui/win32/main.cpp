// kolvari-dat-analyzer: the window. Argument 1 is the open dialog's initial
// file name at every Open, argument 2 the save dialog's at every Save.
#include <exception>
#include <string>

#include "ui/command_line.h"
#include "ui/main_commands.h"
#include "ui/win32/gdiplus_session.h"
#include "ui/win32/main_form.h"
#include "ui/window_texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The arguments are read afresh at every use, as the system hands them over.
    const kolvari::RawCommandLine commandLine([] { return std::string(::GetCommandLineA()); });
    try {
        // GDI+ draws the run view's pictures; it outlives every window.
        const kolvari::win32::GdiplusSession gdiplus;
        kolvari::win32::TMainForm mainForm(instance, commandLine);
        mainForm.Show(showCommand);
        return mainForm.Run();
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, kolvari::ErrorBoxMessage(error.what()).c_str(),
                      kolvari::window_text::kApplicationTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
