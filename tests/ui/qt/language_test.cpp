// The Qt window in other languages: German captions over the same report,
// and every text of the pseudo-language (about 40 % longer, accented
// capitals) within its control. Screenshots of both languages go under the
// build folder for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>

#include <string>
#include <vector>

#include "race_builder/synthetic_ride.h"
#include "support/pseudo_translation.h"
#include "ui/access_keys.h"
#include "translation/translation.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/run_view_form.h"
#include "support/qt/qt_window_fixture.h"
#include "ui/run_view_texts.h"
#include "ui/window_texts.h"

using kolvari::Translation;

namespace {

using kolvari::test::LanguageInUse;

// Whether `button`'s caption fits inside it with the margins its style asks
// for around that text.
bool CaptionFits(const QPushButton& button) {
    // The style works out the button's size from this option, so the option needs the button's
    // state and its caption.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    // TextShowMnemonic keeps the access key's & from being counted as a visible character.
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    const int needed = button.style()->sizeFromContents(QStyle::CT_PushButton, &option, text, &button).width();
    // Only the width is judged. If a caption of 120 pixels needs 140 with its margins, a button
    // 140 wide passes and one 139 wide fails.
    return needed <= button.width();
}

// A label that wraps can always grow downwards, so its height at the present width decides; one
// that does not wrap is judged by its width.
bool LabelFits(const QLabel& label) {
    if (label.wordWrap()) {
        return label.heightForWidth(label.contentsRect().width()) <= label.contentsRect().height();
    }
    return label.fontMetrics().size(Qt::TextShowMnemonic, label.text()).width() <= label.contentsRect().width();
}

// Whether each line of `text` fits a text box's `viewport` width with its
// document's margin.
bool LinesFit(const QString& text, const QFontMetrics& metrics, int viewportWidth, int documentMargin) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The margin counts on both sides: with a margin of 4, a line of 200 pixels needs 208. The
        // first line that is too wide is logged, since the bare result would not say which it was.
        if (metrics.horizontalAdvance(line) + 2 * documentMargin > viewportWidth) {
            qWarning("Line does not fit: %s", qPrintable(line));
            return false;
        }
    }
    return true;
}

// The visible widgets among `widgets` that overlap another one.
QString Overlapping(const std::vector<QWidget*>& widgets) {
    // Each pair is tested once, as j starts after i. geometry() is relative to the parent, so the
    // widgets passed in should share one. Edges that merely touch do not count as overlapping.
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        for (std::size_t j = i + 1; j < widgets.size(); ++j) {
            if (widgets[i]->isVisible() && widgets[j]->isVisible() &&
                widgets[i]->geometry().intersects(widgets[j]->geometry())) {
                // Only the first pair found is reported. The positions in the list, such as 0/1,
                // identify the widgets even where an object name is empty.
                return widgets[i]->objectName() + QLatin1Char('/') + widgets[j]->objectName() + QLatin1Char(' ') +
                       QString::number(i) + QLatin1Char('/') + QString::number(j);
            }
        }
    }
    return QString();
}

// Asks only that a path comes back; nothing compares the picture itself.
void Save(QWidget& widget, const char* name) {
    const QString path =
        kolvari::testing::SaveRendering(widget, QStringLiteral(KOLVARI_RENDER_DIR), QString::fromLatin1(name));
    QVERIFY(!path.isEmpty());
    qInfo("Rendered to %s", qPrintable(path));
}

}  // namespace

class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    void germanCaptionsOverTheSameReport();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
};

// Loads one ride twice, first with the English texts and then in German, and expects new captions
// around an unchanged report.
void LanguageTest::germanCaptionsOverTheSameReport() {
    kolvari::testing::QtRaceFolder folder;
    QVERIFY(folder.IsValid());
    const std::string ride = folder.Ride(QStringLiteral("Replay_0.dat"));
    QString englishReport;
    {
        // The English window lives only in this block and is gone before German is put in use; its
        // report is copied out for the comparison below.
        kolvari::testing::MainWindowFixture window;
        QVERIFY(window.Show());
        window.Open(ride);
        englishReport = window.form.Result->toPlainText();
        QCOMPARE(window.form.OpenButton->text(), QStringLiteral("&Open file..."));
    }
    // Two empty reports would be equal, so without this the later comparison could pass with
    // nothing loaded.
    QVERIFY(!englishReport.isEmpty());

    std::optional<Translation> german = Translation::Shipped("de");
    QVERIFY(german.has_value());
    // Put in use before the window is built, so that its controls get the German captions.
    const LanguageInUse inUse(std::move(*german));
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride);
    const auto translated = [](const char* english) { return QString::fromUtf8(kolvari::Tr(english)); };
    // The English text serves twice: as the key for the translation the button must show, and as
    // the text it must not show.
    const std::vector<std::pair<QPushButton*, const char*>> buttons = {
        {window.form.OpenButton, kolvari::window_text::kOpenButton},
        {window.form.SaveButton, kolvari::window_text::kSaveButton},
        {window.form.ClearButton, kolvari::window_text::kClearButton},
        {window.form.ExitButton, kolvari::window_text::kExitButton},
        {window.form.PicturesButton, kolvari::window_text::kPicturesButton},
    };
    // Shown without the access key's mark.
    const auto shown = [](const QAbstractButton& button) {
        return QString::fromStdString(kolvari::WithoutAccessKey(button.text().toStdString()));
    };
    for (const auto& [button, english] : buttons) {
        QCOMPARE(shown(*button), translated(english));
        QVERIFY2(button->text() != QString::fromLatin1(english), english);
    }
    // Compared with its mark, because the access key moves with the language: O in English, D in
    // German.
    QCOMPARE(window.form.OpenButton->text(), QStringLiteral("&Datei öffnen..."));
    // The window's caption and the report are not translated.
    QCOMPARE(window.form.windowTitle(), QString::fromLatin1(kolvari::window_text::kCaption));
    QCOMPARE(window.form.Result->toPlainText(), englishReport);
    Save(window.form, "main_window_de.png");

    // The run view follows the main window, comparing with a second run.
    const std::string guide = folder.FasterRide(QStringLiteral("Guide.dat"));
    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(window.form);
    QVERIFY(view != nullptr);
    QCOMPARE(shown(*view->CompareButton), translated(kolvari::run_view_text::kCompareButton));
    // Only the start is compared, so the title may go on after the translated caption.
    QVERIFY(view->windowTitle().startsWith(translated(kolvari::run_view_text::kCaption)));
    QTRY_COMPARE(view->ReadoutLabel->text(), translated(kolvari::run_view_text::kReadoutHint));
    kolvari::testing::ScriptedRunViewDialogs dialogs;
    kolvari::testing::ClickCompareWith(*view, dialogs, guide);
    QVERIFY(view->Model().Comparing());
    view->resize(1440, 900);
    // The pictures have to catch up with the new size before the view is saved, or the image could
    // show them at the old one.
    QVERIFY(kolvari::testing::WaitUntilPicturesFit(*view));
    QVERIFY(view->SplitTable->toPlainText().startsWith(translated("Split")));
    Save(*view, "run_view_de.png");
}

// The pseudo-language (every text longer, with accented capitals) and each
// shipped language.
void LanguageTest::everyTextFitsItsControl_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("pseudo") << QString();
    for (const std::string& code : kolvari::ShippedLanguages()) {
        QTest::newRow(code.c_str()) << QString::fromStdString(code);
    }
}

// Measures the controls of both windows in the row's language, with a comparison open in the run
// view so that its longer texts are in place.
void LanguageTest::everyTextFitsItsControl() {
    QFETCH(QString, language);
    const bool pseudo = language.isEmpty();
    kolvari::testing::QtRaceFolder folder;
    QVERIFY(folder.IsValid());
    const std::string ride = folder.Ride(QStringLiteral("Replay_0.dat"));
    const std::string guide = folder.FasterRide(QStringLiteral("Guide.dat"));
    std::optional<Translation> shipped = pseudo ? std::nullopt : Translation::Shipped(language.toStdString());
    QVERIFY(pseudo || shipped.has_value());
    // Only the chosen side is evaluated, so the optional is not read in the pseudo row, where it
    // is empty.
    const LanguageInUse inUse(pseudo ? kolvari::test::PseudoTranslation() : std::move(*shipped));
    kolvari::testing::MainWindowFixture window;
    QVERIFY(window.Show());
    window.Open(ride);
    kolvari::qt::TMainForm& form = window.form;
    // Makes sure the pseudo-language really reached the window, whose texts then begin with a
    // bracket. Otherwise the row would measure the shorter English.
    QVERIFY(!pseudo || form.OpenButton->text().startsWith(QLatin1Char('[')));
    for (const QPushButton* button :
         {form.OpenButton, form.SaveButton, form.ClearButton, form.ExitButton, form.PicturesButton}) {
        QVERIFY2(CaptionFits(*button), qPrintable(button->text()));
        // The button's geometry is in the form's coordinates, so a button pushed partly outside
        // the form fails here even if its caption fits.
        QVERIFY(form.rect().contains(button->geometry()));
    }
    // The viewport is the area left for text, without the frame or a scroll bar, so it is narrower
    // than the box itself.
    QVERIFY(LinesFit(form.Help->toPlainText(), form.Help->fontMetrics(), form.Help->viewport()->width(),
                     static_cast<int>(form.Help->document()->documentMargin())));
    QVERIFY(form.rect().contains(form.Help->geometry()));
    QVERIFY(form.rect().contains(form.Result->geometry()));
    const QString mainOverlap = Overlapping({form.Help, form.OpenButton, form.SaveButton, form.Result, form.ExitButton,
                                             form.ClearButton, form.PicturesButton});
    QVERIFY2(mainOverlap.isEmpty(), qPrintable(mainOverlap));
    // The prefix belongs to the second choice only: the names are main_window_pseudo.png or, for
    // German, main_window_fitted_de.png, which leaves the other test's main_window_de.png alone.
    const QByteArray shotName = (pseudo ? QStringLiteral("pseudo") : QStringLiteral("fitted_") + language).toUtf8();
    Save(form, ("main_window_" + shotName + ".png").constData());

    kolvari::qt::TRunViewForm* view = kolvari::testing::OpenRunView(form);
    QVERIFY(view != nullptr);
    kolvari::testing::ScriptedRunViewDialogs dialogs;
    kolvari::testing::ClickCompareWith(*view, dialogs, guide);
    QVERIFY(view->Model().Comparing());
    // The view at the size it opens with.
    QVERIFY(kolvari::testing::WaitUntilPicturesFit(*view));
    for (const QPushButton* button : {view->CompareButton, view->ClearComparisonButton, view->SavePictureButton}) {
        QVERIFY2(CaptionFits(*button), qPrintable(button->text()));
    }
    // The cast gives both entries the type QLabel*, which the braced list needs to have a single
    // element type.
    for (const QLabel* label : {view->PlaneLabel, static_cast<QLabel*>(view->ComparisonLabel)}) {
        QVERIFY2(LabelFits(*label), qPrintable(label->text()));
    }
    // A combo box has no caption to measure, so its own minimum size hint is the limit.
    QVERIFY(view->PlaneBox->width() >= view->PlaneBox->minimumSizeHint().width());
    QVERIFY(LinesFit(view->SplitTable->toPlainText(), QFontMetrics(view->SplitTable->font()),
                     view->SplitTable->viewport()->width(),
                     static_cast<int>(view->SplitTable->document()->documentMargin())));
    const QString viewOverlap = Overlapping({view->FileLabel, view->PlaneLabel, view->PlaneBox, view->CompareButton,
                                             view->ClearComparisonButton, view->SavePictureButton});
    QVERIFY2(viewOverlap.isEmpty(), qPrintable(viewOverlap));
    // The fitting checks are done by now, at the opening size. The larger size is only for the
    // saved picture.
    view->resize(1440, 900);
    QVERIFY(kolvari::testing::WaitUntilPicturesFit(*view));
    Save(*view, ("run_view_" + shotName + ".png").constData());
}

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
