#pragma once

#include <QString>

#include "ui/run_view_services.h"
#include "ui/window_services.h"

class QFileDialog;
class QWidget;

namespace kolvari::qt {

// The form's two file dialogs, kept between uses so that each remembers the
// filter entry and folder the user last confirmed. Each is made at its first
// use, in the folder the program was started from.
class QtFileDialogs final : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget& parent);

    std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) override;
    std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;

    QFileDialog& OpenDialog();
    QFileDialog& SaveDialog();

private:
    QWidget& parent_;
    QString startFolder_;
    QFileDialog* openDialog_ = nullptr;  // children of parent_
    QFileDialog* saveDialog_ = nullptr;
};

// A modal QMessageBox: error icon, OK, the application's title as caption.
class QtErrorBox final : public ErrorBox {
public:
    explicit QtErrorBox(QWidget& parent) : parent_(parent) {}
    void ShowError(const std::string& message) override;

private:
    QWidget& parent_;
};

// The run view's dialogs, shown over `parent`, and its PNG writer. The
// compare dialog is made at its first use and kept, so that it remembers the
// folder and filter last confirmed.
class QtRunViewDialogs final : public RunViewDialogs {
public:
    explicit QtRunViewDialogs(QWidget& parent);
    ~QtRunViewDialogs() override;

    std::optional<PictureNameChoice> ExecuteSavePictureDialog(const std::string& fileName,
                                                              PictureFormat filter, const std::string& title) override;
    std::optional<std::string> ExecuteCompareDialog(const std::string& fileName) override;
    std::optional<std::string> EncodePng(const pictures::Picture& picture) override;

private:
    QWidget& parent_;
    QFileDialog* compareDialog_ = nullptr;  // a child of parent_, made at its first use
};

// Sets up the two dialogs: titles, filters, modes and options.
void ConfigureOpenDialog(QFileDialog& dialog);
void ConfigureSaveDialog(QFileDialog& dialog);

}  // namespace kolvari::qt
