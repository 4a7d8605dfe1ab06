// Renders the window with a report shown to a PNG under the build folder,
// kept for a person to look at; the picture is not compared.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <string>

#include "ui/fake_window.h"
#include "race_builder/synthetic_ride.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/run_view_form.h"
#include "support/qt/qt_window_fixture.h"

class RenderTest : public QObject {
    Q_OBJECT

private slots:
    void windowWithReport();
    void runViewWithReadout();
    void runViewComparing();
    void runViewAtItsLeastSizes();
};

void RenderTest::windowWithReport() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const std::string ride = kolvari::qt::PathFromQt(temp.filePath(QStringLiteral("Replay_0.dat")));
    // A racer name in the game's encoding, Windows-1252: the window shows "Jürgen".
    kolvari::testing::MakeSyntheticRide({}).Name("J\xFCrgen").WriteTo(ride);

    kolvari::testing::FixedProgramArguments arguments;
    kolvari::qt::TMainForm form(arguments);
    kolvari::testing::ScriptedDialogs dialogs;
    dialogs.openAnswers = {kolvari::testing::DialogAnswer::Choose(ride)};
    form.UseFileDialogs(&dialogs);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);

    const QString folder = QStringLiteral(KOLVARI_RENDER_DIR);
    QVERIFY(QDir().mkpath(folder));
    const QImage picture = form.grab().toImage();
    QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(504, 408));
    const QString path = QDir(folder).filePath(QStringLiteral("main_window.png"));
    QVERIFY(picture.save(path));
    qInfo("Window rendered to %s", qPrintable(path));
}

// The run view of the sample-like ride with the mouse over the graph.
void RenderTest::runViewWithReadout() {
    kolvari::testing::QtRaceFolder temp;
    QVERIFY(temp.IsValid());
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(temp.Ride(QStringLiteral("Replay_0.dat")));
    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(window.form);
    QVERIFY(view != nullptr);
    view->resize(900, 820);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    const QPoint over(view->GraphView->width() * 2 / 3, view->GraphView->height() / 2);
    QTest::mouseMove(view->GraphView, over);
    QTRY_VERIFY(view->Model().Hover().has_value());

    const QString path =
        kolvari::testing::SaveRendering(*view, QStringLiteral(KOLVARI_RENDER_DIR), QStringLiteral("run_view.png"));
    QVERIFY(!path.isEmpty());
    qInfo("Run view rendered to %s", qPrintable(path));
}

// The run view comparing the ride with a faster one: both runs in the graph
// and the map, the time delta below, the split table beside.
void RenderTest::runViewComparing() {
    kolvari::testing::QtRaceFolder temp;
    QVERIFY(temp.IsValid());
    const std::string ride = temp.Ride(QStringLiteral("Replay_0.dat"));
    const std::string guide = temp.FasterRide(QStringLiteral("Guide.dat"));

    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride);
    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(window.form);
    QVERIFY(view != nullptr);
    view->resize(900, 820);
    kolvari::testing::ScriptedRunViewDialogs dialogs;
    kolvari::testing::ClickCompareWith(*view, dialogs, guide);
    QVERIFY(view->Model().Comparing());
    // The size a user would give it on a desktop: the pictures as wide as
    // without the table.
    view->resize(1440, 900);
    QVERIFY(kolvari::testing::WaitUntilPicturesFit(*view));

    const QString path =
        kolvari::testing::SaveRendering(*view, QStringLiteral(KOLVARI_RENDER_DIR), QStringLiteral("run_view_compared.png"));
    QVERIFY(!path.isEmpty());
    qInfo("Run view rendered to %s", qPrintable(path));
}

// The run view at its least size, alone and comparing: no picture loses its
// axes, legend or words, no button is cut.
void RenderTest::runViewAtItsLeastSizes() {
    kolvari::testing::QtRaceFolder temp;
    QVERIFY(temp.IsValid());
    const std::string ride = temp.Ride(QStringLiteral("Replay_0.dat"));
    const std::string guide = temp.FasterRide(QStringLiteral("Guide.dat"));

    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride);
    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(window.form);
    QVERIFY(view != nullptr);
    kolvari::testing::ScriptedRunViewDialogs dialogs;

    for (const bool comparing : {false, true}) {
        if (comparing) {
            kolvari::testing::ClickCompareWith(*view, dialogs, guide);
            QVERIFY(view->Model().Comparing());
        }
        view->resize(1, 1);
        QVERIFY(kolvari::testing::WaitUntilPicturesFit(*view));
        const QString path = kolvari::testing::SaveRendering(
            *view, QStringLiteral(KOLVARI_RENDER_DIR),
            comparing ? QStringLiteral("run_view_least_compared.png") : QStringLiteral("run_view_least.png"));
        QVERIFY(!path.isEmpty());
        qInfo("Run view at %dx%d rendered to %s", view->width(), view->height(), qPrintable(path));
    }
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
