// One panel at a time. The name "Quelvane" marks a running panel, but any program of the session
// can create that name too: a start that finds it taken ends only when it also finds the running
// panel's window.
#pragma once

#include <windows.h>

// How long a start that finds the name taken looks for the running panel's window. The first
// instance creates it right after taking the name (13 ms later under Wine, x64), before its
// settings load, so a second start during the first one's start-up still finds it; a name held
// by something else delays the start by this much.
constexpr DWORD kRunningPanelWaitMs = 2000;

// True when another panel runs: the caller ends at once with exit code 0, leaving that panel's
// window as it is. Otherwise this process keeps its handle of the name, if it got one, for its
// whole run and starts.
bool AnotherPanelRuns();
