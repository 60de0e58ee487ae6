// The stepping of the substring search over texts already prepared (lower-cased or not).
#pragma once

#include <cstddef>

constexpr long kNotFound = -1;

// Bytes that start a double-byte character in code page 932.
bool IsLeadByte(unsigned char byte);

// Offset of the first match of needle (needleLength bytes) in searched, or kNotFound.
// haystackLength is the length of the caller's haystack; searched holds at least
// haystackLength + 1 bytes. With doubleByteAware no match starts on the second byte of a
// double-byte character. No byte at or past searched[haystackLength] is ever read.
long SearchPreparedText(const unsigned char* searched, size_t haystackLength, const unsigned char* needle,
                        size_t needleLength, bool doubleByteAware);
