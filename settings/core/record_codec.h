// Little-endian byte forms of the driver's records, whatever the host's byte order.
#pragma once

#include <cstdint>

#include "settings/core/records.h"

int32_t DecodeInt32(const uint8_t* bytes);
void EncodeInt32(int32_t value, uint8_t* bytes);

// Brightness and saturation count only by their low byte, read as a signed 8-bit value.
int32_t LowByteSigned(int32_t field);
// The form the colour controls write: the value's low 8 bits, the upper 24 bits zero.
int32_t LowByteField(int32_t value);

ColorExRecord DecodeColorEx(const uint8_t (&bytes)[kColorExRecordSize]);
void EncodeColorEx(const ColorExRecord& record, uint8_t (&bytes)[kColorExRecordSize]);

GammaRamp DecodeGammaRamp(const uint8_t (&bytes)[kGammaRampSize]);
void EncodeGammaRamp(const GammaRamp& ramp, uint8_t (&bytes)[kGammaRampSize]);

Settings3D DecodeSettings3D(const uint8_t (&bytes)[kSettings3DSize]);
void EncodeSettings3D(const Settings3D& settings, uint8_t (&bytes)[kSettings3DSize]);
