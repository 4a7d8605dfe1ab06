// GDI+ started once for the whole test program, as WinMain starts it for
// the window's program.
#include <memory>

#include <gtest/gtest.h>

#include "ui/win32/gdiplus_session.h"

namespace {

class GdiplusEnvironment final : public ::testing::Environment {
public:
    void SetUp() override { session_ = std::make_unique<kolvari::win32::GdiplusSession>(); }
    void TearDown() override { session_.reset(); }

private:
    std::unique_ptr<kolvari::win32::GdiplusSession> session_;
};

[[maybe_unused]] ::testing::Environment* const g_gdiplus =
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace
