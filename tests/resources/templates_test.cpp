// The resources as the exe carries them: the four dialog templates parsed from their binary form,
// the icon group, the manifest, the version and the site address.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "resources/resource.h"

namespace {

struct Item {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    int id;
    std::wstring className;
    std::wstring text;
};

struct Template {
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::wstring title;
    WORD pointSize;
    std::wstring font;
    std::vector<Item> items;
};

const BYTE* Resource(LPCWSTR type, int id, DWORD* size) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

// Reads a DLGTEMPLATEEX string or ordinal field; ordinals of the standard classes become names.
std::wstring ReadSzOrOrd(const WORD*& p) {
    static const wchar_t* const kAtoms[] = {L"BUTTON", L"EDIT", L"STATIC", L"LISTBOX", L"SCROLLBAR", L"COMBOBOX"};
    if (*p == 0xFFFF) {
        const WORD ordinal = p[1];
        p += 2;
        return ordinal >= 0x80 && ordinal <= 0x85 ? kAtoms[ordinal - 0x80] : L"#" + std::to_wstring(ordinal);
    }
    std::wstring text;
    while (*p) text += static_cast<wchar_t>(*p++);
    ++p;
    for (wchar_t& c : text) c = static_cast<wchar_t>(towupper(c));
    return text;
}

std::wstring ReadText(const WORD*& p) {
    std::wstring text;
    while (*p) text += static_cast<wchar_t>(*p++);
    ++p;
    return text;
}

template <typename T>
T Read(const BYTE*& p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

const BYTE* AlignDword(const BYTE* p, const BYTE* base) { return base + ((p - base + 3) & ~3); }

Template ParseDialog(int id) {
    DWORD size = 0;
    const BYTE* base = Resource(RT_DIALOG, id, &size);
    Template t{};
    if (!base) return t;
    const BYTE* p = base;
    EXPECT_EQ(Read<WORD>(p), 1);       // dlgVer
    EXPECT_EQ(Read<WORD>(p), 0xFFFF);  // DLGTEMPLATEEX signature
    Read<DWORD>(p);                    // helpID
    t.exStyle = Read<DWORD>(p);
    t.style = Read<DWORD>(p);
    const WORD count = Read<WORD>(p);
    t.x = Read<short>(p), t.y = Read<short>(p), t.cx = Read<short>(p), t.cy = Read<short>(p);
    const WORD* w = reinterpret_cast<const WORD*>(p);
    ReadSzOrOrd(w);  // menu
    ReadSzOrOrd(w);  // class
    t.title = ReadText(w);
    t.pointSize = *w++;
    w += 2;  // weight, italic and charset
    t.font = ReadText(w);
    p = reinterpret_cast<const BYTE*>(w);
    for (WORD i = 0; i < count; ++i) {
        p = AlignDword(p, base);
        Item item{};
        Read<DWORD>(p);  // helpID
        item.exStyle = Read<DWORD>(p);
        item.style = Read<DWORD>(p);
        item.x = Read<short>(p), item.y = Read<short>(p), item.cx = Read<short>(p), item.cy = Read<short>(p);
        item.id = static_cast<int>(Read<DWORD>(p));
        w = reinterpret_cast<const WORD*>(p);
        item.className = ReadSzOrOrd(w);
        item.text = ReadText(w);
        const WORD extra = *w++;
        p = reinterpret_cast<const BYTE*>(w) + extra;
        t.items.push_back(item);
    }
    return t;
}

std::vector<int> Ids(const Template& t) {
    std::vector<int> ids;
    for (const Item& item : t.items) ids.push_back(item.id);
    return ids;
}

const Item* Find(const Template& t, int id) {
    for (const Item& item : t.items)
        if (item.id == id) return &item;
    return nullptr;
}

TEST(DialogTemplates, MainDialogFrameAndControlsInTemplateOrder) {
    const Template t = ParseDialog(IDD_MAIN_DIALOG);
    EXPECT_EQ(t.title, L"Quelvane v0.31");
    EXPECT_EQ(t.style & ~DS_SETFONT,
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CENTER | DS_3DLOOK));
    EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    EXPECT_EQ(t.style & WS_VISIBLE, 0u);
    EXPECT_EQ((std::vector<short>{t.x, t.y, t.cx, t.cy}), (std::vector<short>{22, 17, 350, 303}));
    const std::vector<int> order = {1043, 1012, 1013, 1014, 1015, 1003, 1060, 1017, 1061, 1018, 1062, 1019, 1063, 1020,
                                    1022, 1083, 1023, 1084, 1024, 1085, 1025, 1086, 1026, 1033, 1034, 1035, 1036, 1037,
                                    1041, 1038, 1039, 1040, 1042, 1113, 1059, 1055, 1056, 1021, 1057, 1058};
    EXPECT_EQ(Ids(t), order);

    const struct {
        int id;
        const wchar_t* className;
        DWORD style;  // beyond WS_CHILD | WS_VISIBLE
        short x, y, cx, cy;
        const wchar_t* text;
    } cases[] = {
        {1012, L"COMBOBOX", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_DISABLED, 163, 284, 56, 56, L""},
        {1013, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 224, 285, 33, 14, L"保存"},
        {1015, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 298, 285, 38, 14, L"名前の変更"},
        {1003, L"BUTTON", BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP, 2, 285, 62, 13, L""},
        {1034, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 2, 3, 33, 14, L"OK"},
        {1035, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 38, 3, 33, 14, L"Cancel"},
        {1060, L"STATIC", SS_LEFT | WS_GROUP, 8, 34, 35, 8, L""},
        {1024, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 61, 149, 95, 59, L""},
        {1039, L"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 17, 241, 117, 10, L""},
        {1040, L"MSCTLS_TRACKBAR32", TBS_BOTH | TBS_NOTICKS | WS_TABSTOP, 5, 254, 149, 13, L""},
        {1113, L"BUTTON", BS_GROUPBOX, 3, 201, 157, 79, L""},
        {1057, L"SYSTABCONTROL32", 0, 162, 0, 188, 280, L""},
        {1058, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 109, 3, 48, 76, L""},
    };
    for (const auto& c : cases) {
        const Item* item = Find(t, c.id);
        ASSERT_NE(item, nullptr) << c.id;
        EXPECT_EQ(item->className, c.className) << c.id;
        EXPECT_EQ(item->style, c.style | WS_CHILD | WS_VISIBLE) << c.id;
        EXPECT_EQ((std::vector<short>{item->x, item->y, item->cx, item->cy}),
                  (std::vector<short>{c.x, c.y, c.cx, c.cy}))
            << c.id;
        EXPECT_EQ(item->text, c.text) << c.id;
    }
}

TEST(DialogTemplates, PagesAreHiddenChildDialogsWithTheirControls) {
    const struct {
        int resource;
        short cx, cy;
        size_t controls;
    } pages[] = {{IDD_COLOR_PAGE, 179, 272, 19}, {IDD_SYSTEM_INFO_PAGE, 333, 290, 37}, {IDD_HOTKEY_PAGE, 228, 272, 25}};
    for (const auto& page : pages) {
        const Template t = ParseDialog(page.resource);
        EXPECT_EQ(t.style & ~DS_SETFONT, static_cast<DWORD>(WS_CHILD | WS_SYSMENU | DS_CENTER | DS_3DLOOK))
            << page.resource;
        EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW)) << page.resource;
        EXPECT_EQ(t.cx, page.cx);
        EXPECT_EQ(t.cy, page.cy);
        EXPECT_EQ(t.items.size(), page.controls) << page.resource;
    }
    const Template color = ParseDialog(IDD_COLOR_PAGE);
    EXPECT_EQ(Ids(color), (std::vector<int>{1111, 1110, 1016, 1044, 1027, 1048, 1045, 1028, 1049, 1046, 1029, 1050,
                                             1047, 1030, 1051, 1054, 1031, 1052, 1053}));
    EXPECT_EQ(Find(color, IDC_COLOR_GAMMA_VALUE)->text, L"0");
    EXPECT_EQ(Find(color, IDC_COLOR_CURVE_PICTURE)->style & SS_TYPEMASK, static_cast<DWORD>(SS_BITMAP));
    EXPECT_EQ(Find(color, IDC_COLOR_HUE_SLIDER)->style & (TBS_VERT | TBS_NOTICKS), static_cast<DWORD>(TBS_NOTICKS));

    const Template hotkeys = ParseDialog(IDD_HOTKEY_PAGE);
    EXPECT_EQ(Ids(hotkeys), (std::vector<int>{1088, 1112, 1096, 1089, 1097, 1090, 1098, 1091, 1099, 1092, 1100, 1093,
                                               1101, 1094, 1102, 1095, 1103, 1106, 1105, 1104, 1107, 1108, 1109, 1111,
                                               1110}));
    EXPECT_EQ(Find(hotkeys, IDC_HOTKEY_PC_MONITOR_EDIT)->style,
              static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL));

    const Template info = ParseDialog(IDD_SYSTEM_INFO_PAGE);
    EXPECT_EQ(info.items[0].text, L"システム情報");
    EXPECT_EQ(info.items[1].text, L"Minimum Graphic Memory:");
    EXPECT_TRUE(info.items[2].style & WS_DISABLED);  // "Maximum Graphic Memory:"
    EXPECT_TRUE(Find(info, IDC_SYSINFO_MAX_MEMORY)->style & WS_DISABLED);
    EXPECT_FALSE(Find(info, IDC_SYSINFO_MIN_MEMORY)->style & WS_DISABLED);
    EXPECT_EQ(Find(info, IDC_SYSINFO_OPERATING_SYSTEM)->text, L"_");
    EXPECT_EQ(Find(info, IDC_SYSINFO_ADAPTER_TITLE)->text, L"VGA NAME");
    EXPECT_EQ(info.items[30].text, L"Accelerator Information");
    EXPECT_EQ(info.items[30].id, IDC_STATIC);
}

TEST(DialogTemplates, AllFourUseMsUiGothicNinePoint) {
    for (int id : {IDD_MAIN_DIALOG, IDD_COLOR_PAGE, IDD_SYSTEM_INFO_PAGE, IDD_HOTKEY_PAGE}) {
        const Template t = ParseDialog(id);
        EXPECT_TRUE(t.style & DS_SETFONT) << id;
        EXPECT_EQ(t.font, L"MS UI Gothic") << id;
        EXPECT_EQ(t.pointSize, 9) << id;
    }
}

TEST(OtherResources, IconGroupHasFourSizesInSixteenAndTwoHundredFiftySixColours) {
    DWORD size = 0;
    const BYTE* group = Resource(RT_GROUP_ICON, IDI_PANEL_ICON, &size);
    ASSERT_NE(group, nullptr);
    WORD count;
    std::memcpy(&count, group + 4, 2);
    ASSERT_EQ(count, 8);
    ASSERT_EQ(size, 6u + 14u * count);
    std::vector<std::pair<int, int>> images;  // (width, bits per pixel)
    for (WORD i = 0; i < count; ++i) {
        const BYTE* entry = group + 6 + 14 * i;
        WORD bits;
        std::memcpy(&bits, entry + 6, 2);
        EXPECT_EQ(entry[0], entry[1]);
        images.emplace_back(entry[0], bits);
    }
    EXPECT_EQ(images, (std::vector<std::pair<int, int>>{{48, 4}, {48, 8}, {32, 4}, {32, 8}, {24, 4}, {24, 8}, {16, 4}, {16, 8}}));
}

TEST(OtherResources, ManifestAsksForCommonControlsSixDpiAwarenessAndHighestAvailable) {
    DWORD size = 0;
    const BYTE* manifest = Resource(RT_MANIFEST, 1, &size);
    ASSERT_NE(manifest, nullptr);
    const std::string text(reinterpret_cast<const char*>(manifest), size);
    for (const char* needle : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "<dpiAware>true</dpiAware>",
                               "level=\"highestAvailable\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                               "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

TEST(OtherResources, VersionIsQuelvaneZeroThirtyOne) {
    DWORD size = 0;
    const BYTE* version = Resource(RT_VERSION, 1, &size);
    ASSERT_NE(version, nullptr);
    const BYTE signature[] = {0xBD, 0x04, 0xEF, 0xFE};
    const BYTE* end = version + size;
    const BYTE* fixed = std::search(version, end, signature, signature + 4);
    ASSERT_NE(fixed, end);
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, fixed, sizeof info);
    EXPECT_EQ(info.dwFileVersionMS, 31u);  // 0.31: major 0 in the high word, minor 31 in the low
    EXPECT_EQ(info.dwProductVersionMS, 31u);
    // A version string is its key, zero padding to a 32-bit boundary, then its value.
    const std::wstring blob(reinterpret_cast<const wchar_t*>(version), size / 2);
    size_t at = blob.find(L"ProductName");
    ASSERT_NE(at, std::wstring::npos);
    at += std::wcslen(L"ProductName");
    while (at < blob.size() && blob[at] == L'\0') ++at;
    EXPECT_EQ(blob.compare(at, 9, std::wstring(L"Quelvane") + L'\0'), 0);
}

TEST(OtherResources, SiteAddressIsAnHttpsUrl) {
    wchar_t address[256];
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_SITE_ADDRESS, address, 256), 0);
    EXPECT_EQ(std::wstring(address).rfind(L"https://", 0), 0u);
}

}  // namespace
