// The three pages inside the tab control, and switching between them.
#pragma once

#include <windows.h>

#include "resources/core/resource.h"
#include "settings/core/panel_layout.h"

constexpr int kPageTemplates[kPageCount] = {IDD_COLOR_PAGE, IDD_HOTKEY_PAGE, IDD_SYSTEM_INFO_PAGE};
constexpr int kSelectedTab = -1;  // ShowPage: the page of the tab the tab control has selected

// Creates the colour and hotkey pages as hidden children of the tab control, each run by the
// procedure given: the main dialog's own, which tells a page from the dialog. The first paint
// shows the colour page and the load fills both.
void CreatePages(DLGPROC pageProcedure);
// The system information page, made after the first paint (it shows nothing before it is chosen,
// and it is the fourth template's creation, a sixth of a start under Wine): created hidden with
// the same procedure and placed like the others. Null when it was made already.
HWND CreateSystemInfoPage();
// Three tab items with placeholder texts; the label catalogue gives them their texts by index.
void InsertPlaceholderTabs();
// Lays the pages made so far on top of each other over the tab control's display area.
void PlacePages(HWND dialog);

void ShowPage(int index);
