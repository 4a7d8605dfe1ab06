// A window program that dies of an access violation. Under a Wine prefix
// whose crash debugger is still on, such a program can wait in a crash dialog
// or end with status 0; the test harness must see a failure instead.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

int main() {
    // As the window does: the user interface's DLL is loaded and in use.
    if (::GetSystemMetrics(SM_CXSCREEN) < 0) {
        return 3;
    }
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
