// Records go through their codecs, so the stored bytes are little-endian whatever the target.
#include "settings/store_records.h"

#include "settings/core/record_codec.h"

namespace {

// Size is deduced from the codec's array parameter, so the buffer always matches the record's
// stored length, and an encoder and decoder of different lengths do not compile.
template <typename Record, size_t Size>
DWORD ReadOver(HKEY key, StoreValue value, Record& record, void (*encode)(const Record&, uint8_t (&)[Size]),
               Record (*decode)(const uint8_t (&)[Size])) {
    uint8_t bytes[Size];
    // Encoded first so that bytes the read does not deliver keep the record's present content.
    encode(record, bytes);
    const DWORD read = ReadStoreBytes(key, value, bytes, Size);
    record = decode(bytes);
    return read;
}

// Returns nothing: WriteStoreValue notes a failed write, and the caller goes on.
template <typename Record, size_t Size>
void WriteWhole(HKEY key, StoreValue value, const Record& record, void (*encode)(const Record&, uint8_t (&)[Size])) {
    uint8_t bytes[Size];
    encode(record, bytes);
    WriteStoreValue(key, value, REG_BINARY, bytes, Size);
}

}  // namespace

DWORD ReadStoreRecord(HKEY key, StoreValue value, ColorExRecord& record) {
    return ReadOver(key, value, record, EncodeColorEx, DecodeColorEx);
}

DWORD ReadStoreRecord(HKEY key, StoreValue value, GammaRamp& record) {
    return ReadOver(key, value, record, EncodeGammaRamp, DecodeGammaRamp);
}

DWORD ReadStoreRecord(HKEY key, StoreValue value, Settings3D& record) {
    return ReadOver(key, value, record, EncodeSettings3D, DecodeSettings3D);
}

void WriteStoreRecord(HKEY key, StoreValue value, const ColorExRecord& record) {
    WriteWhole(key, value, record, EncodeColorEx);
}

void WriteStoreRecord(HKEY key, StoreValue value, const GammaRamp& record) {
    WriteWhole(key, value, record, EncodeGammaRamp);
}

void WriteStoreRecord(HKEY key, StoreValue value, const Settings3D& record) {
    WriteWhole(key, value, record, EncodeSettings3D);
}

uint32_t ReadStoreScalar(HKEY key, StoreValue value) {
    uint8_t bytes[kScalarSize];
    // Returns before decoding, as bytes is not wholly set here. A caller cannot tell a missing
    // value from a stored 0.
    if (ReadStoreBytes(key, value, bytes, kScalarSize) != kScalarSize) return 0;
    return static_cast<uint32_t>(DecodeInt32(bytes));
}

void WriteStoreScalar(HKEY key, StoreValue value, uint32_t scalar) {
    uint8_t bytes[kScalarSize];
    // The cast keeps the bit pattern: 0xFFFFFFFF goes through as -1 and is stored as four FF
    // bytes.
    EncodeInt32(static_cast<int32_t>(scalar), bytes);
    WriteStoreValue(key, value, REG_BINARY, bytes, kScalarSize);
}

void WriteStoreDword(HKEY key, StoreValue value, DWORD state) {
    // The state goes as it lies in memory, which is what REG_DWORD expects, so no codec is used.
    WriteStoreValue(key, value, REG_DWORD, &state, sizeof state);
}
