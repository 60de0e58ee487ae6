// Power words keep every bit the panel does not own; a plan pick leaves exactly one plan bit.
#include "display/core/power_3d_rules.h"

#include "settings/core/records.h"

namespace {

constexpr int32_t kAnisotropyValues[] = {0, 2, 4, 8, 16};
constexpr int kAnisotropyItemCount = 5;

}  // namespace

// The three plan bits are compared as a whole, so a word with two of them set, such as 0x3000,
// matches no case and gives -1 instead of the item of either bit.
int PowerPlanItem(uint32_t word) {
    switch (word & kPlanBits) {
    case 0x1000: return 0;
    case 0x2000: return 1;
    case 0x4000: return 2;
    default: return -1;
    }
}

uint32_t WithPowerPlan(uint32_t word, int item) {
    switch (item) {
    // Each mask clears the other two plan bits and the OR sets its own. Item 1 on 0x1004, for
    // example, gives 0x0004 and then 0x2004.
    case 0: return (word & ~0x6000u) | 0x1000u;
    case 1: return (word & ~0x5000u) | 0x2000u;
    case 2: return (word & ~0x3000u) | 0x4000u;
    default: return word;
    }
}

uint32_t WithDpst(uint32_t word, bool on) { return (word & ~kDpstBit) | (on ? kDpstBit : 0); }

int DpstPositionForLevel(int32_t level) {
    // Widened before subtracting, because INT32_MIN - 1 does not fit in 32 bits. Level 0 becomes
    // -1 and ends at position 0; level 9 becomes 8 and ends at 5.
    const int64_t position = int64_t{level} - 1;
    if (position < 0) return 0;
    if (position > kDpstMaxPosition) return kDpstMaxPosition;
    return static_cast<int>(position);
}

int AnisotropyItem(int32_t anisotropy) {
    for (int item = 0; item < kAnisotropyItemCount; ++item)
        if (kAnisotropyValues[item] == anisotropy) return item;
    return -1;
}

// On false the target stays untouched, so a caller can pass a live setting and ignore the result.
bool AnisotropyForItem(long item, int32_t* anisotropy) {
    if (item < 0 || item >= kAnisotropyItemCount) return false;
    *anisotropy = kAnisotropyValues[item];
    return true;
}

int32_t Mode3DFromControls(bool customChecked, long presetSelection) {
    if (customChecked) return kCustom3DMode;
    return presetSelection < 0 ? 1 : static_cast<int32_t>(presetSelection);
}
