// The three pages inside the tab control, and switching between them.
#pragma once

#include <windows.h>

#include "resources/core/resource.h"
#include "settings/core/panel_layout.h"

constexpr int kPageTemplates[kPageCount] = {IDD_COLOR_PAGE, IDD_HOTKEY_PAGE, IDD_SYSTEM_INFO_PAGE};
constexpr int kSelectedTab = -1;  // ShowPage: the page of the tab the tab control has selected

// Creates the colour, hotkey and system information pages as hidden children of the tab control,
// each run by the procedure given: the main dialog's own, which tells a page from the dialog.
void CreatePages(DLGPROC pageProcedure);
// Three tab items with placeholder texts; the label catalogue gives them their texts by index.
void InsertPlaceholderTabs();
// Lays the pages on top of each other over the tab control's display area.
void PlacePages(HWND dialog);

void ShowPage(int index);
