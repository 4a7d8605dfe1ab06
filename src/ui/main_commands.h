#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/race_summary.h"
#include "analysis/result_list.h"
#include "ui/command_line.h"
#include "ui/window_services.h"

namespace kolvari {

// The four buttons of the main window.
enum class Button { Open, Save, Clear, Exit };

// The error box's text for an error's message: a full stop is appended when
// the code of the last character (taken as an unsigned byte) is greater than
// that of ".".
std::string ErrorBoxMessage(std::string_view message);

// The main window's commands, apart from any toolkit. Holds the one
// RaceSummary of the program and the two dialogs' current file names; the
// result list, the command line and the window's services are the binding's.
// Every command runs to its end inside the call; an error that escapes a
// command stops it there, is shown in the error box, and the program goes on.
class MainCommands {
public:
    MainCommands(ResultList& results, const CommandLine& commandLine, FileDialogs& dialogs,
                 ErrorBox& errorBox, MainWindow& window);
    MainCommands(const MainCommands&) = delete;
    MainCommands& operator=(const MainCommands&) = delete;

    // The click handler of the four buttons: runs the pressed button's command.
    void ButtonClick(Button sender);

    // Opens the race file at `path` as Open does, without showing the dialog
    // (a file dropped on the window); the open dialog's file name then holds
    // `path`, so Save proposes its name.
    void OpenFile(const std::string& path);

    // The start-up command, run once the window is shown: opens the race
    // file named by --open as OpenFile does; without --open, nothing.
    void StartUp();

    const RaceSummary& Summary() const { return summary_; }
    // The dialogs' current file names: empty at start, set before a dialog is
    // shown and replaced by the path chosen when the user confirms.
    const std::string& OpenDialogFileName() const { return openFileName_; }
    const std::string& SaveDialogFileName() const { return saveFileName_; }

private:
    template <typename Command>
    void Guarded(Command command);

    void Open();
    void Save();
    void Clear();
    void Exit();
    void LoadAndReport();
    // The command line's arguments with the start-up options taken out.
    std::vector<std::string> PositionalArguments() const;

    ResultList& results_;
    const CommandLine& commandLine_;
    FileDialogs& dialogs_;
    ErrorBox& errorBox_;
    MainWindow& window_;

    RaceSummary summary_;
    std::string openFileName_;
    std::string saveFileName_;
};

}  // namespace kolvari
