// Start-up under Wine, inside one running wineserver: from CreateProcess to the main dialog being
// visible with its first curve picture set, against the floor program (one dialog of the same
// template size, shown) and against the panel's own templates shown with no code. Alternating
// starts; medians and their ratios. Then what the templates' windows cost, class by class.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kStarts = 12;
constexpr int kCurvePictureId = 1053;

std::wstring Folder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    const std::wstring full(path, length);
    return full.substr(0, full.find_last_of(L"\\/") + 1);
}

struct Search {
    DWORD processId;
    HWND window;
};

BOOL CALLBACK FindVisible(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window)) {
        search->window = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK FindPicture(HWND child, LPARAM lParam) {
    if (GetDlgCtrlID(child) == kCurvePictureId) {
        *reinterpret_cast<HWND*>(lParam) = child;
        return FALSE;
    }
    return TRUE;
}

bool PictureSet(HWND window) {
    HWND picture = nullptr;
    EnumChildWindows(window, FindPicture, reinterpret_cast<LPARAM>(&picture));
    return picture && SendMessageW(picture, STM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds from CreateProcess to ready, or a negative number when it never got there. Ready is
// a visible window (for the panel, with its picture set) whose thread answers a sent message: all
// three programs paint before they enter their message loop, so that is the end of the first paint.
double TimeStart(const std::wstring& program, bool waitForPicture) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    LARGE_INTEGER start, ready;
    QueryPerformanceCounter(&start);
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return -1;
    Search search{process.dwProcessId, nullptr};
    double elapsed = -1;
    for (int poll = 0; poll < 30000; ++poll) {
        search.window = nullptr;
        EnumWindows(FindVisible, reinterpret_cast<LPARAM>(&search));
        if (search.window && (!waitForPicture || PictureSet(search.window)) &&
            SendMessageTimeoutW(search.window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, nullptr)) {
            QueryPerformanceCounter(&ready);
            elapsed = 1000 * Seconds(start, ready);
            break;
        }
        Sleep(1);
    }
    if (search.window) PostMessageW(search.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

// The templates floor run once with a file to write: what the windows of each class cost to create.
void PrintCreationTimes(const std::wstring& templates) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"quelvane-template-windows.txt";
    DeleteFileW(path.c_str());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + templates + L"\" " + path;
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) return;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    FILE* in = _wfopen(path.c_str(), L"r");
    if (!in) return;
    std::printf("the templates' windows by class, charged from each creation to the next:\n");
    char line[256];
    while (std::fgets(line, sizeof line, in)) std::fputs(line, stdout);
    std::fclose(in);
    DeleteFileW(path.c_str());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    const std::wstring panel = Folder() + L"quelvane.exe";
    const std::wstring floor = Folder() + L"startup_floor.exe";
    const std::wstring templates = Folder() + L"startup_templates_floor.exe";
    TimeStart(panel, true);  // the first start of each loads Wine's DLLs into the cache
    TimeStart(floor, false);
    TimeStart(templates, false);
    std::vector<double> panelTimes, floorTimes, templateTimes;
    for (int i = 0; i < kStarts; ++i) {
        panelTimes.push_back(TimeStart(panel, true));
        floorTimes.push_back(TimeStart(floor, false));
        templateTimes.push_back(TimeStart(templates, false));
    }
    const double panelMedian = Median(panelTimes);
    const double floorMedian = Median(floorTimes);
    const double templatesMedian = Median(templateTimes);
    std::printf("panel, to the first curve picture:  median %7.1f ms over %d starts\n", panelMedian, kStarts);
    std::printf("floor, one dialog of the same size: median %7.1f ms over %d starts\n", floorMedian, kStarts);
    std::printf("the panel's four templates, no code: median %7.1f ms\n", templatesMedian);
    std::printf("panel / floor                       %7.2f\n", panelMedian / floorMedian);
    std::printf("panel / templates alone             %7.2f\n", panelMedian / templatesMedian);
    PrintCreationTimes(templates);
    return 0;
}
