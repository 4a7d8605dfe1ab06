// kolvari-dat-analyzer: the window. Argument 1 is the open dialog's initial
// file name at every Open, argument 2 the save dialog's at every Save.
#include <QApplication>

#include "ui/command_line.h"
#include "ui/qt/main_form.h"
#include "ui/qt/qt_text.h"
#include "ui/window_texts.h"

int main(int argc, char** argv) {
    // QApplication takes its own options (-platform, -style...) out of argv;
    // what is left are the program's arguments.
    QApplication application(argc, argv);
    QApplication::setApplicationName(kolvari::qt::DisplayText(kolvari::window_text::kApplicationTitle));

    const kolvari::ArgvCommandLine commandLine(argc, argv);
    kolvari::qt::TMainForm MainForm(commandLine);
    MainForm.show();
    return QApplication::exec();
}
