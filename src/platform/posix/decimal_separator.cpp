#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace kolvari {

DecimalSeparator RegionalDecimalSeparator() {
    // A private locale object built from LC_ALL / LC_NUMERIC / LANG; the
    // process-wide C locale stays as it is.
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) {
        return '.';
    }
    // Read through the thread's locale rather than nl_langinfo_l: a statically
    // linked glibc answers nl_langinfo_l from the C locale, "." for every
    // locale, while nl_langinfo under uselocale reads the one given.
    const locale_t previous = ::uselocale(numeric);
    DecimalSeparator separator = '.';
    if (previous != static_cast<locale_t>(0)) {
        const char* point = ::nl_langinfo(RADIXCHAR);
        separator = DecimalSeparator(point != nullptr ? std::string_view(point) : std::string_view());
        ::uselocale(previous);
    }
    ::freelocale(numeric);
    return separator;
}

}  // namespace kolvari
