// Working out the DirectX version from the file versions of its libraries, and its display text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct DirectXVersion {
    uint32_t major;
    uint32_t minor;
    char16_t letter;  // a blank (0x20) stands for no letter
};

constexpr char16_t kNoLetter = u' ';

// A file's fixed version record: MS holds the first and second numbers, LS the third and fourth.
struct FileVersion {
    uint32_t ms;
    uint32_t ls;
};

struct VersionFloor {
    uint16_t a, b, c, d;
};

// "at least a.b.c.d", compared unsigned on MS then LS.
bool AtLeast(FileVersion version, VersionFloor floor);

struct DirectXProbeRow {
    const char* file;  // appended to the system directory; begins with a backslash
    VersionFloor floor;
    // Rows that accept only a first number of exactly 4 or 5 hold one floor for each.
    bool onlyFirst4Or5;
    VersionFloor floorFor5;
    DirectXVersion gives;
};

constexpr int kDirectXProbeRowCount = 15;
extern const DirectXProbeRow kDirectXProbeRows[kDirectXProbeRowCount];
extern const char kDirect3D9File[];  // any readable version of it means 9.0

bool RowMatches(const DirectXProbeRow& row, FileVersion version);

// The probe over a file reader (true and the version when the file's version could be read):
// the last matching row wins, a readable d3d9.dll gives 9.0, nothing gives 0.0.
using FileVersionReader = bool (*)(const char* file, FileVersion* version, void* context);
DirectXVersion ProbeDirectXVersions(FileVersionReader read, void* context);

// "11.0" or "9.0c": the letter lower-cased (A to Z only), left out when it is a blank.
std::u16string DirectXText(DirectXVersion version);
