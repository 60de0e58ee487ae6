// The report lines of the system information page that follow fixed rules, without any system
// call: operating system, memory, video BIOS and graphics mode, and WMI values as text.
#pragma once

#include <cstdint>
#include <string>

// "%s %s(%s)": caption without an exact leading "Microsoft ", service pack, version.
std::wstring OperatingSystemText(const std::wstring& caption, const std::wstring& servicePack,
                                 const std::wstring& version);
// "%d MB" of a byte count.
std::wstring MegabytesText(uint64_t bytes);
// Low 16 bits unsigned, high 16 bits signed: "%d.%d" and "%d by %d".
std::wstring VideoBiosText(uint32_t value);
std::wstring GraphicsModeText(uint32_t displaySize);

// The parts of a VARIANT that its text depends on.
struct VariantValue {
    uint16_t vt;
    int16_t i2;
    int32_t i4;
    float r4;
    double r8;
    const wchar_t* bstr;  // may be null
    bool boolean;
    uint8_t ui1;
};

// False when the type has no text at all (an object or an array); otherwise the text.
bool VariantText(const VariantValue& value, std::wstring* text);
