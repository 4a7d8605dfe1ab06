#pragma once

#include "ui/win32/win32_api.h"

namespace kolvari::win32 {

// Registers `windowClass` (cbSize and the instance set by the caller) unless
// a class of its name is already registered for its instance: every form
// and view registers its class when it is first made. Throws
// std::runtime_error naming `what` when the system refuses.
void RegisterWindowClassOnce(const WNDCLASSEXA& windowClass, const char* what);

}  // namespace kolvari::win32
