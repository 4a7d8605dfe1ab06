/*
 * Ties GDI+ to an object's life: the constructor stores the token the destructor shuts down with,
 * and a failed start throws, so no shutdown follows it.
 */
#include "ui/win32/gdiplus_session.h"

#include <stdexcept>
#include <string>

namespace kolvari::win32 {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    const Gdiplus::Status status = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
    if (status != Gdiplus::Ok) {
        throw std::runtime_error("Cannot start GDI+ (status " + std::to_string(static_cast<int>(status)) + ")");
    }
}

GdiplusSession::~GdiplusSession() { Gdiplus::GdiplusShutdown(token_); }

}  // namespace kolvari::win32
