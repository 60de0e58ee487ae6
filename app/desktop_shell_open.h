// Opening an address through the desktop's shell window, on the calling thread's COM apartment.
#pragma once

// True when the desktop's shell took the address; false when COM is not initialised on this
// thread, no desktop shell answers or any link of the chain fails.
bool OpenThroughDesktopShell(const wchar_t* address);
