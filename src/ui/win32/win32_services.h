#pragma once

#include <optional>
#include <string>

#include "translation/translation.h"
#include "ui/run_view_services.h"
#include "ui/win32/win32_api.h"
#include "ui/window_services.h"
#include "ui/window_texts.h"

namespace kolvari::win32 {

// "description\0pattern\0...\0\0", as the file dialogs take their filters.
template <typename Filters>
std::string FileFilterList(const Filters& filters) {
    std::string list;
    for (const window_text::FileFilter& filter : filters) {
        list += Tr(filter.description);
        list += '\0';
        list += filter.pattern;
        list += '\0';
    }
    list += '\0';
    return list;
}

// The common file-open and file-save dialogs, with the window's titles,
// filters and options. Each remembers the filter entry last confirmed.
class Win32FileDialogs final : public FileDialogs {
public:
    // Room for the full path chosen, in characters.
    static constexpr std::size_t kPathCapacity = 32768;

    void SetOwner(HWND owner) { owner_ = owner; }

    // Lets a test answer the dialogs from inside: `hook` becomes the dialogs'
    // hook procedure (explorer style) and `data` the lCustData it sees.
    // nullptr shows the system's dialogs unhooked.
    void SetHook(LPOFNHOOKPROC hook, LPARAM data) {
        hook_ = hook;
        hookData_ = data;
    }

    std::optional<std::string> ExecuteOpenDialog(const std::string& fileName) override;
    std::optional<std::string> ExecuteSaveDialog(const std::string& fileName) override;

private:
    std::optional<std::string> Execute(bool open, const std::string& fileName);

    HWND owner_ = nullptr;
    DWORD openFilterIndex_ = 1;
    DWORD saveFilterIndex_ = 1;
    LPOFNHOOKPROC hook_ = nullptr;
    LPARAM hookData_ = 0;
};

// The run view's dialogs: "Save picture..." (its title, PNG and SVG filters,
// no default extension) and "Compare with..." (its title, race files), and
// the PNG writer (GDI+).
class Win32RunViewDialogs final : public RunViewDialogs {
public:
    void SetOwner(HWND owner) { owner_ = owner; }
    // As Win32FileDialogs::SetHook.
    void SetHook(LPOFNHOOKPROC hook, LPARAM data) {
        hook_ = hook;
        hookData_ = data;
    }

    std::optional<PictureNameChoice> ExecuteSavePictureDialog(const std::string& fileName,
                                                              PictureFormat filter, const std::string& title) override;
    std::optional<std::string> ExecuteCompareDialog(const std::string& fileName) override;
    std::optional<std::string> EncodePng(const pictures::Picture& picture) override;

private:
    HWND owner_ = nullptr;
    LPOFNHOOKPROC hook_ = nullptr;
    LPARAM hookData_ = 0;
};

// The application's error box: the message, the application's title as
// caption, the error icon and OK.
class Win32ErrorBox final : public ErrorBox {
public:
    void SetOwner(HWND owner) { owner_ = owner; }
    void ShowError(const std::string& message) override;

private:
    HWND owner_ = nullptr;
};

}  // namespace kolvari::win32
