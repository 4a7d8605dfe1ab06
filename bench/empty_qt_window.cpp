// The floor for the window's start: an empty Qt widget of the main window's
// size, shown as kolvari-dat-analyzer shows its form.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(504, 386);
    window.show();
    return QApplication::exec();
}
