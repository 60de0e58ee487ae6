// The load rule and the commit table agree: the values written for an item read back as it.
#include "display/core/rotation_scaling.h"

namespace {

uint32_t Width(uint32_t size) { return size & 0xFFFFu; }
uint32_t Height(uint32_t size) { return size >> 16; }

}  // namespace

// The shape of the size tells apart the two items that share a code: code 0 is item 0 when wide
// and item 3 when tall. Equal sides count as wide, and so does size 0.
int RotationItemFromStore(uint32_t displaySize, uint32_t rotationConfig) {
    const bool portrait = Width(displaySize) < Height(displaySize);
    if (portrait) return rotationConfig != 0 ? 1 : 3;
    return rotationConfig != 0 ? 2 : 0;
}

int ScalingItemFromCompensation(uint32_t compensation) {
    switch (compensation) {
    case 2: return 0;
    case 1: return 1;
    case 4: return 2;
    default: return kFixScalingItem;
    }
}

// The table is the inverse of the switch in ScalingItemFromCompensation; change both together.
uint32_t CompensationForScalingItem(int item, uint32_t compensation) {
    static const uint32_t kStored[] = {2, 1, 4};
    return item >= 0 && item < 3 ? kStored[item] : compensation;
}

bool EncodeRotation(int item, uint32_t storedSize, RotationValues* values) {
    static const uint32_t kConfig[kRotationItemCount] = {0, 2, 1, 0};
    if (item < 0 || item >= kRotationItemCount) return false;
    const uint32_t w = Width(storedSize);
    const uint32_t h = Height(storedSize);
    // Sorting the sides first makes the result independent of how the stored size is turned now. A
    // stored 768 by 1024 with item 0 gives 1024 by 768, and with item 1 stays 768 by 1024.
    const uint32_t larger = w >= h ? w : h;
    const uint32_t smaller = w >= h ? h : w;
    const bool portrait = item == 1 || item == 3;
    values->rotationConfig = kConfig[item];
    values->rotationX = portrait ? smaller : larger;
    values->rotationY = portrait ? larger : smaller;
    values->displaySize = DisplaySizeValue(values->rotationX, values->rotationY);
    return true;
}
