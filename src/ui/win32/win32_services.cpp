#include "ui/win32/win32_services.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "translation/translation.h"
#include "ui/run_view_texts.h"
#include "ui/win32/picture_painter.h"
#include "ui/window_texts.h"

namespace kolvari::win32 {
namespace {

// A buffer for the full path chosen, holding `fileName` at first.
std::vector<char> PathBuffer(const std::string& fileName) {
    if (fileName.size() >= Win32FileDialogs::kPathCapacity) {
        throw std::length_error("The file name is too long for the file dialog");
    }
    std::vector<char> path(Win32FileDialogs::kPathCapacity, '\0');
    fileName.copy(path.data(), fileName.size());
    return path;
}

// A file dialog over `owner` with `filters` (the first entry counted 1) and
// `title` (nullptr: the system's), choosing into `path`. The working folder
// stays where it was, so that relative names on the command line keep
// their meaning.
OPENFILENAMEA FileDialog(HWND owner, const std::string& filters, DWORD filterIndex, std::vector<char>& path,
                         const char* title, DWORD flags) {
    OPENFILENAMEA dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = filterIndex;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.lpstrTitle = title;
    dialog.Flags = OFN_ENABLESIZING | OFN_NOCHANGEDIR | flags;
    return dialog;
}

// Shows the dialog set up in `dialog`, with the test's hook if there is one;
// the path chosen, or nothing when cancelled.
std::optional<std::string> ShowFileDialog(OPENFILENAMEA& dialog, bool open, LPOFNHOOKPROC hook, LPARAM hookData) {
    if (hook != nullptr) {
        dialog.Flags |= OFN_EXPLORER | OFN_ENABLEHOOK;
        dialog.lpfnHook = hook;
        dialog.lCustData = hookData;
    }
    const BOOL confirmed = open ? ::GetOpenFileNameA(&dialog) : ::GetSaveFileNameA(&dialog);
    if (!confirmed) {
        const DWORD error = ::CommDlgExtendedError();
        if (error == 0) {
            return std::nullopt;  // cancelled
        }
        throw std::runtime_error("The file dialog failed (error " + std::to_string(error) + ")");
    }
    return std::string(dialog.lpstrFile);
}

}  // namespace

std::optional<std::string> Win32FileDialogs::ExecuteOpenDialog(const std::string& fileName) {
    return Execute(true, fileName);
}

std::optional<std::string> Win32FileDialogs::ExecuteSaveDialog(const std::string& fileName) {
    return Execute(false, fileName);
}

std::optional<std::string> Win32FileDialogs::Execute(bool open, const std::string& fileName) {
    std::vector<char> path = PathBuffer(fileName);
    const std::string filters =
        open ? FileFilterList(window_text::kOpenDialogFilters) : FileFilterList(window_text::kSaveDialogFilters);
    DWORD& filterIndex = open ? openFilterIndex_ : saveFilterIndex_;

    // The save dialog keeps the system's own title. No default extension: a
    // name typed without one is used as typed. The save dialog neither asks
    // before replacing a file nor tries a file out by creating it: the report
    // says itself when a file cannot be created.
    OPENFILENAMEA dialog =
        FileDialog(owner_, filters, filterIndex, path, open ? Tr(window_text::kOpenDialogTitle) : nullptr,
                   open ? OFN_FILEMUSTEXIST : OFN_HIDEREADONLY | OFN_NOTESTFILECREATE);
    std::optional<std::string> chosen = ShowFileDialog(dialog, open, hook_, hookData_);
    if (chosen) {
        filterIndex = dialog.nFilterIndex;
    }
    return chosen;
}

std::optional<PictureNameChoice> Win32RunViewDialogs::ExecuteSavePictureDialog(const std::string& fileName,
                                                                               PictureFormat filter,
                                                                               const std::string& title) {
    std::vector<char> path = PathBuffer(fileName);
    const std::string filters = FileFilterList(run_view_text::kSaveDialogFilters);

    // The filters stand in the order of PictureFormat, counted from 1. No
    // default extension: the name's own, or else the filter's, decides the
    // format (RunViewModel::PicturePathsFor). The name chosen is not itself
    // written, so there is nothing to ask about replacing.
    OPENFILENAMEA dialog = FileDialog(owner_, filters, filter == PictureFormat::Svg ? 2 : 1, path,
                                      title.c_str(),
                                      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_NOTESTFILECREATE);
    std::optional<std::string> chosen = ShowFileDialog(dialog, false, hook_, hookData_);
    if (!chosen) {
        return std::nullopt;
    }
    return PictureNameChoice {std::move(*chosen), dialog.nFilterIndex == 2 ? PictureFormat::Svg : PictureFormat::Png};
}

std::optional<std::string> Win32RunViewDialogs::ExecuteCompareDialog(const std::string& fileName) {
    // The dialog opens in the folder of the file name, with its name in the box.
    std::vector<char> path = PathBuffer(fileName);
    const std::string filters = FileFilterList(run_view_text::kCompareDialogFilters);

    OPENFILENAMEA dialog = FileDialog(owner_, filters, 1, path, Tr(run_view_text::kCompareDialogTitle),
                                      OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    return ShowFileDialog(dialog, true, hook_, hookData_);
}

std::optional<std::string> Win32RunViewDialogs::EncodePng(const pictures::Picture& picture) {
    return EncodePicturePng(picture);
}

void Win32ErrorBox::ShowError(const std::string& message) {
    ::MessageBoxA(owner_, message.c_str(), Tr(window_text::kApplicationTitle), MB_OK | MB_ICONERROR);
}

}  // namespace kolvari::win32
