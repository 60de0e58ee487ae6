// The resources as the exe carries them: the four dialog templates parsed from their binary form,
// the icon group, the manifest, the version and the site address.
#include <windows.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#include "settings/dialog_scale.h"
#include "tests/resources/dialog_layouts.h"

namespace {

using Template = DialogTemplate;
using Item = DialogItemTemplate;

// Finds a resource in the running exe itself (a null module name means that) and returns a pointer
// into its mapped image, so nothing has to be freed. *size is written only when the resource is
// found; callers start it at 0 and assert the pointer before using either.
const BYTE* Resource(LPCWSTR type, int id, DWORD* size) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
    if (!found) return nullptr;
    *size = SizeofResource(module, found);
    return static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
}

// Loads a template through the settings code's own loader. A failed read is reported with EXPECT
// because the ASSERT macros cannot be used in a function that returns a value; the template is
// still returned, so the caller's comparisons run on and may fail as well.
Template ParseDialog(int id) {
    Template t = LoadDialogTemplate(GetModuleHandleW(nullptr), id);
    EXPECT_TRUE(t.read) << "dialog " << id;
    return t;
}

TEST(DialogTemplates, MainDialogFrame) {
    const Template t = ParseDialog(IDD_MAIN_DIALOG);
    EXPECT_EQ(t.title, L"Quelvane v0.31");
    // The style is compared whole, so one extra or missing bit fails. Only DS_SETFONT is masked
    // out, as the font test below checks it for all four dialogs.
    EXPECT_EQ(t.style & ~DS_SETFONT,
              static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_CENTER | DS_3DLOOK));
    EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_TOPMOST | WS_EX_APPWINDOW | WS_EX_WINDOWEDGE));
    // A dialog created from a template without WS_VISIBLE stays hidden until the program shows it.
    EXPECT_EQ(t.style & WS_VISIBLE, 0u);
    // Position and size are in dialog units, not pixels. Comparing them as one vector prints all
    // four numbers when any of them is off.
    EXPECT_EQ((std::vector<short>{t.x, t.y, t.cx, t.cy}), (std::vector<short>{22, 17, 350, 303}));
}

TEST(DialogTemplates, PagesAreHiddenChildDialogs) {
    const struct {
        int resource;
        short cx, cy;
    } pages[] = {{IDD_COLOR_PAGE, 179, 272}, {IDD_SYSTEM_INFO_PAGE, 333, 290}, {IDD_HOTKEY_PAGE, 228, 272}};
    for (const auto& page : pages) {
        const Template t = ParseDialog(page.resource);
        // WS_CHILD is what lets a page live inside another window; WS_POPUP or a caption bit
        // slipping in would fail this exact comparison.
        EXPECT_EQ(t.style & ~DS_SETFONT, static_cast<DWORD>(WS_CHILD | WS_SYSMENU | DS_CENTER | DS_3DLOOK))
            << page.resource;
        EXPECT_EQ(t.exStyle, static_cast<DWORD>(WS_EX_APPWINDOW)) << page.resource;
        EXPECT_EQ(t.title, L"") << page.resource;
        EXPECT_EQ(t.cx, page.cx) << page.resource;
        EXPECT_EQ(t.cy, page.cy) << page.resource;
    }
}

// Every control of every template, in template order: id, class, style, rectangle and text.
TEST(DialogTemplates, EveryControlAsTheLayoutTablesGiveIt) {
    const struct {
        int resource;
        const ControlRow* rows;
        size_t count;
    } dialogs[] = {
        {IDD_MAIN_DIALOG, layout::kMainDialog, std::size(layout::kMainDialog)},
        {IDD_COLOR_PAGE, layout::kColorPage, std::size(layout::kColorPage)},
        {IDD_HOTKEY_PAGE, layout::kHotKeyPage, std::size(layout::kHotKeyPage)},
        {IDD_SYSTEM_INFO_PAGE, layout::kSystemInfoPage, std::size(layout::kSystemInfoPage)},
    };
    for (const auto& dialog : dialogs) {
        const Template t = ParseDialog(dialog.resource);
        // This has to be an ASSERT: the loop below indexes t.items up to the table's count and
        // would run past the end of a shorter template.
        ASSERT_EQ(t.items.size(), dialog.count) << "dialog " << dialog.resource;
        for (size_t i = 0; i < dialog.count; ++i) {
            const ControlRow& want = dialog.rows[i];
            const Item& item = t.items[i];
            SCOPED_TRACE(testing::Message() << "dialog " << dialog.resource << ", control " << i << " (id "
                                            << want.id << ")");
            // The cast gives the table's id the unsigned form the reader uses, so an id of -1
            // compares as 0xFFFFFFFF.
            EXPECT_EQ(item.id, static_cast<uint32_t>(want.id));
            EXPECT_EQ(item.className, want.className);
            // WS_CHILD and WS_VISIBLE are added here, so a table row need not list them, and a
            // control lacking either one fails.
            EXPECT_EQ(item.style, want.style | WS_CHILD | WS_VISIBLE);
            EXPECT_EQ(item.exStyle, 0u);
            EXPECT_EQ((std::vector<short>{item.x, item.y, item.cx, item.cy}),
                      (std::vector<short>{want.x, want.y, want.cx, want.cy}));
            EXPECT_EQ(item.text, want.text);
        }
    }
}

TEST(DialogTemplates, AllFourUseMsUiGothicNinePoint) {
    for (int id : {IDD_MAIN_DIALOG, IDD_COLOR_PAGE, IDD_SYSTEM_INFO_PAGE, IDD_HOTKEY_PAGE}) {
        const Template t = ParseDialog(id);
        // The template holds font fields only when DS_SETFONT is set, so the two checks after this
        // one depend on the bit.
        EXPECT_TRUE(t.style & DS_SETFONT) << id;
        EXPECT_EQ(t.font, L"MS UI Gothic") << id;
        EXPECT_EQ(t.pointSize, 9) << id;
    }
}

// The sizes Windows asks for between 100 and 200 %, and 256 for Explorer's largest views: that one
// once, a PNG image of 32 bits per pixel holding the 256-colour picture.
TEST(OtherResources, IconGroupHasTenSizesInSixteenAndTwoHundredFiftySixColours) {
    DWORD size = 0;
    const BYTE* group = Resource(RT_GROUP_ICON, IDI_PANEL_ICON, &size);
    ASSERT_NE(group, nullptr);
    WORD count;
    // The group header is three 16-bit words, the last of which, at offset 4, is the number of
    // images. Copying the bytes avoids reading a WORD through a BYTE pointer.
    std::memcpy(&count, group + 4, 2);
    ASSERT_EQ(count, 19);
    // Six header bytes and 14 per entry: 6 + 14 * 19 = 272. Once this holds, every entry read in
    // the loop lies inside the resource.
    ASSERT_EQ(size, 6u + 14u * count);
    std::vector<std::pair<int, int>> images;  // (width, bits per pixel)
    for (WORD i = 0; i < count; ++i) {
        // Within an entry, byte 0 is the width, byte 1 the height, and the word at offset 6 the
        // bits per pixel.
        const BYTE* entry = group + 6 + 14 * i;
        WORD bits;
        std::memcpy(&bits, entry + 6, 2);
        EXPECT_EQ(entry[0], entry[1]);
        images.emplace_back(entry[0] ? entry[0] : 256, bits);  // a width of 256 is written as 0
    }
    std::vector<std::pair<int, int>> expected;
    expected.emplace_back(256, 32);
    // Nine widths at two depths make 18 images, and the 256 one makes 19. The order counts too,
    // since the vectors are compared element by element: largest first, 4 bits before 8.
    for (int width : {64, 56, 48, 40, 32, 28, 24, 20, 16})
        for (int bits : {4, 8}) expected.emplace_back(width, bits);
    EXPECT_EQ(images, expected);
}

// Per-monitor v2 first, system awareness where Windows knows no better; the element counts only
// in its own namespace (in the 2005 one of dpiAware it would be ignored).
constexpr char kPerMonitorAwareness[] =
    "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, System</dpiAwareness>";

TEST(OtherResources, ManifestAsksForCommonControlsSixDpiAwarenessAndHighestAvailable) {
    DWORD size = 0;
    const BYTE* manifest = Resource(RT_MANIFEST, 1, &size);
    ASSERT_NE(manifest, nullptr);
    // The resource is not zero-terminated text, so the string is built from the pointer and the
    // size.
    const std::string text(reinterpret_cast<const char*>(manifest), size);
    // These are plain substring searches, not XML parsing: different spacing or quoting inside one
    // of the pieces fails the test even if the manifest means the same.
    for (const char* needle : {"Microsoft.Windows.Common-Controls", "version=\"6.0.0.0\"", "<dpiAware>true</dpiAware>",
                               "level=\"highestAvailable\"", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
                               "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", kPerMonitorAwareness})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

TEST(OtherResources, VersionIsQuelvaneZeroThirtyOne) {
    DWORD size = 0;
    const BYTE* version = Resource(RT_VERSION, 1, &size);
    ASSERT_NE(version, nullptr);
    const BYTE signature[] = {0xBD, 0x04, 0xEF, 0xFE};
    const BYTE* end = version + size;
    // The fixed block follows a header of its own, so it is found by its signature 0xFEEF04BD,
    // stored low byte first, rather than by a set offset. The search returns end when there is no
    // match.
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
    // Steps over the key itself; the loop then skips its terminator and the padding together,
    // however many zeros there are.
    at += std::wcslen(L"ProductName");
    while (at < blob.size() && blob[at] == L'\0') ++at;
    // Nine characters are compared, the eight of the name and the terminator, so a longer name
    // that merely begins with Quelvane fails.
    EXPECT_EQ(blob.compare(at, 9, std::wstring(L"Quelvane") + L'\0'), 0);
}

TEST(OtherResources, SiteAddressIsAnHttpsUrl) {
    wchar_t address[256];
    // LoadStringW returns the number of characters copied, or 0 when the string does not exist, in
    // which case the buffer must not be read.
    ASSERT_GT(LoadStringW(GetModuleHandleW(nullptr), IDS_SITE_ADDRESS, address, 256), 0);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(std::wstring(address).rfind(L"https://", 0), 0u);
}

}  // namespace
