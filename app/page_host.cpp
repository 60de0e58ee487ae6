// Pages are children of the tab control, not of the main dialog, so they move and clip with it.
#include "app/page_host.h"

#include <commctrl.h>

#include "resources/core/resource.h"
#include "settings/ui_state.h"
#include "sysinfo/system_info_page.h"

void CreatePages(DLGPROC pageProcedure) {
    for (int i = 0; i < kPageCount; ++i)
        UiState.pages[i] = CreateDialogParamW(UiState.moduleInstance, MAKEINTRESOURCEW(kPageTemplates[i]),
                                              UiState.pageTab, pageProcedure, 0);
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
    RECT mapped;
    RECT area;
    GetClientRect(UiState.pageTab, &mapped);
    GetClientRect(UiState.pageTab, &area);
    SendMessageW(UiState.pageTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&mapped));
    SendMessageW(UiState.pageTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    MapWindowPoints(UiState.pageTab, dialog, reinterpret_cast<POINT*>(&mapped), 2);
    // The pages are the tab control's children: the unmapped corner is where they go, and mapping
    // moves a rectangle without changing its size.
    for (HWND page : UiState.pages)
        MoveWindow(page, area.left, area.top, mapped.right - mapped.left, mapped.bottom - mapped.top, FALSE);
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
