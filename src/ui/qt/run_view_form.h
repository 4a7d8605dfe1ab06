#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QWidget>

#include "ui/main_commands.h"
#include "ui/run_view_model.h"
#include "ui/window_services.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTextEdit;

namespace kolvari::qt {

// The run view on Qt Widgets: the speed graph above, the route map below,
// both filling the window as it is resized, for the race file last opened in
// the main window. While comparing with a reference race file, the time
// delta goes below them and the split table beside them. A thin binding of
// RunViewModel: the model says what to show, the pictures come from
// src/pictures and are painted by PaintPicture.
class TRunViewForm final : public QWidget {
    Q_OBJECT

public:
    // Shows the last run of `commands`; errors of "Save picture..." go to
    // `errorBox`.
    TRunViewForm(const MainCommands& commands, ErrorBox& errorBox, QWidget* parent = nullptr);
    ~TRunViewForm() override;

    // The main window loaded a race file (or failed to): show it.
    void Follow();

    // "Save picture...": asks for a name, then writes the graph and the map.
    void SavePicture();

    // The save dialog: the name chosen and the filter's format, or nothing
    // for a cancel. Tests put a script in place of the system's dialog.
    using SaveDialog = std::function<std::optional<QString>(const QString& proposed, PictureFormat& filter)>;
    void UseSaveDialog(SaveDialog dialog);

    // "Compare with...": asks for a race file, then compares the run with it.
    void CompareWith();
    // "Clear comparison": back to the one run.
    void ClearComparison();

    // The open dialog of "Compare with...": the file chosen, or nothing for a
    // cancel. Tests put a script in place of the system's dialog.
    using CompareDialog = std::function<std::optional<QString>(const QString& proposed)>;
    void UseCompareDialog(CompareDialog dialog);

    RunViewModel& Model() { return model_; }

    QLabel* FileLabel = nullptr;
    QLabel* PlaneLabel = nullptr;
    QComboBox* PlaneBox = nullptr;
    QPushButton* CompareButton = nullptr;
    QPushButton* ClearComparisonButton = nullptr;
    QPushButton* SavePictureButton = nullptr;
    QLabel* ComparisonLabel = nullptr;   // why a comparison failed, or that the tracks differ
    QLabel* MessageLabel = nullptr;
    QWidget* GraphView = nullptr;
    QLabel* ReadoutLabel = nullptr;
    QWidget* MapView = nullptr;
    QWidget* DeltaView = nullptr;        // the time delta, while comparing
    QTextEdit* SplitTable = nullptr;  // beside the pictures, while comparing

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class PictureView;
    friend class PictureView;

    void ShowReadout();
    void ShowComparison();
    void FitWidthToTable(bool shown, int widthBefore);
    void FillPlaneBox();
    std::optional<QString> AskForPictureName(const QString& proposed, PictureFormat& filter);
    std::optional<QString> AskForReference(const QString& proposed);

    const MainCommands& commands_;
    ErrorBox& errorBox_;
    RunViewModel model_;
    SaveDialog saveDialog_;
    CompareDialog compareDialog_;
    bool tableShown_ = false;  // the split table is beside the pictures
    int widthAdded_ = 0;       // what the window grew by for it
};

}  // namespace kolvari::qt
