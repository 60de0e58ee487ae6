// Message routing: WM_COMMAND by the selection table (CBN_SELCHANGE) or the command table (every
// other code), and WM_HSCROLL.
#pragma once

#include <windows.h>

// TRUE for every selection change and for the command table's rows, FALSE for unrouted commands.
BOOL RouteCommand(int controlId, int notificationCode, int displaySlot);

// Every WM_HSCROLL, whichever trackbar sent it: the colour slider handler, then the refresh and
// the curve rebuild that follow every move.
void RouteTrackbarScroll(HWND trackbar);
