// The run view's speed as a user meets it: the main window shows a race of
// N frames (opened at start, as `--open` does), then the time from the
// Pictures... click until the graph and the map are painted, and from a
// resize of the view until both are painted again at the new size (median of
// --runs resizes, alternating between two sizes). Meanwhile a 10 ms timer
// ticks on the window's thread: the longest gap between its ticks is how long
// the window stopped answering.
//   run_view_bench [--frames N[,N...]] [--rounds N] [--runs N] [--background-from N]
// Each round starts two children with posix_spawn, one after the other: the
// pictures built as they are painted ("inline", as the window did before
// building long runs in the background) and as shipped ("shipped": runs of
// --background-from frames or more built on a thread of their own; the
// window's own threshold unless told). Prints the medians of the rounds side
// by side. Run it on the display a user has (xvfb-run -a, or
// QT_QPA_PLATFORM=offscreen for the painting alone). "Painted" is when the
// event loop comes back after a paint event that drew the built picture
// (not the stand-in shown while it is built).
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
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "race_builder/synthetic_ride.h"
#include "spawned_program.h"
#include "ui/qt/main_form.h"
#include "ui/qt/run_view_form.h"

namespace {

using kolvari::RunPicture;
using kolvari::bench::Median;

// The longest gap between the ticks of a 10 ms timer since the last Restart.
class Ticker final {
public:
    Ticker() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
        clock_.start();
        timer_.start();
    }
    void Restart() {
        last_ = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
        longest_ = 0.0;
    }
    // Counts the time since the last tick too.
    double Longest() const {
        return std::max(longest_, static_cast<double>(clock_.nsecsElapsed()) / 1e6 - last_);
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0.0;
    double longest_ = 0.0;
};

// Waits until the graph and the map were both painted with their built
// pictures; the time in milliseconds since `clock` started, or -1 after 60
// seconds.
class PaintWatcher final : public QObject {
public:
    explicit PaintWatcher(kolvari::qt::TRunViewForm& view) : view_(view) {
        view.GraphView->installEventFilter(this);
        view.MapView->installEventFilter(this);
    }

    double WaitForPictures(const QElapsedTimer& clock) {
        clock_ = &clock;
        graph_ = false;
        map_ = false;
        painted_ = -1.0;
        QTimer::singleShot(60000, &loop_, &QEventLoop::quit);
        loop_.exec();
        return painted_;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_ || clock_ == nullptr) {
            return false;
        }
        // Paints now, to see which picture the paint drew.
        painting_ = true;
        QCoreApplication::sendEvent(object, event);
        painting_ = false;
        const bool isGraph = object == view_.GraphView;
        if (view_.Model().Built(isGraph ? RunPicture::Graph : RunPicture::Map) != nullptr) {
            (isGraph ? graph_ : map_) = true;
        }
        if (graph_ && map_) {
            // Runs once the paint (and the flush that follows it) is over.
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
        return true;
    }

private:
    kolvari::qt::TRunViewForm& view_;
    const QElapsedTimer* clock_ = nullptr;
    bool painting_ = false;
    bool graph_ = false;
    bool map_ = false;
    double painted_ = -1.0;
    QEventLoop loop_;
};


// One window, one way of building: prints "CLICK CLICK_GAP RESIZE RESIZE_GAP"
// in milliseconds (the resizes' medians).
int Child(int argc, char** argv, const std::string& race, bool inline_, std::size_t backgroundFrom, int runs) {
    std::string program = "kolvari-dat-analyzer";
    std::string open = "--open";
    std::string file = race;
    char* arguments[] = {program.data(), open.data(), file.data(), nullptr};
    int count = 3;
    int qtCount = 1;
    QApplication application(qtCount, argv);
    (void)argc;
    const kolvari::ArgvArguments commandLine(count, arguments);
    kolvari::qt::TMainForm form(commandLine);
    form.show();
    form.StartUp();
    QElapsedTimer settle;  // the window shown and the race read
    settle.start();
    while (settle.elapsed() < 300 || form.Commands().Run() == nullptr) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    Ticker ticker;
    QApplication::processEvents(QEventLoop::AllEvents, 50);

    QElapsedTimer clock;
    clock.start();
    ticker.Restart();
    form.PicturesButton->click();
    kolvari::qt::TRunViewForm* view = form.RunView();
    // Before its first paint: how the view builds.
    view->DrawInBackgroundFrom(inline_ ? std::numeric_limits<std::size_t>::max() : backgroundFrom);
    PaintWatcher watcher(*view);
    const double firstPicture = watcher.WaitForPictures(clock);
    const double firstGap = ticker.Longest();

    std::vector<double> repaints;
    std::vector<double> gaps;
    const QSize size = view->size();
    for (int i = 0; i < runs; ++i) {
        clock.restart();
        ticker.Restart();
        view->resize(i % 2 == 0 ? size + QSize(80, 60) : size);
        repaints.push_back(watcher.WaitForPictures(clock));
        gaps.push_back(ticker.Longest());
    }
    if (firstPicture < 0.0 || *std::min_element(repaints.begin(), repaints.end()) < 0.0) {
        std::fprintf(stderr, "run_view_bench: the pictures were not painted\n");
        return 1;
    }
    std::printf("%.1f %.1f %.1f %.1f\n", firstPicture, firstGap, Median(repaints), Median(gaps));
    return 0;
}

// Starts this program as a child (posix_spawn) and reads its one line.
std::vector<double> RunChild(const std::vector<std::string>& command) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    std::vector<std::string> storage = command;
    std::vector<char*> argv = kolvari::bench::ArgvOf(storage);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "run_view_bench: cannot start %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string output;
    char buffer[256];
    for (ssize_t got = 0; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        output.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::istringstream line(output);
    std::vector<double> figures(4, 0.0);
    for (double& figure : figures) {
        line >> figure;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !line) {
        std::fprintf(stderr, "run_view_bench: a child failed\n");
        std::exit(1);
    }
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::size_t> frameCounts = {300000};
    int rounds = 3;
    int runs = 10;
    std::size_t backgroundFrom = kolvari::RunViewCommands::kBackgroundFromFrames;
    std::string child;
    std::string race;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--frames") {
            frameCounts.clear();
            std::istringstream list(value);
            for (std::string item; std::getline(list, item, ',');) {
                frameCounts.push_back(std::strtoul(item.c_str(), nullptr, 10));
            }
        } else if (name == "--rounds") {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--runs") {
            runs = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--background-from") {
            backgroundFrom = std::strtoul(value.c_str(), nullptr, 10);
        } else if (name == "--child") {
            child = value;
        } else if (name == "--race") {
            race = value;
        }
    }
    if (!child.empty()) {
        return Child(argc, argv, race, child == "inline", backgroundFrom, runs);
    }

    const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::printf("%10s | %-41s | %-41s\n", "", "click to pictures, ms (longest gap)", "resize to pictures, ms (longest gap)");
    std::printf("%10s | %-19s   %-19s | %-19s   %-19s\n", "frames", "inline", "shipped", "inline", "shipped");
    for (const std::size_t frames : frameCounts) {
        const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                           ("kolvari-run-view-" + std::to_string(::getpid()) + ".dat");
        kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(file.string());
        std::vector<std::vector<double>> figures[2];  // inline, shipped
        for (int round = 0; round < rounds; ++round) {
            for (int mode = 0; mode < 2; ++mode) {
                figures[mode].push_back(RunChild({self, "--child", mode == 0 ? "inline" : "shipped", "--race",
                                                  file.string(), "--runs", std::to_string(runs),
                                                  "--background-from", std::to_string(backgroundFrom)}));
            }
        }
        std::filesystem::remove(file);
        const auto median = [&](int mode, std::size_t column) {
            std::vector<double> values;
            for (const std::vector<double>& row : figures[mode]) {
                values.push_back(row[column]);
            }
            return Median(values);
        };
        std::printf("%10zu | %7.1f (%7.1f)   %7.1f (%7.1f) | %7.1f (%7.1f)   %7.1f (%7.1f)\n", frames, median(0, 0),
                    median(0, 1), median(1, 0), median(1, 1), median(0, 2), median(0, 3), median(1, 2),
                    median(1, 3));
    }
    std::printf("(medians of %d rounds; resizes: medians of %d)\n", rounds, runs);
    return 0;
}
