/*
 * Makes registering a window class repeatable: the class is looked up by instance and name first,
 * and registered when that lookup fails.
 */
#include "ui/win32/window_class.h"

#include <stdexcept>
#include <string>

namespace kolvari::win32 {

void RegisterWindowClassOnce(const WNDCLASSEXA& windowClass, const char* what) {
    WNDCLASSEXA existing {};
    existing.cbSize = sizeof existing;
    if (::GetClassInfoExA(windowClass.hInstance, windowClass.lpszClassName, &existing)) {
        return;
    }
    if (::RegisterClassExA(&windowClass) == 0) {
        throw std::runtime_error(std::string("Cannot register ") + what);
    }
}

}  // namespace kolvari::win32
