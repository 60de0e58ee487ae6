// Rotation and panel scaling: how the driver's stored values become list items, and back.
#pragma once

#include <cstdint>

constexpr int kRotationItemCount = 4;  // standard, 90, 180, 270 degrees
constexpr int kFixScalingItem = 3;     // shown for every scaling value the list has no item for

// Display1_DisplaySize holds the width in its low and the height in its high 16 bits.
constexpr uint32_t DisplaySizeValue(uint32_t width, uint32_t height) { return (width & 0xFFFFu) | (height << 16); }

// The rotation item for a stored size and Display1_RotationConfig.
int RotationItemFromStore(uint32_t displaySize, uint32_t rotationConfig);

// The scaling item for Compensation_4070400: 2 item 0, 1 item 1, 4 item 2, anything else item 3.
int ScalingItemFromCompensation(uint32_t compensation);
// What picking a scaling item stores; item 3 (and any other) leaves the value as it was.
uint32_t CompensationForScalingItem(int item, uint32_t compensation);

struct RotationValues {
    uint32_t rotationConfig;
    uint32_t rotationX;
    uint32_t rotationY;
    uint32_t displaySize;  // rotationX in the low, rotationY in the high 16 bits
};

// The values the commit writes for rotation item 0..3 and the stored size. False for any other
// item (the list has no selection): then nothing is written.
bool EncodeRotation(int item, uint32_t storedSize, RotationValues* values);
