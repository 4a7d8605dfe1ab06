#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QString>
#include <QWidget>

#include "platform/program_arguments.h"
#include "ui/main_commands.h"
#include "ui/result_box.h"
#include "ui/window_services.h"

class QFileDialog;
class QMimeData;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kolvari::qt {

class PlainTextResultView;
class QtErrorBox;
class QtFileDialogs;
class TRunViewForm;

// The program's one window on Qt Widgets. It holds the controls, binds them
// to the commands and shows the result list; the commands themselves live in
// MainCommands. No control is anchored: resizing moves and stretches nothing.
class TMainForm final : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(const ProgramArguments& commandLine, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The controls, owned by the form, in declaration order.
    QPlainTextEdit* Help = nullptr;
    QPushButton* OpenButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPlainTextEdit* Result = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* PicturesButton = nullptr;
    // Repeats the last line a command added to Result, announced when it changes.
    QLabel* StatusLine = nullptr;

    // The two file dialogs, made at their first use (a file dialog reads the
    // MIME database, the icon theme and the folder it shows: nothing the
    // window's first frame needs). Both open in the start folder.
    QFileDialog* OpenDialog();
    QFileDialog* SaveDialog();

    // The click handler of the five buttons; any other sender does nothing.
    void ButtonClick(QObject* sender);

    // The start-up command (a race file given by --open), run once the
    // form is shown.
    void StartUp();

    // The result list shown in Result.
    void AddLine(const std::string& text);
    void ClearLines();

    // Puts other dialogs or another error box in place of the form's own
    // (nullptr restores them); tests answer them from a script.
    void UseFileDialogs(FileDialogs* dialogs);
    void UseErrorBox(ErrorBox* errorBox);

    const MainCommands& Commands() const { return *commands_; }

    // The run view ("Pictures..."): shown and brought to the front, made at
    // its first use. RunView() is nullptr until then.
    void ShowRunView();
    TRunViewForm* RunView() const { return runView_; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Services;

    void CreateControls();

    // Grows the button column and the help box for a translation that needs it.

    void PlaceControls();
    void ShowStatus();
    // The one local file a drag carries, if it carries exactly one.
    static std::optional<QString> DraggedFile(const QMimeData* data);
    bool HandleDragEvent(QEvent* event);

    bool showHint_ = false;
    std::unique_ptr<PlainTextResultView> resultView_;
    std::unique_ptr<ResultBox> results_;
    std::unique_ptr<QtFileDialogs> ownDialogs_;
    std::unique_ptr<QtErrorBox> ownErrorBox_;
    std::unique_ptr<Services> services_;
    std::unique_ptr<MainCommands> commands_;
    TRunViewForm* runView_ = nullptr;  // a window of its own, owned by the form
};

}  // namespace kolvari::qt
