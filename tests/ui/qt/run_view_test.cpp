// The Qt run view on the offscreen platform: it shows the state its commands
// decide (tests/ui/run_view_commands_test.cpp drives every flow) and passes
// the clicks, the mouse and the pictures' sizes on. Opened from the main
// window, it follows every Open and drop, draws the pictures at the views'
// sizes, writes PNG files through Qt, grows for the split table, and closes
// on Esc.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QTimer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <initializer_list>
#include <optional>
#include <string>

#include "pictures/picture_geometry.h"
#include "pictures/route_map.h"
#include "pictures/speed_graph.h"
#include "race_builder/race_file_builder.h"
#include "ui/qt/main_form.h"
#include "ui/qt/picture_painter.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/qt_window_services.h"
#include "ui/qt/run_view_form.h"
#include "support/qt/qt_window_fixture.h"
#include "ui/run_comparison_view.h"
#include "ui/run_view_texts.h"

using kolvari::PictureFormat;
using kolvari::testing::DialogAnswer;
using PictureAnswer = kolvari::testing::ScriptedRunViewDialogs::PictureAnswer;
using kolvari::qt::PathToQt;
using kolvari::qt::TMainForm;
using kolvari::qt::TRunViewForm;
using kolvari::testing::DropOn;
using kolvari::testing::MainWindowFixture;

namespace {

// The mouse moved to `at` over `widget`, as the window system reports it.
void MoveMouse(QWidget* widget, QPoint at) {
    // The event carries the place both in the widget and on the screen, with no button held.
    // sendEvent runs the widget's handler before it returns, so a test may check the read-out on
    // the next line; the event stays this function's own.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

}  // namespace

// Each test opens its own pair of windows through OpenWindows and works them by clicks and events.
// The race files are written once and shared, so tests that save into the same folder use file
// names of their own.
class RunViewFormTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the tests, and runs none of them if it fails.
    void initTestCase();
    void opensFromThePicturesButtonAndSaysWhenNothingLoaded();
    void followsEveryOpenAndDrop();
    void picturesFillTheWindow();
    void hoverShowsTimeSpeedTickAndTheRider();
    void planeBoxChoosesThePlane();
    void saveWritesPngFilesAtTheViewsSizes();
    void saveFailureGoesToTheErrorBox();
    void aLongSavedLineIsElidedAndTheViewStaysOnTheScreen();
    void aDarkPaletteGivesDarkPictures();
    void escapeCloses();
    void comparesWithAReferenceAndClears();
    void theComparisonLineShowsWhatItIsTold();
    void aRunThatFailsHidesTheComparison();
    void drawsTheMergedMarksOfARunFullOfBreaks();
    void keepsAnsweringWhileALongRunIsDrawn();
    void opensOnTheScreenBesideOrOverTheMainWindow();
    void atItsLeastSizeEveryPictureKeepsItsAxesLegendAndLabels();

private:
    // The main window with the run view open after `paths` were opened in
    // turn, the view's dialogs scripted (its PNG files written by Qt).
    struct Windows : MainWindowFixture {
        // Set by OpenWindows after the main window has opened the view; not owned here.
        TRunViewForm* view = nullptr;
        // The view is handed a pointer to this, so a Windows object must not be moved once it is
        // set up.
        kolvari::testing::ScriptedRunViewDialogs viewDialogs;
        // Lent to viewDialogs for encoding alone: its encodePng keeps a plain pointer to this
        // object, which therefore has to exist whenever a test saves a PNG.
        std::unique_ptr<kolvari::qt::QtRunViewDialogs> qtDialogs;
    };
    // Returns null if either window does not come up, so a test checks the result before it uses
    // the view.
    std::unique_ptr<Windows> OpenWindows(const std::vector<std::string>& paths);
    static void Open(Windows& windows, const std::string& path) { windows.Open(path); }
    // "Compare with..." answered with `path`.
    static void CompareWith(Windows& windows, const std::string& path);

    kolvari::testing::QtRaceFolder temp_;
    // The ride most tests open: its trace begins at tick 301 and ends at 12300.
    std::string ride_;
    // A shorter ride of 3000 frames, so that its last tick, 301 + 3000 - 1 = 3300, tells it from
    // the first one.
    std::string other_;
    // A file of no bytes, which fails to load, as the run or as the reference.
    std::string empty_;
    std::string guide_;
};

void RunViewFormTest::initTestCase() {
    QVERIFY(temp_.IsValid());
    ride_ = temp_.Ride(QStringLiteral("Replay_0.dat"));
    other_ = temp_.Ride(QStringLiteral("Guide.dat"), {3000});
    empty_ = temp_.Path(QStringLiteral("empty.dat"));
    kolvari::testing::RaceFileBuilder().CutTo(0).WriteTo(empty_);
    // The ride again, 2.00 s faster to the finish.
    guide_ = temp_.FasterRide(QStringLiteral("Faster.dat"));
}

std::unique_ptr<RunViewFormTest::Windows> RunViewFormTest::OpenWindows(const std::vector<std::string>& paths) {
    // Held on the heap so that the addresses given out below, of the scripted dialogs and of the
    // Qt ones, stay good when the pointer is returned.
    auto windows = std::make_unique<Windows>();
    if (!windows->Show()) {
        return nullptr;
    }
    // The files are opened before the view exists, so the view has to pick up a load that is
    // already done. Files a test opens later reach a view that is already showing.
    for (const std::string& path : paths) {
        windows->Open(path);
    }
    windows->view = kolvari::testing::OpenRunView(windows->form);
    if (windows->view == nullptr) {
        return nullptr;
    }
    windows->qtDialogs = std::make_unique<kolvari::qt::QtRunViewDialogs>(*windows->view);
    // The answers about which file to write come from the script, but the encoding is done by Qt,
    // so the files a test reads back are real PNG data.
    windows->viewDialogs.encodePng = [qt = windows->qtDialogs.get()](const kolvari::pictures::Picture& picture) {
        return qt->EncodePng(picture);
    };
    windows->view->UseDialogs(&windows->viewDialogs);
    return windows;
}

void RunViewFormTest::CompareWith(Windows& windows, const std::string& path) {
    kolvari::testing::ClickCompareWith(*windows.view, windows.viewDialogs, path);
}

void RunViewFormTest::opensFromThePicturesButtonAndSaysWhenNothingLoaded() {
    const auto windows = OpenWindows({});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QVERIFY(view.isWindow());
    QVERIFY(view.isVisible());
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view"));
    QVERIFY(view.MessageLabel->isVisible());
    // Compared with the commands' state instead of a literal, so the wording may change without
    // this test.
    QCOMPARE(view.MessageLabel->text(), QString::fromStdString(view.Commands().State().message));
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.MapView->isVisible());
    QVERIFY(!view.SavePictureButton->isEnabled());
    QVERIFY(!view.CompareButton->isEnabled());
    QVERIFY(!view.ClearComparisonButton->isEnabled());
    QVERIFY(!view.PlaneBox->isEnabled());
    // A second click brings back the same window.
    view.close();
    // The view is closed but not destroyed, so the reference is still good, and the addresses can
    // be compared: a second view made by the click would fail here.
    QTest::mouseClick(windows->form.PicturesButton, Qt::LeftButton);
    QCOMPARE(windows->form.RunView(), &view);
    QVERIFY(view.isVisible());
}

void RunViewFormTest::followsEveryOpenAndDrop() {
    // Opened after a load, it shows that load.
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - Replay_0.dat"));
    QCOMPARE(view.FileLabel->text(), PathToQt(ride_));
    QVERIFY(view.GraphView->isVisible());
    QVERIFY(view.MapView->isVisible());
    QVERIFY(!view.MessageLabel->isVisible());
    QVERIFY(view.SavePictureButton->isEnabled());
    QVERIFY(view.CompareButton->isEnabled());
    // The title tells which file was opened; the graph's last tick tells that its picture was
    // built from that file too.
    QCOMPARE(view.Model().Graph().geometry.lastTick, 12300);

    Open(*windows, other_);
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - Guide.dat"));
    QCOMPARE(view.Model().Graph().geometry.lastTick, 3300);

    // A failed load must also take away what the last good one left: the old graph may not stay
    // visible, nor may its picture still be saved.
    Open(*windows, empty_);
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - empty.dat"));
    QVERIFY(view.MessageLabel->isVisible());
    QCOMPARE(view.MessageLabel->text(),
             QStringLiteral("The last race file could not be loaded: Input file is empty. There is nothing to show."));
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.SavePictureButton->isEnabled());

    // The result of a drop is waited for, while the result of Open is checked at once. The load
    // after a failure also has to bring the pictures and the button back.
    DropOn(windows->form, {QUrl::fromLocalFile(PathToQt(ride_))});
    QTRY_COMPARE(view.windowTitle(), QStringLiteral("Run view - Replay_0.dat"));
    QVERIFY(view.GraphView->isVisible());
    QVERIFY(view.SavePictureButton->isEnabled());
}

void RunViewFormTest::picturesFillTheWindow() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // Two sizes, the second larger, show that the pictures follow a resize and not just the first
    // layout.
    for (const QSize size : {QSize(700, 600), QSize(1100, 950)}) {
        view.resize(size);
        QTRY_COMPARE(view.size(), size);
        // The model's picture has to be rebuilt at the view's new width, which may come after the
        // resize, so the check is repeated until it holds or the time runs out.
        QTRY_COMPARE(view.Model().Graph().picture.width, view.GraphView->width());
        // Graph above, map below, both about as wide as the window and
        // sharing its height.
        QVERIFY(view.GraphView->width() > size.width() - 40);
        QVERIFY(view.MapView->width() > size.width() - 40);
        QVERIFY(view.GraphView->geometry().bottom() < view.MapView->geometry().top());
        // 120 pixels are left for the buttons, labels and margins: at a height of 600 the two
        // pictures together must be taller than 480, at 950 taller than 830.
        QVERIFY(view.GraphView->height() + view.MapView->height() > size.height() - 120);
        QCOMPARE(view.Model().Map().picture.height, view.MapView->height());
    }
}

void RunViewFormTest::hoverShowsTimeSpeedTickAndTheRider() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QCOMPARE(view.ReadoutLabel->text(), QString::fromLatin1(kolvari::run_view_text::kReadoutHint));
    const kolvari::pictures::GraphGeometry geometry = view.Model().Graph().geometry;
    // The tick's place is cut down to a whole pixel, and 20 below the plot's top is within the
    // plot.
    const QPoint over(static_cast<int>(geometry.XOfTick(6000)), static_cast<int>(geometry.plotTop + 20));
    MoveMouse(view.GraphView, over);
    QVERIFY(view.Model().Hover().has_value());
    const kolvari::HoverReadout readout = *view.Model().Hover();
    // Worked out again from the whole pixel, because the cut may have moved it to a tick a little
    // before 6000.
    QCOMPARE(readout.tick, geometry.TickAtX(over.x()));
    QCOMPARE(view.ReadoutLabel->text(), QString::fromStdString(readout.text));

    // The rider's point is painted on the map where the frame's position is.
    const kolvari::TraceFrame& frame = windows->form.Commands().Run()->trace.at(readout.tick - 301);
    const kolvari::pictures::Point rider = view.Model().Map().geometry.ToPicture(frame.position);
    const QImage map = view.MapView->grab().toImage();
    // The grabbed image is in device pixels while the geometry is in the widget's units: at a
    // ratio of 2, a rider at (150, 80) is looked up at (300, 160).
    const QColor centre = map.pixelColor(QPoint(static_cast<int>(rider.x), static_cast<int>(rider.y)) *
                                         map.devicePixelRatio());
    QCOMPARE(centre, QColor(Qt::white));  // the rider's ring is white inside

    // The mouse leaving the graph forgets the read-out.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.GraphView, &leave);
    QVERIFY(!view.Model().Hover().has_value());
    QCOMPARE(view.ReadoutLabel->text(), QString::fromLatin1(kolvari::run_view_text::kReadoutHint));
}

void RunViewFormTest::planeBoxChoosesThePlane() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QCOMPARE(view.PlaneBox->count(), 4);
    // The first entry leaves the choice of plane to the program and names the one it took for this
    // ride; the others fix a plane.
    QCOMPARE(view.PlaneBox->itemText(0), QStringLiteral("Widest spread (x-y)"));
    QCOMPARE(view.PlaneBox->itemText(3), QStringLiteral("y-z"));
    // Changes the box as a user's choice would, and the model, the commands' state and the map
    // built from them must then agree on entry 2, x-z.
    view.PlaneBox->setCurrentIndex(2);
    QCOMPARE(view.Model().ShownPlane(), kolvari::pictures::MapPlane::XZ);
    QCOMPARE(view.Commands().State().currentPlane, 2);
    QCOMPARE(view.Model().Map().geometry.plane, kolvari::pictures::MapPlane::XZ);
    Open(*windows, other_);
    // The choice belongs to the view and not to the ride, so it outlasts the opening of another
    // file.
    QCOMPARE(view.PlaneBox->currentIndex(), 2);
}

void RunViewFormTest::saveWritesPngFilesAtTheViewsSizes() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // One answer for two files: the chosen pictures.png becomes pictures-graph.png and
    // pictures-map.png, the picture's name put in before the extension.
    windows->viewDialogs.saveAnswers = {
        PictureAnswer {DialogAnswer::Choose(temp_.Path(QStringLiteral("pictures.png"))), PictureFormat::Png}};
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QCOMPARE(windows->viewDialogs.saveShownWith.size(), std::size_t {1});
    // The dialog is offered the race file's own place and name with the extension changed,
    // Replay_0.dat giving Replay_0.png.
    QCOMPARE(QString::fromStdString(windows->viewDialogs.saveShownWith[0].fileName),
             temp_.QtPath(QStringLiteral("Replay_0.png")));
    // Naming the format makes the image null if the file is absent or can't be read as PNG, which
    // the next checks look for.
    const QImage graph(temp_.QtPath(QStringLiteral("pictures-graph.png")), "PNG");
    const QImage map(temp_.QtPath(QStringLiteral("pictures-map.png")), "PNG");
    QVERIFY(!graph.isNull());
    QVERIFY(!map.isNull());
    QCOMPARE(graph.size(), view.GraphView->size());
    QCOMPARE(map.size(), view.MapView->size());
    QCOMPARE(view.ReadoutLabel->text(), QString::fromStdString(view.Commands().State().readout));
    QVERIFY(view.ReadoutLabel->text().startsWith(QStringLiteral("Saved ")));
    QVERIFY(windows->errors.messages.empty());
}

// Whether `window`'s frame lies within its screen's available area.
bool OnItsScreen(const QWidget& window) {
    // The available area leaves out what the desktop reserves, such as a task bar, and the frame's
    // geometry takes in the title bar and borders, so a window whose contents alone fit does not
    // pass.
    const QRect area = window.screen()->availableGeometry();
    return area.contains(window.frameGeometry());
}

void RunViewFormTest::aLongSavedLineIsElidedAndTheViewStaysOnTheScreen() {
    // A folder name far longer than any screen is wide, with a space-free
    // path the label cannot wrap.
    QDir folder(temp_.QtPath(QString()));
    // Three nested names of 200 characters make the path over 600 long, while each stays within
    // the 255 that common file systems allow for one name.
    const QString deep = QString(200, QLatin1Char('d')) + QStringLiteral("/") + QString(200, QLatin1Char('e')) +
                         QStringLiteral("/") + QString(200, QLatin1Char('f'));
    QVERIFY(folder.mkpath(deep));
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // The least size of the contents plus what the frame adds around them. On a screen smaller
    // than that no placement could pass, so the test is skipped instead of failed.
    const QSize least = view.minimumSizeHint() + (view.frameGeometry().size() - view.size());
    if (least.width() > view.screen()->availableGeometry().width() ||
        least.height() > view.screen()->availableGeometry().height()) {
        QSKIP("The screen is smaller than the view's least size");
    }
    const int widthBefore = view.width();
    windows->viewDialogs.saveAnswers = {PictureAnswer {
        DialogAnswer::Choose(temp_.Path(deep + QStringLiteral("/pictures.png"))), PictureFormat::Png}};
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QVERIFY(windows->errors.messages.empty());
    // text() gives the whole line even while a shortened one is drawn, which is why the drawn line
    // is asked for separately further down.
    const QString whole = view.ReadoutLabel->text();
    QVERIFY(whole.startsWith(QStringLiteral("Saved ")));
    QVERIFY(whole.contains(deep));
    // Lets the layout take in the new text before the width is measured; without it a window about
    // to widen would still show its old width.
    QCoreApplication::processEvents();
    QCOMPARE(view.width(), widthBefore);
    QVERIFY(OnItsScreen(view));
    // The line is drawn elided in its middle, its start and its file name
    // kept; the whole of it is the tooltip and the accessible name.
    const QStringList shown = view.ReadoutLabel->ShownLines();
    QCOMPARE(shown.size(), 1);
    // U+2026 is the ellipsis that stands for the part left out.
    QVERIFY(shown[0].contains(QChar(0x2026)));
    QVERIFY(shown[0].startsWith(QStringLiteral("Saved ")));
    QVERIFY(view.ReadoutLabel->fontMetrics().horizontalAdvance(shown[0]) <= view.ReadoutLabel->contentsRect().width());
    QCOMPARE(view.ReadoutLabel->toolTip(), whole);
    QCOMPARE(view.ReadoutLabel->accessibleName(), whole);
    // Closed and opened again, it is where the screen has room for it.
    view.close();
    QVERIFY(kolvari::testing::OpenRunView(windows->form) == &view);
    QCOMPARE(view.width(), widthBefore);
    QVERIFY(OnItsScreen(view));
    // A window moved off the screen's edge comes back onto it when opened.
    view.close();
    // Puts the closed window's left edge 50 pixels short of the area's right edge, so nearly all
    // of it would open out of sight.
    view.move(view.screen()->availableGeometry().right() - 50, 0);
    QVERIFY(kolvari::testing::OpenRunView(windows->form) == &view);
    QVERIFY(OnItsScreen(view));
}

void RunViewFormTest::aDarkPaletteGivesDarkPictures() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // Grabs the view afresh at each call, so the same place can be compared before and after the
    // palette changes.
    const auto plotGround = [&view] {
        const QImage graph = view.GraphView->grab().toImage();
        // Inside the plot, where nothing but its ground is likely: a corner
        // next to its frame, under the title and legend.
        return QColor(graph.pixel(graph.width() - 20, graph.height() / 2));
    };
    QVERIFY(plotGround().lightness() > 200);
    // Only the palette of the view is changed, two of its colours, and the pictures must take
    // their scheme from that. The new window colour has a lightness of 40, and the plot's ground
    // must come out below 60.
    QPalette dark = view.palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    view.setPalette(dark);
    view.GraphView->update();
    QCoreApplication::processEvents();
    const QColor ground = plotGround();
    QVERIFY2(ground.lightness() < 60, qPrintable(ground.name()));
    // The files keep the light scheme.
    windows->viewDialogs.saveAnswers = {
        PictureAnswer {DialogAnswer::Choose(temp_.Path(QStringLiteral("dark.png"))), PictureFormat::Png}};
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    const QImage saved(temp_.QtPath(QStringLiteral("dark-graph.png")), "PNG");
    QVERIFY(!saved.isNull());
    // Taken at the same place as in the view, 20 pixels from the right at half the height, where
    // the view itself is dark at this moment.
    QVERIFY(QColor(saved.pixel(saved.width() - 20, saved.height() / 2)).lightness() > 200);
}

void RunViewFormTest::saveFailureGoesToTheErrorBox() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // The parent folder is never made, so the file can't be created.
    const std::string nowhere = temp_.Path(QStringLiteral("no such folder/pictures.png"));
    windows->viewDialogs.saveAnswers = {PictureAnswer {DialogAnswer::Choose(nowhere), PictureFormat::Png}};
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    // One message although two pictures were to be written, and it names the graph's file with its
    // added suffix, not the name that was chosen.
    QCOMPARE(windows->errors.messages.size(), std::size_t {1});
    QCOMPARE(QString::fromStdString(windows->errors.messages[0]),
             QStringLiteral("Can't create file ") + temp_.QtPath(QStringLiteral("no such folder/pictures-graph.png")) +
                 QLatin1Char('.'));
}

void RunViewFormTest::escapeCloses() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    view.activateWindow();
    // The key goes to the view, and the main window behind it must stay open.
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    QVERIFY(windows->form.isVisible());
}

void RunViewFormTest::comparesWithAReferenceAndClears() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QVERIFY(!view.ClearComparisonButton->isEnabled());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(!view.ComparisonLabel->isVisible());
    // Kept to show at the end that clearing the comparison gives back the width the window grew
    // by.
    const int width = view.width();

    CompareWith(*windows, guide_);
    // The dialog was shown once, and was given the path of the ride on show.
    QCOMPARE(windows->viewDialogs.compareShownWith, std::vector<std::string>({ride_}));
    QVERIFY(view.Model().Comparing());
    QVERIFY(view.ClearComparisonButton->isEnabled());
    QVERIFY(view.GraphView->isVisible());
    QVERIFY(view.MapView->isVisible());
    QVERIFY(view.DeltaView->isVisible());
    // The line under the buttons names the reference; no read-out of two runs.
    QVERIFY(view.ComparisonLabel->isVisible());
    QCOMPARE(view.ComparisonLabel->text(), QStringLiteral("Compared with ") + PathToQt(guide_));
    QCOMPARE(view.ReadoutLabel->text(), QString());

    // The split table, read-only and in a fixed-pitch font, beside the
    // pictures: the window grows for it.
    QVERIFY(view.SplitTable->isVisible());
    QVERIFY(view.SplitTable->isReadOnly());
    // QFontInfo describes the font in use, while QFont holds just the one asked for, so a
    // fixed-pitch request that was answered with another font is caught here.
    QVERIFY(QFontInfo(view.SplitTable->font()).fixedPitch());
    QCOMPARE(view.SplitTable->toPlainText(), kolvari::qt::DisplayText(view.Commands().State().splitTable));
    QVERIFY(view.SplitTable->toPlainText().contains(QStringLiteral("Finish time, s")));
    // (as far as the screen allows; the offscreen one is small)
    QTRY_VERIFY(view.width() > width);
    // The time delta under the graph at its width, both over distance; the
    // read-out, then the map with the table at its right.
    QVERIFY(view.DeltaView->geometry().top() > view.GraphView->geometry().bottom());
    QCOMPARE(view.DeltaView->geometry().left(), view.GraphView->geometry().left());
    QCOMPARE(view.DeltaView->width(), view.GraphView->width());
    QVERIFY(view.ReadoutLabel->geometry().top() > view.DeltaView->geometry().bottom());
    QVERIFY(view.MapView->geometry().top() > view.ReadoutLabel->geometry().bottom());
    QVERIFY(view.SplitTable->geometry().left() > view.MapView->geometry().right());
    QCOMPARE(view.SplitTable->geometry().top(), view.MapView->geometry().top());
    // The views are laid out first and the delta's picture is then built to fit, so its width is
    // waited for.
    QTRY_COMPARE(view.Model().Delta().picture.width, view.DeltaView->width());

    QTest::mouseClick(view.ClearComparisonButton, Qt::LeftButton);
    QVERIFY(!view.Model().Comparing());
    QVERIFY(!view.ClearComparisonButton->isEnabled());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(!view.ComparisonLabel->isVisible());
    QVERIFY(view.GraphView->isVisible());
    // The width has to come back to just what it was before the comparison; growing for the table
    // and shrinking again must cancel out.
    QTRY_COMPARE(view.width(), width);
    QCOMPARE(view.ReadoutLabel->text(), QString::fromLatin1(kolvari::run_view_text::kReadoutHint));
}

void RunViewFormTest::theComparisonLineShowsWhatItIsTold() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // The run itself is good and only the reference fails. The reason belongs on the comparison
    // line, the delta stays hidden, and the error box must not come up.
    CompareWith(*windows, empty_);
    QVERIFY(view.ComparisonLabel->isVisible());
    QCOMPARE(view.ComparisonLabel->text(),
             QStringLiteral("The race file to compare with (empty.dat) could not be loaded: Input file is empty."));
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(windows->errors.messages.empty());
}

void RunViewFormTest::aRunThatFailsHidesTheComparison() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    CompareWith(*windows, guide_);
    // Measured while comparing, with the table shown, since that is the state the last check
    // returns to.
    const int width = view.width();
    Open(*windows, empty_);
    QVERIFY(view.MessageLabel->isVisible());
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(!view.CompareButton->isEnabled());
    // The reference outlives the failed run: it is still named and can still be cleared, and once
    // a good run is opened the comparison comes back without choosing the file again.
    QVERIFY(view.ClearComparisonButton->isEnabled());
    QCOMPARE(view.ComparisonLabel->text(), QStringLiteral("Compared with ") + PathToQt(guide_));
    Open(*windows, ride_);
    QVERIFY(view.DeltaView->isVisible());
    QVERIFY(view.SplitTable->isVisible());
    QTRY_COMPARE(view.width(), width);
}

void RunViewFormTest::drawsTheMergedMarksOfARunFullOfBreaks() {
    // Every frame after the first jumps 2.5 m or more: 4,999 distance breaks,
    // more than a picture keeps one by one.
    const std::string path = temp_.Path(QStringLiteral("Breaks.dat"));
    kolvari::testing::RaceFileBuilder race;
    race.Recording(5300).Name("Breaker").Ticks(301, 0, 5300);
    // The frames run through a grid 40 wide and 30 high in steps of 2.5. From frame 39 to 40 the
    // first coordinate falls from 197.5 to 100 while the second rises by 2.5, so the turns of a
    // row are jumps as well. 5000 frames have 4999 steps between them.
    for (int i = 0; i < 5000; ++i) {
        race.Frame(100.0f + 2.5f * static_cast<float>(i % 40), 50.0f + 2.5f * static_cast<float>(i / 40 % 30), 6.0f);
    }
    race.WriteTo(path);
    const auto windows = OpenWindows({path});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QCOMPARE(windows->form.Commands().Run()->summary.DistanceBreaks, 4999);

    // The graph and the map are put through the same checks, as each merges marks in its own
    // picture.
    for (const kolvari::pictures::Picture* picture : {&view.Model().Graph().picture, &view.Model().Map().picture}) {
        std::int64_t count = 0;
        std::vector<const kolvari::pictures::Marker*> marks;
        QString legend;
        for (const kolvari::pictures::Item& item : picture->items) {
            if (const auto* mark = std::get_if<kolvari::pictures::Marker>(&item);
                mark != nullptr && mark->meaning.role == kolvari::pictures::Role::DistanceBreak) {
                QVERIFY(mark->meaning.count >= 1);
                // A merged mark stands for several breaks. Adding up their counts must give all
                // 4999, so merging may neither lose a break nor count one twice, though there are
                // fewer marks than breaks.
                count += mark->meaning.count;
                marks.push_back(mark);
            } else if (const auto* text = std::get_if<kolvari::pictures::Text>(&item);
                       text != nullptr && text->meaning.role == kolvari::pictures::Role::Legend) {
                legend += QString::fromStdString(text->utf8);
            }
        }
        QCOMPARE(count, std::int64_t {4999});
        QVERIFY(marks.size() < std::size_t {4999});
        QVERIFY(legend.contains(QStringLiteral("distance break (4999, marks merged)")));
        // The view shows the model as drawn, merged marks and all: the same
        // image as the model on its own, not the same without the marks.
        QWidget* shown = picture == &view.Model().Graph().picture ? static_cast<QWidget*>(view.GraphView)
                                                                   : static_cast<QWidget*>(view.MapView);
        QCOMPARE(picture->width, shown->width());
        // QImage counts images of different formats as unequal, so both sides are brought to one
        // format before they are compared.
        const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image, kolvari::qt::PictureImage(*picture).convertToFormat(QImage::Format_RGB32));
        // A copy, so the model keeps its marks. Painted without them it must differ from the view,
        // or the equality above would also hold for marks that leave no trace.
        kolvari::pictures::Picture unmarked = *picture;
        std::erase_if(unmarked.items, [](const kolvari::pictures::Item& item) {
            const auto* mark = std::get_if<kolvari::pictures::Marker>(&item);
            return mark != nullptr && mark->meaning.role == kolvari::pictures::Role::DistanceBreak;
        });
        QVERIFY(image != kolvari::qt::PictureImage(unmarked).convertToFormat(QImage::Format_RGB32));
    }
}

void RunViewFormTest::keepsAnsweringWhileALongRunIsDrawn() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    // Every run counts as long here; the compared graph is built only once
    // the test lets it (or after 30 s, should the window's thread be the one
    // waiting: the test then fails instead of hanging).
    view.DrawInBackgroundFrom(0);
    // Holds the builder back until the test sets the value. If a check fails earlier, the promise
    // is destroyed before the windows are, which also releases a waiting builder.
    std::promise<void> letBuild;
    // Shared because the builder below is stored as a copyable function, and a plain future can't
    // be copied.
    const std::shared_future<void> gate = letBuild.get_future().share();
    std::atomic<int> comparedGraphs = 0;
    kolvari::PictureBuilders builders = kolvari::PictureBuilders::Drawn();
    // The capture copies the genuine builder before the assignment replaces it, so the wrapper
    // calls that one and not itself.
    builders.graph = [gate, &comparedGraphs, draw = builders.graph](const kolvari::pictures::DrawnRuns& runs,
                                                                    const kolvari::PictureRequest& request) {
        // Two runs mean a comparison. Graphs of one run go straight through, so the one built
        // after the click is not held up.
        if (runs.runs.size() == 2) {
            ++comparedGraphs;
            gate.wait_for(std::chrono::seconds(30));
        }
        return draw(runs, request);
    };
    view.Model().UsePictureBuilders(std::move(builders));
    CompareWith(*windows, guide_);
    // From here on the builder is known to have started and to be waiting, so the checks that
    // follow do take place during a build.
    QTRY_COMPARE(comparedGraphs.load(), 1);

    // While the graph is built, the event loop runs: a timer fires, the
    // mouse gives no read-out of a graph not there yet, and a click is taken.
    int ticks = 0;
    QTimer ticker;
    // The timer fires in the thread that waits below, so a plain int is enough here, while the
    // builder's counter is atomic.
    connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(5);
    QTRY_VERIFY(ticks >= 3);
    // Null as long as the picture asked for is not finished.
    QVERIFY(view.Model().Built(kolvari::RunPicture::Graph) == nullptr);
    MoveMouse(view.GraphView, QPoint(view.GraphView->width() / 2, view.GraphView->height() / 2));
    QVERIFY(!view.Model().Hover().has_value());
    QTest::mouseClick(view.ClearComparisonButton, Qt::LeftButton);
    QVERIFY(!view.Model().Comparing());
    QVERIFY(!view.DeltaView->isVisible());
    // Clearing drops the compared graph, but the graph of one run has not come yet, so there is
    // still nothing to show.
    QVERIFY(view.Model().Built(kolvari::RunPicture::Graph) == nullptr);

    // The compared graph, done after the click, is stale: the one-run graph
    // is built and painted in its place.
    letBuild.set_value();
    QTRY_VERIFY(view.Model().Built(kolvari::RunPicture::Graph) != nullptr);
    const kolvari::LoadedRun& run = *windows->form.Commands().Run();
    // Built directly from the loaded run at the view's size, apart from the model, so it gives an
    // independent image to hold the view to.
    const kolvari::pictures::SpeedGraph oneRun =
        kolvari::pictures::BuildSpeedGraph(run.summary, run.trace, view.GraphView->width(), view.GraphView->height());
    QTRY_COMPARE(view.GraphView->grab().toImage().convertToFormat(QImage::Format_RGB32),
                 kolvari::qt::PictureImage(oneRun.picture).convertToFormat(QImage::Format_RGB32));
    // Still one: the comparison was built once and not started again after it had been cleared.
    QCOMPARE(comparedGraphs.load(), 1);
    // Once the graph and the map are there, the mouse reads them out.
    QTRY_VERIFY(view.Model().Built(kolvari::RunPicture::Map) != nullptr);
    const kolvari::pictures::GraphGeometry& geometry = view.Model().Graph().geometry;
    MoveMouse(view.GraphView, QPoint(static_cast<int>(geometry.XOfTick(6000)), static_cast<int>(geometry.plotTop + 20)));
    QVERIFY(view.Model().Hover().has_value());
    QCOMPARE(view.ReadoutLabel->text(), QString::fromStdString(view.Model().Hover()->text));
    QVERIFY(windows->errors.messages.empty());
}

void RunViewFormTest::opensOnTheScreenBesideOrOverTheMainWindow() {
    for (const QPoint at : {QPoint(0, 0), QPoint(40, 260), QPoint(300, 380)}) {
        // New windows for each position, so that no place kept from the round before decides where
        // the view opens.
        auto windows = std::make_unique<Windows>();
        QVERIFY(windows->Show());
        windows->form.move(at);
        // The window system may carry out a move later, and the view's place depends on where the
        // main window is by then.
        QTRY_COMPARE(windows->form.frameGeometry().topLeft(), at);
        TRunViewForm* view = kolvari::testing::OpenRunView(windows->form);
        QVERIFY(view != nullptr);
        const QRect area = view->screen()->availableGeometry();
        QVERIFY2(area.contains(view->frameGeometry()),
                 qPrintable(QStringLiteral("main window at %1, %2").arg(at.x()).arg(at.y())));
    }
}

void RunViewFormTest::atItsLeastSizeEveryPictureKeepsItsAxesLegendAndLabels() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    for (const bool comparing : {false, true}) {
        if (comparing) {
            CompareWith(*windows, guide_);
            QVERIFY(view.Model().Comparing());
        }
        // Far below what the window allows, so it stops at its least size. When comparing, the
        // delta and the table need room too, so the least size is worked out again below.
        view.resize(1, 1);
        // The larger of the layout's least size and a minimum set on the window, taken for width
        // and height separately.
        QTRY_COMPARE(view.size(), view.minimumSizeHint().expandedTo(view.minimumSize()));
        std::vector<QWidget*> pictures = {view.GraphView, view.MapView};
        if (comparing) {
            pictures.push_back(view.DeltaView);
        }
        for (QWidget* picture : pictures) {
            QVERIFY(picture->width() >= kolvari::pictures::kLeastViewWidth);
            QVERIFY(picture->height() >= kolvari::pictures::kLeastViewHeight);
        }
        // Drawn at their views' sizes: the legend, the axes and the marks'
        // words are all there.
        QTRY_COMPARE(view.Model().Graph().picture.height, view.GraphView->height());
        using kolvari::pictures::Role;
        const auto count = [](const kolvari::pictures::Picture& picture, Role role) {
            // The items are of several types in one variant. The generic visitor reads the role
            // from whichever type an item holds, so each type needs a meaning with a role.
            return std::count_if(picture.items.begin(), picture.items.end(), [role](const auto& item) {
                return std::visit([role](const auto& typed) { return typed.meaning.role == role; }, item);
            });
        };
        QVERIFY(count(view.Model().Graph().picture, Role::Legend) > 0);
        QVERIFY(count(view.Model().Graph().picture, Role::MarkLabel) > 0);
        // At least four labels, so that an axis reduced to a single number at this size does not
        // pass.
        QVERIFY(count(view.Model().Graph().picture, Role::AxisLabel) >= 4);
        QVERIFY(count(view.Model().Map().picture, Role::Legend) > 0);
        if (comparing) {
            QTRY_COMPARE(view.Model().Delta().picture.height, view.DeltaView->height());
            QVERIFY(count(view.Model().Delta().picture, Role::Legend) > 0);
            QVERIFY(count(view.Model().Delta().picture, Role::AxisLabel) >= 4);
        }
        // No button cut off.
        for (QWidget* button : std::initializer_list<QWidget*> {view.SavePictureButton, view.CompareButton,
                                                                view.ClearComparisonButton}) {
            // Narrower than its own least width, a button would cut its words; outside the view's
            // rectangle it would itself be cut off.
            QVERIFY(button->width() >= button->minimumSizeHint().width());
            QVERIFY(view.rect().contains(button->geometry()));
        }
    }
}

QTEST_MAIN(RunViewFormTest)
#include "run_view_test.moc"
