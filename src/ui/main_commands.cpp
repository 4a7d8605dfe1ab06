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
namespace {

// Passes every line on to the result list and keeps the last one.
class LastLineKept final : public ResultList {
public:
    explicit LastLineKept(ResultList& results) : results_(results) {}
    void AddLine(const std::string& text) override {
        results_.AddLine(text);
        last = text;
    }
    void ClearLines() override { results_.ClearLines(); }

    std::string last;

private:
    ResultList& results_;
};

}  // namespace

std::string ErrorBoxMessage(std::string_view message) {
    std::string text(message);
    // The casts matter where char is signed: a byte such as 0xC3 would otherwise be negative and
    // get no full stop. "Disk full" gains one, while "Done." and "Failed!" stay, since '!' (33) is
    // below '.' (46).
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

// The catch-all clause keeps an error of a type outside std::exception from leaving the command
// too; it carries no message, so a fixed text stands in.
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
    // Argument 1 replaces the path opened last at each Open, not just the first.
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
        SetStatus(std::string());
        throw;
    }
    run->summary = summary_;
    const LoadStatus status = run->outcome.status;
    lastRun_ = std::move(run);
    const char* failure = FailureLine(status);
    if (failure != nullptr) {
        results_.AddLine(failure);
    }
    NotifyRunChanged();
    ReportRace(summary_, std::string(), results_);
    SetStatus(failure != nullptr ? std::string(failure) : std::string());
}

void MainCommands::SetStatus(std::string text) {
    // "Times Saved" ends its row in the box with a carriage return; the status
    // line is one row.
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    // A line said again (a second save) is announced again; silence is not.
    if (text.empty() && status_.empty()) {
        return;
    }
    status_ = std::move(text);
    if (statusListener_ != nullptr) {
        statusListener_->StatusChanged();
    }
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
    LastLineKept kept(results_);
    ReportRace(summary_, saveFileName_, kept);
    SetStatus(std::move(kept.last));
}

void MainCommands::Clear() {
    results_.ClearLines();
    SetStatus(std::string());
}

void MainCommands::Exit() {
    // The report file is open only inside ReportRace, so there is none left
    // to close here.
    window_.CloseWindow();
}

}  // namespace kolvari
