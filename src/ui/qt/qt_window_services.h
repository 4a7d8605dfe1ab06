#pragma once

#include "ui/window_services.h"

class QFileDialog;
class QWidget;

namespace kolvari::qt {

// The form's two file dialogs, kept between uses so that each remembers the
// filter entry and folder the user last confirmed.
class QtFileDialogs final : public FileDialogs {
public:
    QtFileDialogs(QFileDialog& openDialog, QFileDialog& saveDialog)
        : openDialog_(openDialog), saveDialog_(saveDialog) {}

    std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) override;
    std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;

private:
    QFileDialog& openDialog_;
    QFileDialog& saveDialog_;
};

// A modal QMessageBox: error icon, OK, the application's title as caption.
class QtErrorBox final : public ErrorBox {
public:
    explicit QtErrorBox(QWidget& parent) : parent_(parent) {}
    void ShowError(const std::string& message) override;

private:
    QWidget& parent_;
};

// Sets up the two dialogs: titles, filters, modes and options.
void ConfigureOpenDialog(QFileDialog& dialog);
void ConfigureSaveDialog(QFileDialog& dialog);

}  // namespace kolvari::qt
