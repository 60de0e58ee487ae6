// One panel at a time. The name "Quelvane" marks a running panel, but any program of the session
// can create that name too: a start that finds it taken ends only when it also finds the running
// panel's window.
#pragma once

#include <windows.h>

// How long a start that finds the name owned looks for the running panel's window. The first
// instance owns the name from its start and creates its window right after (13 ms later under
// Wine, x64), before its settings load, so a second start during the first one's start-up still
// finds it. A name that nobody owns is looked at once only; one that something else owns delays
// the start by this much.
constexpr DWORD kRunningPanelWaitMs = 2000;

// True when another panel runs: the caller ends at once with exit code 0, leaving that panel's
// window as it is. Otherwise this process keeps its handle of the name, if it got one, for its
// whole run, owns it if it can, and starts.
bool AnotherPanelRuns();
