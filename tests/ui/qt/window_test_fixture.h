#pragma once

// What the Qt window tests share: a folder of race files for the test
// program, the main window with its dialogs scripted and its error box
// recorded, and files dropped on a widget.

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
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
    std::string Ride(const QString& name, SyntheticRide ride = {}) const {
        const std::string path = Path(name);
        MakeSyntheticRide(ride).WriteTo(path);
        return path;
    }
    // The ride again, 2.00 s faster to the finish, as `name`: what the run
    // view is compared with. Its path.
    std::string FasterRide(const QString& name) const {
        const std::string path = Path(name);
        MakeSyntheticRide({}).Name("Guide").Ticks(342, 5971, 11500).WriteTo(path);
        return path;
    }

private:
    QTemporaryDir dir_;
};

// The main window, built from `commandLine`. Its file dialogs and its error
// box are the scripted ones unless the test asks for the system's.
struct MainWindowFixture {
    enum Scripted : unsigned { kNone = 0, kDialogs = 1, kErrorBox = 2, kBoth = 3 };

    explicit MainWindowFixture(std::vector<std::string> commandLine = {}, unsigned scripted = kBoth)
        : arguments(WithArguments(std::move(commandLine))), form(arguments) {
        if ((scripted & kDialogs) != 0) {
            form.UseFileDialogs(&dialogs);
        }
        if ((scripted & kErrorBox) != 0) {
            form.UseErrorBox(&errors);
        }
    }

    // Shows the window; false when it never reached the screen.
    bool Show() {
        form.show();
        return QTest::qWaitForWindowExposed(&form);
    }

    // "Open file..." answered with `path`.
    void Open(const std::string& path) {
        dialogs.openAnswers.push_back(DialogAnswer::Choose(path));
        QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    }

    FixedProgramArguments arguments;
    ScriptedDialogs dialogs;
    RecordedErrors errors;
    qt::TMainForm form;

private:
    static FixedProgramArguments WithArguments(std::vector<std::string> commandLine) {
        FixedProgramArguments line;
        line.arguments = std::move(commandLine);
        return line;
    }
};

// Clicks Pictures... on `form`: the run view once it is on the screen, or
// nullptr.
inline qt::TRunViewForm* OpenRunView(qt::TMainForm& form) {
    QTest::mouseClick(form.PicturesButton, Qt::LeftButton);
    qt::TRunViewForm* view = form.RunView();
    return view != nullptr && QTest::qWaitForWindowExposed(view) ? view : nullptr;
}

// "Compare with..." on `view`, answered with `reference` through `dialogs`
// (which the view goes on using).
inline void ClickCompareWith(qt::TRunViewForm& view, ScriptedRunViewDialogs& dialogs, const std::string& reference) {
    dialogs.compareAnswers.push_back(DialogAnswer::Choose(reference));
    view.UseDialogs(&dialogs);
    QTest::mouseClick(view.CompareButton, Qt::LeftButton);
}

// How a drag of `urls` onto a widget went.
struct DropOutcome {
    bool entered = false;   // the drag was accepted on entering
    bool dropped = false;   // the drop was accepted
    Qt::DropAction action = Qt::IgnoreAction;
};

// Drags `data` onto `target` offering `offered`, and drops it there.
inline DropOutcome DropOn(QWidget& target, const QMimeData& data, Qt::DropActions offered = Qt::CopyAction) {
    DropOutcome outcome;
    QDragEnterEvent enter(QPoint(20, 20), offered, &data, Qt::LeftButton, Qt::NoModifier);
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

// Drags `urls` onto `target` offering `offered`, and drops them there.
inline DropOutcome DropOn(QWidget& target, const QList<QUrl>& urls, Qt::DropActions offered = Qt::CopyAction) {
    QMimeData data;
    data.setUrls(urls);
    return DropOn(target, data, offered);
}

}  // namespace kolvari::testing
