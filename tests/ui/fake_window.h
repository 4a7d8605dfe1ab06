#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "support/fixed_program_arguments.h"
#include "ui/main_commands.h"
#include "ui/result_box.h"
#include "ui/run_view_commands.h"
#include "ui/run_view_services.h"
#include "ui/window_services.h"

namespace kolvari::testing {

// A result box holding its text as bytes, '\n' between rows; Type() stands
// for what the user types at its end.
class TextView final : public ResultView {
public:
    bool AtLineStart() const override { return text.empty() || text.back() == '\n'; }
    void AppendLineBreak() override { text += '\n'; }
    void AppendLine(std::string_view bytes) override {
        text.append(bytes);
        text += '\n';
    }
    void ClearText() override { text.clear(); }

    void Type(std::string_view typed) { text.append(typed); }

    // The rows shown; the empty row after a final line break is not one.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                rows.push_back(text.substr(start));
                break;
            }
            rows.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return rows;
    }

    std::string text;
};

// One answer of a dialog: a path, a cancel (nullopt), or an error thrown
// out of the dialog.
struct DialogAnswer {
    std::optional<std::string> path;
    std::string error;   // thrown as std::runtime_error when not empty

    static DialogAnswer Choose(std::string chosen) { return {std::move(chosen), {}}; }
    static DialogAnswer Cancel() { return {std::nullopt, {}}; }
    static DialogAnswer Fail(std::string message) { return {std::nullopt, std::move(message)}; }
};

// Dialogs answered from a script; each records the file name it started from.
// A dialog shown beyond its script throws.
class ScriptedDialogs final : public FileDialogs {
public:
    std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) override {
        openShownWith.push_back(fileName);
        return Answer(openAnswers, "open");
    }
    std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override {
        saveShownWith.push_back(fileName);
        return Answer(saveAnswers, "save");
    }

    std::deque<DialogAnswer> openAnswers;
    std::deque<DialogAnswer> saveAnswers;
    std::vector<std::string> openShownWith;
    std::vector<std::string> saveShownWith;

private:
    static std::optional<std::string> Answer(std::deque<DialogAnswer>& answers, const char* which) {
        // Shows up in the error box, where the test sees it.
        if (answers.empty()) {
            throw std::logic_error(std::string("the ") + which + " dialog was shown unscripted");
        }
        DialogAnswer answer = std::move(answers.front());
        answers.pop_front();
        if (!answer.error.empty()) {
            throw std::runtime_error(answer.error);
        }
        return answer.path;
    }
};

class RecordedErrors final : public ErrorBox {
public:
    void ShowError(const std::string& message) override { messages.push_back(message); }
    std::vector<std::string> messages;
};

class FakeWindow final : public MainWindow {
public:
    void CloseWindow() override { ++closed; }
    int closed = 0;
};

// The commands with every toolkit service faked.
struct CommandsHarness {
    explicit CommandsHarness(std::vector<std::string> arguments = {}) {
        commandLine.arguments = std::move(arguments);
    }

    TextView view;
    ResultBox results {view};
    FixedProgramArguments commandLine;
    ScriptedDialogs dialogs;
    RecordedErrors errors;
    FakeWindow window;
    MainCommands commands {results, commandLine, dialogs, errors, window};
};

// The run view's dialogs answered from scripts (as ScriptedDialogs), each
// recording what it was shown with; the PNG writer records the pictures and
// fails for the paths listed, else hands them to `writePng` when set (a
// binding's own writer).
class ScriptedRunViewDialogs final : public RunViewDialogs {
public:
    struct SaveShown {
        std::string fileName;
        PictureFormat filter;
        bool operator==(const SaveShown&) const = default;
    };
    struct PictureAnswer {
        DialogAnswer answer;
        PictureFormat filter = PictureFormat::Png;
    };

    std::optional<PictureNameChoice> ExecuteSavePictureDialog(const std::string& fileName, PictureFormat filter,
                                                              const std::string& title) override {
        saveShownWith.push_back({fileName, filter});
        saveTitles.push_back(title);
        if (saveAnswers.empty()) {
            throw std::logic_error("the save picture dialog was shown unscripted");
        }
        PictureAnswer next = std::move(saveAnswers.front());
        saveAnswers.pop_front();
        if (!next.answer.error.empty()) {
            throw std::runtime_error(next.answer.error);
        }
        if (!next.answer.path) {
            return std::nullopt;
        }
        return PictureNameChoice {*next.answer.path, next.filter};
    }
    std::optional<std::string> ExecuteCompareDialog(const std::string& fileName) override {
        compareShownWith.push_back(fileName);
        if (compareAnswers.empty()) {
            throw std::logic_error("the compare dialog was shown unscripted");
        }
        DialogAnswer next = std::move(compareAnswers.front());
        compareAnswers.pop_front();
        if (!next.error.empty()) {
            throw std::runtime_error(next.error);
        }
        return next.path;
    }
    // Without `encodePng`, the bytes FakePng gives.
    std::optional<std::string> EncodePng(const pictures::Picture& picture) override {
        pngEncoded.push_back({picture.width, picture.height});
        if (pngFailsAt && *pngFailsAt + 1 == pngEncoded.size()) {
            return std::nullopt;
        }
        return encodePng ? encodePng(picture) : FakePng(picture);
    }
    static std::string FakePng(const pictures::Picture& picture) {
        return "PNG " + std::to_string(picture.width) + "x" + std::to_string(picture.height);
    }

    struct PngEncoded {
        int width = 0;
        int height = 0;
        bool operator==(const PngEncoded&) const = default;
    };
    std::deque<PictureAnswer> saveAnswers;
    std::deque<DialogAnswer> compareAnswers;
    std::vector<SaveShown> saveShownWith;
    std::vector<std::string> saveTitles;  // the save dialog's title, each time
    std::vector<std::string> compareShownWith;
    // The encoding (0 the first since the last clear) that fails.
    std::optional<std::size_t> pngFailsAt;
    std::vector<PngEncoded> pngEncoded;
    std::function<std::optional<std::string>(const pictures::Picture& picture)> encodePng;
};

// A run view window that keeps every state it was told.
class RecordedRunView final : public RunViewWindow {
public:
    void ShowState(const RunViewState& state) override { states.push_back(state); }
    const RunViewState& Shown() const { return states.back(); }
    std::vector<RunViewState> states;
};

}  // namespace kolvari::testing
