#pragma once

#include <windows.h>

#include <string>

namespace kolvari::win32 {

// IAccessible's interface id, defined here: the import library's own
// IID_IAccessible links as a function's address, not as the id.
inline constexpr GUID kAccessibleInterfaceId = {
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// What assistive technology reads for a control beyond the system's own
// object: its name and description (the window's 8-bit text), and a role in
// place of the control's own (0 keeps it).
struct AccessibleLabel {
    std::string name;
    std::string description;
    long role = 0;
};

// Names `control` for assistive technology: it answers WM_GETOBJECT with the
// system's standard object for it, whose name, description and role are
// `label`'s. Windows names an edit box after the static text before it and
// leaves a custom control unnamed: this names them whatever stands before.
// The label goes with the control.
void NameForAccessibility(HWND control, AccessibleLabel label);

}  // namespace kolvari::win32
