#include "platform/decimal_separator.h"

#include <gtest/gtest.h>

#ifndef _WIN32

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <locale.h>

#include "support/temp_folder.h"

namespace kolvari {
namespace {

// Sets an environment variable for the scope, then puts back what was there.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(RegionalDecimalSeparator, ReadsTheLocaleAndLeavesTheThreadsLocaleAsItWas) {
    // A German locale compiled into the test's own folder, found through LOCPATH.
    testing::TempFolder folder;
    const std::string locales = folder.File("locales");
    std::filesystem::create_directory(locales);
    const std::string compile = "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef and the locale sources (Debian's locales) are needed";
    const ScopedVariable path("LOCPATH", locales);

    // The calling thread has a locale of its own; it must be in force again
    // after every call, whatever the call found.
    locale_t own = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    ASSERT_NE(own, static_cast<locale_t>(0));
    const locale_t before = ::uselocale(own);
    const struct {
        const char* locale;
        char separator;
    } cases[] = {
        {"de_DE.UTF-8", ','},
        {"C", '.'},
        {"no_SUCH.locale", '.'},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.locale);
        const ScopedVariable all("LC_ALL", test.locale);
        EXPECT_EQ(RegionalDecimalSeparator(), test.separator);
        EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), own);
        EXPECT_STREQ(::setlocale(LC_NUMERIC, nullptr), "C");
    }
    ::uselocale(before);
    ::freelocale(own);
}

}  // namespace
}  // namespace kolvari

#endif
