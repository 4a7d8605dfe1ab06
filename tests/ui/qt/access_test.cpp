// The two windows as assistive technology and a keyboard-only user meet
// them: each control's role, name and description through Qt's
// accessibility layer (what the AT-SPI bridge hands on), in English and in
// German, and the run view driven by keys alone.

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QStringList>
#include <QTextEdit>

#include <optional>
#include <string>
#include <vector>

#include "analysis/load_race.h"
#include "support/qt/qt_window_fixture.h"
#include "translation/translation.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/run_view_form.h"
#include "ui/run_view_texts.h"
#include "ui/window_texts.h"
#include "support/pseudo_translation.h"

using kolvari::Translation;
using kolvari::qt::TMainForm;
using kolvari::qt::TRunViewForm;
using kolvari::test::LanguageInUse;

namespace {

// The lookup happens at the call, in the language then in use, so expected texts must be built
// while the row's LanguageInUse is alive.
QString Translated(const char* english) { return QString::fromUtf8(kolvari::Tr(english)); }

// What assistive technology is told about one widget. The defaults, NoRole and null texts, stand
// for a widget that has no accessible interface.
struct Seen {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
};

// Qt owns the interface it returns, so nothing is deleted here. A widget without one gives an
// empty Seen, and the caller's role check then fails instead of a null pointer being followed.
Seen SeenBy(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    if (face == nullptr) {
        return {};
    }
    return {face->role(), face->text(QAccessible::Name), face->text(QAccessible::Description)};
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// carries on with the next line.
void Save(QWidget& widget, const char* name) {
    const QString path =
        kolvari::testing::SaveRendering(widget, QStringLiteral(KOLVARI_RENDER_DIR), QString::fromLatin1(name));
    QVERIFY(!path.isEmpty());
    qInfo("Rendered to %s", qPrintable(path));
}

}  // namespace

// Qt Test calls the private slots by name: initTestCase first, then each test, with the _data slot
// supplying the rows of the test it is named after.
class AccessTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyControlHasItsRoleNameAndDescription_data();
    void everyControlHasItsRoleNameAndDescription();
    void keysAloneDriveTheRunView();

private:
    // The folder is a member so that both tests can open the same two runs by the paths kept
    // below.
    kolvari::testing::QtRaceFolder temp_;
    std::string ride_;
    std::string faster_;
};

// Runs once before the tests. If a check fails here, Qt Test does not run them, so they can rely
// on both paths.
void AccessTest::initTestCase() {
    QVERIFY(temp_.IsValid());
    ride_ = temp_.Ride(QStringLiteral("Replay_0.dat"));
    faster_ = temp_.FasterRide(QStringLiteral("Faster.dat"));
}

// An empty language stands for English, the texts built into the program; any other value is a
// code handed to Translation::Shipped.
void AccessTest::everyControlHasItsRoleNameAndDescription_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << QString();
    QTest::newRow("de") << QStringLiteral("de");
}

// Opens both windows in the row's language, lists what each control should report, and compares
// the list with what SeenBy reads. The status line is checked last because that needs a failed
// load.
void AccessTest::everyControlHasItsRoleNameAndDescription() {
    QFETCH(QString, language);
    // Shipped may come back empty, so the result is checked before it is moved from. A default
    // Translation leaves the English texts.
    std::optional<Translation> chosen =
        language.isEmpty() ? std::optional<Translation>(Translation()) : Translation::Shipped(language.toStdString());
    QVERIFY(chosen.has_value());
    // Must come before the window, whose controls take their texts while it is being built, and
    // must last to the end, since Translated is called down to the last checks.
    const LanguageInUse inUse(std::move(*chosen));
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride_);
    TMainForm& form = window.form;

    // One control and what it should report. Only a null description skips the comparison; an
    // empty one that is not null would still be compared.
    struct Case {
        QWidget* widget;
        QAccessible::Role role;
        QString name;
        QString description;  // null: any
    };
    // The translated caption carries no access key mark, and Qt leaves the & of a button's text
    // out of its accessible name, so the two can be compared directly.
    const auto shownCaption = [](const char* english) {
        return Translated(english);
    };
    const std::vector<Case> mainCases = {
        {&form, QAccessible::Window, QString::fromLatin1(kolvari::window_text::kCaption), QString()},
        {form.Help, QAccessible::EditableText, Translated(kolvari::window_text::kHelpBoxName), QString()},
        {form.Result, QAccessible::EditableText, Translated(kolvari::window_text::kResultBoxName),
         Translated(kolvari::window_text::kResultBoxDescription)},
        {form.OpenButton, QAccessible::Button, shownCaption(kolvari::window_text::kOpenButton),
         Translated(kolvari::window_text::kOpenHint)},
        {form.SaveButton, QAccessible::Button, shownCaption(kolvari::window_text::kSaveButton),
         Translated(kolvari::window_text::kSaveHint)},
        {form.ExitButton, QAccessible::Button, shownCaption(kolvari::window_text::kExitButton),
         Translated(kolvari::window_text::kExitHint)},
        {form.ClearButton, QAccessible::Button, shownCaption(kolvari::window_text::kClearButton),
         Translated(kolvari::window_text::kClearHint)},
        {form.PicturesButton, QAccessible::Button, shownCaption(kolvari::window_text::kPicturesButton),
         Translated(kolvari::window_text::kPicturesHint)},
    };
    TRunViewForm* view = kolvari::testing::OpenRunView(form);
    QVERIFY(view != nullptr);
    kolvari::testing::ScriptedRunViewDialogs dialogs;
    // The second run is loaded before the cases are listed, so the clear button, the delta picture
    // and the split table are judged with a comparison open.
    kolvari::testing::ClickCompareWith(*view, dialogs, faster_);
    QVERIFY(view->Model().Comparing());
    // The window's expected title is read from the window itself, so that row tests its role and
    // that the title is not empty. The box reports its current choice as its name; its label is
    // checked further down.
    const std::vector<Case> viewCases = {
        {view, QAccessible::Window, view->windowTitle(), QString()},
        {view->PlaneBox, QAccessible::ComboBox, view->PlaneBox->currentText(),
         Translated(kolvari::run_view_text::kPlaneBoxHint)},
        {view->CompareButton, QAccessible::Button, shownCaption(kolvari::run_view_text::kCompareButton),
         Translated(kolvari::run_view_text::kCompareHint)},
        {view->ClearComparisonButton, QAccessible::Button,
         shownCaption(kolvari::run_view_text::kClearComparisonButton),
         Translated(kolvari::run_view_text::kClearComparisonHint)},
        {view->SavePictureButton, QAccessible::Button, shownCaption(kolvari::run_view_text::kSavePictureButton),
         Translated(kolvari::run_view_text::kSavePictureHint)},
        {view->GraphView, QAccessible::Graphic, Translated(kolvari::run_view_text::kGraphName),
         Translated(kolvari::run_view_text::kPictureKeys)},
        {view->MapView, QAccessible::Graphic, Translated(kolvari::run_view_text::kMapName),
         Translated(kolvari::run_view_text::kPictureKeys)},
        {view->DeltaView, QAccessible::Graphic, Translated(kolvari::run_view_text::kDeltaName), QString()},
        {view->SplitTable, QAccessible::EditableText, Translated(kolvari::run_view_text::kSplitTableName),
         QString()},
    };
    for (const std::vector<Case>* cases : {&mainCases, &viewCases}) {
        for (const Case& c : *cases) {
            const Seen seen = SeenBy(c.widget);
            // Kept in a variable because the messages below point into it. It tells which control
            // failed, which a bare role check would not.
            const QByteArray what = c.name.toUtf8();
            QVERIFY2(seen.role == c.role, what.constData());
            QCOMPARE(seen.name, c.name);
            // Not covered by the comparison above: where the expected name is empty too, as an
            // empty window title would be, the two would match.
            QVERIFY2(!seen.name.isEmpty(), what.constData());
            if (!c.description.isNull()) {
                QCOMPARE(seen.description, c.description);
            }
        }
    }
    // The plane box is labelled by "Map seen in:" (its buddy).
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(view->PlaneBox);
    QVERIFY(box != nullptr);
    QStringList labels;
    for (const auto& [other, relation] : box->relations(QAccessible::Label)) {
        labels << other->text(QAccessible::Name);
    }
    // The whole list is compared, so a missing label fails and so does a second one.
    QCOMPARE(labels, QStringList({Translated(kolvari::run_view_text::kPlaneLabel)}));
    // In German every description is German: none is the English text.
    if (!language.isEmpty()) {
        // The cases above take their expected texts from Tr, so they would also match if Tr gave
        // the English back. These two checks rule that out for the hint and the name they read.
        QVERIFY(SeenBy(form.OpenButton).description != QString::fromLatin1(kolvari::window_text::kOpenHint));
        QVERIFY(SeenBy(view->GraphView).name != QString::fromLatin1(kolvari::run_view_text::kGraphName));
    }
    // The status line is named by the line it repeats: empty after a good
    // load, the failure after a failed one.
    QCOMPARE(SeenBy(form.StatusLine).role, QAccessible::StaticText);
    // A null QString equals an empty one, so this asks only that the name has no characters.
    QCOMPARE(SeenBy(form.StatusLine).name, QString());
    QCOMPARE(SeenBy(form.StatusLine).description, Translated(kolvari::window_text::kStatusLineDescription));
    window.Open(ride_ + ".missing");
    // The expected failure is not passed through Tr: it is the same English text in both rows.
    QCOMPARE(SeenBy(form.StatusLine).name, QString::fromLatin1(kolvari::kCannotOpenInputFile));
}

// Tab reaches the graph, the keys move its read-out as the mouse would, and
// the map's ring follows; a comparison opened and cleared by access keys
// leaves the focus in the window.
void AccessTest::keysAloneDriveTheRunView() {
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride_);
    TMainForm& form = window.form;
    form.activateWindow();
    // QApplication::focusWidget() is null while none of the program's windows is active, so no key
    // can be sent before this.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::AltModifier);
    // The view need not be there as soon as the key is handled, so the check is repeated while
    // events run. The reference below is taken only once the pointer is known to be set.
    QTRY_VERIFY(form.RunView() != nullptr && form.RunView()->isVisible());
    TRunViewForm& view = *form.RunView();
    QTRY_VERIFY(view.isActiveWindow());
    // The first control has the focus on opening.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(view.PlaneBox));

    // The limit ends the loop if Tab never reaches the graph; the comparison after it then fails.
    for (int tabs = 0; tabs < 8 && QApplication::focusWidget() != view.GraphView; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), view.GraphView);
    QTest::keyClick(view.GraphView, Qt::Key_Home);
    QVERIFY(view.Model().Hover().has_value());
    // Copied out because each key changes the read-out. The later ticks are counted from it, so
    // the test does not depend on the tick at which the ride begins.
    const std::int32_t start = view.Model().Hover()->tick;
    QTest::keyClick(view.GraphView, Qt::Key_Right);
    QCOMPARE(view.Model().Hover()->tick, start + 1);
    QTest::keyClick(view.GraphView, Qt::Key_Right, Qt::ShiftModifier);
    // Shift makes the step ten ticks: start + 1 from the key before, plus 10, is start + 11. One
    // step left then gives start + 10.
    QCOMPARE(view.Model().Hover()->tick, start + 11);
    QTest::keyClick(view.GraphView, Qt::Key_Left);
    QCOMPARE(view.Model().Hover()->tick, start + 10);
    // The read-out line says what the mouse would, and names it to the screen reader.
    QCOMPARE(view.ReadoutLabel->text(), kolvari::qt::DisplayText(view.Model().Hover()->text));
    QCOMPARE(SeenBy(view.ReadoutLabel).name, view.ReadoutLabel->text());
    QTest::keyClick(view.GraphView, Qt::Key_End);
    QVERIFY(view.Model().Hover()->tick > start + 100);
    // The keys went to the graph, yet the map has something to draw over it: both pictures follow
    // the one read-out in the model.
    QVERIFY(!view.Commands().Overlay(kolvari::RunPicture::Map).items.empty());
    Save(view, "run_view_focus_on_graph.png");
    // The map takes the same keys.
    for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != view.MapView; ++tabs) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), view.MapView);
    QTest::keyClick(view.MapView, Qt::Key_Home);
    // Home on the map lands on the same tick as Home on the graph did.
    QCOMPARE(view.Model().Hover()->tick, start);

    // Compare and clear by their access keys; the focus stays in the window.
    kolvari::testing::ScriptedRunViewDialogs dialogs;
    // The answer is queued before the key is pressed, so it is ready when the view asks for a
    // file.
    dialogs.compareAnswers.push_back(kolvari::testing::DialogAnswer::Choose(faster_));
    view.UseDialogs(&dialogs);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(view.Model().Comparing());
    // A disabled button does not react to its access key, so Alt+L has to wait for this.
    QTRY_VERIFY(view.ClearComparisonButton->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_L, Qt::AltModifier);
    QTRY_VERIFY(!view.Model().Comparing());
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QVERIFY(view.isAncestorOf(QApplication::focusWidget()));
    // A disabled widget takes no key presses, and Escape is sent to this one next.
    QVERIFY(QApplication::focusWidget()->isEnabled());
    // Esc still closes it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!view.isVisible());
}

// The class is declared in a .cpp file, so the moc output included below is what supplies its
// meta-object.
QTEST_MAIN(AccessTest)
#include "access_test.moc"
