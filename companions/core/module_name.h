// The narrow form of a process's module name as the process search compares it.
#pragma once

#include <cstddef>
#include <cstdint>

// Walks the UTF-16 little-endian bytes of a name in order: every non-zero byte is copied, a zero
// byte followed by a non-zero one is left out, and the text ends at the first two zero bytes in a
// row (or at the end of the bytes). ASCII and Latin-1 names come out as their single bytes.
// out has room for count + 1 bytes; returns the length written before its terminator.
size_t NarrowModuleName(const uint8_t* bytes, size_t count, char* out);
