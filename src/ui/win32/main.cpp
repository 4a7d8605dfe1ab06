// kolvari-dat-analyzer: the window. See ParseStartUpOptions for its command
// line: /open RACE.dat shows a race at start; argument 1 is the open
// dialog's initial file name at every Open, argument 2 the save dialog's at
// every Save; /lang CODE shows the window in that language instead of the
// user's; /? and --version answer in a message box, without the window.
#include <objbase.h>

#include <exception>
#include <optional>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "translation/translation.h"
#include "ui/main_commands.h"
#include "ui/start_up_message.h"
#include "ui/win32/gdiplus_session.h"
#include "ui/win32/main_form.h"
#include "ui/window_start.h"
#include "ui/window_texts.h"

namespace {

// The user's user interface languages, most wanted first ("de-DE", ...).
std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    ULONG count = 0;
    ULONG size = 0;
    if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::vector<wchar_t> names(size);
        if (::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) {
            // Names one after another, each ending in a null, the list in
            // another; a language name is ASCII ("de-DE").
            for (const wchar_t* name = names.data(); *name != L'\0'; name += std::wcslen(name) + 1) {
                std::string code;
                for (const wchar_t* c = name; *c != L'\0'; ++c) {
                    code += *c < 0x80 ? static_cast<char>(*c) : '?';
                }
                languages.push_back(std::move(code));
            }
        }
    }
    if (languages.empty()) {
        char name[LOCALE_NAME_MAX_LENGTH] = {};
        if (::GetLocaleInfoA(MAKELCID(::GetUserDefaultUILanguage(), SORT_DEFAULT), LOCALE_SISO639LANGNAME, name,
                             sizeof name) > 0) {
            languages.emplace_back(name);
        }
    }
    return languages;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // The arguments are read afresh at every use, as the system hands them over.
    const kolvari::CommandLineArguments commandLine([] { return std::string(::GetCommandLineA()); });
    try {
        // A window program has no console: help, version and a usage error
        // go to a message box.
        if (const std::optional<kolvari::StartUpMessage> message =
                kolvari::BeginWindowStart(commandLine.Arguments(), SystemLanguages())) {
            ::MessageBoxA(nullptr, message->text.c_str(), kolvari::Tr(kolvari::window_text::kApplicationTitle),
                          MB_OK | (message->isError ? MB_ICONERROR : MB_ICONINFORMATION));
            return message->exitStatus;
        }
        // COM on the window's thread: the controls' objects for assistive
        // technology are handed over through it.
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        struct ComSession {
            bool started;
            ~ComSession() {
                if (started) {
                    ::CoUninitialize();
                }
            }
        } const comSession {SUCCEEDED(com)};
        // GDI+ draws the run view's pictures; it outlives every window.
        const kolvari::win32::GdiplusSession gdiplus;
        kolvari::win32::TMainForm mainForm(instance, commandLine);
        mainForm.Show(showCommand);
        mainForm.StartUp();
        return mainForm.Run();
    } catch (const std::exception& error) {
        ::MessageBoxA(nullptr, kolvari::ErrorBoxMessage(error.what()).c_str(),
                      kolvari::Tr(kolvari::window_text::kApplicationTitle), MB_OK | MB_ICONERROR);
        return 1;
    }
}
