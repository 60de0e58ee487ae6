// The working copy of every driver setting the panel edits; one per process.
#pragma once

#include <cstdint>

#include "settings/core/records.h"

constexpr int kDisplaySlotCount = 2;  // slot 0: device 67568640, slot 1: device 16843008

// Field names follow the registry values they mirror.
struct DriverSettingsRecord {
    ColorExRecord colorEx[kDisplaySlotCount];
    ColorExRecord colorExSaved[kDisplaySlotCount];  // retaken by every load; Cancel restores from it
    GammaRamp gamma[kDisplaySlotCount];
    GammaRamp gammaSaved[kDisplaySlotCount];
    Settings3D settings3D;
    int32_t PowerDpstAggressivenessLevel;  // 1..6, shown at slider position level - 1
    int32_t DisplayDeviceMode;             // shown only; written back as loaded
    uint32_t DCUserPreferencePolicy;
    uint32_t PowerDcPolicy;
    uint32_t DCPowerPolicyVersion;  // power-plan word on battery
    uint32_t ACPowerPolicyVersion;  // power-plan word on mains
    uint32_t Compensation_4070400;  // panel scaling of device 67568640
};

// Zero-initialised at process start: colour records with gamma 0, ramps all 0, every scalar 0.
extern DriverSettingsRecord DriverSettings;

// The display list's selection as a slot: only 0 and 1 name a display; anything else
// (no selection while the list is refilled, a stray index) is taken as slot 0.
int DisplaySlotFromSelection(long selection);
