#include "ui/main_commands.h"

#include <exception>
#include <optional>
#include <vector>

#include "analysis/load_race.h"
#include "report/report_race.h"
#include "translation/translation.h"
#include "ui/start_up_options.h"
#include "ui/window_texts.h"
#include "text/path_name.h"

namespace kolvari {

std::string ErrorBoxMessage(std::string_view message) {
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
        text += '.';
    }
    return text;
}

MainCommands::MainCommands(ResultList& results, const ProgramArguments& commandLine,
                           FileDialogs& dialogs, ErrorBox& errorBox, MainWindow& window)
    : results_(results),
      commandLine_(commandLine),
      dialogs_(dialogs),
      errorBox_(errorBox),
      window_(window) {}

template <typename Command>
void MainCommands::Guarded(Command command) {
    try {
        command();
    } catch (const std::exception& error) {
        errorBox_.ShowError(ErrorBoxMessage(error.what()));
    } catch (...) {
        errorBox_.ShowError(ErrorBoxMessage(Tr(window_text::kUnexpectedError)));
    }
}

void MainCommands::ButtonClick(Button sender) {
    Guarded([&] {
        switch (sender) {
        case Button::Open:
            Open();
            break;
        case Button::Save:
            Save();
            break;
        case Button::Clear:
            Clear();
            break;
        case Button::Exit:
            Exit();
            break;
        }
    });
}

void MainCommands::OpenFile(const std::string& path) {
    Guarded([&] {
        openFileName_ = path;
        LoadAndReport();
    });
}

void MainCommands::StartUp() {
    const StartUpOptions options = ParseStartUpOptions(commandLine_.Arguments());
    if (options.openPath) {
        OpenFile(*options.openPath);
    }
}

std::vector<std::string> MainCommands::PositionalArguments() const {
    return ParseStartUpOptions(commandLine_.Arguments()).positional;
}

void MainCommands::Open() {
    const std::vector<std::string> arguments = PositionalArguments();
    if (!arguments.empty()) {
        openFileName_ = arguments[0];
    }
    std::optional<std::string> chosen = dialogs_.ExecuteOpenDialog(openFileName_);
    // A dialog confirms only with a path; an empty answer is taken as a cancel.
    if (!chosen || chosen->empty()) {
        return;
    }
    openFileName_ = std::move(*chosen);
    LoadAndReport();
}

void MainCommands::LoadAndReport() {
    // A failed load leaves its one line in the result list; the report
    // follows it, showing the summary as the load left it.
    results_.ClearLines();
    auto run = std::make_shared<LoadedRun>();
    run->path = openFileName_;
    try {
        run->outcome = LoadRaceFile(openFileName_, summary_, &run->trace);
    } catch (...) {
        // The error box shows the error; the run view says the load stopped.
        run->outcome = LoadOutcome {LoadStatus::Interrupted};
        run->trace.clear();
        lastRun_ = std::move(run);
        NotifyRunChanged();
        throw;
    }
    run->summary = summary_;
    const LoadStatus status = run->outcome.status;
    lastRun_ = std::move(run);
    if (const char* line = FailureLine(status)) {
        results_.AddLine(line);
    }
    NotifyRunChanged();
    ReportRace(summary_, std::string(), results_);
}

void MainCommands::NotifyRunChanged() {
    if (runListener_ != nullptr) {
        runListener_->RunChanged();
    }
}

void MainCommands::Save() {
    saveFileName_ = StripExtension(openFileName_) + ".txt";
    const std::vector<std::string> arguments = PositionalArguments();
    if (arguments.size() >= 2) {
        saveFileName_ = arguments[1];
    }
    std::optional<std::string> chosen = dialogs_.ExecuteSaveDialog(saveFileName_);
    // An empty path would send the report to the result list instead of a file.
    if (!chosen || chosen->empty()) {
        return;
    }
    saveFileName_ = std::move(*chosen);
    ReportRace(summary_, saveFileName_, results_);
}

void MainCommands::Clear() { results_.ClearLines(); }

void MainCommands::Exit() {
    // The report file is open only inside ReportRace, so there is none left
    // to close here.
    window_.CloseWindow();
}

}  // namespace kolvari
