// TokenElevation says whether the token holds administrator rights that UAC elevated (or that
// were never filtered), which is what a program started by this process would inherit.
#include "app/process_elevation.h"

#include <windows.h>

bool ProcessIsElevated() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const BOOL asked = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    return asked && elevation.TokenIsElevated != 0;
}
