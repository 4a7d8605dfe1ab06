#include "ui/qt/run_view_form.h"

#include <algorithm>
#include <any>
#include <optional>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

#include "pictures/picture_geometry.h"
#include "pictures/picture_style.h"
#include "translation/translation.h"
#include "ui/window_captions.h"
#include "ui/qt/accessible_roles.h"
#include "ui/qt/elided_label.h"
#include "ui/qt/picture_painter.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_services.h"
#include "ui/qt/window_fonts.h"
#include "ui/run_view_layout.h"
#include "ui/run_view_texts.h"
#include "ui/window_placement.h"

namespace kolvari::qt {
namespace {

ScreenRect ToScreenRect(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

}  // namespace

// One of the pictures, drawn at the widget's size; the graph also reads the
// mouse.
class TRunViewForm::PictureView final : public QWidget {
public:
    PictureView(TRunViewForm& form, RunPicture which) : QWidget(&form), form_(form), which_(which) {
        // Every picture keeps its axes, legend and labels at this size.
        setMinimumSize(pictures::kLeastViewWidth, pictures::kLeastViewHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setMouseTracking(which == RunPicture::Graph);
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Reached by Tab; the arrow keys move the read-out as the mouse does.
        setFocusPolicy(Qt::StrongFocus);
        SetAccessibleRole(*this, AccessibleRole::Image);
        setAccessibleName(DisplayText(Tr(which == RunPicture::Graph ? run_view_text::kGraphName
                                         : which == RunPicture::Map ? run_view_text::kMapName
                                                                    : run_view_text::kDeltaName)));
        if (which != RunPicture::Delta) {
            setAccessibleDescription(DisplayText(Tr(run_view_text::kPictureKeys)));
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        RunViewCommands& commands = form_.Commands();
        QPainter painter(this);
        // The pictures follow the window's palette: dark on a dark one.
        form_.darkScheme_ = form_.PaletteIsDark();
        const pictures::PictureColours scheme = form_.Scheme();
        const pictures::Colour ground = pictures::SchemeColour(pictures::kWhite, scheme);
        // A picture that says there is nothing to draw may leave the ground bare.
        painter.fillRect(rect(), QColor(ground.red, ground.green, ground.blue));
        form_.pixelRatio_ = devicePixelRatioF();
        const PaintPlan plan = commands.Paint(which_, width(), height());
        switch (plan.kind) {
        case PaintPlan::Kind::Picture:
            if (plan.drawing != nullptr) {
                painter.drawImage(QPointF(0, 0), std::any_cast<const QImage&>(*plan.drawing));
            } else {
                PaintPicture(painter, *plan.picture, scheme);
            }
            PaintPicture(painter, plan.overlay, scheme);
            PaintFocus(painter);
            return;
        case PaintPlan::Kind::Standin:
            painter.drawImage(QRectF(rect()), std::any_cast<const QImage&>(*plan.standin));
            PaintFocus(painter);
            return;
        case PaintPlan::Kind::Words:
            break;
        }
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter, DisplayText(plan.words));
        PaintFocus(painter);
    }

    void focusInEvent(QFocusEvent* event) override {
        update();
        QWidget::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        update();
        QWidget::focusOutEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool ten = event->modifiers().testFlag(Qt::ShiftModifier);
        std::optional<ReadoutMove> move;
        switch (event->key()) {
        case Qt::Key_Left: move = ten ? ReadoutMove::TenBack : ReadoutMove::Back; break;
        case Qt::Key_Right: move = ten ? ReadoutMove::TenForward : ReadoutMove::Forward; break;
        case Qt::Key_Home: move = ReadoutMove::Start; break;
        case Qt::Key_End: move = ReadoutMove::Finish; break;
        default: break;
        }
        if (!move || which_ == RunPicture::Delta) {
            QWidget::keyPressEvent(event);  // Esc and the rest go to the window
            return;
        }
        form_.Commands().MoveReadout(*move);
        event->accept();
    }

    void resizeEvent(QResizeEvent*) override { form_.Commands().PictureSized(which_, width(), height()); }

    void mouseMoveEvent(QMouseEvent* event) override {
        form_.Commands().PictureSized(which_, width(), height());
        form_.Commands().MouseMove(event->position().x(), event->position().y());
    }

    void leaveEvent(QEvent*) override {
        if (which_ == RunPicture::Graph) {
            form_.Commands().MouseLeave();
        }
    }

private:
    // A ring in the palette's highlight colour round the picture with the
    // focus, inside its edge, so that it shows over any picture.
    void PaintFocus(QPainter& painter) {
        if (!hasFocus()) {
            return;
        }
        QPen pen(palette().color(QPalette::Highlight), 3);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
    }

    TRunViewForm& form_;
    RunPicture which_;
};

// The dialogs the commands see: the system's, or a test's.
class TRunViewForm::Dialogs final : public RunViewDialogs {
public:
    explicit Dialogs(RunViewDialogs& dialogs) : dialogs_(&dialogs) {}
    std::optional<PictureNameChoice> ExecuteSavePictureDialog(const std::string& fileName, PictureFormat filter,
                                                              const std::string& title) override {
        return dialogs_->ExecuteSavePictureDialog(fileName, filter, title);
    }
    std::optional<std::string> ExecuteCompareDialog(const std::string& fileName) override {
        return dialogs_->ExecuteCompareDialog(fileName);
    }
    std::optional<std::string> EncodePng(const pictures::Picture& picture) override {
        return dialogs_->EncodePng(picture);
    }
    void Use(RunViewDialogs& dialogs) { dialogs_ = &dialogs; }

private:
    RunViewDialogs* dialogs_;
};

void TRunViewForm::FitSplitTable(qsizetype characters) {
    const QFontMetrics metrics(SplitTable->font());
    // Room for a vertical scroll bar too, should the window be too low.
    SplitTable->setFixedWidth(metrics.horizontalAdvance(QString(characters, QLatin1Char('0'))) +
                              2 * static_cast<int>(SplitTable->document()->documentMargin()) +
                              2 * SplitTable->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

TRunViewForm::TRunViewForm(const MainCommands& main, ErrorBox& errorBox, QWidget* parent)
    : QWidget(parent, Qt::Window),
      main_(main),
      ownDialogs_(std::make_unique<QtRunViewDialogs>(*this)),
      dialogs_(std::make_unique<Dialogs>(*ownDialogs_)) {
    resize(run_view_layout::kInitialWidth, run_view_layout::kInitialHeight);
    SetAccessibleRole(*this, AccessibleRole::Frame);

    // Long paths are elided, never widen the window past the screen.
    FileLabel = new ElidedLabel(this);
    // Each caption carries its access key; the label's key goes to the plane box.
    const RunViewCaptions captions = RunViewCaptionsIn(WindowTranslation());
    PlaneLabel = new QLabel(QString::fromStdString(captions.planeLabel), this);
    PlaneBox = new QComboBox(this);
    PlaneLabel->setBuddy(PlaneBox);
    PlaneBox->setAccessibleDescription(DisplayText(Tr(run_view_text::kPlaneBoxHint)));
    CompareButton = new QPushButton(QString::fromStdString(captions.compare), this);
    CompareButton->setAccessibleDescription(DisplayText(Tr(run_view_text::kCompareHint)));
    ClearComparisonButton = new QPushButton(QString::fromStdString(captions.clearComparison), this);
    ClearComparisonButton->setAccessibleDescription(DisplayText(Tr(run_view_text::kClearComparisonHint)));
    SavePictureButton = new QPushButton(QString::fromStdString(captions.savePicture), this);
    SavePictureButton->setAccessibleDescription(DisplayText(Tr(run_view_text::kSavePictureHint)));
    ComparisonLabel = new ElidedLabel(this);
    MessageLabel = new QLabel(this);
    MessageLabel->setWordWrap(true);
    MessageLabel->setAlignment(Qt::AlignCenter);
    MessageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    GraphView = new PictureView(*this, RunPicture::Graph);
    ReadoutLabel = new ElidedLabel(this);
    MapView = new PictureView(*this, RunPicture::Map);
    DeltaView = new PictureView(*this, RunPicture::Delta);
    SplitTable = new QTextEdit(this);
    SplitTable->setReadOnly(true);
    SplitTable->setAccessibleName(DisplayText(Tr(run_view_text::kSplitTableName)));
    SplitTable->setLineWrapMode(QTextEdit::NoWrap);
    const QFont fixed = MonospaceFont(12);
    SplitTable->setFont(fixed);
    // As wide as the table's lines (a label of 30 characters and four columns
    // of 11), no wider.
    SplitTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitSplitTable(kSplitTableCharacters);

    auto* top = new QHBoxLayout;
    top->addWidget(FileLabel, 1);
    top->addWidget(PlaneLabel);
    top->addWidget(PlaneBox);
    top->addWidget(CompareButton);
    top->addWidget(ClearComparisonButton);
    top->addWidget(SavePictureButton);
    // As run_view_layout.h places them: the graph, the time delta under it
    // while comparing, the read-out, and the map with the split table at its
    // right; each picture's share of the height set in ShowState.
    pictures_ = new QVBoxLayout;
    pictures_->addWidget(MessageLabel, 1);
    pictures_->addWidget(GraphView);
    pictures_->addWidget(DeltaView);
    pictures_->addWidget(ReadoutLabel);
    mapRow_ = new QHBoxLayout;
    mapRow_->addWidget(MapView, 1);
    mapRow_->addWidget(SplitTable);
    pictures_->addLayout(mapRow_);
    ShareHeights(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ComparisonLabel);
    layout->addLayout(pictures_, 1);

    darkScheme_ = PaletteIsDark();
    // The commands tell the state at once: every control exists by then.
    commands_ = std::make_unique<RunViewCommands>(main.Run(), *dialogs_, errorBox, static_cast<RunViewWindow&>(*this));
    // Long runs are drawn off the window's thread; the window takes each
    // picture when it is done.
    DrawInBackgroundFrom(RunViewCommands::kBackgroundFromFrames);
    // Back from a dialog, or from a button the command switched off, the
    // focus stays in the window.
    const auto keepFocus = [this] {
        const QWidget* focused = focusWidget();
        if (focused == nullptr || !focused->isEnabled() || !focused->isVisibleTo(this)) {
            FocusFirstControl();
        }
    };
    connect(CompareButton, &QPushButton::clicked, this, [this, keepFocus] {
        commands_->CompareWith();
        keepFocus();
    });
    connect(ClearComparisonButton, &QPushButton::clicked, this, [this, keepFocus] {
        commands_->ClearComparison();
        keepFocus();
    });
    connect(SavePictureButton, &QPushButton::clicked, this, [this, keepFocus] {
        commands_->SavePicture();
        keepFocus();
    });
    // Tab goes through the pictures as they stand: graph, time delta, map.
    setTabOrder(SavePictureButton, GraphView);
    setTabOrder(GraphView, DeltaView);
    setTabOrder(DeltaView, MapView);
    setTabOrder(MapView, SplitTable);
    connect(PlaneBox, &QComboBox::currentIndexChanged, this, [this](int index) { commands_->ChoosePlane(index); });
}

TRunViewForm::~TRunViewForm() = default;

bool TRunViewForm::PaletteIsDark() const {
    const QColor ground = palette().color(QPalette::Window);
    return pictures::IsDark({static_cast<std::uint8_t>(ground.red()), static_cast<std::uint8_t>(ground.green()),
                             static_cast<std::uint8_t>(ground.blue())});
}

pictures::PictureColours TRunViewForm::Scheme() const {
    return darkScheme_ ? pictures::DarkColours() : pictures::LightColours();
}

void TRunViewForm::ShareHeights(bool comparing) {
    const run_view_layout::PictureShares shares = run_view_layout::SharesOf(comparing);
    pictures_->setStretchFactor(GraphView, shares.graph);
    pictures_->setStretchFactor(DeltaView, shares.delta);
    pictures_->setStretchFactor(mapRow_, shares.map);
}

void TRunViewForm::DrawInBackgroundFrom(std::size_t frames) {
    // Built and drawn off the window's thread (QImage and QPainter work
    // there); the window takes each picture when it is done.
    commands_->BuildInBackground(
        [this] { QMetaObject::invokeMethod(this, [this] { commands_->PicturesFinished(); }, Qt::QueuedConnection); },
        [this](const pictures::Picture& picture) { return std::any(PictureImage(picture, pixelRatio_, Scheme())); },
        frames);
}

void TRunViewForm::UseDialogs(RunViewDialogs* dialogs) { dialogs_->Use(dialogs != nullptr ? *dialogs : *ownDialogs_); }

void TRunViewForm::ShowState(const RunViewState& state) {
    const bool first = !anyShown_;
    if (first || state.caption != shown_.caption) {
        setWindowTitle(DisplayText(state.caption));
    }
    if (first || state.fileLabel != shown_.fileLabel) {
        FileLabel->SetWholeText(state.fileLabel.empty() ? QString() : PathToQt(state.fileLabel));
    }
    if (first || state.message != shown_.message) {
        MessageLabel->setText(DisplayText(state.message));
    }
    MessageLabel->setVisible(!state.picturesShown);
    GraphView->setVisible(state.picturesShown);
    ReadoutLabel->setVisible(state.picturesShown);
    MapView->setVisible(state.picturesShown);
    PlaneBox->setEnabled(state.planeBoxEnabled);
    SavePictureButton->setEnabled(state.savePictureEnabled);
    CompareButton->setEnabled(state.compareEnabled);
    ClearComparisonButton->setEnabled(state.clearComparisonEnabled);
    if (first || state.comparisonLine != shown_.comparisonLine) {
        ComparisonLabel->SetWholeText(DisplayText(state.comparisonLine));
    }
    ComparisonLabel->setVisible(!state.comparisonLine.empty());
    if (first || state.splitTable != shown_.splitTable) {
        const QString table = DisplayText(state.splitTable);
        SplitTable->setPlainText(table);
        // A translation's longer words widen their columns: so does the box.
        qsizetype longest = kSplitTableCharacters;
        for (const QString& line : table.split(QLatin1Char('\n'))) {
            longest = std::max(longest, line.size());
        }
        FitSplitTable(longest);
    }
    const int widthBefore = width();
    if (first || state.comparisonShown != shown_.comparisonShown) {
        ShareHeights(state.comparisonShown);
    }
    DeltaView->setVisible(state.comparisonShown);
    SplitTable->setVisible(state.comparisonShown);
    if (state.comparisonShown != tableShown_) {
        FitWidthToTable(state.comparisonShown, widthBefore);
    }
    if (first || state.planeNames != shown_.planeNames) {
        const QSignalBlocker quiet(PlaneBox);
        PlaneBox->clear();
        for (const std::string& name : state.planeNames) {
            PlaneBox->addItem(DisplayText(name));
        }
    }
    if (PlaneBox->currentIndex() != state.currentPlane) {
        const QSignalBlocker quiet(PlaneBox);
        PlaneBox->setCurrentIndex(state.currentPlane);
    }
    if (first || state.readout != shown_.readout) {
        ReadoutLabel->SetWholeText(DisplayText(state.readout));
    }
    if (first || state.picturesVersion != shown_.picturesVersion || state.overlayVersion != shown_.overlayVersion) {
        GraphView->update();
        MapView->update();
        DeltaView->update();
    }
    shown_ = state;
    anyShown_ = true;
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
    // A window grown past an edge of the screen moves back onto it.
    if (where != nullptr && isVisible()) {
        const QRect frame = frameGeometry();
        const ScreenRect kept = KeptInside(ToScreenRect(frame), ToScreenRect(where->availableGeometry()));
        move(kept.left, kept.top);
    }
    tableShown_ = shown;
}

void TRunViewForm::PlaceBeside(const QWidget& owner) {
    const QScreen* where = owner.screen();
    if (where == nullptr) {
        return;
    }
    // The frame the system draws round a window, as round the owner's.
    const QRect ownerFrame = owner.frameGeometry();
    const QSize frameExtra = ownerFrame.size() - owner.size();
    const ScreenRect place = kolvari::PlaceBeside(ToScreenRect(ownerFrame), width() + frameExtra.width(),
                                                  height() + frameExtra.height(),
                                                  ToScreenRect(where->availableGeometry()));
    resize(place.width - frameExtra.width(), place.height - frameExtra.height());
    move(place.left, place.top);
}

void TRunViewForm::FocusFirstControl() {
    for (QWidget* next = nextInFocusChain(); next != nullptr && next != this; next = next->nextInFocusChain()) {
        if (next->isWindow() || !isAncestorOf(next)) {
            continue;
        }
        if ((next->focusPolicy() & Qt::TabFocus) != 0 && next->isEnabled() && next->isVisibleTo(this)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TRunViewForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    const QScreen* where = screen();
    if (where == nullptr) {
        return;
    }
    const QRect area = where->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    const QSize room = area.size() - frameExtra;
    if (width() > room.width() || height() > room.height()) {
        resize(std::max(std::min(width(), room.width()), minimumWidth()),
               std::max(std::min(height(), room.height()), minimumHeight()));
    }
    const ScreenRect kept = KeptInside(ToScreenRect(frameGeometry()), ToScreenRect(area));
    if (kept.left != frame.left() || kept.top != frame.top()) {
        move(kept.left, kept.top);
    }
}

void TRunViewForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The pictures drawn from now on follow the new palette.
        darkScheme_ = PaletteIsDark();
        GraphView->update();
        MapView->update();
        DeltaView->update();
    }
}

void TRunViewForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace kolvari::qt
