// Timing and medians, for the benchmarks that run under Wine.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// The middle value (of an even count, the upper of the two middle ones).
inline double Median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// How long work() took, in microseconds.
template <typename Work>
double MicrosecondsOf(Work work) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    work();
    QueryPerformanceCounter(&end);
    return 1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Calls work(0) .. work(calls - 1) and returns the median of their times in microseconds.
template <typename Work>
double MedianMicroseconds(int calls, Work work) {
    std::vector<double> samples;
    for (int i = 0; i < calls; ++i) samples.push_back(MicrosecondsOf([&] { work(i); }));
    return Median(samples);
}
