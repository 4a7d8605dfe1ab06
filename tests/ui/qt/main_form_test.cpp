// The Qt binding of the main window, on the offscreen platform.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QAccessible>
#include <QLabel>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "ui/fake_window.h"
#include "race_builder/synthetic_ride.h"
#include "report/report_race.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"
#include "support/temp_folder.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"
#include "support/qt/qt_window_fixture.h"

using kolvari::RaceSummary;
using kolvari::qt::PathToQt;
using kolvari::qt::TMainForm;
using kolvari::testing::CollectingResultList;
using kolvari::testing::DialogAnswer;
using kolvari::testing::DropOn;
using kolvari::testing::MainWindowFixture;
using kolvari::testing::ReadBytes;
using kolvari::testing::RecordedErrors;
using kolvari::testing::ScriptedDialogs;

namespace {

// The report lines of `path` read into a fresh summary, as the result list gets them.
std::vector<std::string> ReportLinesOf(const std::string& path) {
    // A file that cannot be opened still gives lines: the first is the failure message.
    // startUpWithAMissingFileShowsTheFailureAndStaysOpen relies on that.
    RaceSummary summary;
    CollectingResultList list;
    kolvari::testing::LoadRace(path, summary, list);
    kolvari::ReportRace(summary, "", list);
    return list.lines;
}

// Gives one string per text block, so a long line that the box wraps over several screen rows
// still counts once. Text ending in a line break leaves an empty last block, and an empty box has
// exactly one; that is why most expected lists end in an empty string.
QStringList Rows(const QPlainTextEdit& box) {
    QStringList rows;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        rows << block.text();
    }
    return rows;
}

// Turns report lines, which are raw bytes, into the text the box is expected to hold. It does not
// add the empty last row; callers append `QString()` for it.
QStringList Shown(const std::vector<std::string>& lines) {
    QStringList rows;
    for (const std::string& line : lines) {
        rows << kolvari::qt::ResultText(line);
    }
    return rows;
}

// Runs `inspect` on the modal dialog that the next call opens, which should
// end it. Fails instead of blocking: none showing up ends the wait, and
// dialogs still open a second later are cancelled. The timers go with `owner`.
void WhenModalShows(QObject& owner, std::function<void(QWidget&)> inspect) {
    // Must be armed before the call that opens the dialog, since that call blocks in its own event
    // loop and only a timer can act inside it.
    auto* poll = new QTimer(&owner);
    // The count is shared through a pointer because the lambda is not mutable and is copied into
    // the connection.
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [&owner, poll, tries, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        // At 10 ms a tick, 200 tries wait about two seconds. Ticks 1 to 199 without a dialog
        // return here; the 200th falls through, stops the timer and leaves without inspecting.
        if (modal == nullptr && ++*tries < 200) {
            return;
        }
        // Stopped before the inspection, which may run the event loop itself; a live timer would
        // then fire again and inspect the same dialog twice. Deletion is deferred because the
        // timer is still emitting its signal.
        poll->stop();
        poll->deleteLater();
        if (modal == nullptr) {
            return;
        }
        // Whatever is still open a second after the inspection (the dialog,
        // or a message box it opened over itself while being ended) is
        // cancelled, topmost first; the inspection may wait as long as it
        // needs.
        auto* sweep = new QTimer(&owner);
        // The QPointer turns null if the dialog is destroyed, so a later tick never touches a dead
        // widget.
        QObject::connect(sweep, &QTimer::timeout, sweep, [sweep, left = QPointer<QWidget>(modal)] {
            QWidget* top = QApplication::activeModalWidget();
            // The normal way out: the inspection has ended the dialog, so the first tick finds it
            // hidden or gone and the sweep removes itself.
            if (left.isNull() || !left->isVisible() || top == nullptr) {
                sweep->stop();
                sweep->deleteLater();
                return;
            }
            // One window is ended per tick, so a message box lying over a file dialog goes first
            // and the file dialog a second later.
            if (auto* dialog = qobject_cast<QDialog*>(top)) {
                dialog->reject();
            } else {
                top->close();
            }
        });
        inspect(*modal);
        // Started only once the inspection has returned. Started earlier, it could cancel the
        // dialog under an inspection that waits in the event loop.
        sweep->start(1000);
    });
    poll->start(10);
}

}  // namespace

// QTest runs the private slots as test functions, except that initTestCase runs once before them
// and a `_data` slot supplies the rows for its namesake. Each test builds its own
// MainWindowFixture, so no window state passes between tests; only the folder and the ride file
// are shared.
class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsStandWhereTheyBelong_data();
    void controlsStandWhereTheyBelong();
    void windowTexts();
    void fontsAndBoxes();
    void dialogSettings();
    void fileDialogsAreMadeAtFirstUseInTheStartFolder();
    void tabOrder();
    void hintsNeverShow();
    void openShowsTheReportWithValuesAtColumn41();
    void saveWritesTheReportFile();
    void statusLineShowsEachCommandsLineAsItsName();
    void clearAndExit();
    void keysAloneDriveTheWindow();
    void otherSenderDoesNothing();
    void typedTextStaysAndLinesFollowIt();
    void eightBitTextIsDecodedOnlyForTheScreen();
    void errorLeavingACommandGoesToTheErrorBox();
    void errorBoxHasTitleIconAndOk();
    void systemDialogsAnswerTheCommands();
    void aNameTypedAndConfirmedWithEnterLeavesNoPopupBehind();
    void droppedFileOpensLikeOpen();
    void otherDropsAreRefused();
    void startUpShowsTheReportOfTheFileGivenToOpen();
    void startUpWithAMissingFileShowsTheFailureAndStaysOpen();

private:
    // Shared by all tests and not emptied between them, so tests that write files use names of
    // their own. `missing.dat` must never be created here: two tests need it to be absent.
    kolvari::testing::QtRaceFolder temp_;
    // Path of the ride file in the program's narrow form; PathToQt converts it where Qt wants a
    // QString. Tests compare against the report of this file, so none may change it.
    std::string ride_;
};

// If a check fails here, QTest skips the test functions, so none of them runs without the ride
// file.
void MainFormTest::initTestCase() {
    QVERIFY(temp_.IsValid());
    ride_ = temp_.Ride(QStringLiteral("Replay_0.dat"));
}

// Rectangles are x, y, width, height inside the window. The result box ends at 56 + 322 = 378,
// which leaves 4 pixels before the status line at 382; a change to one of them has to respect the
// other.
void MainFormTest::controlsStandWhereTheyBelong_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("Help") << "Help" << QRect(8, 8, 489, 33);
    QTest::newRow("OpenButton") << "OpenButton" << QRect(8, 56, 129, 25);
    QTest::newRow("SaveButton") << "SaveButton" << QRect(8, 96, 129, 25);
    QTest::newRow("Result") << "Result" << QRect(144, 56, 354, 322);
    QTest::newRow("ExitButton") << "ExitButton" << QRect(8, 348, 129, 28);
    QTest::newRow("ClearButton") << "ClearButton" << QRect(8, 315, 129, 28);
    QTest::newRow("PicturesButton") << "PicturesButton" << QRect(8, 136, 129, 25);
    QTest::newRow("StatusLine") << "StatusLine" << QRect(144, 382, 354, 20);
}

// Runs once for each data row, each time with a new window, so the resize at the end cannot affect
// the next row.
void MainFormTest::controlsStandWhereTheyBelong() {
    QFETCH(QString, control);
    QFETCH(QRect, geometry);
    MainWindowFixture window;
    TMainForm& form = window.form;
    // Maps the row's name to the control. `at` throws on an unknown name, so a new data row needs
    // an entry here too.
    const std::map<QString, QWidget*> controls = {
        {"Help", form.Help},         {"OpenButton", form.OpenButton}, {"SaveButton", form.SaveButton},
        {"Result", form.Result},     {"ExitButton", form.ExitButton}, {"ClearButton", form.ClearButton},
        {"PicturesButton", form.PicturesButton}, {"StatusLine", form.StatusLine},
    };
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Measured only after the window is exposed, so that anything showing it does to size or
    // positions is included.
    QCOMPARE(form.size(), QSize(504, 408));
    QCOMPARE(controls.at(control)->geometry(), geometry);
    // Nothing is anchored: a resized window leaves the controls as they are.
    form.resize(700, 500);
    QCOMPARE(controls.at(control)->geometry(), geometry);
}

// The `&` in a button text marks its access key, as in Alt+O for "&Open file...".
// keysAloneDriveTheWindow presses these keys, so changing a letter here breaks that test as well.
void MainFormTest::windowTexts() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Kolvari DAT Analyzer by Brelmot"));
    QCOMPARE(form.OpenButton->text(), QStringLiteral("&Open file..."));
    QCOMPARE(form.SaveButton->text(), QStringLiteral("&Save..."));
    QCOMPARE(form.ClearButton->text(), QStringLiteral("&Clear"));
    QCOMPARE(form.ExitButton->text(), QStringLiteral("&Exit"));
    QCOMPARE(form.PicturesButton->text(), QStringLiteral("&Pictures..."));
    // The hint texts are set although hintsNeverShow expects that they do not pop up; that test
    // also requires them not to be empty.
    QCOMPARE(form.OpenButton->toolTip(),
             QStringLiteral("Open the DAT race file of Kolvari and show the times and statistics"));
    QCOMPARE(form.SaveButton->toolTip(), QStringLiteral("Save the text from the window to the text file"));
    QCOMPARE(form.ClearButton->toolTip(), QStringLiteral("Clear the text window"));
    QCOMPARE(form.ExitButton->toolTip(), QStringLiteral("Quit the program without saving"));
    QCOMPARE(form.PicturesButton->toolTip(),
             QStringLiteral("Show the speed graph and the route map of the last race file opened"));
    // The macro is joined to the literal before it at compile time, so it has to expand to a plain
    // string literal.
    QCOMPARE(Rows(*form.Help),
             QStringList({" Open any race dat file of the game (e.g. Guide.dat or Replay_0.dat) to see and ",
                          " save the race statistics. More downloads: " KOLVARI_TEST_DOWNLOAD_URL}));
    QCOMPARE(form.Result->toPlainText(), QString());
}

void MainFormTest::fontsAndBoxes() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QVERIFY(window.Show());

    // QFontInfo describes the font really used, whereas the widget's QFont only holds what was
    // asked for.
    const QFontInfo help(form.Help->font());
    QVERIFY(help.bold());
    QCOMPARE(help.pixelSize(), 11);
    for (QPushButton* button :
         {form.OpenButton, form.SaveButton, form.ClearButton, form.ExitButton, form.PicturesButton}) {
        const QFontInfo font(button->font());
        QVERIFY(font.bold());
        QCOMPARE(font.pixelSize(), 13);
    }
    // Whatever font stands in for Courier New, it must be a monospace one.
    const QFontInfo result(form.Result->font());
    QVERIFY2(result.fixedPitch(), qPrintable(result.family()));
    QVERIFY(!result.bold());
    QCOMPARE(result.pixelSize(), 12);

    // A line wider than the box goes on in the next row without being split,
    // and text beyond the box brings up no scroll bar.
    form.AddLine(std::string(200, 'w') + " end");
    // Enough rows to overflow the box: even at 12 pixels a row, 60 rows need 720 pixels and the
    // box is 322 high. Without the overflow the scroll bar checks would prove nothing.
    for (int i = 0; i < 60; ++i) {
        form.AddLine("row " + std::to_string(i));
    }
    // The whole added line is one block, and `lineCount` tells over how many screen rows it is
    // laid out. Finding " end" in the first block shows that wrapping put no break into the text
    // itself.
    const QTextBlock wide = form.Result->document()->firstBlock();
    QVERIFY(wide.text().endsWith(QStringLiteral(" end")));
    QVERIFY(wide.layout()->lineCount() > 1);
    QVERIFY(!form.Result->verticalScrollBar()->isVisible());
    QVERIFY(!form.Result->horizontalScrollBar()->isVisible());
    QVERIFY(!form.Help->verticalScrollBar()->isVisible());
}

// Reads the settings from the dialog objects without showing them.
void MainFormTest::dialogSettings() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QCOMPARE(form.OpenDialog()->windowTitle(), QStringLiteral("Choose a file for getting times"));
    QCOMPARE(form.OpenDialog()->nameFilters(),
             QStringList({"Input data files (*.dat)", "Output (text) files (*.txt)", "All Files (*)"}));
    QCOMPARE(form.OpenDialog()->selectedNameFilter(), QStringLiteral("Input data files (*.dat)"));
    QCOMPARE(form.OpenDialog()->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(form.OpenDialog()->acceptMode(), QFileDialog::AcceptOpen);

    QCOMPARE(form.SaveDialog()->nameFilters(),
             QStringList({"Output (text) files (*.txt)", "Input data files (*.dat)", "All Files (*)"}));
    QCOMPARE(form.SaveDialog()->selectedNameFilter(), QStringLiteral("Output (text) files (*.txt)"));
    QCOMPARE(form.SaveDialog()->acceptMode(), QFileDialog::AcceptSave);
    // With this option QFileDialog does not ask before an existing file is chosen for saving.
    QVERIFY(form.SaveDialog()->testOption(QFileDialog::DontConfirmOverwrite));
    // With a default suffix QFileDialog would extend a name typed without one;
    // systemDialogsAnswerTheCommands checks that such a name is written as typed.
    QCOMPARE(form.SaveDialog()->defaultSuffix(), QString());
}

void MainFormTest::fileDialogsAreMadeAtFirstUseInTheStartFolder() {
    const QString start = QDir::currentPath();
    MainWindowFixture window({}, MainWindowFixture::kNone);
    QVERIFY(window.Show());
    window.form.StartUp();
    // Neither showing the window nor StartUp may create a file dialog; the first call of
    // OpenDialog or SaveDialog does.
    QVERIFY(window.form.findChildren<QFileDialog*>().isEmpty());
    // The working folder moves before the first Open; the dialogs still
    // open where the program was started.
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    QFileDialog* open = window.form.OpenDialog();
    QFileDialog* save = window.form.SaveDialog();
    // The working folder is restored before the comparisons, because a failing QCOMPARE returns at
    // once and would leave later tests in the temporary folder.
    QVERIFY(QDir::setCurrent(start));
    QCOMPARE(open->directory().absolutePath(), QDir(start).absolutePath());
    QCOMPARE(save->directory().absolutePath(), QDir(start).absolutePath());
    QCOMPARE(window.form.findChildren<QFileDialog*>().size(), 2);
    // A second call returns the same object, so settings and folder last from one use to the next.
    QCOMPARE(window.form.OpenDialog(), open);
}

void MainFormTest::tabOrder() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    form.show();
    form.activateWindow();
    // Without an active window `QApplication::focusWidget()` is null and the key clicks below
    // would have no target.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Help->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), form.Help);
    // Starts after Help and ends with it, so seven Tabs prove that the ring closes. The status
    // line is not part of it.
    const std::vector<QWidget*> order = {form.OpenButton,  form.SaveButton,     form.Result, form.ExitButton,
                                         form.ClearButton, form.PicturesButton, form.Help};
    for (QWidget* next : order) {
        // The key goes to whatever has the focus now, so each step also depends on the one before
        // having landed correctly.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Tab moves on from the boxes instead of typing a tab into them.
    QCOMPARE(form.Help->toPlainText().count(QLatin1Char('\t')), 0);
}

void MainFormTest::hintsNeverShow() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QVERIFY(window.Show());
    for (QPushButton* button :
         {form.OpenButton, form.SaveButton, form.ClearButton, form.ExitButton, form.PicturesButton}) {
        QVERIFY(!button->toolTip().isEmpty());
        // Sends by hand the event Qt creates when the mouse rests on a widget, so the test need
        // not wait for the hover delay.
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        // `sendEvent` returns only after the event has been handled, so the tooltip's state can be
        // checked straight away.
        QApplication::sendEvent(button, &tip);
        QVERIFY(!QToolTip::isVisible());
    }
}

void MainFormTest::openShowsTheReportWithValuesAtColumn41() {
    MainWindowFixture window({"first.dat"});
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    // Scripted answers stand in for the user: each dialog the window opens takes one, and
    // `openShownWith` records the name it was shown with.
    dialogs.openAnswers = {DialogAnswer::Choose(ride_)};
    QVERIFY(window.Show());

    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    // With no file opened yet, the dialog proposes the program's argument.
    QCOMPARE(dialogs.openShownWith, std::vector<std::string>({"first.dat"}));
    const std::vector<std::string> report = ReportLinesOf(ride_);
    QCOMPARE(Rows(*form.Result), Shown(report) << QString());

    // Every value field starts 40 columns to the right of its row's start,
    // on the same row of the screen, and the row does not wrap.
    const qreal column = QFontMetricsF(form.Result->font()).horizontalAdvance(QLatin1Char(' '));
    // Counts the rows really measured. Rows without a tab are skipped, so if the box lost its tabs
    // the loop would check nothing and still pass.
    int aligned = 0;
    for (QTextBlock block = form.Result->document()->begin(); block.isValid(); block = block.next()) {
        // The value field begins after the last tab of the row, so an earlier tab in the label
        // part does no harm.
        const int lastTab = block.text().lastIndexOf(QLatin1Char('\t'));
        if (lastTab < 0) {
            continue;
        }
        QTextCursor cursor(block);
        const QRect start = form.Result->cursorRect(cursor);
        // Cursor positions count from the start of the document, hence the block's own position is
        // added. For "ab\tc" the last tab is at 2, so the value starts at offset 3.
        cursor.setPosition(block.position() + lastTab + 1);
        const QRect value = form.Result->cursorRect(cursor);
        // A block's length includes its separator, so one is taken off to stay in the row: "ab\tc"
        // has length 5 and ends at offset 4.
        cursor.setPosition(block.position() + block.length() - 1);
        const QRect end = form.Result->cursorRect(cursor);
        // Equal tops for the start, the value and the end mean that the row takes a single screen
        // row.
        QVERIFY2(value.top() == start.top() && end.top() == start.top(), qPrintable(block.text()));
        // `cursorRect` gives whole pixels while the space width may be fractional, so one pixel of
        // difference is allowed.
        QVERIFY2(qAbs(value.left() - start.left() - 40 * column) <= 1.0, qPrintable(block.text()));
        ++aligned;
    }
    QCOMPARE(aligned, int(std::count_if(report.begin(), report.end(), [](const std::string& line) {
                 return line.find('\t') != std::string::npos;
             })));
    // Keeps the comparison above from passing on a report with few or no value rows.
    QVERIFY(aligned >= 10);
}

void MainFormTest::saveWritesTheReportFile() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    const std::string report = temp_.Path(QStringLiteral("saved"));
    dialogs.openAnswers = {DialogAnswer::Choose(ride_)};
    dialogs.saveAnswers = {DialogAnswer::Choose(report)};

    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    // Save proposes the opened file's folder and name with the extension changed: `Replay_0.dat`
    // becomes `Replay_0.txt`.
    QCOMPARE(dialogs.saveShownWith,
             std::vector<std::string>({temp_.Path(QStringLiteral("Replay_0.txt"))}));
    // The report's rows, then "Times Saved" (its carriage return ends the row).
    QCOMPARE(Rows(*form.Result), Shown(ReportLinesOf(ride_)) << QStringLiteral("Times Saved") << QString());
    const std::string written = ReadBytes(report);
    // `rfind` with position 0 can match only at the very start, so this is a prefix test.
    QVERIFY(written.rfind("Data of race of ", 0) == 0);
    // The ride's report has 20 lines, so the "Times Saved" row shown in the box is not in the
    // file.
    QCOMPARE(std::count(written.begin(), written.end(), '\n'), 20);
}

void MainFormTest::statusLineShowsEachCommandsLineAsItsName() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    QVERIFY(window.Show());
    // The folder in this path does not exist, so creating the file fails.
    const QString unwritable = temp_.QtPath(QStringLiteral("no folder/report.txt"));
    dialogs.openAnswers = {DialogAnswer::Choose(temp_.Path(QStringLiteral("missing.dat"))),
                           DialogAnswer::Choose(ride_)};
    dialogs.saveAnswers = {DialogAnswer::Choose(temp_.Path(QStringLiteral("a.txt"))),
                           DialogAnswer::Choose(temp_.Path(QStringLiteral("b.txt"))),
                           DialogAnswer::Choose(kolvari::qt::PathFromQt(unwritable))};
    struct Step {
        // Names the step in the failure message, since every step runs through the same checks.
        const char* what;
        QPushButton* button;
        QString status;
        int rows;   // the result box's rows, the empty one after the last break counted
    };
    // The steps build on each other and must stay in this order. The failed load shows its
    // message, 20 report lines and the empty row: 22. The good load replaces them with 20 + 1 =
    // 21. Each save, failed or not, adds one row: 22, 23, 24. Clearing leaves the single empty
    // row.
    const std::vector<Step> steps = {
        {"failed load", form.OpenButton, QString::fromLatin1(kolvari::kCannotOpenInputFile), 22},
        {"good load", form.OpenButton, QString(), 21},
        {"saved", form.SaveButton, QStringLiteral("Times Saved"), 22},
        {"saved again", form.SaveButton, QStringLiteral("Times Saved"), 23},
        {"not saved", form.SaveButton, QStringLiteral("Can't create file ") + unwritable, 24},
        {"cleared", form.ClearButton, QString(), 1},
    };
    for (const Step& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        QVERIFY2(form.StatusLine->text() == step.status, step.what);
        // Screen readers take a control's name from this interface, so it has to follow the text
        // at every step, including back to empty.
        const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form.StatusLine);
        QVERIFY2(face->text(QAccessible::Name) == step.status, step.what);
        // The line stays visible even while it has no text.
        QVERIFY2(form.StatusLine->isVisible(), step.what);
        const QStringList rows = Rows(*form.Result);
        QVERIFY2(rows.size() == step.rows, step.what);
        // `contains` looks for a whole row equal to the status, so the message must stand in the
        // box on a row of its own.
        if (!step.status.isEmpty()) {
            QVERIFY2(rows.contains(step.status), step.what);
        }
        // `bottom()` of a QRect is top + height - 1, here 56 + 322 - 1 = 377, and the status line
        // starts at 382.
        QVERIFY2(form.StatusLine->geometry().top() >= form.Result->geometry().bottom(), step.what);
    }
}

void MainFormTest::clearAndExit() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QVERIFY(window.Show());
    form.AddLine("a line");
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    QCOMPARE(form.Result->toPlainText(), QString());
    form.AddLine("unsaved");
    // The box still holds unsaved text; the window closes on the click without asking.
    QTest::mouseClick(form.ExitButton, Qt::LeftButton);
    QVERIFY(!form.isVisible());
}

// Open, save, the run view, clear and exit with no mouse: Ctrl+O and Ctrl+S
// as menu shortcuts, every button by its access key (Alt+letter).
void MainFormTest::keysAloneDriveTheWindow() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    const std::string report = temp_.Path(QStringLiteral("saved by keys"));
    const std::string second = temp_.Path(QStringLiteral("saved by alt"));
    // Two answers for each dialog: the first for the Ctrl shortcut, the second for the Alt key.
    dialogs.openAnswers = {DialogAnswer::Choose(ride_), DialogAnswer::Choose(ride_)};
    dialogs.saveAnswers = {DialogAnswer::Choose(report), DialogAnswer::Choose(second)};
    QVERIFY(window.Show());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Sent to the focused control and not to the form, since a shortcut has to work wherever the
    // focus is. Its effect is complete when the call returns, so plain QCOMPARE is enough.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(dialogs.openShownWith.size(), std::size_t{1});
    QCOMPARE(Rows(*form.Result), Shown(ReportLinesOf(ride_)) << QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(dialogs.saveShownWith.size(), std::size_t{1});
    QVERIFY(ReadBytes(report).rfind("Data of race of ", 0) == 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    // A button's access key clicks it as a short animation does.
    QTRY_COMPARE(form.Result->toPlainText(), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    QTRY_COMPARE(dialogs.openShownWith.size(), std::size_t{2});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    // The check waits for the delayed click. The save is done within that click, so the file can
    // be read as soon as the dialog is on record.
    QTRY_COMPARE(dialogs.saveShownWith.size(), std::size_t{2});
    QVERIFY(ReadBytes(second).rfind("Data of race of ", 0) == 0);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // The view does not have to exist right after the key, so the pointer is awaited before the
    // next line uses it.
    QTRY_VERIFY(form.RunView() != nullptr);
    QTRY_VERIFY(form.RunView()->isVisible());
    // Esc closes the run view; the main window stays.
    QTRY_VERIFY(form.RunView()->isActiveWindow());
    // Goes to the focused widget of the active window. That is why the run view had to become
    // active first; otherwise Esc would reach the main window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!form.RunView()->isVisible());
    QVERIFY(form.isVisible());

    // With the run view closed, the main window has to be active again before Alt+E can find its
    // button.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(!form.isVisible());
}

void MainFormTest::otherSenderDoesNothing() {
    MainWindowFixture window;   // any dialog shown would throw into the error box
    TMainForm& form = window.form;
    const ScriptedDialogs& dialogs = window.dialogs;
    const RecordedErrors& errors = window.errors;
    form.AddLine("kept");
    // Commands are chosen by the sender. A control that is no command button, and a null sender,
    // must both be ignored without an error.
    form.ButtonClick(form.Result);
    form.ButtonClick(nullptr);
    QCOMPARE(Rows(*form.Result), QStringList({"kept", ""}));
    QVERIFY(dialogs.openShownWith.empty() && dialogs.saveShownWith.empty());
    QVERIFY(errors.messages.empty());
}

void MainFormTest::typedTextStaysAndLinesFollowIt() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    QVERIFY(window.Show());
    form.AddLine("first");
    form.Result->moveCursor(QTextCursor::End);
    // The added line left an empty row at the end, and the typing fills it.
    QTest::keyClicks(form.Result, "typed");
    // The last row now holds typed text, so the line starts a new row and is not glued to "typed".
    form.AddLine("second");
    QCOMPARE(Rows(*form.Result), QStringList({"first", "typed", "second", ""}));
    // Typed without moving the cursor first, so AddLine must have left it at the end of the text.
    QTest::keyClicks(form.Result, "more");
    // Return ends the typed row, so "third" goes into the empty row that follows and no blank row
    // appears between them.
    QTest::keyClick(form.Result, Qt::Key_Return);
    form.AddLine("third");
    QCOMPARE(Rows(*form.Result), QStringList({"first", "typed", "second", "more", "third", ""}));
}

void MainFormTest::eightBitTextIsDecodedOnlyForTheScreen() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    // Racer names are Windows-1252, whatever the system's encoding (UTF-8 here).
    const std::string race = temp_.Path(QStringLiteral("Juergen.dat"));
    // In Windows-1252 byte FC is ü and 80 is the euro sign. Byte 81 has no character there and is
    // expected on screen as U+0081.
    kolvari::testing::MakeSyntheticRide({}).Name("J\xFCrgen \x80\x81").WriteTo(race);
    const std::vector<std::string> report = ReportLinesOf(race);
    // The report lines still hold the raw bytes; decoding happens on the way into the box.
    QVERIFY(report.front().starts_with("Data of race of J\xFCrgen \x80\x81 on "));
    form.AddLine(report.front());
    // The length is given because a plain literal would end at the NUL: 4 characters before it,
    // the NUL, and 7 after it make 12.
    form.AddLine(std::string("nul \0 inside", 12));
    form.AddLine("Times Saved\r");
    // A path in a message is the file system's text.
    const QString path = temp_.QtPath(QStringLiteral("J\u00FCrgen.txt"));
    // The path must not be decoded as Windows-1252: in UTF-8 the ü is the two bytes C3 BC, which
    // would show as two wrong characters.
    form.AddLine(kolvari::kCantCreateFile + kolvari::qt::PathFromQt(path));
    const QStringList rows = Rows(*form.Result);
    // Four added lines and the empty last row.
    QCOMPARE(rows.size(), 5);
    QVERIFY2(rows[0].startsWith(QStringLiteral("Data of race of J\u00FCrgen \u20AC\u0081 on ")),
             qPrintable(rows[0]));
    // Checks only the text on both sides of the NUL and leaves open what stands in its place.
    QVERIFY(rows[1].startsWith(QStringLiteral("nul ")) && rows[1].endsWith(QStringLiteral(" inside")));
    // The carriage return ended the row and is not shown.
    QCOMPARE(rows[2], QStringLiteral("Times Saved"));
    QCOMPARE(rows[3], QStringLiteral("Can't create file ") + path);
}

void MainFormTest::errorLeavingACommandGoesToTheErrorBox() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    const RecordedErrors& errors = window.errors;
    // The first dialog fails with an exception, the second picks the ride.
    window.dialogs.openAnswers = {DialogAnswer::Fail("Dialog failed"), DialogAnswer::Choose(ride_)};
    form.AddLine("kept");
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    // The message reaches the error box with a full stop added.
    QCOMPARE(errors.messages, std::vector<std::string>({"Dialog failed."}));
    // The earlier text survives, so the box is not cleared before the dialog has given an answer.
    QCOMPARE(Rows(*form.Result), QStringList({"kept", ""}));
    // The program goes on.
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    QCOMPARE(Rows(*form.Result), Shown(ReportLinesOf(ride_)) << QString());
}

void MainFormTest::errorBoxHasTitleIconAndOk() {
    MainWindowFixture window({}, MainWindowFixture::kDialogs);  // the system's error box
    TMainForm& form = window.form;
    window.dialogs.saveAnswers = {DialogAnswer::Fail("Disk on fire")};
    QVERIFY(window.Show());

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    // Records the values and leaves the checks for after the click: a failing QCOMPARE in here
    // would return only from the lambda.
    WhenModalShows(form, [&](QWidget& modal) {
        auto* box = qobject_cast<QMessageBox*>(&modal);
        // Another kind of dialog is closed so that the click can return. The recorded values then
        // keep their defaults and the comparisons fail.
        if (box == nullptr) {
            modal.close();
            return;
        }
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        // Ends the box's event loop, which lets the mouse click below return.
        box->button(QMessageBox::Ok)->click();
    });
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QCOMPARE(text, QStringLiteral("Disk on fire."));
    QCOMPARE(title, QStringLiteral("DAT files Analyzer for Kolvari"));
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(form.isVisible());
}

void MainFormTest::systemDialogsAnswerTheCommands() {
    // Argument 1 relative to the working folder, with folders in it.
    const std::string relative = kolvari::qt::PathFromQt(QDir::current().relativeFilePath(PathToQt(ride_)));
    // `relativeFilePath` can return an absolute path, for instance across Windows drives, and the
    // test would then not cover a relative argument.
    QVERIFY(QDir::isRelativePath(PathToQt(relative)));
    MainWindowFixture window({relative}, MainWindowFixture::kNone);  // the system's dialogs
    TMainForm& form = window.form;
    QVERIFY(window.Show());

    // Open: the dialog starts in argument 1's folder with its file, which
    // is confirmed as it is.
    QStringList openStartedWith;
    WhenModalShows(form, [&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (dialog == nullptr) {
            modal.close();
            return;
        }
        // `selectedFiles` returns absolute paths, so the comparison below shows that the relative
        // argument was resolved to the right file.
        openStartedWith = dialog->selectedFiles();
        // `accept` is protected in QFileDialog but public in QDialog, hence the cast. It is
        // virtual, so QFileDialog's version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    QCOMPARE(openStartedWith, QStringList({PathToQt(ride_)}));
    QCOMPARE(Rows(*form.Result).first(), Shown(ReportLinesOf(ride_)).first());

    // Save: a name typed without an extension is written without one.
    const QString typed = temp_.QtPath(QStringLiteral("typed-name"));
    QStringList saveStartedWith;
    WhenModalShows(form, [&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        if (dialog == nullptr) {
            modal.close();
            return;
        }
        saveStartedWith = dialog->selectedFiles();
        // What the user types into the name box.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(typed);
        }
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QCOMPARE(saveStartedWith, QStringList({temp_.QtPath(QStringLiteral("Replay_0.txt"))}));
    QVERIFY(QFile::exists(typed));
    QVERIFY(!QFile::exists(typed + QStringLiteral(".txt")));
    // The last row is the empty one, so the newest message is the second from the end.
    QCOMPARE(Rows(*form.Result).at(Rows(*form.Result).size() - 2), QStringLiteral("Times Saved"));

    // Cancel: nothing changes.
    const QString before = form.Result->toPlainText();
    // Closing a dialog counts as rejecting it, the same as Cancel.
    WhenModalShows(form, [](QWidget& modal) { modal.close(); });
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QCOMPARE(form.Result->toPlainText(), before);
}

void MainFormTest::aNameTypedAndConfirmedWithEnterLeavesNoPopupBehind() {
    MainWindowFixture window({}, MainWindowFixture::kNone);  // the system's dialogs
    TMainForm& form = window.form;
    QVERIFY(window.Show());
    const QString path = PathToQt(ride_);
    bool typed = false;
    WhenModalShows(form, [&](QWidget& modal) {
        auto* dialog = qobject_cast<QFileDialog*>(&modal);
        // Null for another kind of dialog as well as for a file dialog without the name box; both
        // are closed below.
        auto* name = dialog != nullptr ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        if (name == nullptr) {
            modal.close();
            return;
        }
        name->setFocus();
        name->clear();
        // The dialog is made at the click and lists its folder first, as a
        // person sees it before typing.
        QTest::qWait(300);
        // A key at a time, as typed: the box suggests names as the path
        // grows; the last folder's files are listed before Enter.
        QTest::keyClicks(name, path.left(path.size() - 3));
        QTest::qWait(300);
        QTest::keyClicks(name, path.right(3));
        // Set only if the name box was found, so the check after the click tells a dialog never
        // filled in from one filled in.
        typed = true;
        // The first Enter may only take the suggestion the list shows (when
        // the list came up in time); Enter again until the dialog accepts.
        for (int presses = 0; presses < 5 && dialog->isVisible(); ++presses) {
            // The suggestion list may have taken the focus, so Enter goes where a real key press
            // would go, with the name box as fallback.
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused != nullptr ? focused : name, Qt::Key_Return);
            // Runs the event loop so that the dialog can close or the list disappear before
            // visibility is tested again. At most five presses keep the loop finite.
            QTest::qWait(50);
        }
    });
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    QVERIFY(typed);
    QTRY_COMPARE(Rows(*form.Result).first(), Shown(ReportLinesOf(ride_)).first());
    // A popup still open would take the next mouse click for itself, and the button would not get
    // it.
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    // The next click reaches its button.
    QTest::mouseClick(form.ClearButton, Qt::LeftButton);
    QCOMPARE(form.Result->toPlainText(), QString());
}

void MainFormTest::droppedFileOpensLikeOpen() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    // Cancelling is enough: the test only wants the name the save dialog is shown with.
    dialogs.saveAnswers = {DialogAnswer::Cancel()};
    QVERIFY(window.Show());
    const std::vector<std::string> report = ReportLinesOf(ride_);

    // Onto the window, and onto the result box, which would otherwise take
    // the file's address as text.
    for (QWidget* target : {static_cast<QWidget*>(&form), form.Result->viewport()}) {
        // Empties the box so that the second drop cannot pass on the rows left by the first.
        form.ClearLines();
        // The source offers both copy and move, which leaves the choice to the window.
        const kolvari::testing::DropOutcome dropped =
            DropOn(*target, {QUrl::fromLocalFile(PathToQt(ride_))}, Qt::CopyAction | Qt::MoveAction);
        QVERIFY(dropped.entered);
        QVERIFY(dropped.dropped);
        QCOMPARE(dropped.action, Qt::CopyAction);   // never a move: the file stays where it is
        // Waits for the rows, so the file may be loaded after the drop itself has returned.
        QTRY_COMPARE(Rows(*form.Result), Shown(report) << QString());
    }
    QVERIFY(dialogs.openShownWith.empty());
    // The dropped file counts as the opened one, and the name proposed for saving below is derived
    // from it.
    QCOMPARE(form.Commands().OpenDialogFileName(), ride_);
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QCOMPARE(dialogs.saveShownWith,
             std::vector<std::string>({temp_.Path(QStringLiteral("Replay_0.txt"))}));
}

void MainFormTest::startUpShowsTheReportOfTheFileGivenToOpen() {
    // The file after `--open` is loaded at start-up, while the remaining argument is still what
    // the Open dialog proposes.
    MainWindowFixture window({"--open", ride_, "first.dat"});
    TMainForm& form = window.form;
    ScriptedDialogs& dialogs = window.dialogs;
    dialogs.openAnswers = {DialogAnswer::Cancel()};
    dialogs.saveAnswers = {DialogAnswer::Cancel()};
    QVERIFY(window.Show());
    // The fixture only shows the window; the file is loaded by this call.
    form.StartUp();

    QCOMPARE(Rows(*form.Result), Shown(ReportLinesOf(ride_)) << QString());
    QCOMPARE(form.windowTitle(), QStringLiteral("Kolvari DAT Analyzer by Brelmot"));
    QTest::mouseClick(form.SaveButton, Qt::LeftButton);
    QTest::mouseClick(form.OpenButton, Qt::LeftButton);
    // Save follows the file loaded at start-up, whereas Open still begins with the argument
    // "first.dat".
    QCOMPARE(dialogs.saveShownWith,
             std::vector<std::string>({temp_.Path(QStringLiteral("Replay_0.txt"))}));
    QCOMPARE(dialogs.openShownWith, std::vector<std::string>({"first.dat"}));
    QVERIFY(window.errors.messages.empty());
}

void MainFormTest::startUpWithAMissingFileShowsTheFailureAndStaysOpen() {
    const std::string missing = temp_.Path(QStringLiteral("missing.dat"));
    MainWindowFixture window({"--open", missing});
    TMainForm& form = window.form;
    QVERIFY(window.Show());
    form.StartUp();

    const std::vector<std::string> shown = ReportLinesOf(missing);
    // Makes sure that the expected lines do begin with the failure, so the next comparison cannot
    // match two ordinary reports.
    QCOMPARE(shown.front(), std::string(kolvari::kCannotOpenInputFile));
    QCOMPARE(Rows(*form.Result), Shown(shown) << QString());
    // A missing file is reported in the result box and does not raise the error box.
    QVERIFY(window.errors.messages.empty());
    // Whatever the start-up left to the event loop has run, and the window stays.
    QVERIFY(kolvari::testing::WaitForPostedEvents());
    QVERIFY(form.isVisible());
}

void MainFormTest::otherDropsAreRefused() {
    MainWindowFixture window;
    TMainForm& form = window.form;
    form.AddLine("kept");
    QMimeData text;
    text.setText(QStringLiteral("just text"));
    QMimeData twoFiles;
    // The same file twice is still two URLs, and only a single file is taken.
    twoFiles.setUrls({QUrl::fromLocalFile(PathToQt(ride_)), QUrl::fromLocalFile(PathToQt(ride_))});
    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/race.dat"))});
    // Three reasons to refuse: no file at all, more than one file, and an address that is not a
    // local file.
    for (const QMimeData* data : {&text, &twoFiles, &remote}) {
        const kolvari::testing::DropOutcome dropped = DropOn(form, *data);
        // Refused as soon as the drag enters, so the cursor already shows it before the button is
        // released.
        QVERIFY(!dropped.entered);
        QVERIFY(!dropped.dropped);
    }
    // Runs anything a drop might have queued; without it a file opened late would go unnoticed by
    // the last check.
    QCoreApplication::processEvents();
    QCOMPARE(Rows(*form.Result), QStringList({"kept", ""}));
}

// Supplies `main` with a QApplication and runs the slots. The moc output has to be included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
