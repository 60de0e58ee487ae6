// Common controls 6, loaded at run time, and the window classes the templates use.
#pragma once

#include <windows.h>

// Loads COMCTL32 by its bare name (the manifest's activation context redirects it to common controls
// 6 before any search; a full path would bypass that and give version 5) and registers the trackbar
// and tab classes. COMCTL32 is not one of Windows' KnownDLLs, so it is not imported: the search is
// restricted before this runs. The library is never freed. False when it or the export is missing.
bool RegisterCommonControlClasses();
