// Substring search on narrow texts in the ANSI code page.
#pragma once

constexpr int kIgnoreCase = 1;
constexpr int kDoubleByteAware = 2;

// Pointer into haystack itself at the first match, or null (also for null or empty texts).
const char* FindSubstring(const char* haystack, const char* needle, int flags);
