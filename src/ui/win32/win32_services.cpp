#include "ui/win32/win32_services.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/window_texts.h"

namespace kolvari::win32 {
std::optional<std::string> Win32FileDialogs::ExecuteOpenDialog(const std::string& fileName) {
    return Execute(true, fileName);
}

std::optional<std::string> Win32FileDialogs::ExecuteSaveDialog(const std::string& fileName) {
    return Execute(false, fileName);
}

std::optional<std::string> Win32FileDialogs::Execute(bool open, const std::string& fileName) {
    if (fileName.size() >= kPathCapacity) {
        throw std::length_error("The file name is too long for the file dialog");
    }
    std::vector<char> path(kPathCapacity, '\0');
    fileName.copy(path.data(), fileName.size());
    const std::string filters =
        open ? FileFilterList(window_text::kOpenDialogFilters) : FileFilterList(window_text::kSaveDialogFilters);
    DWORD& filterIndex = open ? openFilterIndex_ : saveFilterIndex_;

    OPENFILENAMEA dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner_;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = filterIndex;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    // No initial folder: the system's choice, or the folder of the file name.
    dialog.lpstrInitialDir = nullptr;
    // The save dialog keeps the system's own title.
    dialog.lpstrTitle = open ? window_text::kOpenDialogTitle : nullptr;
    // No default extension: a name typed without one is used as typed.
    dialog.lpstrDefExt = nullptr;
    // The working folder stays where it was, so that relative names on the
    // command line keep their meaning. The save dialog neither asks before
    // replacing a file nor tries a file out by creating it: the report says
    // itself when a file cannot be created.
    dialog.Flags = OFN_ENABLESIZING | OFN_NOCHANGEDIR |
                   (open ? OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_NOTESTFILECREATE);
    if (hook_ != nullptr) {
        dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        dialog.lpfnHook = hook_;
        dialog.lCustData = hookData_;
    }

    const BOOL confirmed = open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    if (!confirmed) {
        const DWORD error = ::CommDlgExtendedError();
        if (error == 0) {
            return std::nullopt;  // cancelled
        }
        throw std::runtime_error("The file dialog failed (error " + std::to_string(error) + ")");
    }
    filterIndex = dialog.nFilterIndex;
    return std::string(path.data());
}

void Win32ErrorBox::ShowError(const std::string& message) {
    ::MessageBoxA(owner_, message.c_str(), window_text::kApplicationTitle, MB_OK | MB_ICONERROR);
}

}  // namespace kolvari::win32
