// Counting what the process holds: GDI objects and committed memory.
#include "tests/support/process_resources.h"

#include <winternl.h>

#include <cstdint>

// GetGuiResources counts GDI objects on Windows; Wine answers 0. The 64-bit Wine keeps the
// process's GDI handle table where Windows did, at the PEB's GdiSharedHandleTable, and frees an
// entry by clearing its object; -1 where neither is to be had.
int GdiObjectCount() {
    const DWORD counted = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    if (counted) return static_cast<int>(counted);
#ifdef _WIN64
    struct HandleEntry {
        uint64_t object;
        uint32_t owner;
        uint16_t unique;
        uint8_t type;
        uint8_t flags;
        uint64_t user;
    };
    static_assert(sizeof(HandleEntry) == 24, "an entry of the GDI handle table");
    using QueryFn = NTSTATUS(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (!query || query(GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0) return -1;
    const auto* peb = reinterpret_cast<const uint8_t*>(basic.PebBaseAddress);
    const auto* table = *reinterpret_cast<const HandleEntry* const*>(peb + 0xF8);
    if (!table) return -1;
    int used = 0;
    for (int i = 0; i < 0x10000; ++i) used += table[i].object != 0;
    return used;
#else
    return -1;
#endif
}

// The process's committed memory outside its loaded images, walked with VirtualQuery: a DIB
// section is 256 KiB of it from its creation on, written to or not. (Wine's PagefileUsage counts
// only pages in use.)
size_t CommittedBytes() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION region{};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type != MEM_IMAGE) total += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}
