// The window's fonts: each is the face Qt takes from the whole list of
// families, named alone; the form is made in its font, and the application
// keeps its own.
#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTextDocument>

#include <optional>

#include "ui/qt/main_form.h"
#include "ui/qt/window_fonts.h"
#include "support/qt/qt_window_fixture.h"

using kolvari::qt::ApplicationFontWhileMaking;
using kolvari::qt::FirstInstalledFamily;
using kolvari::qt::MonospaceFont;
using kolvari::qt::SansFont;
using kolvari::testing::MainWindowFixture;

namespace {

// Checks that a font naming one family resolves to the same face as one naming the whole list, and
// that the main form keeps its font once the application has its own back. FromWholeList builds
// the reference font from the two lists here, and CompareFaces sets it against what SansFont or
// MonospaceFont returns. The choice of family is tested on made-up lists of installed names, so
// its rows do not depend on the machine; the face and fallback tests go through Qt's own font
// matching and do.
const QStringList kSans {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"};
const QStringList kMono {"Courier New", "Liberation Mono", "Cousine", "DejaVu Sans Mono"};

QFont FromWholeList(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold, bool fixed) {
    QFont font;
    font.setFamilies(families);
    // The hint steers Qt's choice only when no family of the list can be found.
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setFixedPitch(fixed);
    return font;
}

// Compares through QFontInfo, which reports the face Qt resolved. The QFont objects themselves
// differ, since one may name a single family and the other several. A failed QCOMPARE leaves only
// this helper, so the calling test goes on to its next line.
void CompareFaces(const QFont& chosen, const QFont& wholeList) {
    const QFontInfo got(chosen);
    const QFontInfo want(wholeList);
    QCOMPARE(got.family(), want.family());
    QCOMPARE(got.styleName(), want.styleName());
    QCOMPARE(got.bold(), want.bold());
    QCOMPARE(got.fixedPitch(), want.fixedPitch());
    QCOMPARE(got.pixelSize(), want.pixelSize());
}

}  // namespace

class WindowFontsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs firstInstalledFamily once for each row; the column names and types must match
    // its QFETCH lines.
    void firstInstalledFamily_data() {
        QTest::addColumn<QStringList>("wanted");
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QStringList>("chosen");
        const QStringList wanted {"MS Sans Serif", "Liberation Sans", "DejaVu Sans"};
        // The order of the wanted list decides: DejaVu Sans is installed first, yet MS Sans Serif
        // is chosen.
        QTest::newRow("the first wanted is there") << wanted << QStringList {"DejaVu Sans", "MS Sans Serif"}
                                                   << QStringList {"MS Sans Serif"};
        QTest::newRow("a missing one is passed over")
            << wanted << QStringList {"DejaVu Sans", "Liberation Sans"} << QStringList {"Liberation Sans"};
        // The result keeps the spelling of the wanted list, not the installed one.
        QTest::newRow("names are matched without case")
            << wanted << QStringList {"liberation sans"} << QStringList {"Liberation Sans"};
        QTest::newRow("a family of two foundries is named with each")
            << wanted << QStringList {"Liberation Sans [1ASC]", "Liberation Sans [PfEd]"}
            << QStringList {"Liberation Sans"};
        // Two installed names merely begin with a wanted one, so only the exact DejaVu Sans
        // counts.
        QTest::newRow("a longer name is another family")
            << wanted << QStringList {"Liberation Sans Narrow", "DejaVu Sans Mono", "DejaVu Sans"}
            << QStringList {"DejaVu Sans"};
        QTest::newRow("none there: the whole list, for Qt to choose by the hint")
            << wanted << QStringList {"Nimbus Sans", "Noto Mono"} << wanted;
        QTest::newRow("no fonts at all") << wanted << QStringList {} << wanted;
    }
    void firstInstalledFamily() {
        QFETCH(QStringList, wanted);
        QFETCH(QStringList, installed);
        QFETCH(QStringList, chosen);
        QCOMPARE(FirstInstalledFamily(wanted, installed), chosen);
    }

    // Named alone, each font is the face the whole list gave.
    void eachFontIsTheFaceOfTheWholeList() {
        // CompareFaces would also pass for a font that held the whole list, so the count is
        // checked apart.
        QCOMPARE(SansFont(11, false).families().size(), 1);
        CompareFaces(SansFont(11, false), FromWholeList(kSans, QFont::SansSerif, 11, false, false));
        CompareFaces(SansFont(11, true), FromWholeList(kSans, QFont::SansSerif, 11, true, false));
        CompareFaces(SansFont(13, true), FromWholeList(kSans, QFont::SansSerif, 13, true, false));
        QCOMPARE(MonospaceFont(12).families().size(), 1);
        CompareFaces(MonospaceFont(12), FromWholeList(kMono, QFont::TypeWriter, 12, false, true));
    }

    // A character the face lacks still comes from a fallback font, as it did
    // with the whole list: it is no empty box.
    void aCharacterTheFaceLacksStillComesFromAFallback() {
        const QChar lacking(0x4e2d);  // CJK; no sans face of the list has it
        QFont faceAlone = SansFont(11, false);
        // Without merging, inFont answers for this face alone. If the face had the character, the
        // last check would prove nothing about fallback.
        faceAlone.setStyleStrategy(QFont::NoFontMerging);
        QVERIFY(!QFontMetrics(faceAlone).inFont(lacking));
        if (!QFontMetrics(FromWholeList(kSans, QFont::SansSerif, 11, false, false)).inFont(lacking)) {
            QSKIP("no font on this machine has the character");
        }
        QVERIFY(QFontMetrics(SansFont(11, false)).inFont(lacking));
    }

    // The form is made in its font; afterwards the application has its own
    // again, and a message box made then shows in it.
    void theApplicationKeepsItsOwnFont() {
        const QFont own = QApplication::font();
        // Held in an optional so that reset() can end it while the window, made in between, lives
        // on.
        std::optional<ApplicationFontWhileMaking> formFont(std::in_place, SansFont(11, false));
        QCOMPARE(QApplication::font(), SansFont(11, false));
        MainWindowFixture window;
        formFont.reset();
        QCOMPARE(QApplication::font(), own);

        // Read after the reset, so these show that the form and its controls did not follow the
        // application's font back.
        QCOMPARE(QFontInfo(window.form.font()).pixelSize(), 11);
        QVERIFY(QFontInfo(window.form.Help->font()).bold());
        QCOMPARE(QFontInfo(window.form.OpenButton->font()).pixelSize(), 13);
        QVERIFY(QFontInfo(window.form.Result->font()).fixedPitch());
        QCOMPARE(window.form.Help->document()->defaultFont(), window.form.Help->font());
        QMessageBox message;
        QCOMPARE(message.font(), own);
    }
};

QTEST_MAIN(WindowFontsTest)
#include "window_fonts_test.moc"
