// The run view's speed as a user meets it: the main window shows a race of
// --frames frames (opened at start, as `--open` does), then the time from the
// Pictures... click to the first painted picture (the view made, the pictures
// computed and painted), and from a resize of the view to its repaint
// (median of --runs resizes, alternating between two sizes):
//   run_view_bench [--frames N] [--runs N]
// Run it on the display a user has (xvfb-run -a, or QT_QPA_PLATFORM=offscreen
// for the painting alone). "Painted" is when the event loop comes back after
// the graph's paint event, that is once the picture is on the backing store.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/program_arguments.h"
#include "race_builder/synthetic_ride.h"
#include "ui/qt/main_form.h"
#include "ui/qt/run_view_form.h"

namespace {

// Waits for the next paint of `view` to be done; its time in milliseconds
// since `clock` started, or -1 after 60 seconds without one.
class PaintWatcher final : public QObject {
public:
    explicit PaintWatcher(QWidget& view) { view.installEventFilter(this); }

    double WaitForPaint(const QElapsedTimer& clock) {
        clock_ = &clock;
        painted_ = -1.0;
        QTimer::singleShot(60000, &loop_, &QEventLoop::quit);
        loop_.exec();
        return painted_;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && clock_ != nullptr) {
            // Runs once the paint event (and the flush that follows it) is over.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (clock_ != nullptr) {
                        painted_ = static_cast<double>(clock_->nsecsElapsed()) / 1e6;
                        clock_ = nullptr;
                        loop_.quit();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    const QElapsedTimer* clock_ = nullptr;
    double painted_ = -1.0;
    QEventLoop loop_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t frames = 300000;
    int runs = 20;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--frames") {
            frames = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (name == "--runs") {
            runs = std::max(1, std::atoi(argv[i + 1]));
        }
    }
    const std::filesystem::path race =
        std::filesystem::temp_directory_path() / ("kolvari-run-view-" + std::to_string(::getpid()) + ".dat");
    kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(race.string());

    std::string program = "kolvari-dat-analyzer";
    std::string open = "--open";
    std::string file = race.string();
    char* arguments[] = {program.data(), open.data(), file.data(), nullptr};
    int count = 3;
    int qtCount = 1;
    QApplication application(qtCount, argv);
    const kolvari::ArgvArguments commandLine(count, arguments);
    kolvari::qt::TMainForm form(commandLine);
    form.show();
    form.StartUp();
    QElapsedTimer settle;  // the window shown and the race read
    settle.start();
    while (settle.elapsed() < 500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }

    QElapsedTimer clock;
    clock.start();
    form.PicturesButton->click();
    kolvari::qt::TRunViewForm* view = form.RunView();
    PaintWatcher watcher(*view->GraphView);
    const double firstPicture = watcher.WaitForPaint(clock);

    std::vector<double> repaints;
    const QSize size = view->size();
    for (int run = 0; run < runs; ++run) {
        clock.restart();
        view->resize(run % 2 == 0 ? size + QSize(80, 60) : size);
        repaints.push_back(watcher.WaitForPaint(clock));
    }
    std::filesystem::remove(race);
    if (firstPicture < 0.0 || *std::min_element(repaints.begin(), repaints.end()) < 0.0) {
        std::fprintf(stderr, "run_view_bench: the graph was not painted\n");
        return 1;
    }
    std::printf("%zu frames: Pictures... click to the first painted picture %.1f ms; "
                "resize to repaint %.1f ms (median of %d)\n",
                frames, firstPicture, Median(repaints), runs);
    return 0;
}
