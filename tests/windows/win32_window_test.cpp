// The Win32 window, driven from inside the process: buttons are clicked with
// BM_CLICK, the file dialogs are the system's own, answered through their
// hook procedure, and the error box is answered through a CBT hook. Every
// test runs under a watchdog that ends the program if it hangs.
#include "ui/win32/main_form.h"

#include <dlgs.h>
#include <oleacc.h>
#include <shlobj.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/load_race.h"
#include "race_builder/synthetic_ride.h"
#include "report/report_race.h"
#include "support/collecting_result_list.h"
#include "support/race_lines.h"
#include "png_header.h"
#include "pictures/picture_geometry.h"
#include "pictures/speed_graph.h"
#include "pictures/svg_writer.h"
#include "support/fixed_program_arguments.h"
#include "support/pseudo_translation.h"
#include "support/temp_folder.h"
#include "translation/translation.h"
#include "ui/access_keys.h"
#include "ui/expand_tabs.h"
#include "ui/run_comparison_view.h"
#include "ui/win32/accessible_name.h"
#include "ui/win32/picture_canvas.h"
#include "ui/run_view_texts.h"
#include "ui/start_up_message.h"
#include "ui/window_texts.h"

namespace kolvari::win32 {
namespace {

using testing::FixedProgramArguments;
using testing::TempFolder;

// Ends the whole program when a test has not finished in time: a dialog or
// box nobody answers must fail the run, not hang it.
class Watchdog {
public:
    explicit Watchdog(DWORD milliseconds)
        : done_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)),
          thread_([this, milliseconds] {
              if (::WaitForSingleObject(done_, milliseconds) == WAIT_TIMEOUT) {
                  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                  std::fprintf(stderr, "[  FAILED  ] %s.%s: timed out, a window waits for an answer\n",
                               test != nullptr ? test->test_suite_name() : "?",
                               test != nullptr ? test->name() : "?");
                  std::fflush(stderr);
                  ::TerminateProcess(::GetCurrentProcess(), 124);
              }
          }) {}
    ~Watchdog() {
        ::SetEvent(done_);
        thread_.join();
        ::CloseHandle(done_);
    }

private:
    HANDLE done_;
    std::thread thread_;
};

// What a file dialog showed, as its hook saw it.
struct DialogSeen {
    DWORD flags = 0;
    bool hasTitle = false;
    std::string title;            // the dialog's window caption
    std::string filters;          // lpstrFilter, "\0" kept
    DWORD filterIndex = 0;
    bool hasDefaultExtension = false;
    std::string initialName;      // the file name the dialog was given
    std::string nameBox;          // the file name box at the start
    std::string folder;           // the folder it starts in
    bool readOnlyBoxVisible = false;
};

struct DialogScript {
    std::deque<std::optional<std::string>> answers;   // a path, or nullopt: cancel
    std::vector<DialogSeen> seen;
    HWND current = nullptr;
};

struct BoxSeen {
    std::string caption;
    std::string text;
    bool errorIcon = false;
};

DialogScript* g_script = nullptr;
std::vector<BoxSeen>* g_boxes = nullptr;

std::string WindowText(HWND window) {
    const int length = ::GetWindowTextLengthA(window);
    std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
    const int got = ::GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

// The file name box of an explorer-style dialog: a combo box on newer
// systems, an edit box on older ones.
HWND FileNameBox(HWND dialog) {
    HWND box = ::GetDlgItem(dialog, cmb13);
    return box != nullptr ? box : ::GetDlgItem(dialog, edt1);
}

UINT_PTR CALLBACK DialogHook(HWND hook, UINT message, WPARAM, LPARAM lParam) {
    if (g_script == nullptr) {
        return 0;
    }
    if (message == WM_INITDIALOG) {
        const auto* dialog = reinterpret_cast<const OPENFILENAMEA*>(lParam);
        DialogSeen seen;
        seen.flags = dialog->Flags;
        seen.hasTitle = dialog->lpstrTitle != nullptr;
        const char* filter = dialog->lpstrFilter;
        while (filter != nullptr && *filter != '\0') {
            seen.filters.append(filter);
            seen.filters += '|';
            filter += std::strlen(filter) + 1;
        }
        seen.filterIndex = dialog->nFilterIndex;
        seen.hasDefaultExtension = dialog->lpstrDefExt != nullptr;
        seen.initialName = dialog->lpstrFile;
        g_script->seen.push_back(seen);
        g_script->current = ::GetParent(hook);
        return 0;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_INITDONE) {
        HWND dialog = ::GetParent(hook);
        DialogSeen& seen = g_script->seen.back();
        seen.title = WindowText(dialog);
        seen.nameBox = WindowText(FileNameBox(dialog));
        char folder[MAX_PATH] = {};
        if (::SendMessageA(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder)) > 0) {
            seen.folder = folder;
        }
        // The dialog itself is not on the screen yet: the box's own flag tells.
        HWND readOnly = ::GetDlgItem(dialog, chx1);
        seen.readOnlyBoxVisible =
            readOnly != nullptr && (::GetWindowLongA(readOnly, GWL_STYLE) & WS_VISIBLE) != 0;
        std::optional<std::string> answer;
        if (!g_script->answers.empty()) {
            answer = g_script->answers.front();
            g_script->answers.pop_front();
        }
        if (answer) {
            ::SetWindowTextA(FileNameBox(dialog), answer->c_str());
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
        } else {
            ::PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDCANCEL)));
        }
    }
    return 0;
}

// Any other dialog-class window that becomes active is a message box: it is
// noted and closed.
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE && g_boxes != nullptr) {
        HWND window = reinterpret_cast<HWND>(wParam);
        char className[32] = {};
        ::GetClassNameA(window, className, sizeof className);
        if (std::strcmp(className, "#32770") == 0 &&
            (g_script == nullptr || window != g_script->current) && FileNameBox(window) == nullptr) {
            BoxSeen box;
            box.caption = WindowText(window);
            box.text = WindowText(::GetDlgItem(window, 0xFFFF));
            const HICON error = ::LoadIconA(nullptr, IDI_ERROR);
            for (int iconId : {0x14, 1088}) {
                HWND icon = ::GetDlgItem(window, iconId);
                if (icon != nullptr &&
                    reinterpret_cast<HICON>(::SendMessageA(icon, STM_GETICON, 0, 0)) == error) {
                    box.errorIcon = true;
                }
            }
            g_boxes->push_back(box);
            ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

std::uint16_t X87ControlWord() {
    std::uint16_t word = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(word));
    return word;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_script = &script;
        g_boxes = &boxes;
        boxHook = ::SetWindowsHookExA(WH_CBT, &BoxHook, nullptr, ::GetCurrentThreadId());
        ASSERT_NE(boxHook, nullptr);
        race = dir.File("Replay_0.dat");
        testing::MakeSyntheticRide({3000}).WriteTo(race);
    }
    void TearDown() override {
        form.reset();
        ::UnhookWindowsHookEx(boxHook);
        g_script = nullptr;
        g_boxes = nullptr;
        // A closed window leaves the end of the event loop behind.
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void Start() {
        form = std::make_unique<TMainForm>(::GetModuleHandleA(nullptr), commandLine);
        form->Dialogs().SetHook(&DialogHook, 0);
        form->Show(SW_SHOWNORMAL);
    }
    static void Click(HWND button) { ::SendMessageA(button, BM_CLICK, 0, 0); }
    std::string Shown() const { return WindowText(form->Result()); }

    // The report of `path` as the result box shows it after an Open: its
    // tabs expanded.
    static std::string ReportShown(const std::string& path) { return ReportText(path, true); }
    // The report file Save writes for `path`: the report's own bytes.
    static std::string ReportFile(const std::string& path) { return ReportText(path, false); }
    static std::string ReportText(const std::string& path, bool tabsExpanded) {
        RaceSummary summary;
        testing::CollectingResultList lines;
        LoadRace(path, summary, lines);
        ReportRace(summary, std::string(), lines);
        std::string text;
        for (const std::string& line : lines.lines) {
            text += (tabsExpanded ? ExpandTabs(line) : line) + "\r\n";
        }
        return text;
    }

    Watchdog watchdog {60000};
    TempFolder dir;
    std::string race;
    FixedProgramArguments commandLine;
    DialogScript script;
    std::vector<BoxSeen> boxes;
    HHOOK boxHook = nullptr;
    std::unique_ptr<TMainForm> form;
};

RECT PlaceInClient(HWND control) {
    RECT rect {};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LOGFONTA FontOf(HWND control) {
    LOGFONTA font {};
    HFONT handle = reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0));
    EXPECT_NE(handle, nullptr);
    ::GetObjectA(handle, sizeof font, &font);
    return font;
}

// Types `key` into the control with the focus through the program's event
// loop, with Shift held or not; returns the control that has the focus then.
HWND TypeKey(TMainForm& form, WPARAM key, bool shift = false) {
    // What is still queued first (Wine may activate the window late and move
    // the focus back to where it was): the key goes where the test put the focus.
    const HWND target = ::GetFocus();
    ::PostQuitMessage(0);
    form.Run();
    if (::GetFocus() != target) {
        ::SetFocus(target);
    }
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    ::PostQuitMessage(0);
    form.Run();
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    return ::GetFocus();
}

TEST_F(WindowTest, ControlsTextsFontsAndTabOrder) {
    Start();
    HWND window = form->Handle();
    EXPECT_EQ(WindowText(window), "Kolvari DAT Analyzer by Brelmot");
    RECT client {};
    ::GetClientRect(window, &client);
    EXPECT_EQ(client.right, 504);
    EXPECT_EQ(client.bottom, 408);
    const LONG style = ::GetWindowLongA(window, GWL_STYLE);
    for (LONG part : {WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU, WS_CAPTION}) {
        EXPECT_EQ(style & part, part);
    }
    EXPECT_NE(::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

    struct Expected {
        HWND control;
        const char* text;
        RECT place;
        const char* face;
        LONG height;
        bool bold;
    };
    const std::array<std::string, 2> help = window_text::HelpLines();
    const std::string helpText = help[0] + "\r\n" + help[1];
    const Expected expected[] = {
        {form->Help(), helpText.c_str(), {8, 8, 497, 41}, "MS Sans Serif", -11, true},
        {form->OpenButton(), "&Open file...", {8, 56, 137, 81}, "MS Sans Serif", -13, true},
        {form->SaveButton(), "&Save...", {8, 96, 137, 121}, "MS Sans Serif", -13, true},
        {form->Result(), "", {144, 56, 498, 378}, "Courier New", -12, false},
        {form->ExitButton(), "&Exit", {8, 348, 137, 376}, "MS Sans Serif", -13, true},
        {form->ClearButton(), "&Clear", {8, 315, 137, 343}, "MS Sans Serif", -13, true},
        {form->PicturesButton(), "&Pictures...", {8, 136, 137, 161}, "MS Sans Serif", -13, true},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(WindowText(e.control), e.text);
        const RECT place = PlaceInClient(e.control);
        EXPECT_EQ((std::array<LONG, 4> {place.left, place.top, place.right, place.bottom}),
                  (std::array<LONG, 4> {e.place.left, e.place.top, e.place.right, e.place.bottom}));
        const LOGFONTA font = FontOf(e.control);
        EXPECT_STREQ(font.lfFaceName, e.face);
        EXPECT_EQ(font.lfHeight, e.height);
        EXPECT_EQ(font.lfWeight, e.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_NE(::GetWindowLongA(e.control, GWL_STYLE) & WS_TABSTOP, 0);
    }
    EXPECT_EQ(FontOf(form->Result()).lfCharSet, ANSI_CHARSET);
    // The status line under the result box: empty, read and not a tab stop.
    const RECT status = PlaceInClient(form->StatusLine());
    EXPECT_EQ((std::array<LONG, 4> {status.left, status.top, status.right, status.bottom}),
              (std::array<LONG, 4> {144, 382, 498, 402}));
    EXPECT_EQ(WindowText(form->StatusLine()), "");
    EXPECT_EQ(::GetWindowLongA(form->StatusLine(), GWL_STYLE) & WS_TABSTOP, 0);

    // Both boxes take typing; the result box wraps words and has no scroll bars.
    for (HWND box : {form->Help(), form->Result()}) {
        const LONG boxStyle = ::GetWindowLongA(box, GWL_STYLE);
        EXPECT_NE(boxStyle & ES_MULTILINE, 0);
        EXPECT_EQ(boxStyle & (ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL | WS_VSCROLL), 0);
    }

    // Tab order: Help, Open, Save, Result, Exit, Clear, Pictures, and round again.
    const HWND order[] = {form->Help(),       form->OpenButton(),  form->SaveButton(),
                          form->Result(),     form->ExitButton(),  form->ClearButton(),
                          form->PicturesButton(), form->Help()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        EXPECT_EQ(::GetNextDlgTabItem(window, order[i], FALSE), order[i + 1]) << "after tab " << i;
    }
    EXPECT_EQ(::GetFocus(), form->Help());
}

// Types `key` with Ctrl held into the control with the focus, through the
// program's event loop.
void TypeWithControl(TMainForm& form, WPARAM key) {
    const HWND target = ::GetFocus();
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    ::PostMessageA(target, WM_KEYDOWN, key, 1);
    ::PostMessageA(target, WM_KEYUP, key, 0xC0000001);
    ::PostQuitMessage(0);
    form.Run();
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
}

// Alt with `letter` typed into the control with the focus (the character
// the system makes of it), through the program's event loop.
void TypeWithAlt(TMainForm& form, char letter) {
    ::PostMessageA(::GetFocus(), WM_SYSCHAR, static_cast<WPARAM>(letter), 0x20000001);
    ::PostQuitMessage(0);
    form.Run();
}

// Open, save, clear, the run view and exit by keys alone, wherever the focus
// stands: Ctrl+O and Ctrl+S, and every button's access key.
TEST_F(WindowTest, KeysAloneOpenSaveClearShowThePicturesAndExit) {
    Start();
    const std::string target = dir.File("by keys.txt");
    const std::string second = dir.File("by alt.txt");
    script.answers = {race, target, race, second};
    ::SetFocus(form->Result());
    TypeWithControl(*form, 'O');
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(Shown(), ReportShown(race));
    TypeWithControl(*form, 'S');
    ASSERT_EQ(script.seen.size(), 2u);
    EXPECT_EQ(testing::ReadBytes(target), ReportFile(race));

    ::SetFocus(form->Help());
    TypeWithAlt(*form, 'c');
    EXPECT_EQ(Shown(), "");
    TypeWithAlt(*form, 'o');
    ASSERT_EQ(script.seen.size(), 3u);
    EXPECT_EQ(Shown(), ReportShown(race));
    TypeWithAlt(*form, 's');
    ASSERT_EQ(script.seen.size(), 4u);
    EXPECT_EQ(testing::ReadBytes(second), ReportFile(race));

    TypeWithAlt(*form, 'p');
    ASSERT_NE(form->RunView(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(form->RunView()->Handle()));
    ::SetFocus(form->RunView()->SavePictureButton());
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostQuitMessage(0);
    form->Run();
    EXPECT_FALSE(::IsWindowVisible(form->RunView()->Handle()));

    ::SetFocus(form->Result());
    HWND window = form->Handle();
    TypeWithAlt(*form, 'e');
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, TabAndShiftTabLeaveEveryControlAndTheBoxesStillTakeTyping) {
    Start();
    const HWND order[] = {form->Help(),       form->OpenButton(),  form->SaveButton(),
                          form->Result(),     form->ExitButton(),  form->ClearButton(),
                          form->PicturesButton()};
    const std::size_t count = std::size(order);
    for (std::size_t i = 0; i < count; ++i) {
        ::SetFocus(order[i]);
        EXPECT_EQ(TypeKey(*form, VK_TAB), order[(i + 1) % count]) << "tab from control " << i;
        ::SetFocus(order[i]);
        EXPECT_EQ(TypeKey(*form, VK_TAB, true), order[(i + count - 1) % count]) << "shift+tab from control " << i;
    }
    // Tabbing into a box selects nothing: the next key adds to its text.
    ::SetWindowTextA(form->Result(), "typed");
    ::SendMessageA(form->Result(), EM_SETSEL, 5, 5);
    ::SetFocus(form->SaveButton());
    ASSERT_EQ(TypeKey(*form, VK_TAB), form->Result());
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageA(form->Result(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, end);
    // Enter is a new line in either box, and letters are typed; Esc closes nothing.
    for (HWND box : {form->Help(), form->Result()}) {
        ::SetWindowTextA(box, "ab");
        ::SetFocus(box);
        ::SendMessageA(box, EM_SETSEL, 1, 1);
        EXPECT_EQ(TypeKey(*form, VK_RETURN), box);
        ::PostMessageA(box, WM_CHAR, 'x', 1);
        EXPECT_EQ(TypeKey(*form, VK_ESCAPE), box);
        EXPECT_EQ(WindowText(box), "a\r\nxb");
    }
    EXPECT_TRUE(::IsWindowVisible(form->Handle()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, OpenStartsFromArgumentOneAndShowsTheReportAligned) {
    commandLine.arguments = {race};
    Start();
    script.answers = {race};
    Click(form->OpenButton());

    ASSERT_EQ(script.seen.size(), 1u);
    const DialogSeen& seen = script.seen[0];
    EXPECT_EQ(seen.title, "Choose a file for getting times");
    EXPECT_EQ(seen.initialName, race);
    EXPECT_EQ(seen.nameBox, "Replay_0.dat");
    EXPECT_EQ(seen.folder, dir.Path().string());
    EXPECT_EQ(seen.filters, "Input data files|*.dat|Output (text) files|*.txt|All Files|*.*|");
    EXPECT_EQ(seen.filterIndex, 1u);
    EXPECT_FALSE(seen.hasDefaultExtension);
    EXPECT_NE(seen.flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_NE(seen.flags & OFN_ENABLESIZING, 0u);
    EXPECT_EQ(seen.flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), 0u);
    EXPECT_TRUE(seen.readOnlyBoxVisible);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(Shown(), ReportShown(race));
    EXPECT_NE(Shown().find("Track 70"), std::string::npos);
    // The values line up: the value fields (from column 41) of lines with
    // labels of different lengths start at one place on the screen.
    const std::string text = Shown();
    std::vector<std::pair<std::string, LONG>> columns;
    for (const char* label : {"Displayed time:", "Recording time:", "Lag before start:",
                              "Length of the route", "Maximum speed, km/h:"}) {
        const std::size_t line = text.find(label);
        ASSERT_NE(line, std::string::npos) << label;
        const std::size_t end = text.find('\r', line);
        const std::size_t field = line + 40;
        ASSERT_EQ(end - field, 8u);
        const LRESULT place = ::SendMessageA(form->Result(), EM_POSFROMCHAR, field, 0);
        columns.emplace_back(text.substr(line, end - line),
                             static_cast<short>(LOWORD(place)));
    }
    for (const auto& [line, column] : columns) {
        EXPECT_EQ(column, columns[0].second) << line;
    }
    EXPECT_GT(columns[0].second, 0);
    // The figures were made at 64-bit precision, and it is still in force
    // after the system's dialog ran.
    EXPECT_EQ((X87ControlWord() >> 8) & 3, 3);
}

TEST_F(WindowTest, CancelledOpenLeavesTypedTextAndAFailedLoadShowsItsLine) {
    Start();
    ::SetWindowTextA(form->Result(), "typed by the user");
    script.answers = {std::nullopt};
    Click(form->OpenButton());
    EXPECT_EQ(Shown(), "typed by the user");

    const std::string broken = dir.File("broken.dat");
    testing::RaceFileBuilder().Name("X").CutTo(30).WriteTo(broken);
    script.answers = {broken};
    Click(form->OpenButton());
    const std::string shown = Shown();
    EXPECT_EQ(shown.rfind("Wrong file\r\nData of race of ", 0), 0u) << shown;
    EXPECT_EQ(script.seen.size(), 2u);
}

// The status line's name as assistive technology reads it, and the name
// changes announced for it while the program's loop ran.
std::string AccessibleNameOf(HWND control) {
    IAccessible* object = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, OBJID_CLIENT, kAccessibleInterfaceId,
                                            reinterpret_cast<void**>(&object))) ||
        object == nullptr) {
        return "(no accessible object)";
    }
    VARIANT self {};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    object->get_accName(self, &name);
    object->Release();
    std::string text;
    if (name != nullptr) {
        const int size = ::WideCharToMultiByte(CP_ACP, 0, name, -1, nullptr, 0, nullptr, nullptr);
        text.resize(static_cast<std::size_t>(std::max(size, 1)));
        ::WideCharToMultiByte(CP_ACP, 0, name, -1, text.data(), size, nullptr, nullptr);
        text.resize(std::strlen(text.c_str()));
        ::SysFreeString(name);
    }
    return text;
}

std::vector<HWND>* g_namesChanged = nullptr;

void CALLBACK RecordNameChange(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (g_namesChanged != nullptr && event == EVENT_OBJECT_NAMECHANGE && object == OBJID_CLIENT &&
        child == CHILDID_SELF) {
        g_namesChanged->push_back(window);
    }
}

TEST_F(WindowTest, TheStatusLineRepeatsEachCommandsLineAndAnnouncesIt) {
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    Start();
    std::vector<HWND> changed;
    g_namesChanged = &changed;
    HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr,
                                           &RecordNameChange, ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    // A race the open dialog can confirm that fails to load: cut in its name.
    const std::string broken = dir.File("broken.dat");
    testing::RaceFileBuilder().Name("X").CutTo(30).WriteTo(broken);
    struct Step {
        const char* what;
        HWND button;
        std::optional<std::string> answer;
        std::string status;
    };
    const Step steps[] = {
        {"failed load", form->OpenButton(), broken, kWrongFile},
        {"good load", form->OpenButton(), race, ""},
        {"saved", form->SaveButton(), dir.File("a.txt"), "Times Saved"},
        {"saved again", form->SaveButton(), dir.File("b.txt"), "Times Saved"},
        {"cleared", form->ClearButton(), std::nullopt, ""},
    };
    std::size_t announced = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.answer) {
            script.answers = {*step.answer};
        }
        Click(step.button);
        ::PostQuitMessage(0);
        form->Run();
        const std::string status = WindowText(form->StatusLine());
        EXPECT_EQ(status, step.status);
        EXPECT_EQ(AccessibleNameOf(form->StatusLine()), status);
        ++announced;
        EXPECT_EQ(static_cast<std::size_t>(std::count(changed.begin(), changed.end(), form->StatusLine())),
                  announced);
        // The box keeps its lines; the status line repeats the one added.
        if (!status.empty()) {
            EXPECT_NE(Shown().find(status + "\r"), std::string::npos) << Shown();
        }
    }
    ::UnhookWinEvent(hook);
    g_namesChanged = nullptr;
    form.reset();
    ::CoUninitialize();
}

TEST_F(WindowTest, SaveProposesTheRaceNameAndWritesWithoutAsking) {
    Start();
    script.answers = {race};
    Click(form->OpenButton());
    const std::string report = Shown();

    // An existing file without an extension, replaced without a question.
    const std::string target = dir.File("report");
    testing::RaceFileBuilder().Name("an older file that is longer than nothing").WriteTo(target);
    script.answers = {target};
    Click(form->SaveButton());

    ASSERT_EQ(script.seen.size(), 2u);
    const DialogSeen& seen = script.seen[1];
    EXPECT_EQ(seen.initialName, dir.File("Replay_0.txt"));
    EXPECT_EQ(seen.nameBox, "Replay_0.txt");
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_FALSE(seen.hasTitle);
    EXPECT_EQ(seen.filters, "Output (text) files|*.txt|Input data files|*.dat|All Files|*.*|");
    EXPECT_EQ(seen.filterIndex, 1u);
    EXPECT_FALSE(seen.hasDefaultExtension);
    EXPECT_NE(seen.flags & OFN_HIDEREADONLY, 0u);
    EXPECT_NE(seen.flags & OFN_ENABLESIZING, 0u);
    EXPECT_EQ(seen.flags & (OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST), 0u);
    EXPECT_FALSE(seen.readOnlyBoxVisible);
    EXPECT_TRUE(boxes.empty());

    EXPECT_EQ(testing::ReadBytes(target), ReportFile(race));
    EXPECT_FALSE(std::filesystem::exists(target + ".txt"));
    EXPECT_EQ(Shown(), report + "Times Saved\r\r\n");
}

TEST_F(WindowTest, SaveStartsFromArgumentTwoAndACancelWritesNothing) {
    const std::string named = dir.File("named.txt");
    commandLine.arguments = {race, named};
    Start();
    script.answers = {std::nullopt};
    Click(form->SaveButton());
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].initialName, named);
    EXPECT_FALSE(std::filesystem::exists(named));
    EXPECT_EQ(Shown(), "");
}

TEST_F(WindowTest, ClearEmptiesTheResultAndExitClosesTheWindow) {
    Start();
    script.answers = {race};
    Click(form->OpenButton());
    ASSERT_NE(Shown(), "");
    Click(form->ClearButton());
    EXPECT_EQ(Shown(), "");

    HWND window = form->Handle();
    Click(form->ExitButton());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(form->Handle(), nullptr);
    MSG quit;
    EXPECT_TRUE(::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(WindowTest, AnErrorIsShownInTheErrorBoxAndTheProgramGoesOn) {
    // A name the dialog has no room for.
    commandLine.arguments = {race, std::string(Win32FileDialogs::kPathCapacity + 10, 'n')};
    Start();
    Click(form->SaveButton());
    EXPECT_TRUE(script.seen.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "DAT files Analyzer for Kolvari");
    EXPECT_EQ(boxes[0].text, "The file name is too long for the file dialog.");
    EXPECT_TRUE(boxes[0].errorIcon);

    ASSERT_TRUE(::IsWindow(form->Handle()));
    script.answers = {race};
    Click(form->OpenButton());
    EXPECT_EQ(Shown(), ReportShown(race));
}

// A file dropped on the window, as the shell hands it over.
HGLOBAL DropOf(const std::vector<std::string>& paths) {
    std::string names;
    for (const std::string& path : paths) {
        names += path;
        names += '\0';
    }
    names += '\0';
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + names.size());
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = FALSE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(), names.size());
    ::GlobalUnlock(memory);
    return memory;
}

TEST_F(WindowTest, DroppedRaceFileOpensWithoutTheDialog) {
    Start();
    ::SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({race})), 0);
    EXPECT_TRUE(script.seen.empty());
    EXPECT_EQ(Shown(), ReportShown(race));
    // Two files at once are not a race file: nothing happens.
    ::SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({race, race})), 0);
    EXPECT_EQ(Shown(), ReportShown(race));

    script.answers = {std::nullopt};
    Click(form->SaveButton());
    ASSERT_EQ(script.seen.size(), 1u);
    EXPECT_EQ(script.seen[0].initialName, dir.File("Replay_0.txt"));
}

// A window as the screen shows it: 0x00RRGGBB pixels, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool IsInk(int x, int y) const {
        const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(x)];
        return ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) < 3 * 128;
    }
};

// A picture of `width` x `height` pixels as `draw` leaves it in a memory
// context of 32-bit pixels.
template <typename Draw>
Picture ReadBack(int width, int height, Draw draw) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HDC memory = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    draw(memory);
    ::GdiFlush();
    const auto* first = static_cast<const std::uint32_t*>(bits);
    picture.pixels.assign(first, first + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    return picture;
}

Picture Capture(HWND window) {
    RECT frame {};
    ::GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    return ReadBack(width, height, [&](HDC memory) {
        // Read back from what the system drew for the window, frame included.
        HDC drawn = ::GetWindowDC(window);
        EXPECT_TRUE(::BitBlt(memory, 0, 0, width, height, drawn, 0, 0, SRCCOPY));
        ::ReleaseDC(window, drawn);
    });
}

// Handles the thread's messages until `done` holds, or until a limit
// generous for a loaded machine has passed; whether it came to hold.
template <typename Done>
bool HandleMessagesUntil(Done done, DWORD limitMilliseconds = 30000) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageA(&message);
        }
        if (done()) {
            return true;
        }
        if (::GetTickCount() - start >= limitMilliseconds) {
            return false;
        }
        ::Sleep(10);
    }
}

// Whether any pixel of `picture` is ink.
bool HasInk(const Picture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (picture.IsInk(x, y)) {
                return true;
            }
        }
    }
    return false;
}

// What the screen shows of `window` once the system has passed its drawing
// on: nothing left to paint, ink on it, and the same twice in a row.
Picture SettledCapture(HWND window) {
    Picture shot;
    const bool settled = HandleMessagesUntil([&] {
        if (::GetUpdateRect(window, nullptr, FALSE)) {
            return false;
        }
        Picture again = Capture(window);
        const bool same = again.width == shot.width && again.pixels == shot.pixels && HasInk(again);
        shot = std::move(again);
        return same;
    });
    EXPECT_TRUE(settled) << "the screen never settled";
    return shot;
}

// Kept as a BMP for a person to look at.
void SaveBitmap(const Picture& picture, const std::string& path) {
    BITMAPINFOHEADER header {};
    header.biSize = sizeof header;
    header.biWidth = picture.width;
    header.biHeight = -picture.height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const DWORD pixelBytes = static_cast<DWORD>(picture.pixels.size() * sizeof(std::uint32_t));
    BITMAPFILEHEADER file {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + pixelBytes;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
    bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(picture.pixels.data()), pixelBytes);
    ::CreateDirectoryA(KOLVARI_SCREENSHOT_DIR, nullptr);
    testing::WriteBytes(path, bytes);
}

// What the screen shows, not what the control says: in the drawn result box
// every value of the report ends in the 48th character cell, so that the
// values stand right-aligned in eight characters from column 41 as in the Qt
// window and in a saved report.
TEST_F(WindowTest, ValuesStandRightAlignedAtColumn41OnTheScreen) {
    Start();
    ::SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({race})), 0);
    ASSERT_EQ(Shown(), ReportShown(race));
    ::SetWindowPos(form->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HWND box = form->Result();
    const Picture shot = SettledCapture(box);
    SaveBitmap(shot, KOLVARI_SCREENSHOT_DIR "/win32_result_box.bmp");
    POINT client {0, 0};  // the client area's place in the captured control
    ::ClientToScreen(box, &client);
    RECT frame {};
    ::GetWindowRect(box, &frame);
    const int offsetX = client.x - frame.left;
    const int offsetY = client.y - frame.top;
    RECT inside {};
    ::GetClientRect(box, &inside);

    HDC context = ::GetDC(box);
    HGDIOBJ old = ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageA(box, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics {};
    ::GetTextMetricsA(context, &metrics);
    ::SelectObject(context, old);
    ::ReleaseDC(box, context);
    const int cell = metrics.tmAveCharWidth;
    const int lineHeight = metrics.tmHeight;
    ASSERT_GT(cell, 0);
    const int textLeft = offsetX + static_cast<short>(LOWORD(::SendMessageA(box, EM_POSFROMCHAR, 0, 0)));

    const std::string text = Shown();
    int checked = 0;
    for (const char* label : {"Displayed time:", "Start time:", "Total time:", "Lag before start:",
                              "Lag after finish:", "Recording time:", "Checkpoint 1 time:",
                              "Length of the route", "Average speed, km/h:", "Maximum speed, km/h:"}) {
        SCOPED_TRACE(label);
        const std::size_t at = text.find(label);
        ASSERT_NE(at, std::string::npos);
        const int top = offsetY + static_cast<short>(HIWORD(::SendMessageA(box, EM_POSFROMCHAR, at, 0)));
        int right = -1;
        for (int y = std::max(top, 0); y < std::min(top + lineHeight, shot.height); ++y) {
            for (int x = offsetX + inside.right - 1; x > right; --x) {
                if (shot.IsInk(x, y)) {
                    right = x;
                }
            }
        }
        EXPECT_GE(right, textLeft + 47 * cell) << "the value ends left of the 48th character";
        EXPECT_LT(right, textLeft + 48 * cell) << "the value ends right of the 48th character";
        ++checked;
    }
    EXPECT_EQ(checked, 10);
}

// The run view, opened by "Pictures..." (a window of its own, owned by the
// main window).
class RunViewTest : public WindowTest {
protected:
    TRunViewForm& OpenRunView() {
        Click(form->PicturesButton());
        TRunViewForm* view = form->RunView();
        EXPECT_NE(view, nullptr);
        view->Dialogs().SetHook(&DialogHook, 0);
        ::UpdateWindow(view->Handle());
        return *view;
    }
    void OpenRace(const std::string& path) {
        script.answers = {path};
        Click(form->OpenButton());
    }
    static bool Visible(HWND window) { return ::IsWindowVisible(window) != FALSE; }
    static RECT Client(HWND window) {
        RECT rect {};
        ::GetClientRect(window, &rect);
        return rect;
    }
};

TEST_F(RunViewTest, OpensFromTheButtonAndSaysWhenNothingHasLoaded) {
    Start();
    TRunViewForm& view = OpenRunView();
    HWND window = view.Handle();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Visible(window));
    EXPECT_EQ(::GetWindow(window, GW_OWNER), form->Handle());
    EXPECT_EQ(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD, 0);
    EXPECT_NE(::GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME, 0);
    EXPECT_EQ(WindowText(window), "Run view");
    EXPECT_TRUE(Visible(view.MessageLabel()));
    EXPECT_EQ(WindowText(view.MessageLabel()).rfind("No race has been loaded yet.", 0), 0u);
    for (HWND hidden : {view.GraphView(), view.ReadoutLabel(), view.MapView()}) {
        EXPECT_FALSE(Visible(hidden));
    }
    EXPECT_FALSE(::IsWindowEnabled(view.SavePictureButton()));
    EXPECT_FALSE(::IsWindowEnabled(view.PlaneBox()));
    EXPECT_EQ(WindowText(view.SavePictureButton()), "&Save picture...");

    // A failed load: said plainly, still nothing to draw.
    const std::string broken = dir.File("broken.dat");
    testing::RaceFileBuilder().Name("X").CutTo(30).WriteTo(broken);
    OpenRace(broken);
    EXPECT_EQ(WindowText(window), "Run view - broken.dat");
    EXPECT_EQ(WindowText(view.MessageLabel()).rfind("The last race file could not be loaded: Wrong file", 0), 0u)
        << WindowText(view.MessageLabel());
    EXPECT_TRUE(Visible(view.MessageLabel()));
    EXPECT_FALSE(Visible(view.GraphView()));

    // A second click shows the same window again.
    Click(form->PicturesButton());
    EXPECT_EQ(form->RunView(), &view);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RunViewTest, FollowsEveryOpenAndDropAndFillsTheWindow) {
    Start();
    TRunViewForm& view = OpenRunView();
    OpenRace(race);
    HWND window = view.Handle();
    EXPECT_EQ(WindowText(window), "Run view - Replay_0.dat");
    EXPECT_EQ(WindowText(view.FileLabel()), race);
    EXPECT_FALSE(Visible(view.MessageLabel()));
    for (HWND shown : {view.GraphView(), view.ReadoutLabel(), view.MapView()}) {
        EXPECT_TRUE(Visible(shown));
    }
    EXPECT_TRUE(::IsWindowEnabled(view.SavePictureButton()));
    EXPECT_EQ(WindowText(view.ReadoutLabel()), run_view_text::kReadoutHint);

    // The plane box: the widest plane first, then the three planes.
    ASSERT_EQ(::SendMessageA(view.PlaneBox(), CB_GETCOUNT, 0, 0), 4);
    char first[64] = {};
    ::SendMessageA(view.PlaneBox(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::string(first), "Widest spread (x-y)");
    ::SendMessageA(view.PlaneBox(), CB_SETCURSEL, 2, 0);
    ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(TRunViewForm::kPlaneBoxId, CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(view.PlaneBox()));
    EXPECT_EQ(view.Model().ShownPlane(), pictures::MapPlane::XZ);
    ::UpdateWindow(window);
    EXPECT_EQ(view.Model().Map().geometry.plane, pictures::MapPlane::XZ);

    // Resized, the graph and the map share the whole height and width.
    for (const SIZE size : {SIZE {900, 820}, SIZE {560, 500}}) {
        ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        ::UpdateWindow(window);
        const RECT client = Client(window);
        const RECT graph = PlaceInClient(view.GraphView());
        const RECT map = PlaceInClient(view.MapView());
        EXPECT_EQ(graph.left, 8);
        EXPECT_EQ(graph.right, client.right - 8);
        EXPECT_EQ(map.right, client.right - 8);
        EXPECT_EQ(map.bottom, client.bottom - 8);
        EXPECT_GT(graph.bottom - graph.top, (client.bottom - 100) / 3);
        EXPECT_GT(map.bottom - map.top, graph.bottom - graph.top);
        // The pictures were drawn at the views' sizes.
        EXPECT_EQ(view.Model().Graph().picture.width, graph.right - graph.left);
        EXPECT_EQ(view.Model().Map().picture.height, map.bottom - map.top);
    }

    // A drop is followed as an Open is.
    const std::string other = dir.File("Other.dat");
    testing::MakeSyntheticRide({1200}).WriteTo(other);
    ::SendMessageA(form->Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({other})), 0);
    EXPECT_EQ(WindowText(window), "Run view - Other.dat");
    EXPECT_EQ(view.Model().FilePath(), other);
    // The plane chosen stays for the next race file.
    EXPECT_EQ(::SendMessageA(view.PlaneBox(), CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(RunViewTest, MouseOverTheGraphReadsOutTimeSpeedAndTick) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    const RECT client = Client(view.GraphView());
    const pictures::GraphGeometry& geometry = view.Model().Graph().geometry;
    EXPECT_EQ(view.Model().Graph().picture.width, client.right);
    const int x = static_cast<int>(geometry.plotLeft + geometry.plotWidth * 0.6);
    const int y = static_cast<int>(geometry.plotTop + geometry.plotHeight / 2);
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    const std::optional<HoverReadout>& hover = view.Model().Hover();
    ASSERT_TRUE(hover.has_value());
    EXPECT_EQ(hover->tick, geometry.TickAtX(x));
    EXPECT_EQ(WindowText(view.ReadoutLabel()), hover->text);
    EXPECT_NE(hover->text.find(" km/h   tick " + std::to_string(hover->tick)), std::string::npos) << hover->text;
    // The rider's point on the map, drawn over it.
    ASSERT_TRUE(hover->mapPoint.has_value());
    EXPECT_EQ(view.Model().Overlay(RunPicture::Map).items.size(), 1u);
    ::UpdateWindow(view.Handle());

    // Outside the plot, and once the mouse has left, the hint again.
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    EXPECT_FALSE(view.Model().Hover().has_value());
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    ASSERT_TRUE(view.Model().Hover().has_value());
    ::SendMessageA(view.GraphView(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(view.Model().Hover().has_value());
    EXPECT_EQ(WindowText(view.ReadoutLabel()), run_view_text::kReadoutHint);
}

TEST_F(RunViewTest, SaveWritesPngAndSvgAndAFailureGoesToTheErrorBox) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();

    // A name without an extension: the filter's, PNG.
    script.answers = {dir.File("pictures")};
    Click(view.SavePictureButton());
    ASSERT_EQ(script.seen.size(), 2u);
    const DialogSeen& seen = script.seen[1];
    EXPECT_EQ(seen.title, run_view_text::kSaveDialogTitle);
    EXPECT_EQ(seen.filters, "PNG pictures|*.png|SVG pictures|*.svg|");
    EXPECT_EQ(seen.filterIndex, 1u);
    EXPECT_EQ(seen.initialName, dir.File("Replay_0.png"));
    EXPECT_FALSE(seen.hasDefaultExtension);
    for (const auto& [file, view_] : {std::pair {"pictures-graph.png", view.GraphView()},
                                      std::pair {"pictures-map.png", view.MapView()}}) {
        SCOPED_TRACE(file);
        const std::optional<testing::PngSize> size = testing::PngHeaderSize(testing::ReadBytes(dir.File(file)));
        ASSERT_TRUE(size.has_value());
        const RECT client = Client(view_);
        EXPECT_EQ(size->width, static_cast<std::uint32_t>(client.right));
        EXPECT_EQ(size->height, static_cast<std::uint32_t>(client.bottom));
    }
    EXPECT_EQ(WindowText(view.ReadoutLabel()),
              "Saved " + dir.File("pictures-graph.png") + " and " + dir.File("pictures-map.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("pictures")));

    // SVG by the name's extension: the SVG writer's text of the pictures shown.
    script.answers = {dir.File("pictures.SVG")};
    Click(view.SavePictureButton());
    EXPECT_EQ(testing::ReadBytes(dir.File("pictures-graph.svg")),
              pictures::PictureToSvg(view.Model().Graph().picture));
    EXPECT_EQ(testing::ReadBytes(dir.File("pictures-map.svg")), pictures::PictureToSvg(view.Model().Map().picture));
    EXPECT_TRUE(boxes.empty());

    // A file that cannot be written (a folder of its name is there): the
    // error box.
    std::filesystem::create_directory(dir.File("taken-graph.png"));
    script.answers = {dir.File("taken.png")};
    Click(view.SavePictureButton());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Can't create file " + dir.File("taken-graph.png") + " (is a folder)");
    EXPECT_TRUE(boxes[0].errorIcon);
    EXPECT_FALSE(std::filesystem::exists(dir.File("taken-map.png")));

    // Older pictures of the name, the graph's held open by another program
    // that lets nobody write it: the save fails, and both stay as they were
    // (the PNG is made in memory, then written whole or not at all).
    testing::WriteBytes(dir.File("kept-graph.png"), "older graph");
    testing::WriteBytes(dir.File("kept-map.png"), "older map");
    HANDLE held = ::CreateFileA(dir.File("kept-graph.png").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    script.answers = {dir.File("kept.png")};
    Click(view.SavePictureButton());
    ::CloseHandle(held);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Can't create file " + dir.File("kept-graph.png") + ".");
    EXPECT_EQ(testing::ReadBytes(dir.File("kept-graph.png")), "older graph");
    EXPECT_EQ(testing::ReadBytes(dir.File("kept-map.png")), "older map");
    // Once it may be replaced, it is: whole, at the view's size.
    script.answers = {dir.File("kept.png")};
    Click(view.SavePictureButton());
    EXPECT_EQ(boxes.size(), 2u);
    const std::optional<testing::PngSize> kept = testing::PngHeaderSize(testing::ReadBytes(dir.File("kept-graph.png")));
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->width, static_cast<std::uint32_t>(Client(view.GraphView()).right));

    // A cancel writes nothing and says nothing.
    script.answers = {std::nullopt};
    Click(view.SavePictureButton());
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(script.seen.size(), 7u);
}

TEST_F(RunViewTest, TabAndShiftTabGoRoundItsButtonsThePlaneBoxAndThePictures) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    // Clear comparison is grey until a reference is shown, and the time
    // delta hidden: Tab passes them by.
    const HWND order[] = {view.PlaneBox(), view.SavePictureButton(), view.CompareButton(), view.GraphView(),
                          view.MapView()};
    const std::size_t count = std::size(order);
    for (std::size_t i = 0; i < count; ++i) {
        ::SetFocus(order[i]);
        ASSERT_EQ(::GetFocus(), order[i]);
        EXPECT_EQ(TypeKey(*form, VK_TAB), order[(i + 1) % count]) << "tab from control " << i;
        ::SetFocus(order[i]);
        EXPECT_EQ(TypeKey(*form, VK_TAB, true), order[(i + count - 1) % count]) << "shift+tab from control " << i;
    }
    EXPECT_TRUE(Visible(view.Handle()));
}

// The first control has the focus on opening; Tab reaches the graph, whose
// arrow keys, Home and End move the read-out as the mouse would, the map's
// ring following.
TEST_F(RunViewTest, KeysMoveTheReadOutAndTheFocusShows) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    EXPECT_EQ(::GetFocus(), view.PlaneBox());
    ::SetFocus(view.CompareButton());
    ASSERT_EQ(TypeKey(*form, VK_TAB), view.GraphView());
    TypeKey(*form, VK_HOME);
    ASSERT_TRUE(view.Model().Hover().has_value());
    const std::int32_t start = view.Model().Hover()->tick;
    struct Case {
        WPARAM key;
        bool shift;
        std::int32_t tick;
    };
    const Case cases[] = {
        {VK_RIGHT, false, start + 1}, {VK_RIGHT, true, start + 11}, {VK_LEFT, false, start + 10},
        {VK_LEFT, true, start},       {VK_LEFT, false, start},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TypeKey(*form, c.key, c.shift), view.GraphView());
        ASSERT_TRUE(view.Model().Hover().has_value());
        EXPECT_EQ(view.Model().Hover()->tick, c.tick) << c.key << (c.shift ? " with shift" : "");
        EXPECT_EQ(WindowText(view.ReadoutLabel()), view.Model().Hover()->text);
    }
    TypeKey(*form, VK_END);
    EXPECT_GT(view.Model().Hover()->tick, start + 100);
    EXPECT_FALSE(view.Commands().Overlay(RunPicture::Map).items.empty());
    ::SetWindowPos(view.Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::RedrawWindow(view.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The ring is drawn in the highlight colour at the graph's edge, once
    // the system has passed the drawing on to the screen.
    ::SetFocus(view.GraphView());
    ::RedrawWindow(view.GraphView(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto edge = [&] {
        HDC drawn = ::GetDC(view.GraphView());
        const COLORREF pixel = ::GetPixel(drawn, 1, 40);
        ::ReleaseDC(view.GraphView(), drawn);
        return pixel;
    };
    HandleMessagesUntil([&] { return edge() == ::GetSysColor(COLOR_HIGHLIGHT); });
    EXPECT_EQ(edge(), ::GetSysColor(COLOR_HIGHLIGHT));
    SaveBitmap(Capture(view.Handle()), KOLVARI_SCREENSHOT_DIR "/run_view_win32_focus_on_graph.bmp");
    // Esc still closes the view from a picture.
    TypeKey(*form, VK_ESCAPE);
    EXPECT_FALSE(Visible(view.Handle()));
}

TEST_F(RunViewTest, OpensOnTheWorkAreaWhereverTheMainWindowStands) {
    RECT area {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    struct Case {
        const char* what;
        int left;
        int top;
    };
    const Case cases[] = {
        {"top left", area.left, area.top},
        {"mid-height", area.left + 20, (area.top + area.bottom) / 2},
        {"bottom right", area.right - 300, area.bottom - 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        ::SetWindowPos(form->Handle(), nullptr, c.left, c.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        TRunViewForm& view = OpenRunView();
        RECT frame {};
        ::GetWindowRect(view.Handle(), &frame);
        EXPECT_GE(frame.left, area.left);
        EXPECT_GE(frame.top, area.top);
        EXPECT_LE(frame.right, area.right);
        EXPECT_LE(frame.bottom, area.bottom);
        form.reset();
    }
}

TEST_F(RunViewTest, WhileTheFrameIsDraggedTheLastPictureIsShownScaledAndDrawnAtTheEnd) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    RECT frame {};
    ::GetWindowRect(view.Handle(), &frame);
    const int drawnWidth = view.Model().Graph().picture.width;
    ASSERT_EQ(drawnWidth, Client(view.GraphView()).right);

    ::SendMessageA(view.Handle(), WM_ENTERSIZEMOVE, 0, 0);
    for (int step = 1; step <= 5; ++step) {
        ::SetWindowPos(view.Handle(), nullptr, 0, 0, frame.right - frame.left - 20 * step,
                       frame.bottom - frame.top - 10 * step, SWP_NOMOVE | SWP_NOZORDER);
        ::UpdateWindow(view.Handle());
        // Not drawn again at each step.
        EXPECT_EQ(view.Model().Graph().picture.width, drawnWidth) << "step " << step;
    }
    ::SendMessageA(view.Handle(), WM_EXITSIZEMOVE, 0, 0);
    ::UpdateWindow(view.Handle());
    EXPECT_EQ(view.Model().Graph().picture.width, Client(view.GraphView()).right);
    EXPECT_EQ(view.Model().Map().picture.height, Client(view.MapView()).bottom);
    EXPECT_NE(view.Model().Graph().picture.width, drawnWidth);
}

TEST_F(RunViewTest, EscCloses) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    ::SetFocus(view.SavePictureButton());
    ASSERT_EQ(::GetFocus(), view.SavePictureButton());
    // Through the program's event loop, as typed.
    ::PostMessageA(view.SavePictureButton(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostQuitMessage(0);
    form->Run();
    EXPECT_FALSE(Visible(view.Handle()));
    EXPECT_TRUE(Visible(form->Handle()));
    // Pictures... shows it again.
    Click(form->PicturesButton());
    EXPECT_TRUE(Visible(view.Handle()));

    // It goes with the main window.
    HWND window = view.Handle();
    Click(form->ExitButton());
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_EQ(view.Handle(), nullptr);
}

// A picture that names what it stands for, at the size asked for.
pictures::Picture StandInPicture(const std::string& name, int width, int height) {
    pictures::Picture picture;
    picture.width = width;
    picture.height = height;
    pictures::Rectangle frame;
    frame.left = 1;
    frame.top = 1;
    frame.width = width - 2;
    frame.height = height - 2;
    frame.filled = false;
    frame.outlined = true;
    frame.outline = {90, 90, 200};
    picture.items.emplace_back(frame);
    pictures::Text text;
    text.position = {width / 2.0, height / 2.0};
    text.anchor = pictures::TextAnchor::Middle;
    text.utf8 = name + " " + std::to_string(width) + " x " + std::to_string(height);
    text.colour = {90, 90, 200};
    picture.items.emplace_back(text);
    return picture;
}

// Comparing the run with a reference: "Compare with..." and "Clear comparison".
// The two-run pictures are stand-ins of the sizes the view asks for: what is
// tested here is the window, not the drawing.
class ComparisonTest : public RunViewTest {
protected:
    TRunViewForm& OpenComparingRunView() {
        TRunViewForm& view = OpenRunView();
        // One run's pictures are drawn as ever.
        const PictureBuilders drawn = PictureBuilders::Drawn();
        PictureBuilders builders = drawn;
        builders.graph = [drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.graph(runs, request);
            }
            pictures::SpeedGraph graph;
            graph.picture = StandInPicture("Speed of both runs", request.width, request.height);
            return graph;
        };
        builders.map = [drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.map(runs, request);
            }
            pictures::RouteMap map;
            map.picture = StandInPicture("Both routes", request.width, request.height);
            return map;
        };
        builders.delta = [drawn](const pictures::DrawnRuns& runs, const PictureRequest& request) {
            if (runs.runs.size() < 2) {
                return drawn.delta(runs, request);
            }
            return pictures::DeltaGraph {StandInPicture("Time delta", request.width, request.height), true};
        };
        view.Model().UsePictureBuilders(std::move(builders));
        return view;
    }

    // Where the controls of the one-run view stand.
    struct OneRunPlaces {
        RECT graph;
        RECT readout;
        RECT map;
    };
    static OneRunPlaces PlacesOf(const TRunViewForm& view) {
        return {PlaceInClient(view.GraphView()), PlaceInClient(view.ReadoutLabel()), PlaceInClient(view.MapView())};
    }
    static void ExpectSamePlace(const RECT& shown, const RECT& expected) {
        EXPECT_EQ((std::array<LONG, 4> {shown.left, shown.top, shown.right, shown.bottom}),
                  (std::array<LONG, 4> {expected.left, expected.top, expected.right, expected.bottom}));
    }
    static void ExpectOneRunView(const TRunViewForm& view, const OneRunPlaces& before) {
        EXPECT_FALSE(Visible(view.DeltaView()));
        EXPECT_FALSE(Visible(view.SplitTable()));
        EXPECT_TRUE(Visible(view.GraphView()));
        EXPECT_TRUE(Visible(view.MapView()));
        const OneRunPlaces now = PlacesOf(view);
        ExpectSamePlace(now.graph, before.graph);
        ExpectSamePlace(now.readout, before.readout);
        ExpectSamePlace(now.map, before.map);
        EXPECT_FALSE(::IsWindowEnabled(view.ClearComparisonButton()));
        EXPECT_TRUE(::IsWindowEnabled(view.CompareButton()));
    }
    void CompareWith(TRunViewForm& view, const std::optional<std::string>& path) {
        script.answers = {path};
        Click(view.CompareButton());
        ::UpdateWindow(view.Handle());
    }
    // The model's text as the edit control holds it.
    static std::string WithCrLf(const std::string& text) {
        std::string lines;
        for (const char c : text) {
            if (c == '\n') {
                lines += '\r';
            }
            lines += c;
        }
        return lines;
    }
    // The width of a character of a control's fixed-pitch font.
    static int CharacterWidth(HWND control) {
        HDC context = ::GetDC(control);
        HGDIOBJ old = ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
        TEXTMETRICA metrics {};
        ::GetTextMetricsA(context, &metrics);
        ::SelectObject(context, old);
        ::ReleaseDC(control, context);
        return metrics.tmAveCharWidth;
    }
};

TEST_F(ComparisonTest, AGoodReferenceShowsTheDeltaAndTheSplitTableAndClearGoesBack) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenComparingRunView();
    HWND window = view.Handle();
    EXPECT_EQ(WindowText(view.CompareButton()), "&Compare with...");
    EXPECT_EQ(WindowText(view.ClearComparisonButton()), "C&lear comparison");
    EXPECT_EQ(WindowText(view.ComparisonLine()), "");
    // Tab order: Save picture..., Compare with...; Clear comparison is grey.
    EXPECT_EQ(::GetNextDlgTabItem(window, view.SavePictureButton(), FALSE), view.CompareButton());
    const OneRunPlaces before = PlacesOf(view);
    ExpectOneRunView(view, before);

    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    CompareWith(view, reference);
    ASSERT_EQ(script.seen.size(), 2u);
    const DialogSeen& seen = script.seen[1];
    EXPECT_EQ(seen.title, "Choose a race file to compare the run with");
    EXPECT_EQ(seen.filters, "Input data files|*.dat|All Files|*.*|");
    EXPECT_EQ(seen.filterIndex, 1u);
    // At the run, the file the commands start from.
    EXPECT_EQ(seen.initialName, race);
    EXPECT_EQ(seen.folder, dir.Path().string());
    EXPECT_NE(seen.flags & OFN_FILEMUSTEXIST, 0u);
    EXPECT_FALSE(seen.readOnlyBoxVisible);

    RunViewModel& model = view.Model();
    ASSERT_TRUE(model.Comparing()) << model.ComparisonMessage();
    EXPECT_EQ(model.ReferencePath(), reference);
    EXPECT_EQ(WindowText(view.ComparisonLine()).rfind("Compared with " + reference, 0), 0u)
        << WindowText(view.ComparisonLine());
    EXPECT_TRUE(::IsWindowEnabled(view.ClearComparisonButton()));
    EXPECT_EQ(::GetNextDlgTabItem(window, view.CompareButton(), FALSE), view.ClearComparisonButton());

    // The split table: the model's lines, read-only, in a fixed-pitch font,
    // without a tab (the columns are spaces).
    EXPECT_TRUE(Visible(view.SplitTable()));
    const std::string table = WindowText(view.SplitTable());
    EXPECT_FALSE(model.SplitTableText().empty());
    EXPECT_EQ(table, WithCrLf(model.SplitTableText()));
    EXPECT_EQ(table.find('\t'), std::string::npos);
    const LONG tableStyle = ::GetWindowLongA(view.SplitTable(), GWL_STYLE);
    EXPECT_NE(tableStyle & ES_READONLY, 0);
    EXPECT_NE(tableStyle & ES_MULTILINE, 0);
    const LOGFONTA tableFont = FontOf(view.SplitTable());
    EXPECT_STREQ(tableFont.lfFaceName, "Courier New");
    EXPECT_EQ(tableFont.lfPitchAndFamily & 3, FIXED_PITCH);

    // The delta under the graph at its width, the map with the table at its
    // right below; no read-out hint, the mouse reads nothing out.
    EXPECT_TRUE(Visible(view.DeltaView()));
    EXPECT_EQ(WindowText(view.ReadoutLabel()), "");
    for (const SIZE size : {SIZE {820, 780}, SIZE {560, 500}}) {
        SCOPED_TRACE(size.cx);
        ::SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
        ::UpdateWindow(window);
        const RECT client = Client(window);
        const RECT graph = PlaceInClient(view.GraphView());
        const RECT delta = PlaceInClient(view.DeltaView());
        const RECT readout = PlaceInClient(view.ReadoutLabel());
        const RECT map = PlaceInClient(view.MapView());
        const RECT split = PlaceInClient(view.SplitTable());
        EXPECT_EQ(delta.left, graph.left);
        EXPECT_EQ(delta.right, graph.right);
        EXPECT_GT(delta.top, graph.bottom);
        EXPECT_GT(readout.top, delta.bottom);
        EXPECT_GT(map.top, readout.bottom);
        EXPECT_GT(delta.bottom - delta.top, 40);
        EXPECT_EQ(split.top, map.top);
        EXPECT_EQ(split.bottom, map.bottom);
        EXPECT_GT(split.left, map.right);
        EXPECT_EQ(split.right, client.right - 8);
        EXPECT_EQ(map.bottom, client.bottom - 8);
        EXPECT_GE(map.right - map.left, pictures::kMinPictureWidth);
        const LONG scrollBars = ::GetWindowLongA(view.SplitTable(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL);
        if (size.cx == 820) {
            // Room enough: every line shows whole, without scroll bars.
            EXPECT_EQ(scrollBars, 0);
            const RECT inside = Client(view.SplitTable());
            const int cell = CharacterWidth(view.SplitTable());
            for (std::size_t end = table.find('\r'); end != std::string::npos; end = table.find('\r', end + 1)) {
                if (end == 0 || table[end - 1] == '\n') {
                    continue;  // an empty line
                }
                const LRESULT last = ::SendMessageA(view.SplitTable(), EM_POSFROMCHAR, end - 1, 0);
                EXPECT_LE(static_cast<short>(LOWORD(last)) + cell, inside.right) << "line ending at " << end;
                EXPECT_LT(static_cast<short>(HIWORD(last)), inside.bottom) << "line ending at " << end;
            }
        } else {
            // Smaller than the view's least comparing size, which it keeps:
            // the map as wide as a picture is shown at least, the table
            // beside it with its whole lines.
            EXPECT_GE(map.right - map.left, pictures::kLeastViewWidth);
            EXPECT_EQ(scrollBars & WS_HSCROLL, 0);
        }
        // The pictures were drawn at the views' sizes.
        EXPECT_EQ(model.Delta().picture.width, delta.right - delta.left);
        EXPECT_EQ(model.Delta().picture.height, delta.bottom - delta.top);
        EXPECT_EQ(model.Graph().picture.width, graph.right - graph.left);
        EXPECT_EQ(model.Map().picture.width, map.right - map.left);
    }
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0, MAKELPARAM(200, 60));
    EXPECT_FALSE(model.Hover().has_value());
    EXPECT_EQ(WindowText(view.ReadoutLabel()), "");

    // Clear comparison: the one run as before, with the focus moved off the
    // button that goes grey.
    ::SetFocus(view.ClearComparisonButton());
    Click(view.ClearComparisonButton());
    const OneRunPlaces sized = PlacesOf(view);
    EXPECT_FALSE(model.Comparing());
    EXPECT_EQ(::GetFocus(), view.CompareButton());
    EXPECT_EQ(WindowText(view.ComparisonLine()), "");
    EXPECT_EQ(WindowText(view.SplitTable()), "");
    EXPECT_EQ(WindowText(view.ReadoutLabel()), run_view_text::kReadoutHint);
    ExpectOneRunView(view, sized);
    // The graph and the map fill the height again, as before the comparison.
    const RECT client = Client(window);
    EXPECT_EQ(sized.map.bottom, client.bottom - 8);
    EXPECT_EQ(sized.graph.top, before.graph.top);
    ::UpdateWindow(window);
    EXPECT_EQ(model.Graph().picture.height, sized.graph.bottom - sized.graph.top);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComparisonTest, AReferenceThatFailsToLoadIsNamedAndTheOneRunViewStays) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenComparingRunView();
    const OneRunPlaces before = PlacesOf(view);

    // A cancel changes nothing.
    CompareWith(view, std::nullopt);
    EXPECT_EQ(script.seen.size(), 2u);
    EXPECT_EQ(WindowText(view.ComparisonLine()), "");
    ExpectOneRunView(view, before);

    const std::string broken = dir.File("broken.dat");
    testing::RaceFileBuilder().Name("X").CutTo(30).WriteTo(broken);
    CompareWith(view, broken);
    RunViewModel& model = view.Model();
    EXPECT_FALSE(model.Comparing());
    const std::string message = model.ComparisonMessage();
    EXPECT_NE(message, "");
    EXPECT_EQ(WindowText(view.ComparisonLine()), message);
    ExpectOneRunView(view, before);
    EXPECT_EQ(WindowText(view.ReadoutLabel()), run_view_text::kReadoutHint);
    // Said on the line, not in a box.
    EXPECT_TRUE(boxes.empty());

    // With a comparison shown, a failing file is named and the window shows
    // what the model has: the comparison it kept, or none.
    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    CompareWith(view, reference);
    ASSERT_TRUE(model.Comparing());
    CompareWith(view, broken);
    EXPECT_NE(WindowText(view.ComparisonLine()).find(model.ComparisonMessage()), std::string::npos);
    EXPECT_NE(model.ComparisonMessage(), "");
    EXPECT_EQ(Visible(view.DeltaView()), model.Comparing());
    EXPECT_EQ(Visible(view.SplitTable()), model.Comparing());
    EXPECT_EQ(::IsWindowEnabled(view.ClearComparisonButton()) != FALSE, model.Comparing());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComparisonTest, AtItsLeastSizeNoPictureLabelOrButtonIsCut) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenComparingRunView();
    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    for (const bool comparing : {false, true}) {
        SCOPED_TRACE(comparing ? "comparing" : "one run");
        if (comparing) {
            CompareWith(view, reference);
            ASSERT_TRUE(view.Model().Comparing());
        }
        MINMAXINFO limits {};
        ::SendMessageA(view.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        ::SetWindowPos(view.Handle(), nullptr, 0, 0, limits.ptMinTrackSize.x, limits.ptMinTrackSize.y,
                       SWP_NOMOVE | SWP_NOZORDER);
        const RECT client = Client(view.Handle());
        std::vector<HWND> shown = {view.FileLabel(),     view.PlaneLabel(),    view.PlaneBox(),
                                   view.SavePictureButton(), view.CompareButton(), view.ClearComparisonButton(),
                                   view.GraphView(),     view.ReadoutLabel(),  view.MapView()};
        if (comparing) {
            shown.push_back(view.DeltaView());
            shown.push_back(view.SplitTable());
        }
        std::vector<RECT> places;
        for (HWND control : shown) {
            ASSERT_TRUE(Visible(control));
            RECT place = PlaceInClient(control);
            if (control == view.PlaneBox()) {
                place.bottom = place.top + 24;  // without its list
            }
            EXPECT_GE(place.left, 0);
            EXPECT_GE(place.top, 0);
            EXPECT_LE(place.right, client.right);
            EXPECT_LE(place.bottom, client.bottom);
            EXPECT_GT(place.right - place.left, 20);
            for (const RECT& other : places) {
                RECT both {};
                EXPECT_FALSE(::IntersectRect(&both, &place, &other)) << "controls overlap";
            }
            places.push_back(place);
        }
        for (HWND picture : {view.GraphView(), view.MapView(), comparing ? view.DeltaView() : view.GraphView()}) {
            const RECT inside = Client(picture);
            EXPECT_GE(inside.right, pictures::kLeastViewWidth);
            EXPECT_GE(inside.bottom, pictures::kLeastViewHeight);
        }
    }
    // Clearing the comparison leaves it as large as it is.
    RECT before {};
    ::GetWindowRect(view.Handle(), &before);
    Click(view.ClearComparisonButton());
    RECT after {};
    ::GetWindowRect(view.Handle(), &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
}

// `picture` drawn afresh by the view's own canvas, as the screen should
// show it with nothing over it.
Picture DrawnAfresh(const pictures::Picture& picture) {
    PictureCanvas canvas(picture.width, picture.height);
    canvas.Draw(picture);
    return ReadBack(picture.width, picture.height, [&](HDC memory) { canvas.Show(memory); });
}

// The pixels of two pictures of one size that differ.
int DifferentPixels(const Picture& shown, const Picture& expected) {
    if (shown.width != expected.width || shown.height != expected.height) {
        return shown.width * shown.height;
    }
    int different = 0;
    for (std::size_t i = 0; i < shown.pixels.size(); ++i) {
        different += (shown.pixels[i] & 0xFFFFFFu) != (expected.pixels[i] & 0xFFFFFFu) ? 1 : 0;
    }
    return different;
}

// Dragged down to its least size, the view ends showing its real pictures
// drawn afresh at their sizes, not the last ones scaled (ghost borders,
// doubled lines): the screen against the model's pictures. The pictures are
// those whose mark labels used to print over each other: a nearly empty
// run's "start" and "finish", the compared speed graph and the time delta's
// "finish +x.xx s". The screenshots are kept for a person to look at.
TEST_F(ComparisonTest, DraggedToItsLeastSizeTheScreenShowsThePicturesDrawnAfresh) {
    struct Case {
        const char* screenshot;
        testing::RaceFileBuilder run;
        bool comparing;
    };
    const std::vector<Case> cases = {
        {"run_view_win32_least_nearly_empty.bmp", testing::MakeSyntheticRide({400}).Ticks(330, 0, 350), false},
        {"run_view_win32_least_compared.bmp", testing::MakeSyntheticRide({3000}), true},
    };
    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    // The mouse away from the windows: nothing is read out over the graph.
    ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        const std::string path = dir.File(std::string(c.screenshot) + ".dat");
        c.run.WriteTo(path);
        Start();
        OpenRace(path);
        TRunViewForm& view = OpenRunView();
        if (c.comparing) {
            CompareWith(view, reference);
            ASSERT_TRUE(view.Model().Comparing()) << view.Model().ComparisonMessage();
        }
        HWND window = view.Handle();
        ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        MINMAXINFO limits {};
        ::SendMessageA(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        RECT frame {};
        ::GetWindowRect(window, &frame);
        ::SendMessageA(window, WM_ENTERSIZEMOVE, 0, 0);
        for (int step = 1; step <= 5; ++step) {
            const int width = frame.right - frame.left + (limits.ptMinTrackSize.x - (frame.right - frame.left)) * step / 5;
            const int height = frame.bottom - frame.top + (limits.ptMinTrackSize.y - (frame.bottom - frame.top)) * step / 5;
            ::SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
            ::UpdateWindow(window);
        }
        ::SendMessageA(window, WM_EXITSIZEMOVE, 0, 0);
        ::SendMessageA(view.GraphView(), WM_MOUSELEAVE, 0, 0);
        RunViewModel& model = view.Model();
        std::vector<std::pair<HWND, RunPicture>> shown = {{view.GraphView(), RunPicture::Graph},
                                                          {view.MapView(), RunPicture::Map}};
        if (c.comparing) {
            shown.emplace_back(view.DeltaView(), RunPicture::Delta);
        }
        // The screen shows what was drawn once the system has passed it on:
        // every picture built at its view's size and on the screen as drawn.
        HandleMessagesUntil([&] {
            for (const auto& [control, which] : shown) {
                const pictures::Picture* built = model.Built(which);
                if (built == nullptr || built->width != Client(control).right ||
                    built->height != Client(control).bottom ||
                    DifferentPixels(Capture(control), DrawnAfresh(*built)) != 0) {
                    return false;
                }
            }
            return true;
        });
        RECT sized {};
        ::GetWindowRect(window, &sized);
        EXPECT_EQ(sized.right - sized.left, limits.ptMinTrackSize.x);
        EXPECT_EQ(sized.bottom - sized.top, limits.ptMinTrackSize.y);
        // Under Wine the window's own drawing read back holds the pictures
        // but not the system's controls; the X screen shows them all.
        SaveBitmap(Capture(window), std::string(KOLVARI_SCREENSHOT_DIR "/") + c.screenshot);

        std::vector<std::pair<HWND, const pictures::Picture*>> pictures = {
            {view.GraphView(), &model.Graph().picture}, {view.MapView(), &model.Map().picture}};
        if (c.comparing) {
            pictures.emplace_back(view.DeltaView(), &model.Delta().picture);
        }
        for (const auto& [control, picture] : pictures) {
            EXPECT_EQ(picture->width, Client(control).right);
            EXPECT_EQ(picture->height, Client(control).bottom);
            EXPECT_EQ(DifferentPixels(Capture(control), DrawnAfresh(*picture)), 0)
                << "control " << ::GetDlgCtrlID(control);
        }
        EXPECT_TRUE(boxes.empty());
    }
}

// A long run's pictures are built and drawn on a thread of their own. While
// the compared graph is built, the window answers: a click is taken, the
// mouse gives no read-out of a graph not there yet. The compared graph, done
// after the click, is refused as stale; the one-run graph comes drawn and is
// what the screen shows.
TEST_F(ComparisonTest, KeepsAnsweringWhileALongRunIsDrawn) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenRunView();
    // Every run counts as long here; the compared graph is built only once
    // the test lets it (or after 30 s, should the window's thread be the one
    // waiting: the test then fails instead of hanging).
    view.DrawInBackgroundFrom(0);
    std::promise<void> letBuild;
    const std::shared_future<void> gate = letBuild.get_future().share();
    std::atomic<int> comparedGraphs = 0;
    PictureBuilders builders = PictureBuilders::Drawn();
    builders.graph = [gate, &comparedGraphs, draw = builders.graph](const pictures::DrawnRuns& runs,
                                                                    const PictureRequest& request) {
        if (runs.runs.size() == 2) {
            ++comparedGraphs;
            gate.wait_for(std::chrono::seconds(30));
        }
        return draw(runs, request);
    };
    view.Model().UsePictureBuilders(std::move(builders));
    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    CompareWith(view, reference);
    ASSERT_TRUE(view.Model().Comparing()) << view.Model().ComparisonMessage();
    HandleMessagesUntil([&] { return comparedGraphs.load() != 0; });
    ASSERT_EQ(comparedGraphs.load(), 1);

    EXPECT_EQ(view.Model().Built(RunPicture::Graph), nullptr);
    // Meanwhile the graph's view says so, in words on white (no picture of
    // this run was drawn on the thread before, to stand in stretched).
    ::UpdateWindow(view.Handle());
    const Picture drawing = Capture(view.GraphView());
    SaveBitmap(drawing, std::string(KOLVARI_SCREENSHOT_DIR "/") + "run_view_win32_drawing.bmp");
    const auto white = static_cast<std::size_t>(
        std::count_if(drawing.pixels.begin(), drawing.pixels.end(), [](std::uint32_t p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }));
    EXPECT_LT(white, drawing.pixels.size());
    EXPECT_GT(white, drawing.pixels.size() * 95 / 100);
    RECT graph = Client(view.GraphView());
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0, MAKELPARAM(graph.right / 2, graph.bottom / 2));
    EXPECT_FALSE(view.Model().Hover().has_value());
    Click(view.ClearComparisonButton());
    EXPECT_FALSE(view.Model().Comparing());
    EXPECT_EQ(view.Model().Built(RunPicture::Graph), nullptr);

    letBuild.set_value();
    HandleMessagesUntil([&] {
        return view.Model().Built(RunPicture::Graph) != nullptr && view.Model().Built(RunPicture::Map) != nullptr;
    });
    ASSERT_NE(view.Model().Built(RunPicture::Graph), nullptr);
    ASSERT_NE(view.Model().Built(RunPicture::Map), nullptr);
    EXPECT_EQ(comparedGraphs.load(), 1);
    ::SendMessageA(view.GraphView(), WM_MOUSELEAVE, 0, 0);
    ::UpdateWindow(view.Handle());
    graph = Client(view.GraphView());
    const pictures::SpeedGraph oneRun = pictures::BuildSpeedGraph(form->Commands().Run()->summary,
                                                                  form->Commands().Run()->trace, graph.right,
                                                                  graph.bottom);
    // On the screen once the system has passed the drawing on.
    HandleMessagesUntil([&] { return DifferentPixels(Capture(view.GraphView()), DrawnAfresh(oneRun.picture)) == 0; });
    EXPECT_EQ(DifferentPixels(Capture(view.GraphView()), DrawnAfresh(oneRun.picture)), 0);
    // Once the graph and the map are there at their views' sizes, the mouse
    // reads them out.
    ASSERT_NE(view.Model().Built(RunPicture::Map), nullptr);
    const pictures::GraphGeometry& geometry = view.Model().Graph().geometry;
    ::SendMessageA(view.GraphView(), WM_MOUSEMOVE, 0,
                   MAKELPARAM(graph.right / 2, static_cast<int>(geometry.plotTop + 20)));
    EXPECT_TRUE(view.Model().Hover().has_value());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComparisonTest, EscInTheSplitTableClosesTheView) {
    Start();
    OpenRace(race);
    TRunViewForm& view = OpenComparingRunView();
    const std::string reference = dir.File("Reference.dat");
    testing::MakeSyntheticRide({3400}).WriteTo(reference);
    CompareWith(view, reference);
    ASSERT_TRUE(Visible(view.SplitTable()));
    // Not a tab stop, but a click gives it the focus.
    EXPECT_EQ(::GetWindowLongA(view.SplitTable(), GWL_STYLE) & WS_TABSTOP, 0);
    ::SetFocus(view.SplitTable());
    ASSERT_EQ(::GetFocus(), view.SplitTable());
    // Through the program's event loop, as typed.
    ::PostMessageA(view.SplitTable(), WM_KEYDOWN, VK_ESCAPE, 0);
    ::PostQuitMessage(0);
    form->Run();
    EXPECT_FALSE(Visible(view.Handle()));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ComparisonTest, NothingToCompareBeforeARunHasLoaded) {
    Start();
    TRunViewForm& view = OpenRunView();
    EXPECT_FALSE(::IsWindowEnabled(view.CompareButton()));
    EXPECT_FALSE(::IsWindowEnabled(view.ClearComparisonButton()));
    EXPECT_FALSE(Visible(view.DeltaView()));
    EXPECT_FALSE(Visible(view.SplitTable()));
}

// The program itself, started as a user starts it.
class ProgramTest : public ::testing::Test {
protected:
    static std::string ProgramPath() {
        char self[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        std::string path(self);
        return path.substr(0, path.find_last_of("\\/") + 1) + "kolvari-dat-analyzer.exe";
    }

    // Starts the program and finds its window.
    void StartProgram(const std::string& arguments) {
        std::string line = "\"" + ProgramPath() + "\" " + arguments;
        STARTUPINFOA startup {};
        startup.cb = sizeof startup;
        EXPECT_TRUE(::CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     nullptr, &startup, &process));
        ::WaitForInputIdle(process.hProcess, 20000);
    }
    HWND Launch(const std::string& arguments) {
        StartProgram(arguments);
        for (int i = 0; i < 200; ++i) {
            HWND found = ::FindWindowA("TMainForm", "Kolvari DAT Analyzer by Brelmot");
            DWORD owner = 0;
            if (found != nullptr && ::GetWindowThreadProcessId(found, &owner) != 0 &&
                owner == process.dwProcessId) {
                return found;
            }
            ::Sleep(50);
        }
        return nullptr;
    }
    DWORD WaitForExit() {
        EXPECT_EQ(::WaitForSingleObject(process.hProcess, 20000), WAIT_OBJECT_0);
        DWORD status = 259;
        ::GetExitCodeProcess(process.hProcess, &status);
        return status;
    }
    void TearDown() override {
        if (process.hProcess != nullptr) {
            if (::WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                ::TerminateProcess(process.hProcess, 1);
            }
            ::CloseHandle(process.hThread);
            ::CloseHandle(process.hProcess);
        }
    }

    Watchdog watchdog {60000};
    PROCESS_INFORMATION process {};
};

// The text of a control of another process.
std::string TextOf(HWND control) {
    char text[8192] = {};
    DWORD_PTR copied = 0;
    if (!::SendMessageTimeoutA(control, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                               5000, &copied)) {
        return "(no answer)";
    }
    return std::string(text, static_cast<std::size_t>(copied));
}

// A top-level window of `processId` with this class and caption.
HWND WindowOf(DWORD processId, const char* className, const char* caption) {
    HWND found = nullptr;
    while ((found = ::FindWindowExA(nullptr, found, className, caption)) != nullptr) {
        DWORD owner = 0;
        if (::GetWindowThreadProcessId(found, &owner) != 0 && owner == processId) {
            return found;
        }
    }
    return nullptr;
}

HWND WaitForWindowOf(DWORD processId, const char* className, const char* caption) {
    for (int i = 0; i < 200; ++i) {
        if (HWND found = WindowOf(processId, className, caption)) {
            return found;
        }
        ::Sleep(50);
    }
    return nullptr;
}

// The result box's text once it has any.
std::string ResultShownBy(HWND window) {
    HWND result = ::GetDlgItem(window, TMainForm::kResultId);
    std::string text;
    for (int i = 0; i < 200 && text.empty(); ++i) {
        text = TextOf(result);
        if (text.empty()) {
            ::Sleep(50);
        }
    }
    return text;
}

TEST_F(ProgramTest, OpenAtStartShowsTheReport) {
    TempFolder dir;
    const std::string race = dir.File("Replay_0.dat");
    testing::MakeSyntheticRide({3000}).WriteTo(race);
    HWND window = Launch("/open \"" + race + "\"");
    ASSERT_NE(window, nullptr);

    RaceSummary summary;
    testing::CollectingResultList lines;
    LoadRace(race, summary, lines);
    ReportRace(summary, std::string(), lines);
    // The window shows the report with its tabs expanded, as every report.
    std::string report;
    for (const std::string& line : lines.lines) {
        report += ExpandTabs(line) + "\r\n";
    }
    EXPECT_EQ(ResultShownBy(window), report);
    EXPECT_EQ(TextOf(window), "Kolvari DAT Analyzer by Brelmot");
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(), 0u);
}

TEST_F(ProgramTest, AMissingFileToOpenShowsTheFailureAndTheWindowStays) {
    TempFolder dir;
    HWND window = Launch("--open \"" + dir.File("missing.dat") + "\" first.dat");
    ASSERT_NE(window, nullptr);
    const std::string shown = ResultShownBy(window);
    EXPECT_EQ(shown.rfind("Cannot open input file\r\nData of race of ", 0), 0u) << shown;
    // Two messages answered by the window after it showed the failure: its
    // loop goes on, nothing it posted itself on the way has ended it.
    for (int round = 0; round < 2; ++round) {
        DWORD_PTR answer = 0;
        EXPECT_NE(::SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &answer), 0);
    }
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(::WaitForSingleObject(process.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(), 0u);
}

struct MessageInsteadOfWindowCase {
    const char* arguments;
    std::string textStart;
    DWORD status;
};

TEST_F(ProgramTest, HelpVersionAndUsageErrorAnswerInAMessageBox) {
    const std::vector<MessageInsteadOfWindowCase> cases = {
        {"/?", "Usage: kolvari-dat-analyzer [/open RACE.dat] [NAME.dat [REPORT.txt]]\n", 0},
        {"first.dat --help", "Usage: kolvari-dat-analyzer [/open RACE.dat]", 0},
        {"--version", "kolvari-dat-analyzer (Kolvari DAT Analyzer) " + ProgramVersion() + "\n", 0},
        {"/open a.dat /open b.dat", "kolvari-dat-analyzer: only one race file can be opened at start\n", 2},
    };
    for (const MessageInsteadOfWindowCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        StartProgram(c.arguments);
        HWND box = WaitForWindowOf(process.dwProcessId, "#32770", window_text::kApplicationTitle);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(TextOf(::GetDlgItem(box, 0xFFFF)).rfind(c.textStart, 0), 0u)
            << TextOf(::GetDlgItem(box, 0xFFFF));
        EXPECT_EQ(WindowOf(process.dwProcessId, "TMainForm", nullptr), nullptr);
        ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_EQ(WaitForExit(), c.status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        process = {};
    }
}

TEST_F(ProgramTest, ExitButtonEndsTheProgram) {
    HWND window = Launch("race.dat report.txt");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(::IsWindowVisible(window));
    HWND exitButton = ::GetDlgItem(window, TMainForm::kExitButtonId);
    ASSERT_NE(exitButton, nullptr);
    EXPECT_EQ(WindowText(exitButton), "&Exit");
    ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(TMainForm::kExitButtonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(exitButton));
    EXPECT_EQ(WaitForExit(), 0u);
}

TEST_F(ProgramTest, CloseBoxEndsTheProgram) {
    HWND window = Launch("");
    ASSERT_NE(window, nullptr);
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(), 0u);
}

}  // namespace
}  // namespace kolvari::win32

namespace kolvari::win32 {
namespace {

using test::LanguageInUse;

// How wide `control`'s text is in its own font, in pixels.
int TextExtent(HWND control) {
    // As shown: an access key's mark takes no room.
    const std::string text = WithoutAccessKey(WindowText(control));
    HDC context = ::GetDC(control);
    const HGDIOBJ before =
        ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent {};
    ::GetTextExtentPoint32A(context, text.data(), static_cast<int>(text.size()), &extent);
    ::SelectObject(context, before);
    ::ReleaseDC(control, context);
    return extent.cx;
}

// Whether `control`'s text fits its client area, less `margins` pixels
// (a button's frame and focus rectangle).
::testing::AssertionResult TextFits(HWND control, int margins) {
    RECT client {};
    ::GetClientRect(control, &client);
    const int extent = TextExtent(control);
    if (extent + margins <= client.right) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << '"' << WindowText(control) << "\" is " << extent << " pixels wide, in "
                                         << client.right << " less " << margins;
}

// No two of the visible `controls` overlap.
::testing::AssertionResult ApartFromEachOther(const std::vector<HWND>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            RECT a = PlaceInClient(controls[i]);
            RECT b = PlaceInClient(controls[j]);
            RECT both {};
            if (::IsWindowVisible(controls[i]) && ::IsWindowVisible(controls[j]) &&
                ::IntersectRect(&both, &a, &b)) {
                return ::testing::AssertionFailure()
                       << '"' << WindowText(controls[i]) << "\" overlaps \"" << WindowText(controls[j]) << '"';
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A push button's frame and focus rectangle take about 3 pixels a side.
constexpr int kButtonFrame = 6;

class LanguageTest : public RunViewTest {};

TEST_F(LanguageTest, GermanCaptionsOverTheSameReport) {
    std::optional<Translation> german = Translation::Shipped("de");
    ASSERT_TRUE(german) << "translations/de.po is built in";
    const LanguageInUse inUse(std::move(*german));
    Start();
    struct Case {
        HWND control;
        const char* english;
    };
    const Case cases[] = {
        {form->OpenButton(), window_text::kOpenButton},   {form->SaveButton(), window_text::kSaveButton},
        {form->ClearButton(), window_text::kClearButton}, {form->ExitButton(), window_text::kExitButton},
        {form->PicturesButton(), window_text::kPicturesButton},
    };
    // Shown without the access key's mark.
    const auto shown = [](HWND control) { return WithoutAccessKey(WindowText(control)); };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(c.control), Tr(c.english));
        EXPECT_NE(shown(c.control), c.english);
    }
    // The window's caption and the report stay as they are.
    EXPECT_EQ(WindowText(form->Handle()), window_text::kCaption);
    OpenRace(race);
    EXPECT_EQ(Shown(), ReportShown(race));

    TRunViewForm& view = OpenRunView();
    EXPECT_EQ(shown(view.CompareButton()), Tr(run_view_text::kCompareButton));
    EXPECT_EQ(WindowText(view.Handle()).rfind(Tr(run_view_text::kCaption), 0), 0U);
}

// Every control as a screen reader finds it through MSAA: the names and
// descriptions are the program's own texts in the window's language (no
// static text of the window says "Help" or "Report": no rule of the system
// could have named the boxes so), the pictures are graphics.
TEST_F(LanguageTest, EveryControlIsNamedByTheProgramForScreenReaders) {
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    for (const char* code : {"", "de"}) {
        SCOPED_TRACE(code);
        std::optional<Translation> language = *code == '\0' ? std::optional<Translation>(Translation())
                                                             : Translation::Shipped(code);
        ASSERT_TRUE(language);
        const LanguageInUse inUse(std::move(*language));
        Start();
        OpenRace(race);
        TRunViewForm& view = OpenRunView();
        struct Case {
            HWND control;
            const char* name;         // nullptr: the system's own
            const char* description;  // nullptr: any
            long role;
        };
        const std::string planeLabel = WithoutAccessKey(WindowText(view.PlaneLabel()));
        const Case cases[] = {
            {form->Help(), Tr(window_text::kHelpBoxName), nullptr, ROLE_SYSTEM_TEXT},
            {form->Result(), Tr(window_text::kResultBoxName), Tr(window_text::kResultBoxDescription),
             ROLE_SYSTEM_TEXT},
            {form->OpenButton(), nullptr, Tr(window_text::kOpenHint), ROLE_SYSTEM_PUSHBUTTON},
            {form->SaveButton(), nullptr, Tr(window_text::kSaveHint), ROLE_SYSTEM_PUSHBUTTON},
            {form->ExitButton(), nullptr, Tr(window_text::kExitHint), ROLE_SYSTEM_PUSHBUTTON},
            {form->ClearButton(), nullptr, Tr(window_text::kClearHint), ROLE_SYSTEM_PUSHBUTTON},
            {form->PicturesButton(), nullptr, Tr(window_text::kPicturesHint), ROLE_SYSTEM_PUSHBUTTON},
            {view.PlaneBox(), planeLabel.c_str(), Tr(run_view_text::kPlaneBoxHint), ROLE_SYSTEM_COMBOBOX},
            {view.SavePictureButton(), nullptr, Tr(run_view_text::kSavePictureHint), ROLE_SYSTEM_PUSHBUTTON},
            {view.CompareButton(), nullptr, Tr(run_view_text::kCompareHint), ROLE_SYSTEM_PUSHBUTTON},
            {view.GraphView(), Tr(run_view_text::kGraphName), Tr(run_view_text::kPictureKeys), ROLE_SYSTEM_GRAPHIC},
            {view.MapView(), Tr(run_view_text::kMapName), Tr(run_view_text::kPictureKeys), ROLE_SYSTEM_GRAPHIC},
            {view.DeltaView(), Tr(run_view_text::kDeltaName), nullptr, ROLE_SYSTEM_GRAPHIC},
            {view.SplitTable(), Tr(run_view_text::kSplitTableName), nullptr, ROLE_SYSTEM_TEXT},
        };
        const auto narrow = [](BSTR wide) {
            std::string text;
            if (wide != nullptr) {
                const int size = ::WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
                text.resize(static_cast<std::size_t>(std::max(size, 1)));
                ::WideCharToMultiByte(CP_ACP, 0, wide, -1, text.data(), size, nullptr, nullptr);
                text.resize(std::strlen(text.c_str()));
                ::SysFreeString(wide);
            }
            return text;
        };
        for (const Case& c : cases) {
            IAccessible* object = nullptr;
            const HRESULT found = ::AccessibleObjectFromWindow(c.control, OBJID_CLIENT, kAccessibleInterfaceId,
                                                               reinterpret_cast<void**>(&object));
            ASSERT_TRUE(SUCCEEDED(found)) << std::hex << found << " " << WindowText(c.control);
            ASSERT_NE(object, nullptr);
            VARIANT self {};
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR name = nullptr;
            object->get_accName(self, &name);
            const std::string named = narrow(name);
            BSTR description = nullptr;
            object->get_accDescription(self, &description);
            const std::string described = narrow(description);
            VARIANT role {};
            object->get_accRole(self, &role);
            object->Release();
            const std::string expectedName = c.name != nullptr ? c.name : WithoutAccessKey(WindowText(c.control));
            EXPECT_EQ(named, expectedName);
            EXPECT_FALSE(named.empty());
            if (c.description != nullptr) {
                EXPECT_EQ(described, c.description) << named;
            }
            EXPECT_EQ(role.vt, VT_I4) << named;
            EXPECT_EQ(role.lVal, c.role) << named;
        }
        form.reset();
    }
    ::CoUninitialize();
}

TEST_F(LanguageTest, EveryPseudoLanguageTextFitsItsControl) {
    const LanguageInUse inUse(test::PseudoTranslation());
    Start();
    ASSERT_EQ(WindowText(form->OpenButton()).front(), '[');
    for (HWND button : {form->OpenButton(), form->SaveButton(), form->ClearButton(), form->ExitButton(),
                        form->PicturesButton()}) {
        EXPECT_TRUE(TextFits(button, kButtonFrame));
    }
    EXPECT_TRUE(ApartFromEachOther({form->Help(), form->OpenButton(), form->SaveButton(), form->Result(),
                                    form->ExitButton(), form->ClearButton(), form->PicturesButton(),
                                    form->StatusLine()}));
    // Each line of the help box in its width (the edit control's margins
    // aside): the box has room for two lines only.
    const LRESULT lines = ::SendMessageA(form->Help(), EM_GETLINECOUNT, 0, 0);
    EXPECT_EQ(lines, 2) << WindowText(form->Help());
    OpenRace(race);

    TRunViewForm& view = OpenRunView();
    for (HWND button : {view.SavePictureButton(), view.CompareButton(), view.ClearComparisonButton()}) {
        EXPECT_TRUE(TextFits(button, kButtonFrame));
    }
    EXPECT_TRUE(TextFits(view.PlaneLabel(), 0));
    // The plane box's first entry, in the box less its arrow button.
    const LRESULT length = ::SendMessageA(view.PlaneBox(), CB_GETLBTEXTLEN, 0, 0);
    ASSERT_GT(length, 0);
    std::string entry(static_cast<std::size_t>(length) + 1, '\0');
    ::SendMessageA(view.PlaneBox(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry.data()));
    entry.resize(static_cast<std::size_t>(length));
    ::SetWindowTextA(view.PlaneLabel(), entry.c_str());  // measured in the same font
    const int entryWidth = TextExtent(view.PlaneLabel());
    ::SetWindowTextA(view.PlaneLabel(), Tr(run_view_text::kPlaneLabel));
    RECT box = PlaceInClient(view.PlaneBox());
    EXPECT_LE(entryWidth + ::GetSystemMetrics(SM_CXVSCROLL) + kButtonFrame, box.right - box.left) << entry;
    EXPECT_TRUE(ApartFromEachOther({view.FileLabel(), view.PlaneLabel(), view.PlaneBox(), view.SavePictureButton(),
                                    view.CompareButton(), view.ClearComparisonButton(), view.ComparisonLine()}));
}

}  // namespace
}  // namespace kolvari::win32
