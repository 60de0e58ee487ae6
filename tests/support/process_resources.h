// What the process holds, for tests that check a repeated step leaks nothing.
#pragma once

#include <windows.h>

#include <cstddef>

// The process's GDI objects; -1 where they cannot be counted (the x86 build under Wine).
int GdiObjectCount();
// The process's committed memory outside its loaded images, in bytes.
size_t CommittedBytes();
