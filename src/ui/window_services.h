#pragma once

#include <optional>
#include <string>

namespace kolvari {

// What the commands need of a window toolkit beyond the result box. Each
// binding provides these; tests script them.

// The system's file-open and file-save dialogs, shown modally over the window.
// Each starts from `fileName` (the dialog's current file name, possibly empty
// or a bare name) and returns the full path chosen, or nothing when the user
// cancels. The filter entry last confirmed is the binding's to keep.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) = 0;
    virtual std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) = 0;
};

// The application's error box: `message` (8-bit text, full stop already
// added), the application's title as caption, an error icon and an OK button.
// Returns when the user has closed it.
class ErrorBox {
public:
    virtual ~ErrorBox() = default;
    virtual void ShowError(const std::string& message) = 0;
};

// The main window itself.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    // Closes the main window, which ends the program's event loop.
    virtual void CloseWindow() = 0;
};

}  // namespace kolvari
