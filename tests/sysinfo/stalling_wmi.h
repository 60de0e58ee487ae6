// WMI for the system information page's tests: a locator and services that give Wine's own
// answers, except for a connection or queries told to block, stall or fail. Wine's provider has
// every object when ExecQuery returns and its Next ignores the time-out, so a WMI service that
// hangs cannot be caused under Wine; this stands in for one behind the calls the page makes.
#pragma once

#include <windows.h>
#include <wbemidl.h>

#include <map>
#include <string>
#include <vector>

enum class QueryAnswer {
    Wine,          // Wine's own enumerator
    Block,         // Next waits until the test opens the gate, then gives Wine's answer
    Stall,         // no object before the wait given to Next has passed: WBEM_S_TIMEDOUT
    NextFails,     // Next fails as when the service's process has gone
    QueryFails,    // ExecQuery fails likewise
    MissingClass,  // what Wine answers when the query names a class it does not have
};

enum class ConnectAnswer {
    Wine,   // Wine's services, wrapped to answer as the case says
    Block,  // ConnectServer waits until the test opens the gate, then connects
    Fails,  // as a WMI service that cannot be reached
};

// One case's stand-in, shared by the test's thread and the read's. The stand-in's objects count
// their own references and delete themselves at the last Release, so they live exactly as long
// as the read holds them.
struct StandInWmiRecord {
    ConnectAnswer connect;
    std::map<std::wstring, QueryAnswer> answers;  // the other queries get Wine's answer
    HANDLE gate;     // manual reset; the test sets it to let blocked calls go on
    HANDLE blocked;  // set when a call starts waiting at the gate
    // The wait Next was given at each call, in milliseconds. A stalled query asked to wait
    // without end (WBEM_INFINITE) is answered at once, so the test ends and fails instead of
    // hanging as the page would.
    std::vector<LONG> waits;
    volatile LONG connects;      // ConnectServer calls
    volatile LONG connectFlags;  // the flags of the last one
    volatile LONG alive;     // stand-in objects not yet deleted, over every case
};
extern StandInWmiRecord StandInWmi;

// A new case: gate closed, counts at zero. Only once the last case's read has ended.
void PrepareStandInWmi(ConnectAnswer connect, std::map<std::wstring, QueryAnswer> answers = {});
void OpenStandInGate();

// What the read's WMI source calls for its locator.
HRESULT CreateStandInLocator(IWbemLocator** locator);
