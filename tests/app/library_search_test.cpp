// The DLL search restricted at start-up, each case in a process of its own (ctest runs one filter
// each), as the panel's start is: with SetDefaultDllDirectories the search is restricted and nothing
// is loaded ahead; without it (Windows 7 without its loader update, the export hidden by passing
// null) the libraries that system DLLs load by bare name later are loaded first by their full path
// in the system directory, a name whose file is missing there is skipped, and nothing of that name
// is loaded from anywhere else.
//
// Under Wine cryptbase.dll and clbcatq.dll do not exist in a prefix, so only their skipping is seen;
// SetDllDirectoryW(L"") answers TRUE but leaves the current directory in the search, and no call
// tells whether it was made, so that part is not checked here.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/library_search.h"

namespace {

const wchar_t* const kPreloaded[] = {L"uxtheme.dll", L"dwmapi.dll",   L"cryptbase.dll", L"propsys.dll",
                                     L"userenv.dll", L"setupapi.dll", L"apphelp.dll",   L"oleacc.dll",
                                     L"clbcatq.dll", L"version.dll"};

std::wstring Lower(std::wstring text) {
    CharLowerW(&text[0]);
    return text;
}

std::wstring SystemFile(const wchar_t* name) {
    wchar_t directory[MAX_PATH];
    const UINT length = GetSystemDirectoryW(directory, MAX_PATH);
    return Lower(std::wstring(directory, length) + L"\\" + name);
}

std::wstring LoadedFrom(const wchar_t* name) {
    const HMODULE module = GetModuleHandleW(name);
    if (!module) return {};
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    return Lower(std::wstring(path, length));
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

DWORD g_flagsAsked = 0;
int g_calls = 0;

BOOL WINAPI RecordingSetDefaultDllDirectories(DWORD flags) {
    g_flagsAsked = flags;
    ++g_calls;
    return FindSetDefaultDllDirectories()(flags);
}

TEST(LibrarySearch, WithSetDefaultDllDirectoriesTheSearchIsRestrictedAndNothingLoadedAhead) {
    ASSERT_NE(FindSetDefaultDllDirectories(), nullptr) << "Wine 8 and Windows 8 and later export it";
    std::wstring before[ARRAYSIZE(kPreloaded)];
    for (size_t i = 0; i < ARRAYSIZE(kPreloaded); ++i) before[i] = LoadedFrom(kPreloaded[i]);

    EXPECT_TRUE(RestrictLibrarySearch(RecordingSetDefaultDllDirectories));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_flagsAsked, static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
    for (size_t i = 0; i < ARRAYSIZE(kPreloaded); ++i)
        EXPECT_EQ(LoadedFrom(kPreloaded[i]), before[i]) << kPreloaded[i] << " was loaded ahead";
}

TEST(LibrarySearch, WithoutSetDefaultDllDirectoriesTheLibrariesAreLoadedFromTheSystemDirectory) {
    int present = 0;
    EXPECT_FALSE(RestrictLibrarySearch(nullptr));
    for (const wchar_t* name : kPreloaded) {
        const std::wstring system = SystemFile(name);
        if (Exists(system)) {
            ++present;
            EXPECT_EQ(LoadedFrom(name), system) << name;
        } else {
            EXPECT_EQ(LoadedFrom(name), L"") << name << " is not in the system directory, yet was loaded";
        }
    }
    EXPECT_GE(present, 8) << "only cryptbase.dll and clbcatq.dll are missing from a Wine prefix";
}

}  // namespace
