// Under Wine, the real panel in its own process: its memory once its start-up has ended, and after 2000 and
// 4000 moves of the gamma slider, each sent as a trackbar drag sends it (TBM_SETPOS, then
// WM_HSCROLL to the page). Private bytes are PagefileUsage, the commit charge Windows reports as
// private bytes (Wine counts only the pages in use); committed memory outside the loaded images,
// walked with VirtualQueryEx, counts every reserved-and-committed page whether in use or not.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>

#include "bench/windows/started_program.h"
#include "resources/core/resource.h"

namespace {

constexpr int kMovesPerRound = 2000;

struct Memory {
    double privateMiB;
    double committedMiB;
};

Memory MemoryOf(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(process, &counters, sizeof counters);
    size_t committed = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQueryEx(process, at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE) committed += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    constexpr double kMiB = 1024.0 * 1024.0;
    return Memory{static_cast<double>(counters.PagefileUsage) / kMiB, static_cast<double>(committed) / kMiB};
}

}  // namespace

int main() {
    StartedProgram panel = StartAndWaitReady(BenchFolder() + L"quelvane.exe", true);
    const HWND slider = panel.window ? FindDescendant(panel.window, IDC_COLOR_GAMMA_SLIDER) : nullptr;
    if (!slider) {
        std::printf("the panel did not start\n");
        CloseProgram(panel);
        return 1;
    }
    const HWND page = GetParent(slider);
    // Start-up goes on after the first paint: the system information page is made, then the
    // store's watch starts, and its first comparison with the store comes 100 ms later.
    for (int poll = 0; poll < 10000 && !FindDescendant(panel.window, IDC_SYSINFO_REPORT_DATE); ++poll) Sleep(1);
    Sleep(500);
    SendMessageTimeoutW(panel.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr);
    const Memory started = MemoryOf(panel.process.hProcess);
    std::printf("after start-up:                  private %7.2f MiB, committed %7.2f MiB\n", started.privateMiB,
                started.committedMiB);
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < kMovesPerRound; ++i) {
            const int position = 10 + i % 400;
            SendMessageW(slider, TBM_SETPOS, TRUE, position);
            SendMessageW(page, WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(slider));
        }
        SendMessageTimeoutW(panel.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr);
        const Memory now = MemoryOf(panel.process.hProcess);
        const int moves = round * kMovesPerRound;
        std::printf("after %d slider moves:         private %7.2f MiB, committed %7.2f MiB\n", moves, now.privateMiB,
                    now.committedMiB);
        std::printf("growth over %d moves:          private %+7.2f MiB, committed %+7.2f MiB\n", moves,
                    now.privateMiB - started.privateMiB, now.committedMiB - started.committedMiB);
    }
    CloseProgram(panel);
    return 0;
}
