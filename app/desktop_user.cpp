// WTSAPI32 is no KnownDLL: it is loaded by its full path in the system folder, and asked for its
// two entry points, so that the exe's import table keeps to the system's own libraries.
#include "app/desktop_user.h"

#include <windows.h>
#include <sddl.h>
#include <wtsapi32.h>

#include <vector>

#include "settings/system_library.h"
#include "settings/user_hive.h"

namespace {

// The API allocates the text and LocalFree must release it, so it is copied first. A null SID or a
// failed conversion gives an empty string, which the functions below pass on as "not known".
std::wstring SidText(PSID sid) {
    wchar_t* text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text)) return std::wstring();
    std::wstring owned(text);
    LocalFree(text);
    return owned;
}

// The first query only asks for the size. The SID lies inside the buffer, so it is turned into
// text while the vector still exists; the token can be closed before that.
std::wstring TokenUserSid(HANDLE process) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::wstring();
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size ? size : 1);
    const bool asked = size && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return asked ? SidText(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid) : std::wstring();
}

// The process id stays 0 if the shell window has gone meanwhile, and no process is opened then.
// The limited query right is enough for reading the token's user.
std::wstring ShellProcessUserSid(HWND shell) {
    DWORD processId = 0;
    GetWindowThreadProcessId(shell, &processId);
    const HANDLE process = processId ? OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId) : nullptr;
    if (!process) return std::wstring();
    std::wstring sid = TokenUserSid(process);
    CloseHandle(process);
    return sid;
}

using QuerySessionFn = BOOL(WINAPI*)(HANDLE, DWORD, WTS_INFO_CLASS, LPWSTR*, DWORD*);
using FreeMemoryFn = void(WINAPI*)(void*);

// The text belongs to WTSAPI32 and goes back through its own release function, after the copy is
// made.
std::wstring SessionText(QuerySessionFn query, FreeMemoryFn release, WTS_INFO_CLASS what) {
    wchar_t* text = nullptr;
    DWORD bytes = 0;
    if (!query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, what, &text, &bytes) || !text) return std::wstring();
    std::wstring owned(text);
    release(text);
    return owned;
}

// The first lookup is expected to fail and only fills in the sizes. The domain buffer is needed
// for the second to succeed, although its content is not used.
std::wstring SidOfAccount(const std::wstring& account) {
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use{};
    LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
    if (!sidSize) return std::wstring();
    std::vector<BYTE> sid(sidSize);
    std::vector<wchar_t> domain(domainSize ? domainSize : 1);
    if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &use))
        return std::wstring();
    return SidText(sid.data());
}

}  // namespace

// Joins domain and user, so that DESK and ann are looked up as DESK\ann and not as another account
// with the same name. Without a domain the bare user name is looked up; without a user name the
// result is empty.
std::wstring SessionUserSid() {
    const HMODULE wtsapi = LoadSystemLibrary(L"wtsapi32.dll");
    if (!wtsapi) return std::wstring();
    const auto query = ResolveEntryPoint<QuerySessionFn>(wtsapi, "WTSQuerySessionInformationW");
    const auto release = ResolveEntryPoint<FreeMemoryFn>(wtsapi, "WTSFreeMemory");
    std::wstring sid;
    if (query && release) {
        const std::wstring user = SessionText(query, release, WTSUserName);
        const std::wstring domain = SessionText(query, release, WTSDomainName);
        if (!user.empty()) sid = SidOfAccount(domain.empty() ? user : domain + L"\\" + user);
    }
    // Last, because both function pointers lead into this library; the SID is already the caller's
    // own copy.
    FreeLibrary(wtsapi);
    return sid;
}

// GetCurrentProcess gives a pseudo handle, which needs no closing.
std::wstring PanelUserSid() { return TokenUserSid(GetCurrentProcess()); }

// The session's user is asked for only when a shell window exists but its process does not reveal
// a user. With no shell window the answer is empty at once.
std::wstring DesktopUserSid() {
    const HWND shell = GetShellWindow();
    if (!shell) return std::wstring();
    const std::wstring sid = ShellProcessUserSid(shell);
    return sid.empty() ? SessionUserSid() : sid;
}

// Another user's hive is chosen only when both SIDs are known and differ, as when a standard user
// starts the panel with an administrator's password. If either is empty, null is passed, just as
// for the same user.
void ChoosePerUserHive() {
    const std::wstring desktop = DesktopUserSid();
    const std::wstring panel = PanelUserSid();
    const bool otherUser = !desktop.empty() && !panel.empty() && lstrcmpiW(desktop.c_str(), panel.c_str()) != 0;
    UsePerUserHiveOf(otherUser ? desktop.c_str() : nullptr);
}
