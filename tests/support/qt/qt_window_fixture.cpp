/*
 * Drives the real Qt widgets through synthetic clicks, drags and event-loop waits, with file
 * dialogs answered from queues. A test writes rides into the folder, shows the main window, opens
 * a ride and then the run view; the comparison and the picture wait work on that view. Answers are
 * queued before the click that needs them. The waits report a timeout by returning false, so the
 * caller has to check the result.
 */
#include "support/qt/qt_window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QTest>

namespace kolvari::testing {
namespace {

FixedProgramArguments WithArguments(std::vector<std::string> commandLine) {
    FixedProgramArguments line;
    line.arguments = std::move(commandLine);
    return line;
}

}  // namespace

std::string QtRaceFolder::Ride(const QString& name, SyntheticRide ride) const {
    const std::string path = Path(name);
    MakeSyntheticRide(ride).WriteTo(path);
    return path;
}

std::string QtRaceFolder::FasterRide(const QString& name) const {
    const std::string path = Path(name);
    MakeSyntheticRide({}).Name("Guide").Ticks(342, 5971, 11500).WriteTo(path);
    return path;
}

// The form receives `arguments` while it is being built, so that member must stay declared before
// `form`. Each bit of `scripted` is tested alone: 1 scripts just the dialogs, 3 the error box too.
MainWindowFixture::MainWindowFixture(std::vector<std::string> commandLine, unsigned scripted)
    : arguments(WithArguments(std::move(commandLine))), form(arguments) {
    if ((scripted & kDialogs) != 0) {
        form.UseFileDialogs(&dialogs);
    }
    if ((scripted & kErrorBox) != 0) {
        form.UseErrorBox(&errors);
    }
}

bool MainWindowFixture::Show() {
    form.show();
    return QTest::qWaitForWindowExposed(&form);
}

void MainWindowFixture::Open(const std::string& path) {
    // The click runs its handler before returning, so the answer must already be waiting.
    dialogs.openAnswers.push_back(DialogAnswer::Choose(path));
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
}

qt::TRunViewForm* OpenRunView(qt::TMainForm& form) {
    QTest::mouseClick(form.PicturesButton, Qt::LeftButton);
    qt::TRunViewForm* view = form.RunView();
    return view != nullptr && QTest::qWaitForWindowExposed(view) ? view : nullptr;
}

void ClickCompareWith(qt::TRunViewForm& view, ScriptedRunViewDialogs& dialogs, const std::string& reference) {
    dialogs.compareAnswers.push_back(DialogAnswer::Choose(reference));
    view.UseDialogs(&dialogs);
    QTest::mouseClick(view.CompareButton, Qt::LeftButton);
}

bool WaitUntilPicturesFit(qt::TRunViewForm& view) {
    // Pending layout requests are handled first, so that the sizes compared below are the laid-out
    // ones.
    QCoreApplication::sendPostedEvents();
    if (view.layout() != nullptr) {
        view.layout()->activate();
    }
    const std::pair<RunPicture, QWidget*> shown[] = {
        {RunPicture::Graph, view.GraphView}, {RunPicture::Map, view.MapView}, {RunPicture::Delta, view.DeltaView}};
    return QTest::qWaitFor(
        [&] {
            // Sizes are read afresh on each poll, so a resize during the wait counts. Hidden views
            // are skipped; with none visible the wait succeeds at once.
            for (const auto& [which, widget] : shown) {
                if (widget == nullptr || !widget->isVisible()) {
                    continue;
                }
                const pictures::Picture* built = view.Model().Built(which);
                if (built == nullptr || built->width != widget->width() || built->height != widget->height()) {
                    return false;
                }
            }
            return true;
        },
        20000);
}

bool WaitForPostedEvents() {
    bool reached = false;
    // Queued behind what is already posted, so the flag turns true after those events.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, 20000);
}

DropOutcome DropOn(QWidget& target, const QMimeData& data, Qt::DropActions offered) {
    DropOutcome outcome;
    QDragEnterEvent enter(QPoint(20, 20), offered, &data, Qt::LeftButton, Qt::NoModifier);
    // Both events start out ignored, so acceptance has to come from a handler. The drop is sent
    // even when the enter was refused, which keeps the two results independent.
    enter.ignore();
    QApplication::sendEvent(&target, &enter);
    outcome.entered = enter.isAccepted();
    QDropEvent drop(QPointF(20, 20), offered, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(&target, &drop);
    outcome.dropped = drop.isAccepted();
    outcome.action = drop.dropAction();
    return outcome;
}

DropOutcome DropOn(QWidget& target, const QList<QUrl>& urls, Qt::DropActions offered) {
    QMimeData data;
    data.setUrls(urls);
    return DropOn(target, data, offered);
}

QString SaveRendering(QWidget& widget, const QString& folder, const QString& name) {
    if (!QDir().mkpath(folder)) {
        return QString();
    }
    const QString path = QDir(folder).filePath(name);
    // The image format follows from the extension of `name`.
    return widget.grab().toImage().save(path) ? path : QString();
}

}  // namespace kolvari::testing
