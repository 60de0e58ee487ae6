/*
 * Builds the report's strings mostly by formatting into a narrow buffer and widening the result
 * char by char. For a variant, the types without any text are set apart first; the rest are
 * formatted by type, and a type not known here gets a fixed error text instead of a failure.
 */
#include "sysinfo/core/report_texts.h"

#include <cstdio>

namespace {

constexpr uint16_t kVtEmpty = 0, kVtNull = 1, kVtI2 = 2, kVtI4 = 3, kVtR4 = 4, kVtR8 = 5, kVtBstr = 8,
                   kVtDispatch = 9, kVtBool = 11, kVtUi1 = 17, kVtArray = 0x2000;

std::wstring Widen(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

template <typename... Args>
std::wstring Format(const char* format, Args... args) {
    // Holds the longest number: the largest double under %10.4f has 309 digits, a point and four
    // decimals, with a sign 315 characters, plus the terminator.
    char text[352];
    std::snprintf(text, sizeof text, format, args...);
    return Widen(text);
}

bool HasNoText(uint16_t vt) {
    if (vt == kVtDispatch) return true;
    if ((vt & kVtArray) == 0) return false;
    // Looks at the element type with the array bit taken off: 0x2008, an array of strings, has no
    // text, while an array of an unlisted type returns false here and ends as "<conversion error>"
    // in VariantText.
    switch (vt & ~kVtArray) {
    case kVtI2: case kVtI4: case kVtR4: case kVtR8: case kVtBstr: case kVtDispatch: case kVtBool: case kVtUi1:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::wstring OperatingSystemText(const std::wstring& caption, const std::wstring& servicePack,
                                 const std::wstring& version) {
    // A constant array, not a static string: the read's thread may still run here while the
    // process's static destructors run at exit.
    static constexpr wchar_t kPrefix[] = L"Microsoft ";
    // Less the terminator, which the caption does not contain at that place: 10 characters.
    constexpr size_t kPrefixLength = sizeof kPrefix / sizeof kPrefix[0] - 1;
    const std::wstring shown =
        caption.compare(0, kPrefixLength, kPrefix) == 0 ? caption.substr(kPrefixLength) : caption;
    // The service pack brings no blank of its own, so an empty one still gives a single blank, as
    // in "Windows 10 Pro (10.0)".
    return shown + L" " + servicePack + L"(" + version + L")";
}

// The shift drops any part of a megabyte: 1,572,864 bytes show as "1 MB".
std::wstring MegabytesText(uint64_t bytes) { return Format("%d MB", static_cast<int>(bytes >> 20)); }

std::wstring VideoBiosText(uint32_t value) {
    // The low half comes first: 0x00090005 gives "5.9".
    return Format("%d.%d", static_cast<int>(value & 0xFFFF), static_cast<int>(static_cast<int16_t>(value >> 16)));
}

std::wstring GraphicsModeText(uint32_t displaySize) {
    // 0x04380780 gives "1920 by 1080".
    return Format("%d by %d", static_cast<int>(displaySize & 0xFFFF),
                  static_cast<int>(static_cast<int16_t>(displaySize >> 16)));
}

bool VariantText(const VariantValue& value, std::wstring* text) {
    // On false, text is left untouched.
    if (HasNoText(value.vt)) return false;
    switch (value.vt) {
    case kVtNull: *text = L"<null>"; break;
    case kVtI2: {
        // Shown unsigned, so -1 gives "65535 (0xFFFF)"; the 32-bit case below keeps the sign and
        // gives "-1 (0xFFFFFFFF)".
        const unsigned number = static_cast<uint16_t>(value.i2);
        *text = Format("%u (0x%X)", number, number);
        break;
    }
    case kVtI4: *text = Format("%d (0x%X)", value.i4, static_cast<unsigned>(value.i4)); break;
    case kVtR4: *text = Format("%10.4f", static_cast<double>(value.r4)); break;
    case kVtR8: *text = Format("%10.4f", value.r8); break;
    case kVtBstr: *text = value.bstr ? value.bstr : L""; break;
    case kVtBool: *text = value.boolean ? L"TRUE" : L"FALSE"; break;
    case kVtUi1:
        // Codes below 32 are control characters, so only their number is shown; 65 gives "'A' (65,
        // 0x41)".
        if (value.ui1 < 32) {
            *text = Format("%u (0x%X)", unsigned{value.ui1}, unsigned{value.ui1});
        } else {
            // The byte itself as a character, as a wide %c shows it: its code unit.
            *text = std::wstring(L"'") + static_cast<wchar_t>(value.ui1) + L"' " +
                    Format("(%u, 0x%X)", unsigned{value.ui1}, unsigned{value.ui1});
        }
        break;
    case kVtEmpty:
    default: *text = L"<conversion error>"; break;
    }
    return true;
}
