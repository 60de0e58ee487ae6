/*
 * Walks a table of library versions, from the oldest DirectX release to the newest, and keeps the
 * result of the last row whose file reaches its floor. Files are read through the caller's
 * function, so the rules themselves touch no disk. Turning the result into text is a separate step
 * that works on any version.
 */
#include "sysinfo/core/directx_rules.h"

#include <cstdio>

namespace {

constexpr VersionFloor kAny{0, 0, 0, 0};
constexpr DirectXVersion Dx(uint32_t major, uint32_t minor, char16_t letter = kNoLetter) { return {major, minor, letter}; }

// Packed as in a file's version record: {4, 9, 0, 134} gives High 0x00040009 and Low 0x00000086.
uint32_t High(VersionFloor f) { return static_cast<uint32_t>(f.a) << 16 | f.b; }
uint32_t Low(VersionFloor f) { return static_cast<uint32_t>(f.c) << 16 | f.d; }

}  // namespace

// Row order is the ranking: a later match overwrites an earlier one, so a new row must stand after
// every row it is to outrank.
const DirectXProbeRow kDirectXProbeRows[kDirectXProbeRowCount] = {
    {"\\ddraw.dll", {4, 2, 0, 95}, false, kAny, Dx(1, 0)},
    {"\\ddraw.dll", {4, 3, 0, 1096}, false, kAny, Dx(2, 0)},
    {"\\ddraw.dll", {4, 4, 0, 68}, false, kAny, Dx(3, 0)},
    {"\\d3drg8x.dll", {4, 4, 0, 70}, false, kAny, Dx(3, 0, u'a')},
    {"\\ddraw.dll", {4, 5, 0, 155}, false, kAny, Dx(5, 0)},
    {"\\ddraw.dll", {4, 6, 0, 318}, false, kAny, Dx(6, 0)},
    {"\\ddraw.dll", {4, 6, 0, 436}, false, kAny, Dx(6, 1)},
    {"\\dplayx.dll", {4, 6, 3, 518}, false, kAny, Dx(6, 1, u'a')},
    {"\\ddraw.dll", {4, 7, 0, 700}, false, kAny, Dx(7, 0)},
    {"\\dinput.dll", {4, 7, 0, 716}, false, kAny, Dx(7, 0, u'a')},
    {"\\ddraw.dll", {4, 8, 0, 400}, true, {5, 1, 2258, 400}, Dx(8, 0)},
    {"\\d3d8.dll", {4, 8, 1, 881}, true, {5, 1, 2600, 881}, Dx(8, 1)},
    {"\\d3d8.dll", {4, 8, 1, 901}, true, {5, 1, 2600, 901}, Dx(8, 1, u'a')},
    {"\\mpg2splt.ax", {6, 3, 1, 885}, false, kAny, Dx(8, 1, u'b')},
    {"\\dpnet.dll", {4, 9, 0, 134}, true, {5, 2, 3677, 134}, Dx(8, 2)},
};

const char kDirect3D9File[] = "\\d3d9.dll";

bool AtLeast(FileVersion version, VersionFloor floor) {
    return version.ms > High(floor) || (version.ms == High(floor) && version.ls >= Low(floor));
}

bool RowMatches(const DirectXProbeRow& row, FileVersion version) {
    if (!row.onlyFirst4Or5) return AtLeast(version, row.floor);
    // The first number picks the floor: 5.1.2600.0 is held to {5, 1, 2258, 400} and passes, while
    // a file numbered 6 or higher fails such a row.
    switch (version.ms >> 16) {
    case 4: return AtLeast(version, row.floor);
    case 5: return AtLeast(version, row.floorFor5);
    default: return false;
    }
}

DirectXVersion ProbeDirectXVersions(FileVersionReader read, void* context) {
    DirectXVersion found = Dx(0, 0);
    for (const DirectXProbeRow& row : kDirectXProbeRows) {
        FileVersion version{};
        // A file that cannot be read only skips its row; the rows after it are still tried.
        if (read(row.file, &version, context) && RowMatches(row, version)) found = row.gives;
    }
    FileVersion d3d9{};
    if (read(kDirect3D9File, &d3d9, context)) found = Dx(9, 0);
    return found;
}

std::u16string DirectXText(DirectXVersion version) {
    char16_t letter = version.letter;
    if (letter >= u'A' && letter <= u'Z') letter = static_cast<char16_t>(letter - u'A' + u'a');
    char digits[32];
    std::snprintf(digits, sizeof digits, "%d.%d", static_cast<int>(version.major), static_cast<int>(version.minor));
    std::u16string text(digits, digits + std::char_traits<char>::length(digits));
    if (letter != kNoLetter) text += letter;
    return text;
}
