// kolvari-dat-analyzer: the window. See ParseStartUpOptions for its command
// line: /open RACE.dat shows a race at start; argument 1 is the open
// dialog's initial file name at every Open, argument 2 the save dialog's at
// every Save; /? and --version answer in a message box, without the window.
#include <exception>
#include <optional>
#include <string>

#include "platform/program_arguments.h"
#include "ui/main_commands.h"
#include "ui/start_up_message.h"
#include "ui/start_up_options.h"
#include "ui/win32/gdiplus_session.h"
#include "ui/win32/main_form.h"
#include "ui/window_texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The arguments are read afresh at every use, as the system hands them over.
    const kolvari::CommandLineArguments commandLine([] { return std::string(::GetCommandLineA()); });
    try {
        // A window program has no console: help, version and a usage error
        // go to a message box.
        if (const std::optional<kolvari::StartUpMessage> message =
                kolvari::StartUpMessageFor(kolvari::ParseStartUpOptions(commandLine.Arguments()))) {
            ::MessageBoxA(nullptr, message->text.c_str(), kolvari::window_text::kApplicationTitle,
                          MB_OK | (message->isError ? MB_ICONERROR : MB_ICONINFORMATION));
            return message->exitStatus;
        }
        // GDI+ draws the run view's pictures; it outlives every window.
        const kolvari::win32::GdiplusSession gdiplus;
        kolvari::win32::TMainForm mainForm(instance, commandLine);
        mainForm.Show(showCommand);
        mainForm.StartUp();
        return mainForm.Run();
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, kolvari::ErrorBoxMessage(error.what()).c_str(),
                      kolvari::window_text::kApplicationTitle, MB_OK | MB_ICONERROR);
        return 1;
    }
}
