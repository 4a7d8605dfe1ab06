#pragma once

#include "ui/win32/gdiplus_api.h"

namespace kolvari::win32 {

// GDI+ started for the life of the object: one per program, made before the
// first window and ended after the last GDI+ object is gone.
class GdiplusSession {
public:
    // Throws std::runtime_error when GDI+ does not start.
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

}  // namespace kolvari::win32
