#pragma once

// What the Qt window tests share, compiled once for all of them
// (kolvari_qt_window_fixture): a folder of race files for the test program,
// the main window with its dialogs scripted and its error box recorded, the
// run view opened and compared, files dropped on a widget, and a window
// rendered to a PNG for a person to look at.

#include <QList>
#include <QMimeData>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "ui/fake_window.h"
#include "ui/qt/main_form.h"
#include "ui/qt/run_view_form.h"
#include "ui/qt/qt_text.h"

namespace kolvari::testing {

// A folder of the test program's own, removed with its files at the end.
class QtRaceFolder {
public:
    bool IsValid() const { return dir_.isValid(); }
    QString QtPath(const QString& name) const { return dir_.filePath(name); }
    std::string Path(const QString& name) const { return qt::PathFromQt(dir_.filePath(name)); }
    // Writes a synthetic ride as `name`; its path.
    std::string Ride(const QString& name, SyntheticRide ride = {}) const;
    // The ride again, 2.00 s faster to the finish, as `name`: what the run
    // view is compared with. Its path.
    std::string FasterRide(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// The main window, built from `commandLine`. Its file dialogs and its error
// box are the scripted ones unless the test asks for the system's.
struct MainWindowFixture {
    enum Scripted : unsigned { kNone = 0, kDialogs = 1, kErrorBox = 2, kBoth = 3 };

    explicit MainWindowFixture(std::vector<std::string> commandLine = {}, unsigned scripted = kBoth);

    // Shows the window; false when it never reached the screen.
    bool Show();

    // "Open file..." answered with `path`.
    void Open(const std::string& path);

    FixedProgramArguments arguments;
    ScriptedDialogs dialogs;
    RecordedErrors errors;
    qt::TMainForm form;

};

// Clicks Pictures... on `form`: the run view once it is on the screen, or
// nullptr.
qt::TRunViewForm* OpenRunView(qt::TMainForm& form);

// "Compare with..." on `view`, answered with `reference` through `dialogs`
// (which the view goes on using).
void ClickCompareWith(qt::TRunViewForm& view, ScriptedRunViewDialogs& dialogs, const std::string& reference);

// Waits, up to a limit generous for a loaded machine, until `view` is laid
// out at its size and every picture it shows is built at its view's size;
// false when that never came.
bool WaitUntilPicturesFit(qt::TRunViewForm& view);

// Waits until everything posted to the event loop before the call has been
// handled: what a window does next on its own has been done.
bool WaitForPostedEvents();

// How a drag of `urls` onto a widget went.
struct DropOutcome {
    bool entered = false;   // the drag was accepted on entering
    bool dropped = false;   // the drop was accepted
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags `data` onto `target` offering `offered`, and drops it there.
DropOutcome DropOn(QWidget& target, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction);

// Drags `urls` onto `target` offering `offered`, and drops them there.
DropOutcome DropOn(QWidget& target, const QList<QUrl>& urls, Qt::DropActions offered = Qt::CopyAction);

// Renders `widget` as it is on the screen to the PNG `name` in `folder`
// (made when missing); the file's path, or empty when it was not written.
QString SaveRendering(QWidget& widget, const QString& folder, const QString& name);

}  // namespace kolvari::testing
