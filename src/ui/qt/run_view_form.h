#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include <QWidget>

#include "pictures/picture_schemes.h"
#include "ui/main_commands.h"
#include "ui/qt/elided_label.h"
#include "ui/run_view_commands.h"
#include "ui/run_view_services.h"
#include "ui/window_services.h"

class QComboBox;
class QHBoxLayout;
class QVBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;

namespace kolvari::qt {

class QtRunViewDialogs;

// The run view on Qt Widgets: the speed graph above, the route map below,
// both filling the window as it is resized, for the race file last opened in
// the main window. While comparing with a reference race file, the time
// delta goes under the graph and the split table beside the map, as
// run_view_layout.h places them for every binding. A thin binding of
// RunViewCommands: it shows the state it is handed (ShowState) and passes the
// clicks, the mouse and the pictures' sizes on; the pictures come from
// src/pictures and are painted by PaintPicture.
class TRunViewForm final : public QWidget, private RunViewWindow {
    Q_OBJECT

public:
    // Shows the last run of `main`; errors go to `errorBox`.
    TRunViewForm(const MainCommands& main, ErrorBox& errorBox, QWidget* parent = nullptr);
    ~TRunViewForm() override;

    // The main window loaded a race file (or failed to): show it.
    void Follow() { commands_->RunChanged(main_.Run()); }
    // Moves the window, not yet shown, beside `owner` on the owner's screen
    // (see PlaceBeside), smaller where the screen is.
    void PlaceBeside(const QWidget& owner);
    // Gives the focus to the first control that takes it (on opening, and
    // back from a dialog).
    void FocusFirstControl();

    // Puts `dialogs` in place of the system's dialogs and PNG writer (tests);
    // nullptr for the system's again.
    void UseDialogs(RunViewDialogs* dialogs);
    // Runs of `frames` frames or more (with the reference's) get their
    // pictures built and drawn off the window's thread; the window's own
    // threshold is RunViewCommands::kBackgroundFromFrames.
    void DrawInBackgroundFrom(std::size_t frames);

    RunViewCommands& Commands() { return *commands_; }
    RunViewModel& Model() { return commands_->Model(); }

    ElidedLabel* FileLabel = nullptr;
    QLabel* PlaneLabel = nullptr;
    QComboBox* PlaneBox = nullptr;
    QPushButton* CompareButton = nullptr;
    QPushButton* ClearComparisonButton = nullptr;
    QPushButton* SavePictureButton = nullptr;
    ElidedLabel* ComparisonLabel = nullptr;   // the reference, a warning, or why a comparison failed
    QLabel* MessageLabel = nullptr;
    QWidget* GraphView = nullptr;
    ElidedLabel* ReadoutLabel = nullptr;   // the values under the mouse, or where pictures were saved
    QWidget* MapView = nullptr;
    QWidget* DeltaView = nullptr;        // the time delta, while comparing
    QTextEdit* SplitTable = nullptr;  // beside the pictures, while comparing

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Opened again, the window keeps to its screen's available area.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The split table's usual width in characters, and its box fitted to lines of `characters`.
    static constexpr qsizetype kSplitTableCharacters = 76;
    void FitSplitTable(qsizetype characters);
    class PictureView;
    class Dialogs;

    void ShowState(const RunViewState& state) override;
    // Each picture's share of the pictures' height, alone or comparing.
    void ShareHeights(bool comparing);
    void FitWidthToTable(bool shown, int widthBefore);

    const MainCommands& main_;
    std::unique_ptr<QtRunViewDialogs> ownDialogs_;
    std::unique_ptr<Dialogs> dialogs_;
    // The screen's device pixels a picture unit, for the pictures drawn in
    // the background (read there, so it goes after the commands' builder).
    std::atomic<double> pixelRatio_ = 1.0;
    // Whether the pictures are painted in the dark scheme (read there too).
    std::atomic<bool> darkScheme_ = false;
    bool PaletteIsDark() const;
    pictures::PictureColours Scheme() const;
    std::unique_ptr<RunViewCommands> commands_;
    QVBoxLayout* pictures_ = nullptr;  // the pictures' column
    QHBoxLayout* mapRow_ = nullptr;    // the map and the split table
    RunViewState shown_;       // the state last shown
    bool anyShown_ = false;    // shown_ holds a state
    bool tableShown_ = false;  // the split table is beside the pictures
    int widthAdded_ = 0;       // what the window grew by for it
};

}  // namespace kolvari::qt
