// After a commit: what it could not store and why, said once, in a message box owned by the main
// window.
#pragma once

#include <windows.h>

#include "display/core/mode_request.h"
#include "settings/core/store_failures.h"

// Says, in the panel's language, what the commit that just ran left unstored; nothing when it
// stored everything and set the mode it asked for.
void ReportCommit(HWND owner, const StoreFailuresRecord& failures, ModeAnswer mode);

// Where the report goes. By default a warning message box with the owner's caption, which waits
// for its OK; in-process tests put an observer in its place, so that no modal loop waits for a
// click. Null restores the message box.
using ReportShower = void (*)(HWND owner, const wchar_t* text);
void SetReportShower(ReportShower shower);
