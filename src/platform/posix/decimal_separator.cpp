#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace kolvari {

char RegionalDecimalSeparator() {
    // A private locale object built from LC_ALL / LC_NUMERIC / LANG; the
    // process-wide C locale stays as it is.
    locale_t numeric = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (numeric == static_cast<locale_t>(0)) {
        return '.';
    }
    const char* point = ::nl_langinfo_l(RADIXCHAR, numeric);
    char separator = (point != nullptr && point[0] != '\0') ? point[0] : '.';
    ::freelocale(numeric);
    return separator;
}

}  // namespace kolvari
