// The built panel against a driver store damaged one value (or one key) at a time, the way other
// programs and regedit leave real machines: for each case the panel starts, shows every page,
// takes a slider move and an Apply, stays responsive, writes only the driver's own forms, and
// leaves every value it does not write exactly as it found it. A machine key the commit cannot
// open is reported in a message box after the Apply, and nothing else is; a missing user's own
// key is made again while the driver's Device0 is there. A value of 16 MiB is not read: the panel
// shows what it shows for the value missing, and its private bytes stay near that start's.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/commit_report_text.h"
#include "resources/core/resource.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_process.h"
#include "tests/support/session_report.h"
#include "tests/support/standins.h"

namespace {

struct Shape {
    const char* name;
    bool present;
    DWORD type;
    Bytes data;
};

constexpr size_t kHugeValueBytes = 16 * 1024 * 1024;
// How far the private bytes of a start on a 16 MiB value may lie above those of a start with the
// value missing: the panel's own allocations differ by some KiB between two starts.
constexpr size_t kPrivateBytesMargin = 4 * 1024 * 1024;

// The value's right length: its record or scalar size; a 13-character text for the hotkeys.
size_t RightLength(const DriverStoreEntry& entry) { return entry.typeWritten == StoreType::Text ? 26 : entry.size; }

std::vector<Shape> ShapesFor(const DriverStoreEntry& entry, uint32_t seed) {
    const size_t size = RightLength(entry);
    const bool text = entry.typeWritten == StoreType::Text || entry.id == StoreValue::AdapterDevicePath;
    Bytes random(size);
    for (uint8_t& byte : random) byte = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    return {
        {"missing", false, REG_BINARY, {}},
        {"empty", true, REG_BINARY, {}},
        {"1 byte", true, REG_BINARY, {0x5A}},
        {"one byte short", true, REG_BINARY, Pattern(size - 1, 1)},
        {"one byte long", true, REG_BINARY, Pattern(size + 1, 1)},
        {"4 KiB", true, REG_BINARY, Pattern(4096, 1)},
        {"wrong type", true, text ? DWORD{REG_BINARY} : DWORD{REG_SZ}, Pattern(size, 0x41)},
        {"REG_MULTI_SZ", true, REG_MULTI_SZ, Pattern(size, 0x41)},
        {"random bytes", true, text ? DWORD{REG_SZ} : DWORD{REG_BINARY}, random},
        {"16 MiB", true, text ? DWORD{REG_SZ} : DWORD{REG_BINARY}, Pattern(kHugeValueBytes, 1)},
    };
}

void Seed(StoreValue value, const Shape& shape) {
    RemoveValue(value);
    if (shape.present) SeedValue(value, shape.type, shape.data);
}

struct Subtree {
    HKEY root;
    const wchar_t* path;
};
const Subtree kSubtrees[] = {{HKEY_CURRENT_USER, L"Software\\Vuvuz"},
                             {HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Services\\rava"}};

using Tree = std::map<std::wstring, StoredValue>;  // "key\\value" -> contents; "key\\" for each key

void Collect(HKEY root, const std::wstring& path, Tree* tree) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    (*tree)[path + L"\\"] = {true, REG_NONE, {}};
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        DWORD type = 0;
        DWORD size = 0;
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) break;
        Bytes data(size);
        nameLength = 256;
        RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data.data(), &size);
        (*tree)[path + L"\\" + name] = {true, type, data};
    }
    std::vector<std::wstring> children;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        children.push_back(name);
    }
    RegCloseKey(key);
    for (const std::wstring& child : children) Collect(root, path + L"\\" + child, tree);
}

Tree Snapshot() {
    Tree tree;
    for (const Subtree& subtree : kSubtrees) Collect(subtree.root, subtree.path, &tree);
    return tree;
}

std::wstring Wide(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

std::wstring TreeName(const DriverStoreEntry& entry) { return Wide(entry.keyPath) + L"\\" + Wide(entry.valueName); }

bool Responsive(HWND window) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

struct PageSearch {
    int controlId;
    HWND found;
};

BOOL CALLBACK FindPage(HWND child, LPARAM lParam) {
    auto* search = reinterpret_cast<PageSearch*>(lParam);
    if (GetDlgItem(child, search->controlId)) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

std::string Narrow(const std::wstring& text) {
    std::string narrow(text.size() * 3 + 1, '\0');
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &narrow[0],
                                           static_cast<int>(narrow.size()), nullptr, nullptr);
    narrow.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return narrow;
}

// After the Apply: the report the commit showed, checked against the one expected (none when
// empty) and dismissed. A check box's pushed look posted now (BM_SETSTATE: a control's own
// messages from WM_USER on never reach a control when posted) is taken only by a message loop,
// the dialog's once the commit has returned or the report's once it shows: when it has been
// taken, a report the commit made is there to be found.
std::string CheckReport(HWND window, const std::wstring& expected) {
    const HWND mark = GetDlgItem(window, IDC_MAIN_DPST_CHECK);
    PostMessageW(mark, BM_SETSTATE, TRUE, 0);
    DWORD_PTR state = 0;
    for (int waited = 0; !(state & BST_PUSHED); waited += 20) {
        if (waited > 20000) return "the commit never returned";
        Sleep(20);
        SendMessageTimeoutW(mark, BM_GETSTATE, 0, 0, SMTO_ABORTIFHUNG, 5000, &state);
    }
    const HWND box = expected.empty() ? OwnedMessageBox(window) : WaitForOwnedMessageBox(window, 5000);
    if (!box) return expected.empty() ? "" : "no report of what was not stored";
    const std::wstring shown = MessageBoxText(box);
    DismissMessageBox(box);
    if (expected.empty()) return "reported what nothing prevented: " + Narrow(shown);
    return shown == expected ? "" : "the report said: " + Narrow(shown);
}

// What the panel shows, control by control (keyed by page and control id): texts, check states,
// list selections and slider positions. The report's date and time and the processor's speed
// change between two starts.
using Shown = std::map<std::wstring, std::wstring>;

struct ShownSearch {
    Shown* shown;
};

BOOL CALLBACK CollectShown(HWND control, LPARAM lParam) {
    Shown& shown = *reinterpret_cast<ShownSearch*>(lParam)->shown;
    const int id = GetDlgCtrlID(control);
    if (id == IDC_SYSINFO_REPORT_DATE || id == IDC_SYSINFO_REPORT_TIME || id == IDC_SYSINFO_PROCESSOR_SPEED) return TRUE;
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    const std::wstring key = std::to_wstring(GetDlgCtrlID(GetParent(control))) + L"/" + std::to_wstring(id) + L" " + className;
    DWORD_PTR answer = 0;
    std::wstring state;
    if (lstrcmpiW(className, L"Button") == 0) {
        SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        state = L"checked " + std::to_wstring(answer);
    } else if (lstrcmpiW(className, L"ComboBox") == 0) {
        SendMessageTimeoutW(control, CB_GETCURSEL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        state = L"selected " + std::to_wstring(static_cast<LONG_PTR>(answer));
    } else if (lstrcmpiW(className, TRACKBAR_CLASSW) == 0) {
        SendMessageTimeoutW(control, TBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer);
        state = L"at " + std::to_wstring(answer);
    }
    std::wstring text(70000, L'\0');
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]), SMTO_ABORTIFHUNG, 5000, &answer);
    text.resize(answer < text.size() ? answer : 0);
    shown[key] = state + L" \"" + text + L"\"";
    return TRUE;
}

Shown WhatThePanelShows(HWND window) {
    Shown shown;
    ShownSearch search{&shown};
    EnumChildWindows(window, CollectShown, reinterpret_cast<LPARAM>(&search));
    return shown;
}

// What a start showed once its window was up, and its private bytes (the commit charge, which
// Windows shows as private bytes) at their peak before it closed.
struct Observed {
    Shown shown;
    size_t peakPrivateBytes;
};

size_t PeakPrivateBytes(HANDLE process) {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return GetProcessMemoryInfo(process, &counters, sizeof counters) ? counters.PeakPagefileUsage : 0;
}

// The system information page fills from a thread of its own; what it shows is taken once two
// looks a little apart agree.
Shown SettledShown(HWND window) {
    Shown shown = WhatThePanelShows(window);
    for (int look = 0; look < 20; ++look) {
        Sleep(250);
        Shown again = WhatThePanelShows(window);
        if (again == shown) break;
        shown = std::move(again);
    }
    return shown;
}

// What ran in the session when a case first went wrong, printed once per program: a session that
// stalls fails every later case too.
void DescribeFirstFailure(const std::string& failure) {
    static bool described = false;
    if (failure.empty() || described) return;
    described = true;
    std::printf("%s: %s", failure.c_str(), DescribeSession().c_str());
}

// Starts the panel, walks the pages, moves the gamma slider, presses Apply, sees its report (if
// any) and closes it; observed, when given, takes what the panel showed before the slider move
// and its private bytes. Returns what went wrong, or an empty text. The system information page
// costs a second per start (DxDiag and WMI), so it is shown only where the case damages something
// it reads.
std::string Exercise(bool showSystemInfo, const std::wstring& expectedReport, Observed* observed) {
    // CreateProcess under Wine fails now and then while the previous case's processes are still
    // being torn down; that says nothing about the store, so the start is tried again.
    Started panel;
    for (int attempt = 0; attempt < 3 && !panel.ok; ++attempt) {
        if (attempt) Sleep(500);
        panel = StartPanel(SW_SHOWNORMAL);
    }
    if (!panel.ok) return "the panel did not start, error " + std::to_string(GetLastError());
    std::string failure;
    const HWND window = WaitForPanelWindow(panel.process.dwProcessId);
    if (!window) {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(panel.process.hProcess, &code);
        failure = code == STILL_ACTIVE ? "no window, the panel still running"
                                       : "no window, the panel ended with " + std::to_string(code);
        DescribeFirstFailure(failure);
    }
    if (failure.empty() && observed) {
        if (showSystemInfo && !ShowSystemInfoAndWaitForIt(window, 30000)) failure = "the system information page never filled";
        if (!Responsive(window)) failure = "hung at its start";
        observed->shown = SettledShown(window);
    }
    if (failure.empty()) {
        const HWND tab = GetDlgItem(window, IDC_MAIN_PAGE_TAB);
        const int steps = showSystemInfo ? 2 : 1;
        for (int step = 0; step < steps; ++step) {
            PostMessageW(tab, WM_KEYDOWN, VK_RIGHT, 0);
            if (!Responsive(window)) failure = "hung on a page change";
        }
        for (int step = 0; step < steps; ++step) PostMessageW(tab, WM_KEYDOWN, VK_LEFT, 0);
        PageSearch colour{IDC_COLOR_GAMMA_SLIDER, nullptr};
        EnumChildWindows(window, FindPage, reinterpret_cast<LPARAM>(&colour));
        const HWND slider = colour.found ? GetDlgItem(colour.found, IDC_COLOR_GAMMA_SLIDER) : nullptr;
        if (slider) {
            SendMessageTimeoutW(slider, TBM_SETPOS, TRUE, 30, SMTO_ABORTIFHUNG, 5000, nullptr);
            PostMessageW(colour.found, WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, 30), reinterpret_cast<LPARAM>(slider));
        } else if (failure.empty()) {
            failure = "no colour page";
        }
        if (!Responsive(window)) failure = "hung after the slider move";
        const int earlier = LogCount("zivezavo.exe start");
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_MAIN_APPLY, BN_CLICKED), 0);
        if (failure.empty() && !WaitForLogLine("zivezavo.exe start", 20000, earlier + 1)) failure = "Apply never finished";
        if (failure.empty()) failure = CheckReport(window, expectedReport);
        if (failure.empty() && !Responsive(window)) failure = "hung after Apply";
        DescribeFirstFailure(failure);
        if (observed) observed->peakPrivateBytes = PeakPrivateBytes(panel.process.hProcess);
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    if (WaitForExit(panel.process, 10000) != 0 && failure.empty()) failure = "did not exit with 0";
    Release(panel);
    return failure;
}

// The bytes of a stored text that an edit shows: its whole UTF-16 units up to the first zero unit.
Bytes ShownTextBytes(const Bytes& stored) {
    size_t end = 0;
    while (end + 1 < stored.size() && (stored[end] || stored[end + 1])) end += 2;
    return Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(end));
}

// What a commit may leave for each value of the store: the driver's own form, or the seed; the
// values in kept it must not write at all. It makes no key: none of these cases changes an option
// of a key that is missing.
void CheckAgainstSeed(const Tree& seeded, const Tree& after, const std::set<StoreValue>& kept, const char* label,
                      int* held) {
    std::set<std::wstring> store;
    for (const DriverStoreEntry& entry : kDriverStore) store.insert(TreeName(entry));
    bool ok = true;
    for (const auto& [name, value] : after) {
        if (name.back() == L'\\') {
            if (!seeded.count(name))
                ADD_FAILURE() << label << ": created key " << std::string(name.begin(), name.end());
            continue;
        }
        if (!store.count(name)) {
            const auto before = seeded.find(name);
            if (before == seeded.end() || before->second.data != value.data) {
                ADD_FAILURE() << label << ": changed " << std::string(name.begin(), name.end());
                ok = false;
            }
        }
    }
    for (const DriverStoreEntry& entry : kDriverStore) {
        const std::wstring name = TreeName(entry);
        const auto before = seeded.find(name);
        const auto now = after.find(name);
        const bool unchanged = (before == seeded.end() && now == after.end()) ||
                               (before != seeded.end() && now != after.end() && before->second.type == now->second.type &&
                                before->second.data == now->second.data);
        if (unchanged) continue;
        if (kept.count(entry.id)) {
            ADD_FAILURE() << label << ": rewrote " << entry.valueName << ", which it must leave as it was";
            ok = false;
            continue;
        }
        if (now == after.end()) {
            // Only a hotkey text equal to its default is deleted.
            if (entry.typeWritten != StoreType::Text) {
                ADD_FAILURE() << label << ": deleted " << entry.valueName;
                ok = false;
            }
            continue;
        }
        const DWORD type = entry.typeWritten == StoreType::Dword ? REG_DWORD
                           : entry.typeWritten == StoreType::Text ? REG_SZ : REG_BINARY;
        // A text goes back whole as it was shown; any other value in the driver's own size.
        const bool formOk = entry.typeWritten == StoreType::Text
                                ? before != seeded.end() && now->second.data == ShownTextBytes(before->second.data)
                                : now->second.data.size() == entry.size;
        if (entry.typeWritten == StoreType::None || now->second.type != type || !formOk) {
            ADD_FAILURE() << label << ": " << entry.valueName << " written as type " << now->second.type << ", "
                          << now->second.data.size() << " bytes";
            ok = false;
        }
    }
    if (ok) ++*held;
}

int g_tried = 0;
int g_held = 0;

// Seeds the demo store, damages it, runs the panel on it and checks what it left.
// Values no commit of these cases writes: the rotation (never changed here) and the values only
// read. Colour data of display 2, which no case edits, is added where the case leaves it unread.
const std::set<StoreValue> kNeverWritten = {StoreValue::DisplaySize, StoreValue::RotationConfig, StoreValue::RotationX,
                                            StoreValue::RotationY, StoreValue::VbiosVersion, StoreValue::AdapterDevicePath};

void RunCase(const std::string& label, bool showSystemInfo, const std::function<void()>& damage,
             std::set<StoreValue> kept = kNeverWritten, const std::wstring& expectedReport = L"",
             Observed* observed = nullptr) {
    RemoveDriverStore();
    SeedDemoStore();
    damage();
    const Tree seeded = Snapshot();
    ++g_tried;
    const std::string failure = Exercise(showSystemInfo, expectedReport, observed);
    if (!failure.empty()) {
        ADD_FAILURE() << label << ": " << failure;
        return;
    }
    CheckAgainstSeed(seeded, Snapshot(), kept, label.c_str(), &g_held);
}

class BadInputMatrix : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        BeginStandIns();
        ASSERT_TRUE(PlaceStandInsForThePanel());
        // Every Apply starts the driver's programs through the desktop's shell, which a new prefix
        // on a loaded machine may not serve for seconds: past the chain's bound nothing is started,
        // and the case would read that as an Apply that never finished.
        ASSERT_TRUE(WaitForTheDesktopShell()) << "the desktop's shell never came up";
    }
    void TearDown() override {
        EndStandIns();
        RemoveDriverStore();
        RemovePlacedStandIns();
    }
};

TEST_P(BadInputMatrix, EveryShapeOfTheValue) {
    const DriverStoreEntry& entry = kDriverStore[GetParam()];
    const bool readBySystemInfo = entry.id == StoreValue::VbiosVersion || entry.id == StoreValue::DisplaySize ||
                                  entry.id == StoreValue::AdapterDevicePath;
    const bool secondDisplay = entry.id == StoreValue::ColorExDisplay1 || entry.id == StoreValue::GammaDisplay1;
    // The value missing is the fallback that a value too long to read shows too.
    Observed missing{};
    Observed huge{};
    for (const Shape& shape : ShapesFor(entry, static_cast<uint32_t>(entry.id) + 1)) {
        std::set<StoreValue> kept = kNeverWritten;
        if (secondDisplay && (!shape.present || shape.data.size() != entry.size)) kept.insert(entry.id);
        const std::string name = shape.name;
        Observed* observed = name == "missing" ? &missing : name == "16 MiB" ? &huge : nullptr;
        RunCase(std::string(entry.valueName) + ", " + shape.name, readBySystemInfo, [&] { Seed(entry.id, shape); }, kept,
                L"", observed);
    }
    EXPECT_FALSE(missing.shown.empty());
    for (const auto& [control, shown] : missing.shown) {
        const auto found = huge.shown.find(control);
        EXPECT_TRUE(found != huge.shown.end() && found->second == shown)
            << entry.valueName << ", 16 MiB: " << Narrow(control) << " shows "
            << (found == huge.shown.end() ? std::string("nothing") : Narrow(found->second).substr(0, 200))
            << " where the value missing shows " << Narrow(shown).substr(0, 200);
    }
    EXPECT_GT(missing.peakPrivateBytes, 0u);
    EXPECT_LE(huge.peakPrivateBytes, missing.peakPrivateBytes + kPrivateBytesMargin)
        << entry.valueName << ", 16 MiB: peak private bytes " << huge.peakPrivateBytes << ", with the value missing "
        << missing.peakPrivateBytes;
    std::printf("%s: peak private bytes %.2f MiB with the value missing, %.2f MiB with 16 MiB stored\n", entry.valueName,
                missing.peakPrivateBytes / 1048576.0, huge.peakPrivateBytes / 1048576.0);
}

INSTANTIATE_TEST_SUITE_P(Values, BadInputMatrix, testing::Range(0, kStoreValueCount),
                         [](const testing::TestParamInfo<int>& info) {
                             std::string name = kDriverStore[info.param].valueName;
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return "v" + name;
                         });

class BadInputKeys : public BadInputMatrix {};

// A missing machine key the commit opens is reported as the driver not installed. A missing user's
// own key holds nothing the user changed in these cases (only a colour slider moves), so it is
// neither made again nor reported, with or without the driver's keys.
std::wstring ReportOfMissingKeys(const DriverStoreEntry& key) {
    bool committed = false;
    for (const DriverStoreEntry& entry : kDriverStore)
        committed = committed || (std::string(entry.keyPath) == key.keyPath && entry.commitAccess != StoreAccess::None);
    if (!committed || key.hive == StoreHive::CurrentUser) return L"";
    StoreFailuresRecord failures{};
    failures.failed[static_cast<int>(key.hive)][static_cast<int>(StoreFailureCause::KeyMissing)] = true;
    return CommitReportText(failures, ModeAnswer::Unreported, GetUserDefaultLCID() == 1041);
}

TEST_F(BadInputKeys, EachKeyMissing) {
    std::set<std::string> keys;
    for (const DriverStoreEntry& entry : kDriverStore) {
        if (!keys.insert(entry.keyPath).second) continue;
        RunCase(std::string("key ") + entry.keyPath + " missing", true, [&] { RemoveKey(entry.id); }, kNeverWritten,
                ReportOfMissingKeys(entry));
    }
    const DriverStoreEntry& device = StoreEntryFor(StoreValue::ColorExDisplay0);
    RunCase("Device0 and every user key missing", true,
            [] {
                RemoveKey(StoreValue::ColorExDisplay0);
                RemoveUserKeys();
            },
            kNeverWritten, ReportOfMissingKeys(device));
}

class Summary : public testing::Environment {
public:
    void TearDown() override { std::printf("bad-input matrix: %d cases tried, %d held\n", g_tried, g_held); }
};
const auto* const kSummary = testing::AddGlobalTestEnvironment(new Summary);

}  // namespace
