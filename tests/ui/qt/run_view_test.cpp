// The run view on the offscreen platform: opened from the main window, it
// follows every Open and drop, reads the graph under the mouse, saves PNG and
// SVG files, compares the run with a reference race file, and closes on Esc.
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <optional>
#include <string>

#include "compare/comparison_table.h"
#include "compare/run_comparison.h"
#include "analysis/load_race.h"
#include "pictures/route_map.h"
#include "platform/decimal_separator.h"
#include "race_builder/race_file_builder.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/run_view_form.h"
#include "ui/qt/window_test_fixture.h"

using kolvari::PictureFormat;
using kolvari::RunViewModel;
using kolvari::qt::PathFromQt;
using kolvari::qt::PathToQt;
using kolvari::qt::TMainForm;
using kolvari::qt::TRunViewForm;
using kolvari::testing::DropOn;
using kolvari::testing::MainWindowFixture;

namespace {

// The mouse moved to `at` over `widget`, as the window system reports it.
void MoveMouse(QWidget* widget, QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A well-formed SVG document: its root is <svg> and the XML reads to the end.
bool IsSvgDocument(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QXmlStreamReader xml(&file);
    bool rootIsSvg = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !rootIsSvg) {
            rootIsSvg = xml.name() == QStringLiteral("svg");
            if (!rootIsSvg) {
                return false;
            }
        }
    }
    return rootIsSvg && !xml.hasError();
}

}  // namespace

class RunViewFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void opensFromThePicturesButtonAndSaysWhenNothingLoaded();
    void followsEveryOpenAndDrop();
    void picturesFillTheWindow();
    void hoverShowsTimeSpeedTickAndTheRider();
    void planeCanBeChosen();
    void saveWritesPngAndSvg();
    void saveFailureGoesToTheErrorBox();
    void escapeCloses();
    void comparesWithAReferenceAndClears();
    void aReferenceThatFailsSaysWhy();
    void theReferenceStaysForTheNextRun();
    void saveWritesThreeFilesWhileComparing();

private:
    // The main window with the run view open after `paths` were opened in turn.
    struct Windows : MainWindowFixture {
        TRunViewForm* view = nullptr;
    };
    std::unique_ptr<Windows> OpenWindows(const std::vector<std::string>& paths);
    static void Open(Windows& windows, const std::string& path) { windows.Open(path); }
    // "Compare with..." answered with `path`.
    static void CompareWith(TRunViewForm& view, const std::string& path);

    kolvari::testing::QtRaceFolder temp_;
    std::string ride_;
    std::string other_;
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
    guide_ = temp_.Path(QStringLiteral("Faster.dat"));
    kolvari::testing::MakeSyntheticRide({}).Name("Guide").Ticks(342, 5971, 11500).WriteTo(guide_);
}

std::unique_ptr<RunViewFormTest::Windows> RunViewFormTest::OpenWindows(const std::vector<std::string>& paths) {
    auto windows = std::make_unique<Windows>();
    if (!windows->Show()) {
        return nullptr;
    }
    for (const std::string& path : paths) {
        windows->Open(path);
    }
    QTest::mouseClick(windows->form.PicturesButton, Qt::LeftButton);
    windows->view = windows->form.RunView();
    if (windows->view == nullptr || !QTest::qWaitForWindowExposed(windows->view)) {
        return nullptr;
    }
    return windows;
}

void RunViewFormTest::CompareWith(TRunViewForm& view, const std::string& path) {
    view.UseCompareDialog([path](const QString&) -> std::optional<QString> { return PathToQt(path); });
    QTest::mouseClick(view.CompareButton, Qt::LeftButton);
}

void RunViewFormTest::opensFromThePicturesButtonAndSaysWhenNothingLoaded() {
    const auto windows = OpenWindows({});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QVERIFY(view.isWindow());
    QVERIFY(view.isVisible());
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view"));
    QVERIFY(view.MessageLabel->isVisible());
    QVERIFY(view.MessageLabel->text().startsWith(QStringLiteral("No race has been loaded yet.")));
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.MapView->isVisible());
    QVERIFY(!view.SavePictureButton->isEnabled());
    // A second click brings back the same window.
    view.close();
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
    QCOMPARE(view.Model().Graph().geometry.lastTick, 12300);

    Open(*windows, other_);
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - Guide.dat"));
    QCOMPARE(view.Model().Graph().geometry.lastTick, 3300);

    Open(*windows, empty_);
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - empty.dat"));
    QVERIFY(view.MessageLabel->isVisible());
    QCOMPARE(view.MessageLabel->text(),
             QStringLiteral("The last race file could not be loaded: Input file is empty. There is nothing to show."));
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.SavePictureButton->isEnabled());

    DropOn(windows->form, {QUrl::fromLocalFile(PathToQt(ride_))});
    QTRY_COMPARE(view.windowTitle(), QStringLiteral("Run view - Replay_0.dat"));
    QVERIFY(view.GraphView->isVisible());
    QVERIFY(view.SavePictureButton->isEnabled());
}

void RunViewFormTest::picturesFillTheWindow() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    for (const QSize size : {QSize(700, 600), QSize(1100, 950)}) {
        view.resize(size);
        QTRY_COMPARE(view.size(), size);
        QTRY_COMPARE(view.Model().Graph().picture.width, view.GraphView->width());
        // Graph above, map below, both about as wide as the window and
        // sharing its height.
        QVERIFY(view.GraphView->width() > size.width() - 40);
        QVERIFY(view.MapView->width() > size.width() - 40);
        QVERIFY(view.GraphView->geometry().bottom() < view.MapView->geometry().top());
        QVERIFY(view.GraphView->height() + view.MapView->height() > size.height() - 120);
        QCOMPARE(view.Model().Map().picture.height, view.MapView->height());
    }
}

void RunViewFormTest::hoverShowsTimeSpeedTickAndTheRider() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    const QString hint = view.ReadoutLabel->text();
    const kolvari::pictures::GraphGeometry geometry = view.Model().Graph().geometry;
    const QPoint over(static_cast<int>(geometry.XOfTick(6000)), static_cast<int>(geometry.plotTop + 20));
    MoveMouse(view.GraphView, over);
    QVERIFY(view.Model().Hover().has_value());
    const kolvari::HoverReadout readout = *view.Model().Hover();
    QCOMPARE(readout.tick, geometry.TickAtX(over.x()));
    QCOMPARE(view.ReadoutLabel->text(), QString::fromStdString(readout.text));
    QVERIFY(view.ReadoutLabel->text().contains(QStringLiteral(" km/h   tick ") + QString::number(readout.tick)));
    QVERIFY(view.ReadoutLabel->text().contains(QStringLiteral(" s   ")));

    // The rider's point is painted on the map where the frame's position is.
    const kolvari::TraceFrame& frame = windows->form.Commands().Run().trace.at(readout.tick - 301);
    const kolvari::pictures::Point rider = view.Model().Map().geometry.ToPicture(frame.position);
    const QImage map = view.MapView->grab().toImage();
    const QColor centre = map.pixelColor(QPoint(static_cast<int>(rider.x), static_cast<int>(rider.y)) *
                                         map.devicePixelRatio());
    QCOMPARE(centre, QColor(Qt::white));  // the rider's ring is white inside
    QVERIFY(view.Model().MapOverlay().items.size() == 1);

    // Away from the plot the read-out goes back to the hint.
    MoveMouse(view.GraphView, QPoint(2, 2));
    QCOMPARE(view.ReadoutLabel->text(), hint);
    QVERIFY(view.Model().MapOverlay().items.empty());
}

void RunViewFormTest::planeCanBeChosen() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QCOMPARE(view.PlaneBox->count(), 4);
    QCOMPARE(view.PlaneBox->itemText(0), QStringLiteral("Widest spread (x-y)"));
    QCOMPARE(view.Model().Map().geometry.plane, kolvari::pictures::MapPlane::XY);
    view.PlaneBox->setCurrentIndex(2);
    QCOMPARE(view.Model().ShownPlane(), kolvari::pictures::MapPlane::XZ);
    QCOMPARE(view.Model().Map().geometry.plane, kolvari::pictures::MapPlane::XZ);
    // The choice stays for the next race file.
    Open(*windows, other_);
    QCOMPARE(view.PlaneBox->currentIndex(), 2);
    QCOMPARE(view.Model().Map().geometry.plane, kolvari::pictures::MapPlane::XZ);
}

void RunViewFormTest::saveWritesPngAndSvg() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QString proposedName;
    QString answer;
    view.UseSaveDialog([&](const QString& proposed, PictureFormat& filter) -> std::optional<QString> {
        proposedName = proposed;
        filter = PictureFormat::Png;
        return answer;
    });

    answer = temp_.QtPath(QStringLiteral("pictures.png"));
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QCOMPARE(proposedName, temp_.QtPath(QStringLiteral("Replay_0.png")));
    const QImage graph(temp_.QtPath(QStringLiteral("pictures-graph.png")), "PNG");
    const QImage map(temp_.QtPath(QStringLiteral("pictures-map.png")), "PNG");
    QVERIFY(!graph.isNull());
    QVERIFY(!map.isNull());
    QCOMPARE(graph.size(), view.GraphView->size());
    QCOMPARE(map.size(), view.MapView->size());
    QVERIFY(view.ReadoutLabel->text().startsWith(QStringLiteral("Saved ")));

    answer = temp_.QtPath(QStringLiteral("pictures.svg"));
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    const QString graphSvg = temp_.QtPath(QStringLiteral("pictures-graph.svg"));
    const QString mapSvg = temp_.QtPath(QStringLiteral("pictures-map.svg"));
    QVERIFY(IsSvgDocument(graphSvg));
    QVERIFY(IsSvgDocument(mapSvg));
    QFile graphFile(graphSvg);
    QVERIFY(graphFile.open(QIODevice::ReadOnly));
    QVERIFY(graphFile.readAll().contains("class=\"speed\""));
    QFile mapFile(mapSvg);
    QVERIFY(mapFile.open(QIODevice::ReadOnly));
    QVERIFY(mapFile.readAll().contains("class=\"route\""));
    QVERIFY(windows->errors.messages.empty());
}

void RunViewFormTest::saveFailureGoesToTheErrorBox() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    const QString nowhere = temp_.QtPath(QStringLiteral("no such folder/pictures.svg"));
    view.UseSaveDialog([&](const QString&, PictureFormat&) -> std::optional<QString> { return nowhere; });
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QCOMPARE(windows->errors.messages.size(), std::size_t {1});
    QCOMPARE(QString::fromStdString(windows->errors.messages[0]),
             QStringLiteral("Can't create file ") + temp_.QtPath(QStringLiteral("no such folder/pictures-graph.svg")) +
                 QLatin1Char('.'));
    // A cancel writes nothing and says nothing.
    view.UseSaveDialog([](const QString&, PictureFormat&) -> std::optional<QString> { return std::nullopt; });
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QCOMPARE(windows->errors.messages.size(), std::size_t {1});
}

void RunViewFormTest::escapeCloses() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    view.activateWindow();
    QTest::keyClick(&view, Qt::Key_Escape);
    QVERIFY(!view.isVisible());
    QVERIFY(windows->form.isVisible());
}

void RunViewFormTest::comparesWithAReferenceAndClears() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    QVERIFY(view.CompareButton->isEnabled());
    QVERIFY(!view.ClearComparisonButton->isEnabled());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(!view.ComparisonLabel->isVisible());
    const int width = view.width();

    QString proposed;
    view.UseCompareDialog([&](const QString& start) -> std::optional<QString> {
        proposed = start;
        return PathToQt(guide_);
    });
    QTest::mouseClick(view.CompareButton, Qt::LeftButton);
    QCOMPARE(proposed, PathToQt(ride_));  // the dialog starts at the run
    QVERIFY(view.Model().Comparing());
    QVERIFY(view.ClearComparisonButton->isEnabled());
    QVERIFY(view.GraphView->isVisible());
    QVERIFY(view.MapView->isVisible());
    QVERIFY(view.DeltaView->isVisible());
    QVERIFY(!view.ComparisonLabel->isVisible());  // the same track, nothing to warn of
    QCOMPARE(view.ReadoutLabel->text(), QStringLiteral("Compared with ") + PathToQt(guide_));

    // The split table, read-only and in a fixed-pitch font, beside the
    // pictures: the window grows for it.
    QVERIFY(view.SplitTable->isVisible());
    QVERIFY(view.SplitTable->isReadOnly());
    QVERIFY(QFontInfo(view.SplitTable->font()).fixedPitch());
    kolvari::RaceSummary guide;
    kolvari::LoadRaceFile(guide_, guide);
    const std::string table = kolvari::ComparisonText(
        kolvari::CompareRuns(guide, windows->form.Commands().Run().summary), kolvari::RegionalDecimalSeparator());
    QCOMPARE(view.SplitTable->toPlainText(), kolvari::qt::DisplayText(table));
    QVERIFY(view.SplitTable->toPlainText().contains(QStringLiteral("Finish time, s")));
    QTRY_VERIFY(view.width() > width);
    // (as far as the screen allows; the offscreen one is small)
    QTRY_VERIFY(view.width() > width);
    QVERIFY(view.SplitTable->geometry().left() > view.GraphView->geometry().right());
    QVERIFY(view.DeltaView->geometry().top() > view.MapView->geometry().bottom());

    // The graph's x is a distance now: the mouse reads nothing.
    MoveMouse(view.GraphView, QPoint(view.GraphView->width() / 2, 40));
    QVERIFY(!view.Model().Hover().has_value());
    QCOMPARE(view.ReadoutLabel->text(), QStringLiteral("Compared with ") + PathToQt(guide_));

    // A cancelled dialog changes nothing.
    view.UseCompareDialog([](const QString&) -> std::optional<QString> { return std::nullopt; });
    QTest::mouseClick(view.CompareButton, Qt::LeftButton);
    QCOMPARE(view.Model().ReferencePath(), guide_);

    QTest::mouseClick(view.ClearComparisonButton, Qt::LeftButton);
    QVERIFY(!view.Model().Comparing());
    QVERIFY(!view.ClearComparisonButton->isEnabled());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(view.GraphView->isVisible());
    QTRY_COMPARE(view.width(), width);
    QCOMPARE(view.ReadoutLabel->text(),
             QStringLiteral("Move the mouse over the speed graph to read time, speed and tick."));
}

void RunViewFormTest::aReferenceThatFailsSaysWhy() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    for (const bool comparing : {false, true}) {
        CompareWith(view, empty_);
        QCOMPARE(view.Model().Comparing(), comparing);
        QVERIFY(view.ComparisonLabel->isVisible());
        QCOMPARE(view.ComparisonLabel->text(),
                 QStringLiteral("The race file to compare with (empty.dat) could not be loaded: Input file is empty."));
        QCOMPARE(view.DeltaView->isVisible(), comparing);
        QVERIFY(windows->errors.messages.empty());
        // A reference that loads takes the line away.
        CompareWith(view, guide_);
        QVERIFY(view.Model().Comparing());
        QVERIFY(!view.ComparisonLabel->isVisible());
    }
}

void RunViewFormTest::theReferenceStaysForTheNextRun() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    CompareWith(view, guide_);
    const QString first = view.SplitTable->toPlainText();

    Open(*windows, other_);
    QCOMPARE(view.windowTitle(), QStringLiteral("Run view - Guide.dat"));
    QCOMPARE(view.Model().ReferencePath(), guide_);
    QVERIFY(view.DeltaView->isVisible());
    QVERIFY(view.SplitTable->isVisible());
    QCOMPARE(view.SplitTable->toPlainText(),
             kolvari::qt::DisplayText(view.Model().SplitTableText()));
    QVERIFY(view.SplitTable->toPlainText() != first);

    // A run that fails to load: its message alone, the reference kept.
    Open(*windows, empty_);
    QVERIFY(view.MessageLabel->isVisible());
    QVERIFY(!view.GraphView->isVisible());
    QVERIFY(!view.DeltaView->isVisible());
    QVERIFY(!view.SplitTable->isVisible());
    QVERIFY(view.CompareButton->isEnabled());
    QVERIFY(view.ClearComparisonButton->isEnabled());

    Open(*windows, ride_);
    QVERIFY(view.DeltaView->isVisible());
    QCOMPARE(view.SplitTable->toPlainText(), first);
}

void RunViewFormTest::saveWritesThreeFilesWhileComparing() {
    const auto windows = OpenWindows({ride_});
    QVERIFY(windows);
    TRunViewForm& view = *windows->view;
    CompareWith(view, guide_);
    view.UseSaveDialog([&](const QString&, PictureFormat&) -> std::optional<QString> {
        return temp_.QtPath(QStringLiteral("compared.svg"));
    });
    QTest::mouseClick(view.SavePictureButton, Qt::LeftButton);
    QVERIFY(windows->errors.messages.empty());
    const QString graph = temp_.QtPath(QStringLiteral("compared-graph.svg"));
    const QString map = temp_.QtPath(QStringLiteral("compared-map.svg"));
    const QString delta = temp_.QtPath(QStringLiteral("compared-delta.svg"));
    for (const QString& file : {graph, map, delta}) {
        QVERIFY2(QFile::exists(file), qPrintable(file));
    }
    QCOMPARE(view.ReadoutLabel->text(), QStringLiteral("Saved %1, %2 and %3").arg(graph, map, delta));
}

QTEST_MAIN(RunViewFormTest)
#include "run_view_test.moc"
