// The built panel's visit-site button with a stand-in browser registered as the prefix's http and
// https open command: every click starts the browser once, with the site's address, and the
// browser is not the panel's child. Wine runs every program elevated, so the panel hands the
// address to the desktop's shell, which starts the browser itself. With every thread of the
// shell's process suspended (a hung shell), the window still answers and closes. With the shell
// out of the panel's reach, the elevated panel shows the address and starts no browser.
#include <windows.h>
#include <commctrl.h>
#include <exdisp.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#include "tests/support/panel_process.h"

namespace {

// Wine's shell reads its protocol handlers from HKEY_LOCAL_MACHINE only (a per-user
// HKEY_CURRENT_USER\Software\Classes entry is not merged in), so the test registers there.
const wchar_t* const kSchemes[] = {L"http", L"https"};

// What a scheme's open command was before the test, to be put back.
struct SavedCommand {
    std::wstring createdKey;  // the first key of the path that the registration created, or empty
    bool hadValue = false;
    DWORD type = REG_SZ;
    std::vector<BYTE> data;
};

std::wstring SchemeKey(const wchar_t* scheme) { return std::wstring(L"Software\\Classes\\") + scheme; }
std::wstring CommandKey(const wchar_t* scheme) { return SchemeKey(scheme) + L"\\shell\\open\\command"; }

bool KeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

SavedCommand SaveCommand(const wchar_t* scheme) {
    SavedCommand saved;
    std::wstring path = SchemeKey(scheme);
    for (const wchar_t* part : {L"", L"\\shell", L"\\open", L"\\command"}) {
        path += part;
        if (!KeyExists(path)) {
            saved.createdKey = path;
            return saved;
        }
    }
    DWORD size = 0;
    if (RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, RRF_RT_ANY | RRF_NOEXPAND, &saved.type, nullptr,
                     &size) != ERROR_SUCCESS)
        return saved;
    saved.data.resize(size);
    saved.hadValue = RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, RRF_RT_ANY | RRF_NOEXPAND, &saved.type,
                                  saved.data.data(), &size) == ERROR_SUCCESS;
    saved.data.resize(size);
    return saved;
}

bool SetCommand(const wchar_t* scheme, const std::wstring& command) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, CommandKey(scheme).c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
        return false;
    const LONG result = RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void RestoreCommand(const wchar_t* scheme, const SavedCommand& saved) {
    if (!saved.createdKey.empty()) {
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, saved.createdKey.c_str());
        return;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, CommandKey(scheme).c_str(), 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
    if (saved.hadValue)
        RegSetValueExW(key, nullptr, 0, saved.type, saved.data.data(), static_cast<DWORD>(saved.data.size()));
    else
        RegDeleteValueW(key, nullptr);
    RegCloseKey(key);
}

struct BrowserStart {
    DWORD processId;
    std::string address;
};

struct ProcessFacts {
    bool found = false;
    DWORD parentId = 0;
    std::wstring exeFile;
};

ProcessFacts FindProcess(DWORD processId) {
    ProcessFacts facts;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return facts;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID != processId) continue;
        facts = {true, entry.th32ParentProcessID, entry.szExeFile};
        break;
    }
    CloseHandle(snapshot);
    return facts;
}

std::string SiteAddress() {
    const HMODULE panel = LoadLibraryExW(BuiltProgramPath(L"quelvane.exe").c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!panel) return {};
    wchar_t address[256];
    const int length = LoadStringW(panel, IDS_SITE_ADDRESS, address, ARRAYSIZE(address));
    FreeLibrary(panel);
    return std::string(address, address + (length > 0 ? length : 0));
}

// Whether the desktop's shell serves its windows' class within timeoutMs. In a prefix whose desktop
// starts with the test's own first window, Wine's explorer serves it some seconds later, more on a
// loaded machine: past the panel's bound, a click would rightly open nothing. A user's Explorer has
// long been running when the button is clicked.
bool ShellAnswers(DWORD timeoutMs) {
    GetDesktopWindow();  // Wine starts the desktop's explorer for the first program that asks for it
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return false;
    bool answered = false;
    for (const DWORD start = GetTickCount(); !answered && GetTickCount() - start < timeoutMs;) {
        IUnknown* windows = nullptr;
        answered = SUCCEEDED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                              reinterpret_cast<void**>(&windows)));
        if (windows) windows->Release();
        if (!answered) Sleep(250);
    }
    CoUninitialize();
    return answered;
}

class VisitSite : public testing::Test {
protected:
    void SetUp() override {
        const DWORD start = GetTickCount();
        ASSERT_TRUE(ShellAnswers(60000)) << "the desktop's shell never came up";
        std::printf("the desktop's shell answered after %lu ms\n", GetTickCount() - start);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        log_ = std::wstring(temp) + L"quelvane-browser-" + std::to_wstring(GetCurrentProcessId()) + L".log";
        DeleteFileW(log_.c_str());
        const std::wstring command =
            L"\"" + BuiltProgramPath(L"browser_standin.exe") + L"\" \"" + log_ + L"\" \"%1\"";
        for (int i = 0; i < 2; ++i) {
            saved_[i] = SaveCommand(kSchemes[i]);
            ASSERT_TRUE(SetCommand(kSchemes[i], command));
        }
    }
    void TearDown() override {
        for (const BrowserStart& start : Starts()) {
            const HANDLE browser = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, start.processId);
            if (!browser) continue;
            TerminateProcess(browser, 0);
            WaitForSingleObject(browser, 5000);
            CloseHandle(browser);
        }
        for (int i = 0; i < 2; ++i) RestoreCommand(kSchemes[i], saved_[i]);
        DeleteFileW(log_.c_str());
    }

    std::vector<BrowserStart> Starts() const {
        std::vector<BrowserStart> starts;
        std::ifstream file(std::string(log_.begin(), log_.end()));
        for (std::string line; std::getline(file, line);) {
            std::istringstream words(line);
            std::string program, event;
            BrowserStart start{};
            if (words >> program >> event >> start.processId >> start.address) starts.push_back(start);
        }
        return starts;
    }
    bool WaitForStarts(size_t count) const {
        for (int waited = 0; waited < 300; ++waited) {
            if (Starts().size() >= count) return true;
            Sleep(100);
        }
        return false;
    }

    std::wstring log_;
    SavedCommand saved_[2];
};

// Every thread of this prefix's explorer.exe suspended, as a shell hung in a dead network drive
// or a looping extension is: a COM call into it then never returns. Resumed when the test ends.
struct SuspendedShell {
    std::vector<HANDLE> threads;
};

DWORD ShellProcessId() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    DWORD found = 0;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more && !found; more = Process32NextW(snapshot, &entry))
        if (lstrcmpiW(entry.szExeFile, L"explorer.exe") == 0) found = entry.th32ProcessID;
    CloseHandle(snapshot);
    return found;
}

int ThreadCount(DWORD processId) {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == processId;
    CloseHandle(snapshot);
    return count;
}

// A click while the last one's thread still exists starts nothing, by design: before the next
// click, the panel is back to the threads it had before the last one (or ten seconds have passed,
// where the apartment kept a thread of COM's own).
void WaitForVisitThreadToEnd(DWORD processId, int threadsBefore) {
    for (int waited = 0; waited < 200 && ThreadCount(processId) > threadsBefore; ++waited) Sleep(50);
}

void SuspendShell(SuspendedShell* shell) {
    const DWORD processId = ShellProcessId();
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (!processId || snapshot == INVALID_HANDLE_VALUE) return;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != processId) continue;
        const HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID);
        if (thread && SuspendThread(thread) != static_cast<DWORD>(-1))
            shell->threads.push_back(thread);
        else if (thread)
            CloseHandle(thread);
    }
    CloseHandle(snapshot);
}

void ResumeShell(SuspendedShell* shell) {
    for (const HANDLE thread : shell->threads) {
        ResumeThread(thread);
        CloseHandle(thread);
    }
    shell->threads.clear();
}

class VisitSiteWithHungShell : public VisitSite {
protected:
    void TearDown() override {
        ResumeShell(&shell_);
        VisitSite::TearDown();
    }
    SuspendedShell shell_;
};

// Not judged in milliseconds, so not run alone with the case above.
class VisitSiteAfterAStuckChain : public VisitSiteWithHungShell {};

class VisitSiteWithoutAShell : public VisitSite {
protected:
    void SetUp() override {
        VisitSite::SetUp();
        ASSERT_TRUE(PutTheDesktopShellOutOfThePanelsReach());
    }
    void TearDown() override {
        BringTheDesktopShellBackInReach();
        VisitSite::TearDown();
    }
};

struct ShownBox {
    DWORD processId;
    HWND mainWindow;
    HWND found;
};

// A visible message box of the panel's process other than its main window; the panel shows it
// from the visit's thread, without an owner.
BOOL CALLBACK FindShownBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<ShownBox*>(lParam);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    wchar_t className[16] = {};
    if (processId == search->processId && window != search->mainWindow && IsWindowVisible(window) &&
        GetClassNameW(window, className, 16) && lstrcmpW(className, L"#32770") == 0 && GetDlgItem(window, 0xFFFF))
        search->found = window;
    return TRUE;
}

HWND WaitForShownBox(DWORD processId, HWND mainWindow, DWORD timeoutMs) {
    for (DWORD waited = 0; waited <= timeoutMs; waited += 100) {
        ShownBox search{processId, mainWindow, nullptr};
        EnumWindows(FindShownBox, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        Sleep(100);
    }
    return nullptr;
}

TEST_F(VisitSiteWithoutAShell, AnElevatedPanelShowsTheAddressAndStartsNoBrowser) {
    const std::string address = SiteAddress();
    ASSERT_FALSE(address.empty());
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    // Once the panel runs, no early return: a panel left running would hold the test's output open.
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    EXPECT_NE(window, nullptr);
    const HWND button = window ? GetDlgItem(window, IDC_MAIN_VISIT_SITE) : nullptr;
    EXPECT_NE(button, nullptr);
    if (button) {
        PostMessageW(button, BM_CLICK, 0, 0);
        const HWND box = WaitForShownBox(panel.process.dwProcessId, window, 10000);
        EXPECT_NE(box, nullptr) << "no message box with the address";
        if (box) {
            const std::wstring text = MessageBoxText(box);
            EXPECT_NE(text.find(std::wstring(address.begin(), address.end())), std::wstring::npos)
                << std::string(text.begin(), text.end());
        }
        Sleep(2000);  // a browser started by the click would have logged by now
        EXPECT_TRUE(Starts().empty()) << "the elevated panel started the browser";
        if (box) DismissMessageBox(box);
    }
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

TEST_F(VisitSite, EveryClickStartsTheBrowserOnceAndNotAsThePanelsChild) {
    const std::string address = SiteAddress();
    ASSERT_FALSE(address.empty());
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    // Once the panel runs, no early return: a panel left running would hold the test's output open.
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    EXPECT_NE(window, nullptr);
    const HWND button = window ? GetDlgItem(window, IDC_MAIN_VISIT_SITE) : nullptr;
    EXPECT_NE(button, nullptr);

    bool started = button != nullptr;
    const int threadsBefore = ThreadCount(panel.process.dwProcessId);
    for (size_t click = 1; started && click <= 2; ++click) {
        if (click > 1) WaitForVisitThreadToEnd(panel.process.dwProcessId, threadsBefore);
        PostMessageW(button, BM_CLICK, 0, 0);
        started = WaitForStarts(click);
        EXPECT_TRUE(started) << "click " << click << " started no browser";
    }
    if (started) Sleep(1000);  // a second start of either click would have logged by now
    const std::vector<BrowserStart> starts = Starts();
    if (started) {
        EXPECT_EQ(starts.size(), 2u);
    }
    for (const BrowserStart& start : starts) {
        EXPECT_EQ(start.address, address);
        const ProcessFacts browser = FindProcess(start.processId);
        EXPECT_TRUE(browser.found) << "browser " << start.processId << " ended by itself";
        if (!browser.found) continue;
        const ProcessFacts parent = FindProcess(browser.parentId);
        EXPECT_NE(browser.parentId, panel.process.dwProcessId)
            << "the browser was started by the panel, with its rights";
        std::wcout << L"browser " << start.processId << L" parent " << browser.parentId << L" "
                   << parent.exeFile << L"\n";
    }

    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    if (WaitForSingleObject(panel.process.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(panel.process.hProcess, 1);
    Release(panel);
}

// A click hands the address to a shell that does not answer: every message the window is sent
// for the next 3 s is answered within 100 ms, a second click starts nothing, and no browser is
// started by the panel once the shell is given up. Then either the panel is closed while the shell
// still hangs, or the shell answers again: the given-up chain goes on to it but asks it nothing,
// its thread ends, and a click after that opens the site once, through the shell. Either way a
// close ends the process with 0.
TEST_F(VisitSiteWithHungShell, TheWindowAnswersAndClosesWhileTheShellHangs) {
    const struct {
        const char* name;
        bool shellComesBack;
    } cases[] = {{"closed while the shell hangs", false}, {"the shell answers again", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started panel = StartPanel(SW_SHOWNORMAL);
        ASSERT_TRUE(panel.ok);
        const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
        ASSERT_NE(window, nullptr);
        const HWND button = GetDlgItem(window, IDC_MAIN_VISIT_SITE);
        // Wine's first message from another process to a new panel takes some 100 ms on the x86
        // build whatever the panel does; that one is sent before the click and not judged.
        DWORD_PTR ignored = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
        SuspendShell(&shell_);
        if (shell_.threads.empty()) {
            Release(panel);
            FAIL() << "no explorer.exe in the test prefix";
        }

        PostMessageW(button, BM_CLICK, 0, 0);
        // The window itself, and controls of its thread (the tab's selection, the button's text).
        const struct {
            HWND target;
            UINT message;
        } probes[] = {{window, WM_NULL}, {GetDlgItem(window, IDC_MAIN_PAGE_TAB), TCM_GETCURSEL}, {button, WM_GETTEXTLENGTH}};
        const ULONGLONG clicked = GetTickCount64();
        int unanswered = 0;
        ULONGLONG longest = 0, longestAt = 0;
        for (size_t probe = 0; GetTickCount64() - clicked < 3000; ++probe) {
            DWORD_PTR answer = 0;
            const auto& p = probes[probe % ARRAYSIZE(probes)];
            const ULONGLONG sent = GetTickCount64();
            if (!SendMessageTimeoutW(p.target, p.message, 0, 0, SMTO_NORMAL, 100, &answer)) ++unanswered;
            if (GetTickCount64() - sent > longest) {
                longest = GetTickCount64() - sent;
                longestAt = sent - clicked;
            }
            Sleep(20);
        }
        std::printf("longest answer %llu ms, sent %llu ms after the click\n", longest, longestAt);
        EXPECT_EQ(unanswered, 0) << "messages left unanswered for over 100 ms after the click";
        PostMessageW(button, BM_CLICK, 0, 0);  // while the first click's thread still waits: nothing
        Sleep(6000);  // past the bound after which the shell is given up
        EXPECT_TRUE(Starts().empty()) << "a browser was started while the shell hung";

        if (c.shellComesBack) {
            ResumeShell(&shell_);
            Sleep(2000);
            EXPECT_TRUE(Starts().empty()) << "the given-up chain still asked the shell";
            PostMessageW(button, BM_CLICK, 0, 0);
            EXPECT_TRUE(WaitForStarts(1)) << "a click after the shell came back opened nothing";
            Sleep(1000);
            // No ASSERT from here on: the panel must still be closed.
            const std::vector<BrowserStart> starts = Starts();
            EXPECT_EQ(starts.size(), 1u);
            for (const BrowserStart& start : starts)
                EXPECT_NE(FindProcess(start.processId).parentId, panel.process.dwProcessId);
        }

        PostMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForExit(panel.process, 20000), 0u) << "the close was held by the shell";
        Release(panel);
        ResumeShell(&shell_);
    }
}

// Two clicks while the shell hangs, the second past the first one's bound: the first chain is
// abandoned in the shell's call and the second starts a chain of its own. The shell then answers
// again within the second click's bound: that click opens the site once, the abandoned chain asks
// the shell nothing, and a third click, with the shell answering, opens it once more.
TEST_F(VisitSiteAfterAStuckChain, AClickPastTheBoundTriesAgainAndEachClickOpensAtMostOnce) {
    const std::string address = SiteAddress();
    ASSERT_FALSE(address.empty());
    Started panel = StartPanel(SW_SHOWNORMAL);
    ASSERT_TRUE(panel.ok);
    // Once the panel runs, no early return: a panel left running would hold the test's output open.
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    EXPECT_NE(window, nullptr);
    const HWND button = window ? GetDlgItem(window, IDC_MAIN_VISIT_SITE) : nullptr;
    EXPECT_NE(button, nullptr);
    const int threadsBefore = ThreadCount(panel.process.dwProcessId);
    SuspendShell(&shell_);
    EXPECT_FALSE(shell_.threads.empty()) << "no explorer.exe in the test prefix";

    if (button && !shell_.threads.empty()) {
        PostMessageW(button, BM_CLICK, 0, 0);
        Sleep(6000);  // past the first click's bound
        PostMessageW(button, BM_CLICK, 0, 0);
        Sleep(500);
        EXPECT_TRUE(Starts().empty()) << "a browser was started while the shell hung";
        ResumeShell(&shell_);
        EXPECT_TRUE(WaitForStarts(1)) << "the click past the bound opened nothing once the shell answered";
        Sleep(2000);  // the abandoned chain has gone on to the shell by now
        EXPECT_EQ(Starts().size(), 1u) << "two clicks opened other than once";

        WaitForVisitThreadToEnd(panel.process.dwProcessId, threadsBefore);
        PostMessageW(button, BM_CLICK, 0, 0);
        EXPECT_TRUE(WaitForStarts(2)) << "a click with the shell answering again opened nothing";
        Sleep(1000);
        const std::vector<BrowserStart> starts = Starts();
        EXPECT_EQ(starts.size(), 2u);
        for (const BrowserStart& start : starts) {
            EXPECT_EQ(start.address, address);
            std::printf("browser %lu parent %lu\n", start.processId, FindProcess(start.processId).parentId);
        }
        // The second click's chain met the shell as it woke: an activation refused within the
        // bound lets the panel open the site itself, as with no shell. The third met it awake.
        if (!starts.empty()) {
            EXPECT_NE(FindProcess(starts.back().processId).parentId, panel.process.dwProcessId)
                << "the shell answering again was not asked";
        }
    }

    ResumeShell(&shell_);
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(panel.process, 20000), 0u);
    Release(panel);
}

}  // namespace
