#include "ui/qt/main_form.h"

#include <algorithm>

#include <QAccessible>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QMimeData>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QShortcut>
#include <QKeySequence>
#include <QStringList>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include "translation/translation.h"
#include "ui/qt/accessible_roles.h"
#include "ui/qt/plain_text_result_view.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_services.h"
#include "ui/qt/run_view_form.h"
#include "ui/qt/window_fonts.h"
#include "ui/window_captions.h"
#include "ui/window_layout.h"
#include "ui/window_texts.h"

namespace kolvari::qt {
namespace {

QRect Geometry(const window_layout::Bounds& bounds) {
    return QRect(bounds.left, bounds.top, bounds.width, bounds.height);
}

// Both boxes: editable, word wrap on, no scroll bars (the caret keys scroll),
// and the Tab key moves on to the next control.
void ConfigureTextBox(QPlainTextEdit& box) {
    box.setReadOnly(false);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word longer than the row is broken inside, since without a horizontal scroll bar its end
    // would be out of sight.
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setTabChangesFocus(true);
    // A narrow margin, as a Windows edit box has, keeps a 48-column report
    // line on one row of the 354-pixel box.
    box.document()->setDocumentMargin(2);
}

}  // namespace

class TMainForm::Services final : public FileDialogs,
                                  public ErrorBox,
                                  public MainWindow,
                                  public RunListener,
                                  public StatusListener {
public:
    Services(TMainForm& form, FileDialogs& dialogs, ErrorBox& errorBox)
        : form_(form), dialogs_(&dialogs), errorBox_(&errorBox) {}

    std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) override {
        return dialogs_->ExecuteOpenDialog(fileName);
    }
    std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override {
        return dialogs_->ExecuteSaveDialog(fileName);
    }
    void ShowError(const std::string& message) override { errorBox_->ShowError(message); }
    void CloseWindow() override { form_.close(); }
    void RunChanged() override {
        if (form_.runView_ != nullptr) {
            form_.runView_->Follow();
        }
    }
    void StatusChanged() override { form_.ShowStatus(); }

    void Use(FileDialogs& dialogs) { dialogs_ = &dialogs; }
    void Use(ErrorBox& errorBox) { errorBox_ = &errorBox; }

private:
    TMainForm& form_;
    FileDialogs* dialogs_;
    ErrorBox* errorBox_;
};

TMainForm::TMainForm(const ProgramArguments& commandLine, QWidget* parent) : QWidget(parent) {
    setWindowTitle(DisplayText(window_text::kCaption));
    resize(window_layout::kClientWidth, window_layout::kClientHeight);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    setFont(SansFont(11, false));
    setAcceptDrops(true);
    SetAccessibleRole(*this, AccessibleRole::Frame);

    CreateControls();

    resultView_ = std::make_unique<PlainTextResultView>(*Result);
    results_ = std::make_unique<ResultBox>(*resultView_);
    ownDialogs_ = std::make_unique<QtFileDialogs>(*this);
    ownErrorBox_ = std::make_unique<QtErrorBox>(*this);
    services_ = std::make_unique<Services>(*this, *ownDialogs_, *ownErrorBox_);
    commands_ = std::make_unique<MainCommands>(*results_, commandLine, *services_, *services_,
                                               *services_);
    commands_->SetRunListener(services_.get());
    commands_->SetStatusListener(services_.get());
}

void TMainForm::ShowStatus() {
    // The label's text is its accessible name. Announced on every change, and
    // also when the same line comes again (a second save).
    const QString text = ResultText(commands_->StatusText());
    StatusLine->setToolTip(text);
    StatusLine->setText(text);
    QAccessibleEvent changed(StatusLine, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

// As a child, runView_ would otherwise be deleted by QWidget's destructor, which runs only after
// commands_ and services_, both given to it, are gone. Deleting it here also takes it off the
// parent's list, so it is not deleted twice.
TMainForm::~TMainForm() {
    // Before the commands it shows go.
    delete runView_;
}

void TMainForm::CreateControls() {
    const auto makeButton = [this](const std::string& caption, const char* hint,
                                   const window_layout::Bounds& bounds) {
        auto* button = new QPushButton(QString::fromStdString(caption), this);
        button->setGeometry(Geometry(bounds));
        button->setFont(SansFont(13, true));
        button->setToolTip(DisplayText(hint));
        // The hint never shows; to assistive technology it is the button's
        // description, in the window's language.
        button->setAccessibleDescription(DisplayText(Tr(hint)));
        button->installEventFilter(this);  // keeps the hint from showing
        connect(button, &QPushButton::clicked, this, [this, button] { ButtonClick(button); });
        return button;
    };

    Help = new QPlainTextEdit(this);
    Help->setGeometry(Geometry(window_layout::kHelp));
    Help->setFont(SansFont(11, true));
    ConfigureTextBox(*Help);
    const std::array<std::string, 2> help = window_text::HelpLines(Tr(window_text::kHelpText));
    Help->setPlainText(DisplayText(help[0]) + QLatin1Char('\n') + DisplayText(help[1]));
    QPalette helpColours = Help->palette();
    helpColours.setColor(QPalette::Base, helpColours.color(QPalette::Button));
    Help->setPalette(helpColours);
    Help->viewport()->setCursor(Qt::PointingHandCursor);
    Help->setAccessibleName(DisplayText(Tr(window_text::kHelpBoxName)));
    Help->viewport()->installEventFilter(this);

    // Each caption carries its access key (UTF-8, as Qt takes it).
    const MainWindowCaptions captions = MainCaptions(WindowTranslation());
    OpenButton = makeButton(captions.open, window_text::kOpenHint, window_layout::kOpenButton);
    SaveButton = makeButton(captions.save, window_text::kSaveHint, window_layout::kSaveButton);

    Result = new QPlainTextEdit(this);
    Result->setGeometry(Geometry(window_layout::kResult));
    Result->setFont(MonospaceFont(12));
    ConfigureTextBox(*Result);
    // Tab stops every eight characters, so the report's values line up.
    Result->setTabStopDistance(8 * QFontMetricsF(Result->font()).horizontalAdvance(QLatin1Char(' ')));
    Result->viewport()->installEventFilter(this);
    Result->setAccessibleName(DisplayText(Tr(window_text::kResultBoxName)));
    Result->setAccessibleDescription(DisplayText(Tr(window_text::kResultBoxDescription)));

    ExitButton = makeButton(captions.exit, window_text::kExitHint, window_layout::kExitButton);

    ClearButton = makeButton(captions.clear, window_text::kClearHint, window_layout::kClearButton);
    PicturesButton =
        makeButton(captions.pictures, window_text::kPicturesHint, window_layout::kPicturesButton);

    StatusLine = new QLabel(this);
    StatusLine->setGeometry(Geometry(window_layout::kStatusLine));
    StatusLine->setTextFormat(Qt::PlainText);
    StatusLine->setAccessibleDescription(DisplayText(Tr(window_text::kStatusLineDescription)));

    PlaceControls();

    // Exit comes before Clear, although Clear stands above it.
    setTabOrder(Help, OpenButton);
    setTabOrder(OpenButton, SaveButton);
    setTabOrder(SaveButton, Result);
    setTabOrder(Result, ExitButton);
    setTabOrder(ExitButton, ClearButton);
    setTabOrder(ClearButton, PicturesButton);

    // The menu shortcuts of Open and Save, as the buttons' own commands.
    auto* openShortcut = new QShortcut(QKeySequence::Open, this);
    connect(openShortcut, &QShortcut::activated, this, [this] { ButtonClick(OpenButton); });
    auto* saveShortcut = new QShortcut(QKeySequence::Save, this);
    connect(saveShortcut, &QShortcut::activated, this, [this] { ButtonClick(SaveButton); });
}

void TMainForm::PlaceControls() {
    // English fits the fixed layout by design; a translation may need more room.
    if (WindowTranslation().Language().empty()) {
        return;
    }
    int buttonWidth = 0;
    for (const QPushButton* button : {OpenButton, SaveButton, ExitButton, ClearButton, PicturesButton}) {
        buttonWidth = std::max(buttonWidth, button->sizeHint().width());
    }
    const QFontMetrics helpMetrics(Help->font());
    int helpWidth = 0;
    for (const QString& line : Help->toPlainText().split(QLatin1Char('\n'))) {
        helpWidth = std::max(helpWidth, helpMetrics.horizontalAdvance(line));
    }
    // The document's margins, the frame, and a pixel or two for the cursor.
    helpWidth += 2 * static_cast<int>(Help->document()->documentMargin()) + 2 * Help->frameWidth() + 4;
    const window_layout::MainWindowLayout layout = window_layout::MainWindowLayoutFor(buttonWidth, helpWidth);
    resize(layout.clientWidth, layout.clientHeight);
    Help->setGeometry(Geometry(layout.help));
    OpenButton->setGeometry(Geometry(layout.openButton));
    SaveButton->setGeometry(Geometry(layout.saveButton));
    Result->setGeometry(Geometry(layout.result));
    ExitButton->setGeometry(Geometry(layout.exitButton));
    ClearButton->setGeometry(Geometry(layout.clearButton));
    PicturesButton->setGeometry(Geometry(layout.picturesButton));
    StatusLine->setGeometry(Geometry(layout.statusLine));
}

// Four of the buttons lead to MainCommands, which shows any standard or unknown error in the error
// box. The pictures button concerns only the window and is handled here.
void TMainForm::ButtonClick(QObject* sender) {
    if (sender == nullptr) {
        return;
    }
    if (sender == OpenButton) {
        commands_->ButtonClick(Button::Open);
    } else if (sender == SaveButton) {
        commands_->ButtonClick(Button::Save);
    } else if (sender == ClearButton) {
        commands_->ButtonClick(Button::Clear);
    } else if (sender == ExitButton) {
        commands_->ButtonClick(Button::Exit);
    } else if (sender == PicturesButton) {
        ShowRunView();
    }
}

void TMainForm::StartUp() { commands_->StartUp(); }

// Gives the form's own Qt dialog, even while UseFileDialogs has put other dialogs in use.
QFileDialog* TMainForm::OpenDialog() { return &ownDialogs_->OpenDialog(); }

QFileDialog* TMainForm::SaveDialog() { return &ownDialogs_->SaveDialog(); }

void TMainForm::ShowRunView() {
    if (runView_ == nullptr) {
        // A child window: it closes with the form and never keeps the program running alone.
        runView_ = new TRunViewForm(*commands_, *services_, this);
        runView_->PlaceBeside(*this);
    }
    runView_->show();
    runView_->raise();
    runView_->activateWindow();
    runView_->FocusFirstControl();
}

// Writes through the same ResultBox as the commands, so these lines mix with the report's and are
// cleared with them.
void TMainForm::AddLine(const std::string& text) { results_->AddLine(text); }

void TMainForm::ClearLines() { results_->ClearLines(); }

// nullptr goes back to the form's own dialogs. Only the address is kept, so the object passed must
// live until it is replaced or the form is gone.
void TMainForm::UseFileDialogs(FileDialogs* dialogs) {
    services_->Use(dialogs != nullptr ? *dialogs : static_cast<FileDialogs&>(*ownDialogs_));
}

void TMainForm::UseErrorBox(ErrorBox* errorBox) {
    services_->Use(errorBox != nullptr ? *errorBox : static_cast<ErrorBox&>(*ownErrorBox_));
}

// Accepts exactly one local file. Two files, a web address or plain text give nothing. Whether the
// file exists or holds a race is left to the load, which runs after the drop.
std::optional<QString> TMainForm::DraggedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls()) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile()) {
        return std::nullopt;
    }
    QString path = urls.first().toLocalFile();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}

namespace {

// The race file is only read: the drop is taken as a copy (or a link), never
// as a move, so the drag's source keeps its file.
bool AcceptAsCopy(QDropEvent& event) {
    // Copy is preferred to link; a source that offers only a move is refused.
    if (event.possibleActions().testFlag(Qt::CopyAction)) {
        event.setDropAction(Qt::CopyAction);
    } else if (event.possibleActions().testFlag(Qt::LinkAction)) {
        event.setDropAction(Qt::LinkAction);
    } else {
        event.ignore();
        return false;
    }
    // acceptProposedAction() would not do here: it sets the action back to the proposed one, which
    // may be a move.
    event.accept();
    return true;
}

}  // namespace

// Unless the drag is accepted on entry, Qt sends the widget no move or drop events for it.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (DraggedFile(event->mimeData())) {
        AcceptAsCopy(*event);
    }
}

void TMainForm::dragMoveEvent(QDragMoveEvent* event) {
    // The same test as on entry, so the action stays a copy or link while the pointer moves.
    if (DraggedFile(event->mimeData())) {
        AcceptAsCopy(*event);
    }
}

// The path is taken out and copied into the queued call, because the event and its data are gone
// by the time that runs. With the form as the call's context, Qt discards it if the form is
// destroyed first.
void TMainForm::dropEvent(QDropEvent* event) {
    const std::optional<QString> path = DraggedFile(event->mimeData());
    if (!path || !AcceptAsCopy(*event)) {
        return;
    }
    // Opened once the drop is over, so the drag's source is not kept waiting
    // while the race file is read.
    QMetaObject::invokeMethod(
        this, [this, file = PathFromQt(*path)] { commands_->OpenFile(file); }, Qt::QueuedConnection);
}

// Returns true when the event has been dealt with and the text box must not see it, false to let
// the box handle it as usual.
bool TMainForm::HandleDragEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both kinds.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        return DraggedFile(drag->mimeData()) && AcceptAsCopy(*drag);
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!DraggedFile(drop->mimeData())) {
            return false;
        }
        dropEvent(drop);
        // True even if dropEvent refused the action, so the box never inserts the file's address
        // as text.
        return true;
    }
    default:
        return false;
    }
}

// Sees events before the watched control does; returning true ends their delivery. It can already
// be called while CreateControls is running, when Help has its filter but Result is not yet made,
// hence the null tests.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Swallows the tooltip request, so a button's hint appears only while showHint_ is set.
    if (event->type() == QEvent::ToolTip && !showHint_) {
        return true;
    }
    // A file dragged over either text box opens like one dropped on the
    // window; dragged text still goes into the box.
    if ((Help != nullptr && watched == Help->viewport()) ||
        (Result != nullptr && watched == Result->viewport())) {
        return HandleDragEvent(event);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kolvari::qt
