// A bounded walk over the template's fields: sz_Or_Ord strings of UTF-16 units, each control's
// row aligned to four bytes from the template's start.
#include "settings/core/dialog_template.h"

#include <cstring>

namespace {

// While ok is true, at never exceeds size, so size - at cannot wrap below zero. Once ok turns
// false nothing sets it back, and so a run of fields can be read without a test after each one.
struct Cursor {
    const uint8_t* base;
    size_t size;
    size_t at;
    bool ok;
};

// A field that does not fit whole reads as zero and leaves at where it was. The copy goes through
// memcpy because a field's address need not be aligned for T.
template <typename T>
T Read(Cursor& c) {
    T value{};
    if (!c.ok || c.size - c.at < sizeof value) {
        c.ok = false;
        return value;
    }
    std::memcpy(&value, c.base + c.at, sizeof value);
    c.at += sizeof value;
    return value;
}

std::wstring ReadString(Cursor& c) {
    std::wstring text;
    // The terminating zero is consumed too. A failed read also returns zero, so a string without a
    // terminator ends the loop with ok false.
    for (uint16_t unit = Read<uint16_t>(c); c.ok && unit; unit = Read<uint16_t>(c)) text += static_cast<wchar_t>(unit);
    return text;
}

// A string, or 0xFFFF and an ordinal.
std::wstring ReadStringOrOrdinal(Cursor& c, bool classField) {
    static const wchar_t* const kPredefined[] = {L"BUTTON", L"EDIT", L"STATIC", L"LISTBOX", L"SCROLLBAR", L"COMBOBOX"};
    // The first unit is only peeked at, since a plain string needs it again in ReadString. With
    // under two bytes left it stays 0, and ReadString then fails.
    uint16_t first = 0;
    if (c.ok && c.size - c.at >= 2) std::memcpy(&first, c.base + c.at, 2);
    if (first != 0xFFFF) return ReadString(c);
    Read<uint16_t>(c);
    const uint16_t ordinal = Read<uint16_t>(c);
    // Ordinal 0x82 gives index 2, STATIC; 0x86 lies outside the table and becomes "#134".
    if (classField && ordinal >= 0x80 && ordinal <= 0x85) return kPredefined[ordinal - 0x80];
    return L"#" + std::to_wstring(ordinal);
}

void UpperCase(std::wstring& text) {
    for (wchar_t& unit : text)
        if (unit >= L'a' && unit <= L'z') unit = static_cast<wchar_t>(unit - L'a' + L'A');
}

DialogItemTemplate ReadItem(Cursor& c) {
    // Rounds up to a multiple of four: 33 becomes 36, 36 stays. This can step past the end, which
    // must clear ok before any size - at is worked out.
    c.at = (c.at + 3) & ~static_cast<size_t>(3);
    if (c.at > c.size) c.ok = false;
    DialogItemTemplate item{};
    Read<uint32_t>(c);  // help id
    item.exStyle = Read<uint32_t>(c);
    item.style = Read<uint32_t>(c);
    item.x = Read<int16_t>(c), item.y = Read<int16_t>(c), item.cx = Read<int16_t>(c), item.cy = Read<int16_t>(c);
    item.id = Read<uint32_t>(c);
    item.className = ReadStringOrOrdinal(c, true);
    UpperCase(item.className);
    item.text = ReadStringOrOrdinal(c, false);
    // The control's creation data is skipped by its byte count, so the next row starts from the
    // right place.
    const uint16_t extra = Read<uint16_t>(c);
    if (c.ok && c.size - c.at < extra) c.ok = false;
    if (c.ok) c.at += extra;
    return item;
}

}  // namespace

DialogTemplate ReadDialogTemplate(const uint8_t* bytes, size_t size) {
    // A null pointer starts with ok false, so version reads as 0 and the template returns with
    // read still false.
    Cursor c{bytes, bytes ? size : 0, 0, bytes != nullptr};
    DialogTemplate t{};
    const uint16_t version = Read<uint16_t>(c);
    const uint16_t signature = Read<uint16_t>(c);
    if (version != 1 || signature != 0xFFFF) return t;
    Read<uint32_t>(c);  // help id
    t.exStyle = Read<uint32_t>(c);
    t.style = Read<uint32_t>(c);
    const uint16_t count = Read<uint16_t>(c);
    t.x = Read<int16_t>(c), t.y = Read<int16_t>(c), t.cx = Read<int16_t>(c), t.cy = Read<int16_t>(c);
    ReadStringOrOrdinal(c, false);  // menu
    ReadStringOrOrdinal(c, true);   // window class
    t.title = ReadString(c);
    t.pointSize = Read<uint16_t>(c);
    t.weight = Read<uint16_t>(c);
    t.italic = Read<uint8_t>(c);
    t.charset = Read<uint8_t>(c);
    t.font = ReadString(c);
    // The row in which the bytes run out is appended as well, partly zero, so items may be used
    // only when read is true.
    for (uint16_t i = 0; c.ok && i < count; ++i) t.items.push_back(ReadItem(c));
    t.read = c.ok;
    return t;
}
