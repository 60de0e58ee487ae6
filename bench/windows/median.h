// The median time of repeated calls, for the benchmarks that run in-process under Wine.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

// Calls work(0) .. work(calls - 1) and returns the median of their times in microseconds.
template <typename Work>
double MedianMicroseconds(int calls, Work work) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> samples;
    for (int i = 0; i < calls; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work(i);
        QueryPerformanceCounter(&end);
        samples.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    }
    std::nth_element(samples.begin(), samples.begin() + calls / 2, samples.end());
    return samples[calls / 2];
}
