// The released exe unpacked into a folder of the user's that already holds someone else's version.dll
// and uxtheme.dll (tests/fixtures/planted_library.cpp): the panel shows its window and fills its
// system information page, the planted uxtheme.dll is never loaded, and no file's version is read
// through the planted version.dll.
//
// What the override does and does not prove. Wine has no KnownDLLs and prefers its own builtin
// libraries; with version and uxtheme set to "native,builtin" for quelvane.exe alone
// (HKCU\Software\Wine\AppDefaults\quelvane.exe\DllOverrides), its loader takes a library of that
// name from the usual search order, the exe's folder first, as Windows does for a name that is not a
// KnownDLL. A panel that imports VERSION or COMCTL32 runs the planted code here (seen on the exe that
// imported both: its file-version reads went to the planted version.dll, and Wine's COMCTL32 loaded
// the planted uxtheme.dll as it started). It does not show Windows' own graph of dependencies, its
// KnownDLLs, its WinSxS or DependentLoadFlags (Wine ignores the field). Wine's USER32 imports VERSION
// itself (Windows' does not) and asks it about the exe as the process starts, so under Wine the
// planted version.dll is loaded into every process started from that folder, before the panel's
// first line, whatever the panel does: what can be shown is that the panel's own reads never go to
// it. DxDiag is switched off for the panel (dxdiagn disabled), so that its DirectX field comes from
// the file versions it reads itself, and that field must be what the system's own files give.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "resources/core/resource.h"
#include "sysinfo/core/directx_rules.h"
#include "sysinfo/directx_version.h"
#include "sysinfo/version_entry_points.h"
#include "tests/support/panel_process.h"

namespace {

std::wstring g_releasedExe;

// A folder of the user's own, as a Downloads folder is. Not the profile's Downloads: Wine links it
// (as Desktop and Documents) to the Unix home folder, which every prefix shares, so the two builds'
// runs side by side copied their exe and plants into one folder (an x86 run then started the x64
// exe, and its x86 plants were not loaded). The profile's temporary folder is the prefix's own.
std::wstring UsersOwnFolder() {
    wchar_t temp[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    std::wstring folder = std::wstring(temp, length) + L"quelvane-planted";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

void SetOverride(HKEY key, const wchar_t* name, const wchar_t* value) {
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                   static_cast<DWORD>((lstrlenW(value) + 1) * sizeof(wchar_t)));
}

std::string ReadLog(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string text(65536, '\0');
    DWORD read = 0;
    ReadFile(file, &text[0], static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    text.resize(read);
    return text;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// What the panel's file probe gives with the system's own VERSION.DLL, read in this process.
std::wstring DirectXOfTheSystemFiles() {
    ResolveVersionEntryPoints();
    DWORD major = 0, minor = 0;
    wchar_t letter = L' ';
    ProbeDirectXFiles(&major, &minor, &letter);
    const std::u16string text = DirectXText({major, minor, static_cast<char16_t>(letter)});
    return std::wstring(text.begin(), text.end());
}

// Started in its own folder, as from Explorer.
bool StartIn(const std::wstring& folder, const std::wstring& exe, Started* started) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    std::wstring commandLine = L"\"" + exe + L"\"";
    started->ok = CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                                 &startup, &started->process) != 0;
    return started->ok;
}

void Close(HWND window) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
}

TEST(PlantedLibraries, NeitherRunsInThePanelStartedFromTheirFolder) {
    const std::wstring folder = UsersOwnFolder();
    const std::wstring exe = folder + L"\\quelvane.exe";
    ASSERT_TRUE(CopyFileW(g_releasedExe.c_str(), exe.c_str(), FALSE)) << GetLastError();
    for (const wchar_t* name : {L"version.dll", L"uxtheme.dll"}) {
        const std::wstring planted = BuiltProgramPath((std::wstring(L"planted_") + name).c_str());
        ASSERT_TRUE(CopyFileW(planted.c_str(), (folder + L"\\" + name).c_str(), FALSE)) << name;
    }
    const std::wstring log = folder + L"\\planted.log";
    DeleteFileW(log.c_str());

    HKEY overrides = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\quelvane.exe\\DllOverrides", 0,
                              nullptr, 0, KEY_SET_VALUE, nullptr, &overrides, nullptr),
              ERROR_SUCCESS);
    SetOverride(overrides, L"version", L"native,builtin");
    SetOverride(overrides, L"uxtheme", L"native,builtin");
    SetOverride(overrides, L"dxdiagn", L"");
    RegCloseKey(overrides);

    Started started;
    ASSERT_TRUE(StartIn(folder, exe, &started));
    const HWND window = WaitForPanelWindow(started.process.dwProcessId);
    EXPECT_NE(window, nullptr) << "the panel never showed its window";
    if (window) {
        EXPECT_TRUE(ShowSystemInfoAndWaitForIt(window, 30000)) << "the system information page was never filled";
        wchar_t directx[32] = {};
        GetWindowTextW(GetDlgItem(PanelPage(window, IDC_SYSINFO_DIRECTX_VERSION), IDC_SYSINFO_DIRECTX_VERSION), directx,
                       32);
        EXPECT_EQ(std::wstring(directx), DirectXOfTheSystemFiles())
            << "the DirectX version from the files the panel read";
        Close(window);
    }
    EXPECT_EQ(WaitForExit(started.process, 15000), 0u);
    Release(started);

    const std::string planted = ReadLog(log);
    // Wine's USER32 imports VERSION and asks it for the exe's own version information as the
    // process starts: those lines show the override in force (see above). The panel's own reads
    // are of the DirectX libraries in the system directory.
    EXPECT_NE(planted.find("version.dll loaded"), std::string::npos) << planted;
    char system[MAX_PATH];
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    const std::string systemFolder = Lower(std::string(system, length) + "\\");
    EXPECT_EQ(Lower(planted).find(" " + systemFolder), std::string::npos)
        << "the panel read file versions through the planted library:\n" << planted;
    EXPECT_EQ(planted.find("uxtheme.dll loaded"), std::string::npos) << planted;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: release_planted_libraries_tests <path of the released quelvane.exe>\n");
        return 2;
    }
    g_releasedExe = argv[1];
    return RUN_ALL_TESTS();
}
