#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/race_summary.h"
#include "report/result_list.h"
#include "platform/program_arguments.h"
#include "ui/loaded_run.h"
#include "ui/window_services.h"

namespace kolvari {

// The four buttons of the main window.
enum class Button { Open, Save, Clear, Exit };

// The error box's text for an error's message: a full stop is appended when
// the code of the last character (taken as an unsigned byte) is greater than
// that of ".".
std::string ErrorBoxMessage(std::string_view message);

// Told whenever the last run changed (after every load, failed or not).
class RunListener {
public:
    virtual ~RunListener() = default;
    virtual void RunChanged() = 0;
};

// Told whenever the status line's text changed.
class StatusListener {
public:
    virtual ~StatusListener() = default;
    virtual void StatusChanged() = 0;
};

// The main window's commands, apart from any toolkit. Holds the one
// RaceSummary of the program and the two dialogs' current file names; the
// result list, the command line and the window's services are the binding's.
// The command line is read at every Open and Save: with the start-up options
// taken out (ParseStartUpOptions), argument 1 is the open dialog's initial
// file name, argument 2 the save dialog's; later ones are ignored.
// Every command runs to its end inside the call; an error that escapes a
// command stops it there, is shown in the error box, and the program goes on.
class MainCommands {
public:
    MainCommands(ResultList& results, const ProgramArguments& commandLine, FileDialogs& dialogs,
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
    // The race file last opened (by Open or a drop) as its load left it, for
    // the run view; nullptr until the first is opened.
    const SharedRun& Run() const { return lastRun_; }
    // The listener told of every load from now on; nullptr for none.
    void SetRunListener(RunListener* listener) { runListener_ = listener; }
    // The status line under the result box: the last line a command added to
    // the box apart from the report itself (a failed load's line, "Times
    // Saved", a save's failure) without its carriage return, so that it can
    // be announced; empty after a load without failure and after Clear.
    const std::string& StatusText() const { return status_; }
    // The listener told of every change of the status text; nullptr for none.
    void SetStatusListener(StatusListener* listener) { statusListener_ = listener; }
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
    void NotifyRunChanged();
    void SetStatus(std::string text);

    ResultList& results_;
    const ProgramArguments& commandLine_;
    FileDialogs& dialogs_;
    ErrorBox& errorBox_;
    MainWindow& window_;

    RaceSummary summary_;
    SharedRun lastRun_;
    RunListener* runListener_ = nullptr;
    StatusListener* statusListener_ = nullptr;
    std::string status_;
    std::string openFileName_;
    std::string saveFileName_;
};

}  // namespace kolvari
