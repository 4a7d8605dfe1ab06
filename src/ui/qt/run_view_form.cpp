#include "ui/qt/run_view_form.h"

#include <algorithm>

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/qt/monospace_font.h"
#include "ui/qt/picture_painter.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_services.h"
#include "ui/run_view_texts.h"

namespace kolvari::qt {

// One of the pictures, drawn at the widget's size; the graph also reads the
// mouse.
class TRunViewForm::PictureView final : public QWidget {
public:
    enum class Which { Graph, Map, Delta };

    PictureView(TRunViewForm& form, Which which) : QWidget(&form), form_(form), which_(which) {
        setMinimumSize(240, 160);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMouseTracking(which == Which::Graph);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        RunViewModel& model = form_.model_;
        QPainter painter(this);
        // A picture that says there is nothing to draw may leave the ground bare.
        painter.fillRect(rect(), Qt::white);
        switch (which_) {
        case Which::Graph:
            model.SetGraphSize(width(), height());
            PaintPicture(painter, model.Graph().picture);
            PaintPicture(painter, model.GraphOverlay());
            break;
        case Which::Map:
            model.SetMapSize(width(), height());
            PaintPicture(painter, model.Map().picture);
            PaintPicture(painter, model.MapOverlay());
            break;
        case Which::Delta:
            model.SetDeltaSize(width(), height());
            PaintPicture(painter, model.Delta().picture);
            break;
        }
    }

    void resizeEvent(QResizeEvent*) override {
        switch (which_) {
        case Which::Graph:
            form_.model_.SetGraphSize(width(), height());
            break;
        case Which::Map:
            form_.model_.SetMapSize(width(), height());
            break;
        case Which::Delta:
            form_.model_.SetDeltaSize(width(), height());
            break;
        }
        form_.ShowReadout();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        form_.model_.SetGraphSize(width(), height());
        form_.model_.HoverAt(event->position().x(), event->position().y());
        form_.ShowReadout();
    }

    void leaveEvent(QEvent*) override {
        form_.model_.Leave();
        form_.ShowReadout();
    }

private:
    TRunViewForm& form_;
    Which which_;
};

TRunViewForm::TRunViewForm(const MainCommands& commands, ErrorBox& errorBox, QWidget* parent)
    : QWidget(parent, Qt::Window), commands_(commands), errorBox_(errorBox) {
    resize(820, 780);

    FileLabel = new QLabel(this);
    FileLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    PlaneLabel = new QLabel(DisplayText(run_view_text::kPlaneLabel), this);
    PlaneBox = new QComboBox(this);
    PlaneLabel->setBuddy(PlaneBox);
    CompareButton = new QPushButton(DisplayText(run_view_text::kCompareButton), this);
    ClearComparisonButton = new QPushButton(DisplayText(run_view_text::kClearComparisonButton), this);
    SavePictureButton = new QPushButton(DisplayText(run_view_text::kSavePictureButton), this);
    ComparisonLabel = new QLabel(this);
    ComparisonLabel->setWordWrap(true);
    ComparisonLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignCenter);
    MessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    GraphView = new PictureView(*this, PictureView::Which::Graph);
    ReadoutLabel = new QLabel(this);
    MapView = new PictureView(*this, PictureView::Which::Map);
    DeltaView = new PictureView(*this, PictureView::Which::Delta);
    DeltaView->setMinimumHeight(120);
    SplitTable = new QTextEdit(this);
    SplitTable->setReadOnly(true);
    SplitTable->setLineWrapMode(QTextEdit::NoWrap);
    const QFont fixed = MonospaceFont(12);
    SplitTable->setFont(fixed);
    // As wide as the table's lines (a label of 30 characters and four columns
    // of 11), no wider.
    const QFontMetrics metrics(fixed);
    SplitTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for a vertical scroll bar too, should the window be too low.
    SplitTable->setFixedWidth(metrics.horizontalAdvance(QString(76, QLatin1Char('0'))) +
                              2 * static_cast<int>(SplitTable->document()->documentMargin()) +
                              2 * SplitTable->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));

    auto* top = new QHBoxLayout;
    top->addWidget(FileLabel, 1);
    top->addWidget(PlaneLabel);
    top->addWidget(PlaneBox);
    top->addWidget(CompareButton);
    top->addWidget(ClearComparisonButton);
    top->addWidget(SavePictureButton);
    auto* pictures = new QVBoxLayout;
    pictures->addWidget(MessageLabel, 1);
    pictures->addWidget(GraphView, 4);
    pictures->addWidget(ReadoutLabel);
    pictures->addWidget(MapView, 5);
    pictures->addWidget(DeltaView, 3);
    auto* body = new QHBoxLayout;
    body->addLayout(pictures, 1);
    body->addWidget(SplitTable);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ComparisonLabel);
    layout->addLayout(body, 1);

    connect(CompareButton, &QPushButton::clicked, this, [this] { CompareWith(); });
    connect(ClearComparisonButton, &QPushButton::clicked, this, [this] { ClearComparison(); });
    connect(SavePictureButton, &QPushButton::clicked, this, [this] { SavePicture(); });
    connect(PlaneBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            model_.ChoosePlane(static_cast<PlaneChoice>(index));
            ShowReadout();
            MapView->update();
        }
    });
    Follow();
}

TRunViewForm::~TRunViewForm() = default;

void TRunViewForm::Follow() {
    model_.ShowRun(commands_.Run());
    setWindowTitle(DisplayText(model_.Caption()));
    const std::string path = model_.FilePath();
    FileLabel->setText(path.empty() ? QString() : PathToQt(path));
    FileLabel->setToolTip(FileLabel->text());
    const bool loaded = model_.CurrentState() == RunViewModel::State::Loaded;
    MessageLabel->setText(DisplayText(model_.Message()));
    MessageLabel->setVisible(!loaded);
    GraphView->setVisible(loaded);
    ReadoutLabel->setVisible(loaded);
    MapView->setVisible(loaded);
    PlaneBox->setEnabled(loaded);
    SavePictureButton->setEnabled(loaded);
    ShowComparison();
}

void TRunViewForm::ShowComparison() {
    const bool loaded = model_.CurrentState() == RunViewModel::State::Loaded;
    const bool comparing = model_.Comparing();
    const bool shown = loaded && comparing;
    const int widthBefore = width();
    // A reference can be chosen once there is a run, and changed while the
    // run in the main window failed to load.
    CompareButton->setEnabled(loaded || comparing);
    ClearComparisonButton->setEnabled(comparing);
    const std::string message = model_.ComparisonMessage();
    ComparisonLabel->setText(DisplayText(message));
    ComparisonLabel->setVisible(!message.empty());
    SplitTable->setPlainText(DisplayText(model_.SplitTableText()));
    DeltaView->setVisible(shown);
    SplitTable->setVisible(shown);
    if (shown != tableShown_) {
        FitWidthToTable(shown, widthBefore);
    }
    FillPlaneBox();  // the widest plane is the reference's while comparing
    ShowReadout();
    DeltaView->update();
}

// The table comes beside the pictures without narrowing them: the window
// grows by its width while it is shown, as far as the screen allows, and
// gives back what it grew when the table goes.
void TRunViewForm::FitWidthToTable(bool shown, int widthBefore) {
    layout()->activate();  // the window's least size, with or without the table
    int width = widthBefore;
    const QScreen* where = screen();
    if (shown) {
        width += SplitTable->width() + layout()->spacing();
        if (where != nullptr) {
            width = std::min(width, std::max(where->availableGeometry().width(), widthBefore));
        }
        width = std::max(width, minimumSizeHint().width());
        widthAdded_ = width - widthBefore;
    } else {
        width = std::max(widthBefore - widthAdded_, minimumSizeHint().width());
        widthAdded_ = 0;
    }
    resize(width, height());
    // A window grown past the screen's right edge moves back onto it.
    if (where != nullptr && isVisible()) {
        const QRect screenArea = where->availableGeometry();
        const QRect frame = frameGeometry();
        if (frame.right() > screenArea.right()) {
            move(std::max(screenArea.left(), x() - (frame.right() - screenArea.right())), y());
        }
    }
    tableShown_ = shown;
}

void TRunViewForm::FillPlaneBox() {
    // The widest plane's name depends on the run.
    const QSignalBlocker quiet(PlaneBox);
    PlaneBox->clear();
    for (const PlaneChoice choice : {PlaneChoice::Widest, PlaneChoice::XY, PlaneChoice::XZ, PlaneChoice::YZ}) {
        PlaneBox->addItem(DisplayText(model_.PlaneChoiceName(choice)));
    }
    PlaneBox->setCurrentIndex(static_cast<int>(model_.Plane()));
}

void TRunViewForm::ShowReadout() {
    const std::optional<HoverReadout>& hover = model_.Hover();
    if (hover) {
        ReadoutLabel->setText(DisplayText(hover->text));
    } else if (model_.Comparing() && model_.CurrentState() == RunViewModel::State::Loaded) {
        // No read-out while comparing: the graph's x is a distance.
        ReadoutLabel->setText(DisplayText(run_view_text::kComparedWith) + PathToQt(model_.ReferencePath()));
    } else {
        ReadoutLabel->setText(DisplayText(run_view_text::kReadoutHint));
    }
    GraphView->update();
    MapView->update();
}

void TRunViewForm::UseCompareDialog(CompareDialog dialog) { compareDialog_ = std::move(dialog); }

std::optional<QString> TRunViewForm::AskForReference(const QString& proposed) {
    if (compareDialog_) {
        return compareDialog_(proposed);
    }
    QFileDialog dialog(this);
    ConfigureOpenDialog(dialog);
    dialog.setWindowTitle(DisplayText(run_view_text::kCompareDialogTitle));
    dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().first();
}

void TRunViewForm::CompareWith() {
    // The dialog starts at the reference, or else at the run.
    const std::string start = model_.Comparing() ? model_.ReferencePath() : model_.FilePath();
    const std::optional<QString> chosen = AskForReference(PathToQt(start));
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    model_.CompareWith(PathFromQt(*chosen));
    ShowComparison();
}

void TRunViewForm::ClearComparison() {
    model_.ClearComparison();
    ShowComparison();
}

void TRunViewForm::UseSaveDialog(SaveDialog dialog) { saveDialog_ = std::move(dialog); }

std::optional<QString> TRunViewForm::AskForPictureName(const QString& proposed, PictureFormat& filter) {
    if (saveDialog_) {
        return saveDialog_(proposed, filter);
    }
    QStringList filters;
    for (const window_text::FileFilter& entry : run_view_text::kSaveDialogFilters) {
        filters << DisplayText(entry.description) + QStringLiteral(" (") + QString::fromLatin1(entry.pattern) +
                       QLatin1Char(')');
    }
    QString selected = filters.at(static_cast<int>(filter));
    const QString chosen = QFileDialog::getSaveFileName(this, DisplayText(run_view_text::kSaveDialogTitle), proposed,
                                                        filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    filter = selected == filters.at(1) ? PictureFormat::Svg : PictureFormat::Png;
    return chosen;
}

void TRunViewForm::SavePicture() {
    if (model_.CurrentState() != RunViewModel::State::Loaded) {
        return;
    }
    PictureFormat filter = PictureFormat::Png;
    const std::optional<QString> chosen = AskForPictureName(PathToQt(model_.ProposedPictureName()), filter);
    if (!chosen || chosen->isEmpty()) {
        return;
    }
    const PicturePaths paths = RunViewModel::PicturePathsFor(PathFromQt(*chosen), filter);
    const SaveOutcome outcome =
        SavePictures(model_, paths, [](const pictures::Picture& picture, const std::string& path) {
            return PictureImage(picture).save(PathToQt(path), "PNG");
        });
    if (!outcome.saved) {
        errorBox_.ShowError(ErrorBoxMessage(outcome.message));
        return;
    }
    ReadoutLabel->setText(DisplayText(outcome.message));
}

void TRunViewForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kolvari::qt
