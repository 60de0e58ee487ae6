// The 3D option and power-word rules, without any control.
#pragma once

#include <cstdint>

// Bits 12 to 14 of a power-plan word hold the plan.
constexpr uint32_t kPlanBits = 0x7000;
constexpr uint32_t kDpstBit = 0x2;  // bit 1 of PowerDcPolicy and DCUserPreferencePolicy
constexpr int kDpstMaxPosition = 5;  // the DPST slider's range is 0..5, level 1..6

// Plan item of a word: 0x1000 item 0, 0x2000 item 1, 0x4000 item 2, any other combination -1.
int PowerPlanItem(uint32_t word);
// The word with plan item 0..2 set in its plan bits, other bits kept; any other item changes nothing.
uint32_t WithPowerPlan(uint32_t word, int item);
uint32_t WithDpst(uint32_t word, bool on);

// Slider position for a stored level (level - 1, without overflow), kept inside 0..5.
int DpstPositionForLevel(int32_t level);

// List item of an anisotropy value (0, 2, 4, 8, 16), or -1; and back, false for a stray item.
int AnisotropyItem(int32_t anisotropy);
bool AnisotropyForItem(long item, int32_t* anisotropy);

// The 3D mode the custom check box and the preset list stand for: 3 when checked, otherwise the
// preset's index, or 1 when the preset list has no selection.
int32_t Mode3DFromControls(bool customChecked, long presetSelection);
