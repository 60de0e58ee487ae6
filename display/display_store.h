// The display folder's part of the driver store: the 3D record, the Device0 power and mode
// values, rotation and scaling, and the DPST controls that show them. Steps that work inside the
// Device0 key take it from the load or commit sequence, which opens it once.
#pragma once

#include <windows.h>

#include "display/core/rotation_scaling.h"
#include "settings/core/commit_inputs.h"

// Load: the 3D record over what settings3D holds (its own key).
void LoadSettings3D();
// Load: the seven Device0 scalars in their order, each 0 unless read as exactly 4 bytes.
void LoadDeviceScalars(HKEY device);
// Load: the rotation item from the stored size and rotation code, the scaling item (and the
// scaling list's enabling) from Compensation_4070400.
void LoadRotationAndScaling(HWND dialog, HKEY device);
// Load, whether or not Device0 opened: the DPST slider and check box from the working copy.
void ShowDpstState(HWND dialog);

// Commit's start: the DPST level from the slider, the rotation list's selection (-1 for none).
void TakeDisplayInputs(HWND dialog, CommitInputsRecord& inputs);

// The commit's steps write each value from the inputs taken, or leave what another program
// stored (settings/store_baseline.h).
// Commit: the 3D record (its own key).
void Write3D();
// Commit, inside Device0: the values for rotation item from the stored size; false when the item
// is none of the list's four.
bool EncodeStoredRotation(HKEY device, long item, RotationValues* rotation);
// Commit, inside Device0: the six power and mode values, in their order.
void WriteDeviceScalars(HKEY device);
// Commit, inside Device0: Compensation_4070400. True when the store holds a scaling value
// afterwards (4 bytes, as a load reads it), written to *compensation; false when it holds none,
// as after another program deleted it.
bool CommitScaling(HKEY device, uint32_t* compensation);
// True when the scaling value is one the tray program is told about (0, 1 or 2).
bool ScalingAnnounced(uint32_t compensation);
// Commit, inside Device0: the rotated size and the three rotation values, all or none. True when
// they were written.
bool CommitRotation(HKEY device, const RotationValues& rotation);

// Recovery Default: custom mode with the default options.
void ResetSettings3D();
