#include "platform/decimal_separator.h"

#include <string_view>

#include "platform/win32/windows_api.h"

namespace kolvari {

DecimalSeparator RegionalDecimalSeparator() {
    // The user's regional settings (Control Panel), read afresh every time.
    wchar_t wide[8] {};
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, wide, 8) <= 1 ||
        wide[0] == L'\0') {
        return '.';
    }
    if (wide[0] < 0x80) {
        return static_cast<char>(wide[0]);
    }
    // The report is 8-bit text in the ANSI code page; a separator that is not
    // one character there cannot be written, and "." stands in for it.
    char narrow[8] {};
    BOOL lossy = FALSE;
    const bool utf8 = ::GetACP() == CP_UTF8;  // which takes no lossy flag
    const int length = ::WideCharToMultiByte(CP_ACP, utf8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, 1,
                                             narrow, sizeof narrow, nullptr,
                                             utf8 ? nullptr : &lossy);
    if (length < 1 || lossy || narrow[0] == '\0') {
        return '.';
    }
    // One byte in an 8-bit code page, the whole sequence in UTF-8.
    return DecimalSeparator(std::string_view(narrow, static_cast<std::size_t>(length)));
}

}  // namespace kolvari
