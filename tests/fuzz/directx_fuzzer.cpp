// Any file versions for the probed DirectX libraries (some files missing): the probe gives one of
// the table's versions, 9.0 or 0.0, and its text is a short "major.minor" with at most a letter.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "sysinfo/core/directx_rules.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
};

// Each file name hashes to a 9-byte slot of the input: a presence byte, then MS and LS.
bool Read(const char* file, FileVersion* version, void* context) {
    const Input& input = *static_cast<const Input*>(context);
    size_t slot = 0;
    for (const char* c = file; *c; ++c) slot = slot * 31 + static_cast<unsigned char>(*c);
    const size_t count = input.size / 9;
    if (count == 0) return false;
    const uint8_t* at = input.data + (slot % count) * 9;
    if (at[0] & 1) return false;
    std::memcpy(&version->ms, at + 1, 4);
    std::memcpy(&version->ls, at + 5, 4);
    return true;
}

bool Same(DirectXVersion a, DirectXVersion b) { return a.major == b.major && a.minor == b.minor && a.letter == b.letter; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input input{data, size};
    const DirectXVersion found = ProbeDirectXVersions(Read, &input);
    bool known = Same(found, {0, 0, kNoLetter}) || Same(found, {9, 0, kNoLetter});
    for (const DirectXProbeRow& row : kDirectXProbeRows) known = known || Same(found, row.gives);
    if (!known) __builtin_trap();
    const std::u16string text = DirectXText(found);
    if (text.size() < 3 || text.size() > 4) __builtin_trap();
    if (size >= 10) {
        DirectXVersion any{};
        std::memcpy(&any.major, data, 4);
        std::memcpy(&any.minor, data + 4, 4);
        std::memcpy(&any.letter, data + 8, 2);
        if (DirectXText(any).size() > 24) __builtin_trap();
    }
    return 0;
}
