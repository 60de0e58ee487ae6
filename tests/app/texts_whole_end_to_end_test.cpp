// Every label, check box and system information field of the built panel shows its text whole,
// under three faces standing in for the templates' "MS UI Gothic", in both languages, with the
// system information page filled. Wine reads Fonts\Replacements when a process starts, so each
// face gets a panel process of its own, and a measuring process of its own started after it:
// that process creates the four templates itself, which gives it the template rectangles and the
// very font the panel's controls have, and measures each of the panel's texts with that font and
// the control's style, as the control draws it (a check box by the width a check box of that font
// reports for the text); the window must lie within the work area. Run with a DPI as its argument,
// it checks that its prefix gives that system scale. The curve picture is checked on the screen
// too: the 96-dpi picture scaled by whole-pixel blocks.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "colour/core/gamma_ramp.h"
#include "resources/core/resource.h"
#include "settings/core/panel_layout.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"

namespace {

constexpr int kDialogCount = 4;  // the main dialog, then its pages in page order
const int kDialogTemplates[kDialogCount] = {IDD_MAIN_DIALOG, IDD_COLOR_PAGE, IDD_HOTKEY_PAGE, IDD_SYSTEM_INFO_PAGE};
// A control only that page holds: the ids of some frames are used by other pages too.
const int kPageMarks[kPageCount] = {IDC_COLOR_BRIGHTNESS_SLIDER, IDC_HOTKEY_PC_MONITOR_EDIT, IDC_SYSINFO_ADAPTER_TITLE};
const wchar_t* const kDialogNames[kDialogCount] = {L"main", L"colour", L"hotkey", L"sysinfo"};
constexpr int kGroupInset = 3;  // the inner edge of a group box: its etched 2-pixel line and a pixel
constexpr wchar_t kReplacements[] = L"Software\\Wine\\Fonts\\Replacements";
constexpr wchar_t kTemplateFace[] = L"MS UI Gothic";

enum class Kind { Other, Label, Check, Push, Group };

struct Control {
    int id;
    std::wstring className;
    DWORD style;
    RECT rect;  // in its dialog's client coordinates
    std::wstring text;
};

struct Dialog {
    RECT client;
    std::vector<Control> controls;
};

struct Panel {
    Dialog dialogs[kDialogCount];
};

bool SameRect(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }
bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool operator==(const Control& a, const Control& b) {
    return a.id == b.id && a.className == b.className && a.style == b.style && SameRect(a.rect, b.rect) &&
           a.text == b.text;
}

Kind KindOf(const Control& control) {
    if (lstrcmpiW(control.className.c_str(), L"Static") == 0)
        return (control.style & SS_TYPEMASK) == SS_LEFT ? Kind::Label : Kind::Other;
    if (lstrcmpiW(control.className.c_str(), L"Button") != 0) return Kind::Other;
    switch (control.style & BS_TYPEMASK) {
    case BS_CHECKBOX: case BS_AUTOCHECKBOX: case BS_3STATE: case BS_AUTO3STATE: return Kind::Check;
    case BS_GROUPBOX: return Kind::Group;
    case BS_PUSHBUTTON: case BS_DEFPUSHBUTTON: return Kind::Push;
    default: return Kind::Other;
    }
}

std::wstring TextOf(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &ignored);
    return text;
}

Dialog Snapshot(HWND dialog) {
    Dialog snapshot{};
    GetClientRect(dialog, &snapshot.client);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        Control control{};
        control.id = GetDlgCtrlID(child);
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        control.className = className;
        control.style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        GetWindowRect(child, &control.rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&control.rect), 2);
        control.text = TextOf(child);
        snapshot.controls.push_back(control);
    }
    return snapshot;
}

// The pages are the tab control's children; each is told by a control only it holds.
bool FindDialogs(HWND main, HWND dialogs[kDialogCount]) {
    dialogs[0] = main;
    const HWND tab = GetDlgItem(main, IDC_MAIN_PAGE_TAB);
    for (int page = 0; page < kPageCount; ++page) {
        dialogs[page + 1] = nullptr;
        for (HWND child = GetWindow(tab, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (GetDlgItem(child, kPageMarks[page])) dialogs[page + 1] = child;
        if (!dialogs[page + 1]) return false;
    }
    return true;
}

Panel SnapshotPanel(HWND main) {
    Panel panel{};
    HWND dialogs[kDialogCount];
    if (!FindDialogs(main, dialogs)) return panel;
    for (int i = 0; i < kDialogCount; ++i) panel.dialogs[i] = Snapshot(dialogs[i]);
    return panel;
}

bool operator==(const Panel& a, const Panel& b) {
    for (int i = 0; i < kDialogCount; ++i)
        if (a.dialogs[i].controls != b.dialogs[i].controls) return false;
    return true;
}

// What a user reads: every text of a label, button or frame, where its box is and how it ends.
bool ReadsAlike(const Panel& a, const Panel& b) {
    for (int d = 0; d < kDialogCount; ++d) {
        if (a.dialogs[d].controls.size() != b.dialogs[d].controls.size()) return false;
        for (size_t i = 0; i < a.dialogs[d].controls.size(); ++i) {
            const Control& x = a.dialogs[d].controls[i];
            const Control& y = b.dialogs[d].controls[i];
            if (KindOf(x) == Kind::Other) continue;
            if (x.text != y.text || !SameRect(x.rect, y.rect) ||
                (x.style & SS_ELLIPSISMASK) != (y.style & SS_ELLIPSISMASK))
                return false;
        }
    }
    return true;
}

// Two snapshots alike 300 ms apart: nothing is being filled or fitted any more.
Panel SettledPanel(HWND main) {
    Panel last = SnapshotPanel(main);
    for (int tries = 0; tries < 50; ++tries) {
        Sleep(300);
        Panel now = SnapshotPanel(main);
        if (now == last) return now;
        last = now;
    }
    return last;
}

INT_PTR CALLBACK InertProc(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

// The templates as the dialog manager lays them out in this process, with its replacement face.
struct Templates {
    HWND main;
    Panel panel;
    HFONT font;
};

Templates CreateTemplates() {
    const INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX), ICC_BAR_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&classes);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    Templates templates{};
    templates.main = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_MAIN_DIALOG), nullptr, InertProc, 0);
    templates.panel.dialogs[0] = Snapshot(templates.main);
    const HWND tab = GetDlgItem(templates.main, IDC_MAIN_PAGE_TAB);
    for (int i = 1; i < kDialogCount; ++i) {
        const HWND page = CreateDialogParamW(instance, MAKEINTRESOURCEW(kDialogTemplates[i]), tab, InertProc, 0);
        templates.panel.dialogs[i] = Snapshot(page);
    }
    templates.font = reinterpret_cast<HFONT>(SendMessageW(templates.main, WM_GETFONT, 0, 0));
    return templates;
}

struct Measure {
    HDC dc;
    int lineHeight;
    HWND checkBox;  // a hidden check box in the templates' font: what a check box needs for a text
};

Measure MeasureWith(const Templates& templates) {
    Measure measure{CreateCompatibleDC(nullptr), 0, nullptr};
    SelectObject(measure.dc, templates.font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(measure.dc, &metrics);
    measure.lineHeight = metrics.tmHeight;
    measure.checkBox = CreateWindowExW(0, L"Button", L"", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, templates.main,
                                       nullptr, nullptr, nullptr);
    SendMessageW(measure.checkBox, WM_SETFONT, reinterpret_cast<WPARAM>(templates.font), FALSE);
    return measure;
}

// The width a check box reports for its box, the gap and the text on one line, at its scale.
int CheckBoxWidth(const Measure& measure, const std::wstring& text) {
    SetWindowTextW(measure.checkBox, text.c_str());
    SIZE ideal{0, 0};
    SendMessageW(measure.checkBox, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    return static_cast<int>(ideal.cx);
}

// Wine answers the replaced name for the face's name and family, so the replacement is told by
// widths: the template's font must measure a sample as the face asked for by its own name does.
bool DrawsAs(HFONT font, const wchar_t* face) {
    LOGFONTW named{};
    GetObjectW(font, sizeof named, &named);
    lstrcpynW(named.lfFaceName, face, LF_FACESIZE);
    const HFONT direct = CreateFontIndirectW(&named);
    const HDC dc = CreateCompatibleDC(nullptr);
    const wchar_t sample[] = L"Report Time[hr:mm:ss] WMiil 0123";
    SIZE viaTemplate{}, viaName{};
    const HGDIOBJ old = SelectObject(dc, font);
    GetTextExtentPoint32W(dc, sample, lstrlenW(sample), &viaTemplate);
    SelectObject(dc, direct);
    GetTextExtentPoint32W(dc, sample, lstrlenW(sample), &viaName);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(direct);
    std::printf("sample %ld px wide in the template's font, %ld px in %ls\n", viaTemplate.cx, viaName.cx, face);
    return viaTemplate.cx == viaName.cx && viaTemplate.cy == viaName.cy;
}

int OneLineWidth(const Measure& measure, const std::wstring& text, UINT flags) {
    RECT box{0, 0, 0, 0};
    DrawTextW(measure.dc, text.c_str(), -1, &box, flags | DT_SINGLELINE | DT_CALCRECT);
    return box.right;
}

bool IsMultiLine(const Measure& measure, const Control& control) {
    return KindOf(control) == Kind::Label && control.rect.bottom - control.rect.top >= 2 * measure.lineHeight;
}

UINT LabelFlags(const Control& control) {
    return DT_EXPANDTABS | DT_WORDBREAK | ((control.style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
}

// Whether the control's text shows whole in a box of this width and the control's height.
bool FitsIn(const Measure& measure, const Control& control, int width) {
    switch (KindOf(control)) {
    case Kind::Label: {
        RECT box{0, 0, width, 0};
        DrawTextW(measure.dc, control.text.c_str(), -1, &box, LabelFlags(control) | DT_CALCRECT);
        return box.bottom <= control.rect.bottom - control.rect.top && box.right <= width;
    }
    case Kind::Check: return CheckBoxWidth(measure, control.text) <= width;
    case Kind::Push: return OneLineWidth(measure, control.text, 0) + 4 <= width;
    case Kind::Group: return OneLineWidth(measure, control.text, 0) + 9 <= width;
    default: return true;
    }
}

int Width(const RECT& rect) { return rect.right - rect.left; }

// The right edge of the room a control may grow into: its dialog's client area, the next control
// its row overlaps, the inner edge of its group box.
int RoomRight(const Dialog& dialog, size_t index) {
    const RECT& own = dialog.controls[index].rect;
    int right = dialog.client.right;
    for (size_t other = 0; other < dialog.controls.size(); ++other) {
        const RECT& rect = dialog.controls[other].rect;
        if (other == index || rect.top >= own.bottom || rect.bottom <= own.top) continue;
        if (KindOf(dialog.controls[other]) == Kind::Group && rect.left <= own.left && own.left < rect.right)
            right = std::min(right, static_cast<int>(rect.right) - kGroupInset);
        else if (rect.left > own.left)
            right = std::min(right, static_cast<int>(rect.left));
    }
    return right;
}

// Printed as UTF-8: the C runtime's wide output stops at the first Japanese character.
void Print(const std::wstring& line) {
    const std::wstring whole = line + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, whole.c_str(), -1, &bytes[0], size, nullptr, nullptr);
    std::fputs(bytes.c_str(), stdout);
}

struct Findings {
    int texts = 0;
    int cut = 0;     // shown cut without a mark
    int marked = 0;  // one-line labels ending in an ellipsis
    std::vector<std::wstring> failures;
    std::vector<std::wstring> withoutRoom;
};

std::wstring Describe(int dialog, const Control& control) {
    std::wstring text = control.text;
    std::replace(text.begin(), text.end(), L'\n', L'|');  // a line break, shown on the one line
    wchar_t line[1200];
    swprintf(line, 1200, L"%ls %d \"%ls\" (%ld,%ld %ldx%ld)", kDialogNames[dialog], control.id, text.c_str(),
             control.rect.left, control.rect.top, Width(control.rect), control.rect.bottom - control.rect.top);
    return line;
}

void CheckControl(const Measure& measure, const Dialog& shown, const Dialog& templ, size_t i, int dialog,
                  Findings& findings) {
    const Control& now = shown.controls[i];
    const Control& was = templ.controls[i];
    const Kind kind = KindOf(now);
    const std::wstring name = Describe(dialog, now);
    const bool fitted = kind == Kind::Label || kind == Kind::Check;
    if (kind == Kind::Other) return;  // lists, edits, sliders, the curve picture: not texts here
    if (now.rect.left != was.rect.left || now.rect.top != was.rect.top || now.rect.bottom != was.rect.bottom ||
        Width(now.rect) < Width(was.rect) || (!fitted && !SameRect(now.rect, was.rect)))
        findings.failures.push_back(name + L": moved or made smaller than its template");
    if (now.text.empty()) return;
    ++findings.texts;
    const bool ellipsis = kind == Kind::Label && (now.style & SS_ELLIPSISMASK) == SS_ENDELLIPSIS;
    if (FitsIn(measure, now, Width(was.rect)) &&
        (!SameRect(now.rect, was.rect) || (now.style & SS_ELLIPSISMASK) != (was.style & SS_ELLIPSISMASK)))
        findings.failures.push_back(name + L": fits its template, yet its box or style changed");
    if (FitsIn(measure, now, Width(now.rect))) {
        if (Width(now.rect) > Width(was.rect) && FitsIn(measure, now, Width(now.rect) - 1))
            findings.failures.push_back(name + L": grown past what its text needs");
        return;
    }
    if (ellipsis) {
        ++findings.marked;
    } else {
        ++findings.cut;
    }
    if (!fitted) {
        findings.withoutRoom.push_back(name + (kind == Kind::Push ? L" (push button)" : L" (group box)"));
        return;
    }
    if (FitsIn(measure, now, RoomRight(shown, i) - now.rect.left))
        findings.failures.push_back(name + L": cut, though the room to its right would hold it");
    else if (kind == Kind::Label && !IsMultiLine(measure, now) && !ellipsis)
        findings.failures.push_back(name + L": a one-line label cut without an ellipsis");
    else
        findings.withoutRoom.push_back(name + (ellipsis ? L" (ellipsis)" : kind == Kind::Check ? L" (check box)"
                                                                                                : L" (several lines)"));
}

Findings Check(const Measure& measure, const Panel& shown, const Panel& templ) {
    Findings findings;
    for (int d = 0; d < kDialogCount; ++d) {
        const Dialog& now = shown.dialogs[d];
        const Dialog& was = templ.dialogs[d];
        if (now.controls.size() != was.controls.size()) {
            findings.failures.push_back(std::wstring(kDialogNames[d]) + L": not the template's controls (" +
                                        std::to_wstring(now.controls.size()) + L" windows, the template " +
                                        std::to_wstring(was.controls.size()) + L")");
            continue;
        }
        for (size_t i = 0; i < now.controls.size(); ++i) CheckControl(measure, now, was, i, d, findings);
        for (size_t i = 0; i < now.controls.size(); ++i)
            for (size_t j = i + 1; j < now.controls.size(); ++j)
                if (Overlap(now.controls[i].rect, now.controls[j].rect) &&
                    !Overlap(was.controls[i].rect, was.controls[j].rect))
                    findings.failures.push_back(Describe(d, now.controls[i]) + L" now overlaps " +
                                                Describe(d, now.controls[j]));
    }
    return findings;
}

void PickLanguage(HWND main, long item) {
    const HWND list = GetDlgItem(main, IDC_MAIN_LANGUAGE_LIST);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(list, CB_SETCURSEL, item, 0, SMTO_ABORTIFHUNG, 10000, &ignored);
    SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(IDC_MAIN_LANGUAGE_LIST, CBN_SELCHANGE),
                        reinterpret_cast<LPARAM>(list), SMTO_ABORTIFHUNG, 30000, &ignored);
}

struct LanguageCase {
    const wchar_t* name;
    long listItem;  // in the language list: 0 Japanese, 1 English
};

// English as the panel starts, Japanese, and English again, which must read as the first.
const LanguageCase kLanguageCases[] = {{L"en", 1}, {L"ja", 0}, {L"en again", 1}};

int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// For each of the n pixels along one edge of the picture at its scale, the pixel of the 96-dpi
// picture it shows: column j spans floor(j n / 256) .. floor((j + 1) n / 256) - 1.
std::vector<int> BlockSources(int n) {
    std::vector<int> source(static_cast<size_t>(n));
    for (int j = 0; j < kCurvePictureSize; ++j)
        for (int x = j * n / kCurvePictureSize; x < (j + 1) * n / kCurvePictureSize; ++x) source[static_cast<size_t>(x)] = j;
    return source;
}

// The picture as the screen shows it (top row first, 24-bit colour) against the 96-dpi picture of
// the demo store's first display, scaled to round(256 s) by whole-pixel blocks.
int CheckCurvePicture(HWND main, int dpi) {
    HWND dialogs[kDialogCount];
    if (!FindDialogs(main, dialogs)) return 1;
    const HWND picture = GetDlgItem(dialogs[1 + kColorPage], IDC_COLOR_CURVE_PICTURE);
    RECT shown;
    GetClientRect(picture, &shown);
    const int n = (kCurvePictureSize * dpi + 48) / 96;
    if (shown.right != n || shown.bottom != n) {
        std::printf("  FAIL curve picture %ldx%ld px at %d dpi, not %dx%d\n", shown.right, shown.bottom, dpi, n, n);
        return 1;
    }
    GammaRamp ramp{};
    ComputeGammaRamp(DemoColorEx(0), ramp);
    std::vector<uint32_t> at96(kCurvePicturePixels);
    DrawCurvePicture(ramp, at96.data());
    POINT origin{0, 0};
    ClientToScreen(picture, &origin);
    const HDC screen = GetDC(nullptr);
    const HDC copy = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), n, -n, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP captured = CreateDIBSection(copy, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(copy, captured);
    BitBlt(copy, 0, 0, n, n, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const std::vector<int> source = BlockSources(n);
    int wrong = 0;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The 96-dpi picture is bottom-up: its memory row r is output level r.
            const int row = source[static_cast<size_t>(n - 1 - y)];
            const uint32_t want = at96[static_cast<size_t>(row * kCurvePictureSize + source[static_cast<size_t>(x)])];
            wrong += (pixels[y * n + x] & 0xFFFFFFu) != (want & 0xFFFFFFu);
        }
    SelectObject(copy, old);
    DeleteObject(captured);
    DeleteDC(copy);
    ReleaseDC(nullptr, screen);
    std::printf("curve picture %dx%d px at %d dpi, %d pixels unlike the scaled 96-dpi picture\n", n, n, dpi, wrong);
    if (wrong) std::printf("  FAIL the curve picture is not the 96-dpi one in whole-pixel blocks\n");
    return wrong ? 1 : 0;
}

// A window that fits the work area lies inside it; one taller or wider than it cannot, and then
// at least its caption must be inside, where it can be taken and moved.
int CheckWithinWorkArea(HWND main) {
    RECT work{}, window{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(main, &window);
    std::printf("window %ldx%ld at %ld,%ld; work area %ldx%ld at %ld,%ld\n", window.right - window.left,
                window.bottom - window.top, window.left, window.top, work.right - work.left, work.bottom - work.top,
                work.left, work.top);
    const bool fits = window.right - window.left <= work.right - work.left && window.bottom - window.top <= work.bottom - work.top;
    const bool inside = window.left >= work.left && window.top >= work.top && window.right <= work.right &&
                        window.bottom <= work.bottom;
    const bool captionInside = window.left >= work.left && window.top >= work.top && window.top < work.bottom;
    if (fits ? inside : captionInside) return 0;
    std::printf("  FAIL the window is not %s the work area\n", fits ? "inside" : "with its caption inside");
    return 1;
}

int g_scale = 96;  // the system DPI the prefix must give

// The measuring process: prints what it finds and returns the number of failures.
int MeasurePanel(const wchar_t* face) {
    const Templates templates = CreateTemplates();
    const Measure measure = MeasureWith(templates);
    if (!DrawsAs(templates.font, face)) {
        std::printf("\"%ls\" does not draw as %ls in this process\n", kTemplateFace, face);
        return 1;
    }
    Started started = StartPanel(SW_SHOWNORMAL);
    const HWND main = started.ok ? WaitForPanelWindow(started.process.dwProcessId) : nullptr;
    int failures = 0;
    if (main) {
        SettledPanel(main);
        failures += CheckWithinWorkArea(main);
    }
    if (!main || !ShowSystemInfoAndWaitForIt(main, 30000)) {
        std::printf("the panel did not start or fill its system information page\n");
        Release(started);
        return 1;
    }
    Panel first{};
    for (const LanguageCase& language : kLanguageCases) {
        if (&language != kLanguageCases) PickLanguage(main, language.listItem);
        const Panel shown = SettledPanel(main);
        const Findings findings = Check(measure, shown, templates.panel);
        std::printf("%ls %ls: %d texts, %d cut, %d ending in an ellipsis, %zu failures\n", face, language.name,
                    findings.texts, findings.cut, findings.marked, findings.failures.size());
        for (const std::wstring& line : findings.failures) Print(L"  FAIL " + line);
        for (const std::wstring& line : findings.withoutRoom) Print(L"  left without room: " + line);
        failures += static_cast<int>(findings.failures.size());
        if (&language == kLanguageCases) {
            first = shown;
        } else if (language.listItem == kLanguageCases[0].listItem && !ReadsAlike(shown, first)) {
            std::printf("  FAIL English after Japanese does not read as it did before\n");
            ++failures;
        }
    }
    std::fflush(stdout);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    WaitForExit(started.process, 10000);
    Release(started);
    return failures;
}

DWORD RunMeasuringProcess(const wchar_t* face) {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" measure \"" + face + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
        return 1000;
    const DWORD code = WaitForExit(process, 180000);
    if (code == STILL_ACTIVE) TerminateProcess(process.hProcess, 9);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

class OnTheDemoStore : public testing::Test {
protected:
    void SetUp() override {
        RemoveDriverStore();
        SeedDemoStore();
    }
    void TearDown() override {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, kReplacements, kTemplateFace);
        RemoveDriverStore();
    }
};

class TextsWhole : public OnTheDemoStore, public testing::WithParamInterface<const wchar_t*> {};

// The picture as the panel shows it on the screen, in the prefix's own face.
TEST_F(OnTheDemoStore, CurvePictureIsTheOneAt96DpiInWholePixelBlocks) {
    ASSERT_EQ(SystemDpi(), g_scale) << "the prefix does not give the scale this test is run for";
    Started started = StartPanel(SW_SHOWNORMAL);
    const HWND main = started.ok ? WaitForPanelWindow(started.process.dwProcessId) : nullptr;
    ASSERT_NE(main, nullptr) << "the panel did not start";
    SettledPanel(main);
    EXPECT_EQ(CheckCurvePicture(main, g_scale), 0) << "see the failures printed above";
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(main, WM_CLOSE, 0, 0, SMTO_ABORTIFHUNG, 5000, &ignored);
    WaitForExit(started.process, 10000);
    Release(started);
}

TEST_P(TextsWhole, EveryTextShowsWholeOrMarkedInBothLanguages) {
    ASSERT_EQ(SystemDpi(), g_scale) << "the prefix does not give the scale this test is run for";
    const std::wstring face = GetParam();
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kReplacements, kTemplateFace, REG_SZ, face.c_str(),
                              static_cast<DWORD>((face.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(RunMeasuringProcess(face.c_str()), 0u) << "see the failures printed above";
}

// The proportional face of the IPA pair, its monospaced twin, and a Western face without Japanese
// glyphs, as on a Windows without the Japanese supplemental fonts.
INSTANTIATE_TEST_SUITE_P(Faces, TextsWhole, testing::Values(L"IPAPGothic", L"IPAGothic", L"DejaVu Sans"));

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && lstrcmpW(argv[1], L"measure") == 0) return MeasurePanel(argv[2]);
    testing::InitGoogleTest(&argc, argv);
    if (argc == 2) g_scale = _wtoi(argv[1]);
    return RUN_ALL_TESTS();
}
