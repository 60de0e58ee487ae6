// WM_COMMAND and WM_HSCROLL routing: the selection table for CBN_SELCHANGE, the command table for every other code.
#pragma once

#include <windows.h>

// TRUE for every selection change and for the command table's rows, FALSE for unrouted commands.
BOOL RouteCommand(int controlId, int notificationCode, int displaySlot);

// Every WM_HSCROLL, whichever trackbar sent it: the colour slider handler, then the refresh and
// the curve rebuild that follow every move.
void RouteTrackbarScroll(HWND trackbar);
