// The mode lists as set-up fills them from the display Wine reports under Xvfb.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "tests/support/panel_harness.h"

namespace {

// The panel's three mode lists are read back through window messages and compared with a separate
// enumeration made by the test. The expected lists are built from the same Windows call in the
// order it reports the modes, so both content and order must agree. A list without a selection
// reads as "(none)", which lets the missing selection be compared like any other text.
std::string SelectedText(HWND dialog, int list) {
    const LRESULT selection = SendDlgItemMessageA(dialog, list, CB_GETCURSEL, 0, 0);
    if (selection < 0) return "(none)";
    char text[64] = {};
    SendDlgItemMessageA(dialog, list, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::string> Items(HWND dialog, int list) {
    std::vector<std::string> items;
    const LRESULT count = SendDlgItemMessageA(dialog, list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer size, so the buffer must be large enough for the longest
        // item; texts such as "1024 x 768" fit well within 64.
        char text[64] = {};
        SendDlgItemMessageA(dialog, list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

// The search before each insertion keeps the order of first appearance, which a sorted set would
// lose: 75, 60, 75 becomes 75, 60.
void AddFirstMet(std::vector<std::string>& values, const std::string& value) {
    if (std::find(values.begin(), values.end(), value) == values.end()) values.push_back(value);
}

TEST(ModeLists, HoldEveryDistinctValueInFirstMetOrderWithTheCurrentModeSelected) {
    const HWND dialog = CreatePanelForTest();
    ASSERT_NE(dialog, nullptr);

    std::vector<std::string> sizes, depths, rates;
    DEVMODEA mode{};
    // EnumDisplaySettingsA requires dmSize to be set before the call.
    mode.dmSize = sizeof mode;
    // Mode indices count up from 0, and the first failing call marks the end.
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        AddFirstMet(sizes, std::to_string(mode.dmPelsWidth) + " x " + std::to_string(mode.dmPelsHeight));
        AddFirstMet(depths, std::to_string(mode.dmBitsPerPel));
        AddFirstMet(rates, std::to_string(mode.dmDisplayFrequency));
    }
    // Without this, three empty lists would pass the comparisons below.
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(Items(dialog, IDC_MAIN_RESOLUTION_LIST), sizes);
    EXPECT_EQ(Items(dialog, IDC_MAIN_COLOR_DEPTH_LIST), depths);
    EXPECT_EQ(Items(dialog, IDC_MAIN_REFRESH_RATE_LIST), rates);

    // The current mode's value is selected where the list holds it; 32-bit programs under Wine get a
    // current frequency that no enumerated mode has, and that list stays without a selection.
    ASSERT_TRUE(EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    // items refers to the vectors above, so they must outlive this table.
    const struct {
        int list;
        std::string current;
        const std::vector<std::string>& items;
    } lists[] = {
        {IDC_MAIN_RESOLUTION_LIST, std::to_string(mode.dmPelsWidth) + " x " + std::to_string(mode.dmPelsHeight), sizes},
        {IDC_MAIN_COLOR_DEPTH_LIST, std::to_string(mode.dmBitsPerPel), depths},
        {IDC_MAIN_REFRESH_RATE_LIST, std::to_string(mode.dmDisplayFrequency), rates},
    };
    for (const auto& list : lists) {
        const bool held = std::find(list.items.begin(), list.items.end(), list.current) != list.items.end();
        EXPECT_EQ(SelectedText(dialog, list.list), held ? list.current : "(none)") << list.list;
    }
    // The loop accepts "(none)" for a value not listed; for the resolution, a selection is
    // required.
    EXPECT_NE(SelectedText(dialog, IDC_MAIN_RESOLUTION_LIST), "(none)");
    DestroyPanelForTest();
}

}  // namespace
