#include "ui/qt/run_view_form.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/qt/picture_painter.h"
#include "ui/qt/qt_text.h"
#include "ui/run_view_texts.h"

namespace kolvari::qt {

// One of the two pictures, drawn at the widget's size; the graph also reads
// the mouse.
class TRunViewForm::PictureView final : public QWidget {
public:
    enum class Which { Graph, Map };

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
        if (which_ == Which::Graph) {
            model.SetGraphSize(width(), height());
            PaintPicture(painter, model.Graph().picture);
            PaintPicture(painter, model.GraphOverlay());
        } else {
            model.SetMapSize(width(), height());
            PaintPicture(painter, model.Map().picture);
            PaintPicture(painter, model.MapOverlay());
        }
    }

    void resizeEvent(QResizeEvent*) override {
        if (which_ == Which::Graph) {
            form_.model_.SetGraphSize(width(), height());
        } else {
            form_.model_.SetMapSize(width(), height());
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
    SavePictureButton = new QPushButton(DisplayText(run_view_text::kSavePictureButton), this);
    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignCenter);
    MessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    GraphView = new PictureView(*this, PictureView::Which::Graph);
    ReadoutLabel = new QLabel(this);
    MapView = new PictureView(*this, PictureView::Which::Map);

    auto* top = new QHBoxLayout;
    top->addWidget(FileLabel, 1);
    top->addWidget(PlaneLabel);
    top->addWidget(PlaneBox);
    top->addWidget(SavePictureButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(MessageLabel, 1);
    layout->addWidget(GraphView, 4);
    layout->addWidget(ReadoutLabel);
    layout->addWidget(MapView, 5);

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
    FillPlaneBox();
    ShowReadout();
    GraphView->update();
    MapView->update();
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
    ReadoutLabel->setText(DisplayText(hover ? hover->text : std::string(run_view_text::kReadoutHint)));
    GraphView->update();
    MapView->update();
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
