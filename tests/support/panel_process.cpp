// The panel is found by title and process, so that other test windows never count.
#include "tests/support/panel_process.h"

#include "resources/core/resource.h"
#include "settings/core/panel_layout.h"
#include "version.h"

namespace {

// Counted in sleeps of 50 ms, so WaitForPanelWindow looks up to 600 times; the time the looks
// themselves take comes on top.
constexpr DWORD kStartTimeoutMs = 30000;

}  // namespace

std::wstring BuiltProgramPath(const wchar_t* fileName) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + fileName;
}

// The command line is taken by value because CreateProcessW wants a buffer it may write to.
std::string OutputOf(std::wstring commandLine, DWORD timeoutMs) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return "";
    // CreatePipe made both ends inheritable; the program is to get the write end alone.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION program{};
    const bool started = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                        nullptr, &startup, &program) != 0;
    // This process's own write end must go before the reading: while it stayed open, the last
    // ReadFile loop would never see the pipe's end.
    CloseHandle(writeEnd);
    std::string output;
    if (started) {
        // While it runs, only what is there is read, so that a program that never ends cannot hold
        // the read; once it has ended by itself, the rest up to the pipe's end (a program it started
        // may still hold the pipe of one that was ended).
        char buffer[4096];
        DWORD got = 0;
        bool killed = false;
        const ULONGLONG deadline = GetTickCount64() + timeoutMs;
        while (WaitForSingleObject(program.hProcess, 20) == WAIT_TIMEOUT) {
            DWORD waiting = 0;
            // Peeking first keeps ReadFile from blocking on an empty pipe. With 10000 bytes
            // waiting and no more written, three rounds take 4096, 4096 and 1808.
            if (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &waiting, nullptr) && waiting &&
                ReadFile(readEnd, buffer, waiting < sizeof buffer ? waiting : sizeof buffer, &got, nullptr))
                output.append(buffer, got);
            if (GetTickCount64() >= deadline) {
                TerminateProcess(program.hProcess, 1);
                WaitForSingleObject(program.hProcess, 5000);
                killed = true;
            }
        }
        while (!killed && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got) output.append(buffer, got);
        CloseHandle(program.hThread);
        CloseHandle(program.hProcess);
    }
    CloseHandle(readEnd);
    return output;
}

// On success the caller holds both handles and hands them back through Release; ok tells whether
// there are any.
Started StartPanel(WORD showCommand) {
    Started started;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = showCommand;
    // The quotes keep a folder with spaces in one piece, since the program is taken from the
    // command line.
    std::wstring commandLine = L"\"" + BuiltProgramPath(L"quelvane.exe") + L"\"";
    started.ok = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                &started.process) != 0;
    return started;
}

// Returns TRUE even on a match, so that count covers all matches; found is overwritten each time
// and ends as the last one enumerated.
static BOOL CALLBACK CollectPanelWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<WindowSearch*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[64];
    if (GetWindowTextW(window, title, 64) && lstrcmpW(title, QUELVANE_CAPTION_W) == 0 && IsWindowVisible(window) &&
        !GetWindow(window, GW_OWNER) && (search->processId == 0 || owner == search->processId)) {
        search->found = window;
        ++search->count;
    }
    return TRUE;
}

WindowSearch PanelWindows(DWORD processId) {
    WindowSearch search{processId, nullptr, 0};
    // EnumWindows returns after the last callback, so the address of a local is good for its whole
    // run.
    EnumWindows(CollectPanelWindow, reinterpret_cast<LPARAM>(&search));
    return search;
}

// GetDlgItem looks at direct children only, and the controls sit one level deeper, on pages that
// are children of the tab. So each page is asked in turn; without a tab there is none to ask.
HWND PanelPage(HWND window, int controlId) {
    const HWND tab = GetDlgItem(window, IDC_MAIN_PAGE_TAB);
    for (HWND child = GetWindow(tab, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (GetDlgItem(child, controlId)) return child;
    return nullptr;
}

HWND WaitForPanelWindow(DWORD processId) {
    for (DWORD waited = 0; waited < kStartTimeoutMs; waited += 50) {
        const HWND window = PanelWindows(processId).found;
        // The window alone is not enough: until the page with the report date exists, the search
        // goes on.
        if (window && PanelPage(window, IDC_SYSINFO_REPORT_DATE)) return window;
        Sleep(50);
    }
    return nullptr;
}

// The panel must be past WaitForPanelWindow, since the date control is looked up once, before the
// loop. If it is missing then, the loop runs out its time and gives false.
bool ShowSystemInfoAndWaitForIt(HWND window, DWORD timeoutMs) {
    const HWND tab = GetDlgItem(window, IDC_MAIN_PAGE_TAB);
    // One key press for each page to the right, which lands on the system information page only
    // when the tab stands on its first page. The keys are posted, so they may not yet be taken
    // when the polling begins.
    for (int step = 0; step < kSystemInfoPage; ++step) PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
    const HWND date = GetDlgItem(PanelPage(window, IDC_SYSINFO_REPORT_DATE), IDC_SYSINFO_REPORT_DATE);
    // The text is looked at before the time is checked, so a timeout of 0 still gives one look;
    // 250 gives four, at 0, 100, 200 and 300 ms of sleep.
    for (DWORD waited = 0;; waited += 100) {
        wchar_t text[64] = {};
        GetWindowTextW(date, text, 64);
        if (date && lstrcmpW(text, L"______") != 0) return true;
        if (waited >= timeoutMs) return false;
        Sleep(100);
    }
}

namespace {

struct BoxSearch {
    HWND owner;
    HWND found;  // the first
    int count;
};

// #32770 is the window class of system dialogs, message boxes included, so another visible dialog
// with the same owner would count too. A longer class name is cut to the buffer and does not
// match.
BOOL CALLBACK FindOwnedBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<BoxSearch*>(lParam);
    wchar_t className[16];
    // Visible only once its text is set: a box is a window of the thread while it is still set up.
    if (GetWindow(window, GW_OWNER) == search->owner && IsWindowVisible(window) && GetClassNameW(window, className, 16) &&
        lstrcmpW(className, L"#32770") == 0) {
        if (!search->found) search->found = window;
        ++search->count;
    }
    return TRUE;
}

// A message box belongs to the thread that raised it, so the windows of the owner's thread are
// enough to search.
BoxSearch OwnedBoxes(HWND window) {
    BoxSearch search{window, nullptr, 0};
    EnumThreadWindows(GetWindowThreadProcessId(window, nullptr), FindOwnedBox, reinterpret_cast<LPARAM>(&search));
    return search;
}

// The static control that holds a message box's text.
constexpr int kMessageBoxTextId = 0xFFFF;

}  // namespace

HWND OwnedMessageBox(HWND window) { return OwnedBoxes(window).found; }

int OwnedMessageBoxCount(HWND window) { return OwnedBoxes(window).count; }

// Looks once more after the last sleep, and exactly once when timeoutMs is 0.
HWND WaitForOwnedMessageBox(HWND window, DWORD timeoutMs) {
    for (DWORD waited = 0;; waited += 50) {
        if (const HWND box = OwnedMessageBox(window)) return box;
        if (waited >= timeoutMs) return nullptr;
        Sleep(50);
    }
}

// A message longer than 2047 characters is cut there; without the text control the result is
// empty.
std::wstring MessageBoxText(HWND box) {
    wchar_t text[2048] = {};
    GetDlgItemTextW(box, kMessageBoxTextId, text, 2048);
    return text;
}

// Posted, not sent, so the box may still be up on return; a caller that needs it gone has to wait
// for that.
void DismissMessageBox(HWND box) { PostMessageW(box, WM_COMMAND, IDOK, 0); }

namespace {

const wchar_t* const kPanelDefaultsKey = L"Software\\Wine\\AppDefaults\\quelvane.exe";

}  // namespace

bool PutTheDesktopShellOutOfThePanelsReach() {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(kPanelDefaultsKey) + L"\\DllOverrides").c_str(), 0, nullptr,
                        0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const wchar_t disabled[] = L"";
    // The size is in bytes and takes in the terminating null, as a REG_SZ value requires.
    const LONG set = RegSetValueExW(key, L"actxprxy", 0, REG_SZ, reinterpret_cast<const BYTE*>(disabled), sizeof disabled);
    RegCloseKey(key);
    return set == ERROR_SUCCESS;
}

// Removes the panel's whole per-program key, not just the one override, so other settings stored
// there for quelvane.exe go with it.
void BringTheDesktopShellBackInReach() { RegDeleteTreeW(HKEY_CURRENT_USER, kPanelDefaultsKey); }

DWORD WaitForExit(const PROCESS_INFORMATION& process, DWORD timeoutMs) {
    if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0) return STILL_ACTIVE;
    // Reached only once the process has ended, as GetExitCodeProcess would report STILL_ACTIVE for
    // a running one.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process.hProcess, &code);
    return code;
}

void Release(Started& started) {
    if (!started.ok) return;
    // TerminateProcess only starts the end: the next case's start must not meet this one still
    // holding the panel's name or its window.
    if (WaitForSingleObject(started.process.hProcess, 0) == WAIT_TIMEOUT && TerminateProcess(started.process.hProcess, 9))
        WaitForSingleObject(started.process.hProcess, 5000);
    CloseHandle(started.process.hThread);
    CloseHandle(started.process.hProcess);
    // Makes a second Release of the same object do nothing, so that its handles are not closed
    // twice.
    started.ok = false;
}

LRESULT Answer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Stays 0 when the call times out, so a caller cannot tell that from a true answer of 0.
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &answer);
    return static_cast<LRESULT>(answer);
}

bool WaitUntilTaken(HWND window) {
    const HWND list = GetDlgItem(window, IDC_MAIN_POWER_SOURCE_LIST);
    // The mark must differ from the present selection, or it would show before the posted message
    // was taken: selection 0 gives 1, while 1 or none (-1) gives 0. The list needs two entries for
    // 1 to show, and it is left on the mark.
    const LRESULT mark = Answer(list, CB_GETCURSEL) == 0 ? 1 : 0;
    PostMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(mark), 0);
    for (int waited = 0; waited < 20000; waited += 20) {
        if (Answer(list, CB_GETCURSEL) == mark) return true;
        Sleep(20);
    }
    return false;
}

bool WaitUntilEnabled(HWND window) {
    for (int waited = 0; waited < 100; ++waited) {
        if (IsWindowEnabled(window)) return true;
        Sleep(100);
    }
    return false;
}
