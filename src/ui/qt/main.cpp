// kolvari-dat-analyzer: the window. See ParseStartUpOptions for its command
// line: --open RACE.dat shows a race at start; argument 1 is the open
// dialog's initial file name at every Open, argument 2 the save dialog's at
// every Save; --lang CODE shows the window in that language instead of the
// system's; --help and --version answer without the window.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupt_cleanup.h"
#include "platform/program_arguments.h"
#include "platform/standard_descriptors.h"
#include "translation/translation.h"
#include "ui/qt/font_configuration_reader.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/window_fonts.h"
#include "ui/start_up_message.h"
#include "ui/window_start.h"
#include "ui/window_texts.h"

namespace {

// The user interface languages the system's settings name, most wanted first.
std::vector<std::string> SystemLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages()) {
        languages.push_back(language.toStdString());
    }
    return languages;
}

}  // namespace

int main(int argc, char** argv) {
    kolvari::OpenClosedStandardDescriptors();
    kolvari::RemoveTemporaryFilesOnInterrupt();
    // Help, version and a usage error are answered before the toolkit
    // starts: they need no display.
    const int givenCount = argc;
    const kolvari::ArgvArguments given(givenCount, argv);
    if (const std::optional<kolvari::StartUpMessage> message =
            kolvari::BeginWindowStart(given.Arguments(), SystemLanguages())) {
        std::ostream& out = message->isError ? std::cerr : std::cout;
        out << message->text << std::flush;
        return out ? message->exitStatus : 1;
    }

    std::jthread fontConfiguration = kolvari::qt::ReadFontConfigurationAside();
    // QApplication takes its own options (-platform, -style...) out of argv;
    // what is left are the program's arguments.
    QApplication application(argc, argv);
    QApplication::setApplicationName(kolvari::qt::DisplayText(kolvari::window_text::kApplicationTitle));
    // Qt's own dialogs and buttons in the same language, from Qt's shipped
    // translations (none for English).
    QTranslator qtTexts;
    const std::string& language = kolvari::WindowTranslation().Language();
    if (!language.empty() &&
        qtTexts.load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    const kolvari::ArgvArguments commandLine(argc, argv);
    fontConfiguration.join();
    std::optional<kolvari::qt::ApplicationFontWhileMaking> formFont(std::in_place, kolvari::qt::SansFont(11, false));
    kolvari::qt::TMainForm MainForm(commandLine);
    formFont.reset();
    MainForm.show();
    MainForm.StartUp();
    return QApplication::exec();
}
