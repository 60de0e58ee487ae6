// The start-up floor of the panel itself: its own four dialog templates (the main dialog and its
// three pages as children of the tab control), created, shown with the colour page showing, and
// painted, with no code behind them. Built three times: startup_templates_com_floor also does,
// before the dialog exists, what the panel's start must do there (ole32 loaded with the program,
// CoInitialize); startup_templates_floor does not, so that the two differ by that alone. Its
// distance to the plain floor is what the templates' controls cost. startup_content_floor, the
// floor the panel is measured against, also writes the label catalogue's texts, tab items and
// list items into them, in the language the panel would start in: the panel's content, without
// loading the store, refreshing the controls, fitting the texts or drawing the curve.
//
// Started with a file name, it creates and paints the templates once under a window-creation hook
// instead, writes to that file how long the windows of each class took, and exits.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "resources/core/resource.h"
#ifdef FLOOR_SETS_TEXTS
#include "app/core/label_catalogue.h"
#endif

namespace {

struct Creation {
    LARGE_INTEGER at;
    std::wstring className;
};

std::vector<Creation> g_creations;

std::wstring ClassName(const CREATESTRUCTW& create) {
    const auto atom = reinterpret_cast<ULONG_PTR>(create.lpszClass);
    if (atom <= 0xFFFF) return L"#" + std::to_wstring(atom);
    // The comctl32 version 6 classes carry their assembly's version before a '!'.
    const std::wstring name = create.lpszClass;
    return name.substr(name.find(L'!') + 1);
}

LRESULT CALLBACK RecordCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        Creation creation{};
        QueryPerformanceCounter(&creation.at);
        creation.className = ClassName(*reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs);
        g_creations.push_back(creation);
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

#ifdef FLOOR_SETS_TEXTS
const wchar_t* InLanguage(bool japanese, const wchar_t* ja, const wchar_t* en) { return japanese ? ja : en; }

HWND DialogOf(LabelDialog dialog, HWND main, const HWND pages[3]) {
    return dialog == LabelDialog::Main ? main : pages[static_cast<int>(dialog) - 1];
}

void FillList(const ListItems& list, bool japanese, HWND main, const HWND pages[3]) {
    const HWND control = GetDlgItem(DialogOf(list.dialog, main, pages), list.listId);
    for (int i = 0; i < list.count; ++i)
        SendMessageW(control, CB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(InLanguage(japanese, list.items[i].japanese, list.items[i].english)));
}

void SetTexts(const LabelText* labels, int count, bool japanese, HWND main, const HWND pages[3]) {
    for (int i = 0; i < count; ++i)
        SetDlgItemTextW(DialogOf(labels[i].dialog, main, pages), labels[i].controlId,
                        InLanguage(japanese, labels[i].japanese, labels[i].english));
}

void WriteContent(HWND main, HWND tab, const HWND pages[3]) {
    const bool japanese = GetUserDefaultLCID() == 1041;
    for (int i = 0; i < kPageCount; ++i) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(InLanguage(japanese, kTabTexts[i].japanese, kTabTexts[i].english));
        SendMessageW(tab, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
    FillList(kLanguageList, japanese, main, pages);
    for (int i = 0; i < kListsInOrderCount; ++i) FillList(kListsInOrder[i], japanese, main, pages);
    FillList(kDisplayModeList, japanese, main, pages);
    SetTexts(kLabelsBeforeDisplayModes, kLabelsBeforeDisplayModesCount, japanese, main, pages);
    SetTexts(kLabelsAfterDisplayModes, kLabelsAfterDisplayModesCount, japanese, main, pages);
}
#endif

INT_PTR CALLBACK MainProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        const HWND tab = GetDlgItem(dialog, IDC_MAIN_PAGE_TAB);
        HWND pages[3];
        int index = 0;
        for (int page : {IDD_COLOR_PAGE, IDD_HOTKEY_PAGE, IDD_SYSTEM_INFO_PAGE})
            pages[index++] = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(page), tab, PageProc, 0);
#ifdef FLOOR_SETS_TEXTS
        WriteContent(dialog, tab, pages);
#endif
        // The page templates are not visible; the colour page is the one a start shows.
        ShowWindow(pages[0], SW_SHOWNORMAL);
        return TRUE;
    }
    case WM_CLOSE: DestroyWindow(dialog); return TRUE;
    case WM_DESTROY: PostQuitMessage(0); return TRUE;
    default: return FALSE;
    }
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Each window is charged from its creation to the next one's, so a control that makes a window of
// its own (a combo box its drop-down list) is charged up to that window and the list for the rest.
int WriteCreationTimes(HINSTANCE instance, const wchar_t* path) {
    FILE* out = _wfopen(path, L"w");
    if (!out) return 1;
    const HHOOK hook = SetWindowsHookExW(WH_CBT, RecordCreation, nullptr, GetCurrentThreadId());
    LARGE_INTEGER created, painted;
    const HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, MainProc, 0);
    QueryPerformanceCounter(&created);
    UnhookWindowsHookEx(hook);
    ShowWindow(dialog, SW_SHOWNORMAL);
    UpdateWindow(dialog);
    QueryPerformanceCounter(&painted);

    struct Total {
        int windows;
        double milliseconds;
    };
    std::map<std::wstring, Total> byClass;
    for (size_t i = 0; i < g_creations.size(); ++i) {
        Total& total = byClass[g_creations[i].className];
        ++total.windows;
        total.milliseconds += Milliseconds(g_creations[i].at, i + 1 < g_creations.size() ? g_creations[i + 1].at : created);
    }
    for (const auto& [name, total] : byClass)
        std::fprintf(out, "  %-22ls %3d windows %7.1f ms\n", name.c_str(), total.windows, total.milliseconds);
    if (!g_creations.empty())
        std::fprintf(out, "  all windows created      %7.1f ms; shown and painted %6.1f ms\n",
                     Milliseconds(g_creations.front().at, created), Milliseconds(created, painted));
    std::fclose(out);
    DestroyWindow(dialog);
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
#ifdef FLOOR_STARTS_COM
    CoInitialize(nullptr);
#endif
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    if (commandLine && *commandLine) return WriteCreationTimes(instance, commandLine);
    const HWND dialog = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, MainProc, 0);
    if (!dialog) return 1;
    ShowWindow(dialog, show);
    UpdateWindow(dialog);  // painted before the message loop, as the panel is
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}
