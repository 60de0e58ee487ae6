// Pages are children of the tab control, not of the main dialog, so they move and clip with it.
#include "app/page_host.h"

#include <commctrl.h>

#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "sysinfo/system_info_page.h"

namespace {

DLGPROC g_pageProcedure;

void CreatePage(int index) {
    UiState.pages[index] = CreateDialogParamW(UiState.moduleInstance, MAKEINTRESOURCEW(kPageTemplates[index]),
                                              UiState.pageTab, g_pageProcedure, 0);
}

// Where the pages go: the tab control's display area, in the tab control's own coordinates.
RECT PageArea(HWND dialog) {
    RECT mapped;
    RECT area;
    GetClientRect(UiState.pageTab, &mapped);
    GetClientRect(UiState.pageTab, &area);
    SendMessageW(UiState.pageTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&mapped));
    SendMessageW(UiState.pageTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(UiState.pageTab, dialog, reinterpret_cast<POINT*>(&mapped), 2);
    // The pages are the tab control's children: the unmapped corner is where they go, and mapping
    // moves a rectangle without changing its size.
    return RECT{area.left, area.top, area.left + mapped.right - mapped.left, area.top + mapped.bottom - mapped.top};
}

void PlacePage(HWND page, const RECT& area) {
    MoveWindow(page, area.left, area.top, area.right - area.left, area.bottom - area.top, FALSE);
}

}  // namespace

void CreatePages(DLGPROC pageProcedure) {
    g_pageProcedure = pageProcedure;
    CreatePage(kColorPage);
    CreatePage(kHotKeyPage);
}

HWND CreateSystemInfoPage() {
    if (UiState.pages[kSystemInfoPage] || !UiState.pageTab) return nullptr;
    CreatePage(kSystemInfoPage);
    PlacePage(UiState.pages[kSystemInfoPage], PageArea(GetParent(UiState.pageTab)));
    return UiState.pages[kSystemInfoPage];
}

void InsertPlaceholderTabs() {
    static const wchar_t* const kPlaceholders[kPageCount] = {L"TAB1", L"TAB2", L"TAB3"};
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(kPlaceholders[i]);
        SendMessageW(UiState.pageTab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

void PlacePages(HWND dialog) {
    const RECT area = PageArea(dialog);
    for (HWND page : UiState.pages)
        if (page) PlacePage(page, area);
}

void ShowPage(int index) {
    if (index == kSelectedTab)
        index = static_cast<int>(SendMessageW(UiState.pageTab, TCM_GETCURSEL, 0, 0));
    else
        SendMessageW(UiState.pageTab, TCM_SETCURSEL, index, 0);
    // After TCN_SELCHANGE a tab is always selected; anything else would index outside the pages.
    if (index < 0 || index >= kPageCount) return;
    // A page already as it should be is left alone: ShowWindow asks the window manager each time.
    for (int i = 0; i < kPageCount; ++i) {
        const bool shown = i == index;
        if (((GetWindowLongW(UiState.pages[i], GWL_STYLE) & WS_VISIBLE) != 0) != shown)
            ShowWindow(UiState.pages[i], shown ? SW_SHOWNORMAL : SW_HIDE);
    }
    UpdateWindow(UiState.pages[index]);
    if (index == kSystemInfoPage) ConnectWmi();
}
