// Any stored words for rotation, scaling, power and 3D: items stay inside their lists, what the
// commit writes for an item reads back as that item, and a power word keeps every bit the panel
// does not own.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "display/core/mode_request.h"
#include "display/core/power_3d_rules.h"
#include "display/core/rotation_scaling.h"

namespace {

uint32_t Word(const uint8_t* data, size_t size, size_t index) {
    uint32_t word = 0;
    if (size >= (index + 1) * 4) std::memcpy(&word, data + index * 4, 4);
    return word;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint32_t size0 = Word(data, size, 0);
    const uint32_t config = Word(data, size, 1);
    const uint32_t compensation = Word(data, size, 2);
    const uint32_t power = Word(data, size, 3);
    const int item = RotationItemFromStore(size0, config);
    if (item < 0 || item >= kRotationItemCount) __builtin_trap();
    RotationValues values{};
    if (!EncodeRotation(item, size0, &values)) __builtin_trap();
    if (RotationItemFromStore(values.displaySize, values.rotationConfig) != item &&
        (values.rotationX != values.rotationY))  // a square screen cannot tell portrait from landscape
        __builtin_trap();
    const int scaling = ScalingItemFromCompensation(compensation);
    if (scaling < 0 || scaling > kFixScalingItem) __builtin_trap();
    if (scaling < kFixScalingItem && ScalingItemFromCompensation(CompensationForScalingItem(scaling, compensation)) != scaling)
        __builtin_trap();
    for (int plan = 0; plan < 3; ++plan) {
        const uint32_t word = WithPowerPlan(power, plan);
        if (PowerPlanItem(word) != plan || (word & ~kPlanBits) != (power & ~kPlanBits)) __builtin_trap();
    }
    if ((WithDpst(power, true) & ~kDpstBit) != (power & ~kDpstBit)) __builtin_trap();
    const int position = DpstPositionForLevel(static_cast<int32_t>(power));
    if (position < 0 || position > kDpstMaxPosition) __builtin_trap();
    int32_t anisotropy = 0;
    const int anisotropyItem = AnisotropyItem(static_cast<int32_t>(config));
    if (anisotropyItem >= 0 && (!AnisotropyForItem(anisotropyItem, &anisotropy) || anisotropy != static_cast<int32_t>(config)))
        __builtin_trap();

    // The rest as the three mode-list texts, split at zero bytes.
    const char* texts[3] = {"", "", ""};
    std::string storage(reinterpret_cast<const char*>(data), size);
    storage.push_back('\0');
    size_t start = 0;
    for (int i = 0; i < 3 && start < storage.size(); ++i) {
        texts[i] = storage.c_str() + start;
        start += std::strlen(texts[i]) + 1;
    }
    const DisplayModeRequest request = BuildModeRequest(texts[0], texts[1], texts[2]);
    if ((request.fields & kModeFrequency) == 0) __builtin_trap();
    return 0;
}
