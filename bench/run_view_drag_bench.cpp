// What dragging the Win32 run view's frame costs: the main window shows a
// race of --frames frames (opened at start, as /open does), the run view is
// opened, then its frame is dragged as the system's sizing loop drags it:
// WM_ENTERSIZEMOVE, the corner pulled in 2 pixels each way every --step-ms
// milliseconds for half of --seconds seconds and out again (WM_SIZING, then
// the new size), with one standstill of --pause-ms halfway, and
// WM_EXITSIZEMOVE. Between the steps every message is handled, paints and
// timers included, as the sizing loop does.
//
// "after" is that drag; "before" is the same steps without WM_ENTERSIZEMOVE
// and WM_EXITSIZEMOVE, where the view takes every size as final and draws
// its pictures afresh at each step (as it did before it knew about drags).
// Both run in the same process, alternating, --rounds times each:
//   run_view_drag_bench [--frames N] [--seconds S] [--step-ms MS] [--pause-ms MS]
//                       [--rounds N] [--compare] [--watch PID,NAME]...
// --compare drags the comparing view (three pictures and the split table).
// Under Wine, --watch adds the CPU a Linux process (the X server, say) spent
// over each drag, read from /proc (bench/run_view_drag_bench.sh passes the
// X server's and the Wine server's). CPU is the process's user and kernel
// time, all threads (GetProcessTimes). A run of 100,000 frames or more has
// its pictures built on the run view's thread: each measure ends once the
// pictures at the last size are in place, not when the paint returns.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/program_arguments.h"
#include "race_builder/synthetic_ride.h"
#include "ui/win32/gdiplus_session.h"
#include "ui/win32/main_form.h"
#include "ui/win32/run_view_form.h"

namespace {

double Seconds(const FILETIME& time) {
    ULARGE_INTEGER value {};
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 1e7;
}

// User and kernel time of this process, all its threads, in seconds.
double ProcessCpuSeconds() {
    FILETIME created {};
    FILETIME exited {};
    FILETIME kernel {};
    FILETIME user {};
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

double WallSeconds() {
    static const double frequency = [] {
        LARGE_INTEGER value {};
        ::QueryPerformanceFrequency(&value);
        return static_cast<double>(value.QuadPart);
    }();
    LARGE_INTEGER now {};
    ::QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / frequency;
}

// A Linux process seen through Wine's Z: drive: utime + stime from
// /proc/PID/stat, in seconds (100 ticks a second); -1 when unreadable.
struct Watched {
    std::string pid;
    std::string name;

    double CpuSeconds() const {
        std::ifstream file("Z:\\proc\\" + pid + "\\stat");
        std::string line;
        if (!std::getline(file, line)) {
            return -1.0;
        }
        // The command name, in parentheses, may hold blanks: count fields
        // from its end. utime and stime are fields 14 and 15.
        const std::size_t end = line.rfind(')');
        if (end == std::string::npos) {
            return -1.0;
        }
        std::istringstream fields(line.substr(end + 2));
        std::string field;
        double ticks = 0.0;
        for (int number = 3; number <= 15 && fields >> field; ++number) {
            if (number >= 14) {
                ticks += std::strtod(field.c_str(), nullptr);
            }
        }
        return ticks / 100.0;
    }
};

// Handles every message there is, paints included, until the queue is
// empty and `until` (in WallSeconds) has come.
void HandleMessagesUntil(double until) {
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        const double left = until - WallSeconds();
        if (left <= 0.0) {
            return;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left * 1000.0) + 1, QS_ALLINPUT);
    }
}

// Whether the view's pictures are in place at its size: a long run's are
// built on the run view's thread and come later than the paint.
using PicturesDrawn = std::function<bool()>;

// Handles messages until the pictures are in place (or 10 s have gone).
void HandleMessagesUntilDrawn(const PicturesDrawn& drawn) {
    const double giveUp = WallSeconds() + 10.0;
    HandleMessagesUntil(WallSeconds());
    while (!drawn() && WallSeconds() < giveUp) {
        HandleMessagesUntil(WallSeconds() + 0.002);
    }
}

struct DragSettings {
    double seconds = 4.0;
    double stepSeconds = 0.016;
    double pauseSeconds = 0.4;
};

struct DragCost {
    double cpu = 0.0;
    double wall = 0.0;
    std::vector<double> watched;
    int steps = 0;  // sizes the window was given
};

// How far in, in pixels each way, the hand has pulled the frame's corner
// `t` seconds into the drag: 2 pixels a step for the first half, a
// standstill, then out again at the same speed.
int PulledIn(double t, const DragSettings& settings) {
    const double half = settings.seconds / 2.0;
    const double pixelsPerSecond = 2.0 / settings.stepSeconds;
    if (t < half) {
        return static_cast<int>(t * pixelsPerSecond);
    }
    if (t < half + settings.pauseSeconds) {
        return static_cast<int>(half * pixelsPerSecond);
    }
    return std::max(0, static_cast<int>((settings.seconds + settings.pauseSeconds - t) * pixelsPerSecond));
}

// Measures from its making to Stop(): the process's CPU and the wall time,
// and the CPU of the watched processes.
class Meter {
public:
    explicit Meter(const std::vector<Watched>& watched) : watched_(watched) {
        for (const Watched& process : watched_) {
            watchedBefore_.push_back(process.CpuSeconds());
        }
        cpuBefore_ = ProcessCpuSeconds();
        wallBefore_ = WallSeconds();
    }
    double Started() const { return wallBefore_; }
    void Stop(DragCost& cost) const {
        cost.wall = WallSeconds() - wallBefore_;
        cost.cpu = ProcessCpuSeconds() - cpuBefore_;
        for (std::size_t i = 0; i < watched_.size(); ++i) {
            cost.watched.push_back(watched_[i].CpuSeconds() - watchedBefore_[i]);
        }
    }

private:
    const std::vector<Watched>& watched_;
    std::vector<double> watchedBefore_;
    double cpuBefore_ = 0.0;
    double wallBefore_ = 0.0;
};

// What one size change costs when the pictures are drawn afresh at it
// (the view not told of a drag): the run view grown by a pixel each way.
DragCost OneDraw(HWND window, const RECT& start, const std::vector<Watched>& watched, const PicturesDrawn& drawn) {
    ::SetWindowPos(window, nullptr, start.left, start.top, start.right - start.left, start.bottom - start.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    HandleMessagesUntil(WallSeconds() + 0.5);
    HandleMessagesUntilDrawn(drawn);
    DragCost cost;
    const Meter meter(watched);
    ::SetWindowPos(window, nullptr, 0, 0, start.right - start.left + 1, start.bottom - start.top + 1,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    HandleMessagesUntilDrawn(drawn);  // its paints, and the pictures they asked for
    meter.Stop(cost);
    cost.steps = 1;
    return cost;
}

// One drag of the frame's bottom-right corner from `start`. The mouse says
// where the hand is every step; as in the system's sizing loop, a step that
// comes while the last is still being handled is merged into the next (the
// mouse's moves are), so a slow view gets fewer sizes, not a longer drag.
DragCost Drag(HWND window, const RECT& start, const DragSettings& settings, bool bracketed,
              const std::vector<Watched>& watched, const PicturesDrawn& drawn) {
    ::SetWindowPos(window, nullptr, start.left, start.top, start.right - start.left, start.bottom - start.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    HandleMessagesUntil(WallSeconds() + 0.5);  // drawn at the start size, settled
    HandleMessagesUntilDrawn(drawn);

    DragCost cost;
    const Meter meter(watched);
    const double wallBefore = meter.Started();
    if (bracketed) {
        ::SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
    }
    const double end = settings.seconds + settings.pauseSeconds;
    int shown = 0;
    for (double t = 0.0; t < end; t = WallSeconds() - wallBefore) {
        const int in = PulledIn(t, settings);
        if (in != shown) {
            shown = in;
            RECT frame {start.left, start.top, start.right - in, start.bottom - in};
            ::SendMessageA(window, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&frame));
            ::SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            ++cost.steps;
        }
        // The next move of the mouse.
        HandleMessagesUntil(wallBefore + (std::floor(t / settings.stepSeconds) + 1.0) * settings.stepSeconds);
    }
    if (shown != 0) {
        ::SetWindowPos(window, nullptr, 0, 0, start.right - start.left, start.bottom - start.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ++cost.steps;
    }
    if (bracketed) {
        ::SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
    }
    HandleMessagesUntilDrawn(drawn);  // the paints the drag's end asks for, and their pictures
    meter.Stop(cost);
    return cost;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int Fail(const char* text) {
    std::fprintf(stderr, "run_view_drag_bench: %s\n", text);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t frames = 300000;
    int rounds = 3;
    bool comparing = false;
    DragSettings settings;
    std::vector<Watched> watched;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--compare") {
            comparing = true;
            continue;
        }
        if (i + 1 >= argc) {
            return Fail(("no value after " + name).c_str());
        }
        const std::string value = argv[++i];
        if (name == "--frames") {
            frames = std::strtoul(value.c_str(), nullptr, 10);
        } else if (name == "--seconds") {
            settings.seconds = std::strtod(value.c_str(), nullptr);
        } else if (name == "--step-ms") {
            settings.stepSeconds = std::max(1.0, std::strtod(value.c_str(), nullptr)) / 1000.0;
        } else if (name == "--pause-ms") {
            settings.pauseSeconds = std::max(0.0, std::strtod(value.c_str(), nullptr)) / 1000.0;
        } else if (name == "--rounds") {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--watch") {
            const std::size_t comma = value.find(',');
            watched.push_back({value.substr(0, comma), comma == std::string::npos ? value : value.substr(comma + 1)});
        } else {
            return Fail(("unknown option " + name).c_str());
        }
    }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kolvari-drag-" + std::to_string(::GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    const std::string race = (folder / "Replay_0.dat").string();
    const std::string reference = (folder / "Reference.dat").string();
    kolvari::testing::MakeSyntheticRide({.frames = frames}).WriteTo(race);
    if (comparing) {
        kolvari::testing::MakeSyntheticRide({.frames = frames + frames / 10}).WriteTo(reference);
    }

    {
        std::string program = "kolvari-dat-analyzer";
        std::string open = "--open";
        std::string file = race;
        char* arguments[] = {program.data(), open.data(), file.data(), nullptr};
        const int count = 3;
        const kolvari::ArgvArguments commandLine(count, arguments);
        const kolvari::win32::GdiplusSession gdiplus;
        kolvari::win32::TMainForm form(::GetModuleHandleA(nullptr), commandLine);
        form.Show(SW_SHOWNORMAL);
        form.StartUp();
        HandleMessagesUntil(WallSeconds() + 0.5);
        form.ShowRunView();
        kolvari::win32::TRunViewForm* view = form.RunView();
        if (view == nullptr || view->Model().CurrentState() != kolvari::RunViewModel::State::Loaded) {
            return Fail("the run view shows no race");
        }
        if (comparing && !view->Model().CompareWith(reference)) {
            return Fail("the reference does not load");
        }
        // The model compared, the view shown what it has.
        view->Follow();
        if (comparing != view->Commands().State().comparisonShown) {
            return Fail("the view does not show the comparison");
        }
        HWND window = view->Handle();
        // Room for the whole pull above the view's least size: the system
        // keeps the frame from going smaller.
        MINMAXINFO limits {};
        ::SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        const LONG pull = PulledIn(settings.seconds / 2.0, settings) + 20;
        RECT start {};
        ::GetWindowRect(window, &start);
        start.right = start.left + std::max({start.right - start.left, LONG {1000}, limits.ptMinTrackSize.x + pull});
        start.bottom = start.top + std::max({start.bottom - start.top, LONG {760}, limits.ptMinTrackSize.y + pull});

        const PicturesDrawn drawn = [&model = view->Model(), comparing] {
            return model.Built(kolvari::RunPicture::Graph) != nullptr &&
                   model.Built(kolvari::RunPicture::Map) != nullptr &&
                   (!comparing || model.Built(kolvari::RunPicture::Delta) != nullptr);
        };
        std::vector<DragCost> before;
        std::vector<DragCost> after;
        std::vector<DragCost> once;
        for (int round = 0; round < rounds; ++round) {
            once.push_back(OneDraw(window, start, watched, drawn));
            before.push_back(Drag(window, start, settings, false, watched, drawn));
            after.push_back(Drag(window, start, settings, true, watched, drawn));
        }

        std::printf("Dragging the %s run view's corner (%zu frames) for %.1f s, a move every %.0f ms, one %.0f ms "
                    "standstill halfway; median of %d drags each\n",
                    comparing ? "comparing" : "one-run", frames, settings.seconds, settings.stepSeconds * 1000.0,
                    settings.pauseSeconds * 1000.0, rounds);
        std::printf("%-44s %7s %8s %8s %7s", "", "sizes", "CPU s", "wall s", "cores");
        for (const Watched& process : watched) {
            std::printf(" %12s", (process.name + " s").c_str());
        }
        std::printf("\n");
        const auto row = [&](const char* label, const std::vector<DragCost>& costs) {
            std::vector<double> cpu;
            std::vector<double> wall;
            std::vector<double> cores;
            std::vector<double> sizes;
            for (const DragCost& cost : costs) {
                sizes.push_back(cost.steps);
                cpu.push_back(cost.cpu);
                wall.push_back(cost.wall);
                cores.push_back(cost.cpu / cost.wall);
            }
            std::printf("%-44s %7.0f %8.2f %8.2f %7.2f", label, Median(sizes), Median(cpu), Median(wall),
                        Median(cores));
            for (std::size_t i = 0; i < watched.size(); ++i) {
                std::vector<double> spent;
                for (const DragCost& cost : costs) {
                    spent.push_back(cost.watched[i]);
                }
                std::printf(" %12.2f", Median(spent));
            }
            std::printf("\n");
        };
        row("one size drawn afresh (a step of \"before\")", once);
        row("before: drawn afresh at every step", before);
        row("after: scaled mid-drag, drawn when settled", after);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
