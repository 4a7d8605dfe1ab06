// Renders the window with a report shown to a PNG under the build folder,
// kept for a person to look at; the picture is not compared.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "ui/fake_window.h"
#include "race_builder/synthetic_ride.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"

class RenderTest : public QObject {
    Q_OBJECT

private slots:
    void windowWithReport();
};

void RenderTest::windowWithReport() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const std::string ride = kolvari::qt::PathFromQt(temp.filePath(QStringLiteral("Replay_0.dat")));
    // A racer name in the game's encoding, Windows-1252: the window shows "Jürgen".
    kolvari::testing::MakeSyntheticRide({}).Name("J\xFCrgen").WriteTo(ride);

    kolvari::testing::FixedCommandLine arguments;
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
    QCOMPARE(picture.size() / picture.devicePixelRatio(), QSize(504, 386));
    const QString path = QDir(folder).filePath(QStringLiteral("main_window.png"));
    QVERIFY(picture.save(path));
    qInfo("Window rendered to %s", qPrintable(path));
}

QTEST_MAIN(RenderTest)
#include "render_test.moc"
