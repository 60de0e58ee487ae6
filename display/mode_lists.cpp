// The lists hold texts only; the mode asked for is read back from the selected texts. What the
// panel itself last selected in each list tells the user's pick from the mode it showed.
#include "display/mode_lists.h"

#include "display/core/mode_request.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/message_wait.h"
#include "settings/ui_state.h"
#include "text/text_slots.h"

namespace {

// In the order of ModeListsPick's selections and the commit state's modeSelections.
const int kModeLists[kModeListCount] = {IDC_MAIN_RESOLUTION_LIST, IDC_MAIN_COLOR_DEPTH_LIST, IDC_MAIN_REFRESH_RATE_LIST};
static_assert(sizeof UiState.commit.modeSelections / sizeof UiState.commit.modeSelections[0] == kModeListCount,
              "one per list");

struct ModeTexts {
    char resolution[32];
    const char* depth;
    const char* frequency;
};

const char* TextFor(const ModeTexts& texts, int listIndex) {
    const char* const inListOrder[kModeListCount] = {texts.resolution, texts.depth, texts.frequency};
    return inListOrder[listIndex];
}

// Each list keeps its own distinct values: one mode adds to each list independently.
ModeTexts TextsOf(const DEVMODEA& mode) {
    ModeTexts texts{};
    wsprintfA(texts.resolution, "%d x %d", static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
    texts.depth = NumberToSlot(static_cast<int32_t>(mode.dmBitsPerPel));
    texts.frequency = NumberToSlot(static_cast<int32_t>(mode.dmDisplayFrequency));
    return texts;
}

// List items are narrow texts, so every message that carries one is the narrow form.
LRESULT FindExact(HWND dialog, int list, const char* text) {
    return SendMessageA(DialogControl(dialog, list), CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(text));
}

void AddIfAbsent(HWND dialog, int list, const char* text) {
    if (FindExact(dialog, list, text) < 0)
        SendMessageA(DialogControl(dialog, list), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void SelectText(HWND dialog, int list, const char* text) {
    SendMessageA(DialogControl(dialog, list), CB_SETCURSEL, FindExact(dialog, list, text), 0);
}

DEVMODEA EmptyMode() {
    DEVMODEA mode{};
    mode.dmSize = sizeof(DEVMODEA);
    return mode;
}

// The selected entry's text; empty when nothing is selected or the entry would not fit.
void SelectedText(HWND dialog, int list, char (&text)[512]) {
    text[0] = 0;
    const HWND control = DialogControl(dialog, list);
    const long selection = ListSelection(control);
    if (selection < 0) return;
    const LRESULT length = SendMessageA(control, CB_GETLBTEXTLEN, selection, 0);
    if (length < 0 || length >= static_cast<LRESULT>(sizeof text)) return;
    SendMessageA(control, CB_GETLBTEXT, selection, reinterpret_cast<LPARAM>(text));
}

// The mode in use as a request that carries every field; false when Windows does not say.
bool ModeInUse(DisplayModeRequest* inUse) {
    DEVMODEA mode = EmptyMode();
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return false;
    *inUse = {kModeFrequency | kModeSize | kModeDepth, mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel,
              mode.dmDisplayFrequency};
    return true;
}

struct ModeAnswerRow {
    LONG answer;
    ModeAnswer told;
};

// Any other answer is a refusal of the request itself (bad flags or parameters).
const ModeAnswerRow kModeAnswers[] = {
    {DISP_CHANGE_SUCCESSFUL, ModeAnswer::Unreported},
    {DISP_CHANGE_RESTART, ModeAnswer::NeedsRestart},
    {DISP_CHANGE_BADMODE, ModeAnswer::NotOffered},
    {DISP_CHANGE_FAILED, ModeAnswer::DriverFailed},
    {DISP_CHANGE_NOTUPDATED, ModeAnswer::NotStored},
};

ModeAnswer ToldOf(LONG answer) {
    for (const ModeAnswerRow& row : kModeAnswers)
        if (row.answer == answer) return row.told;
    return ModeAnswer::Refused;
}

// Each list that still shows what the panel last set there (every list when everyList) selects
// the mode in use; when Windows does not say which mode that is, the lists stay as they are.
void SelectModeInUse(HWND dialog, bool everyList = false) {
    DEVMODEA mode = EmptyMode();
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return;
    const ModeTexts current = TextsOf(mode);
    for (int i = 0; i < kModeListCount; ++i) {
        const HWND list = DialogControl(dialog, kModeLists[i]);
        if (!everyList && ListSelection(list) != UiState.commit.modeSelections[i]) continue;
        SelectText(dialog, kModeLists[i], TextFor(current, i));
        UiState.commit.modeSelections[i] = ListSelection(list);
    }
}

DEVMODEA ModeFor(const DisplayModeRequest& request) {
    DEVMODEA mode = EmptyMode();
    if (request.fields & kModeFrequency) {
        mode.dmDisplayFrequency = request.frequency;
        mode.dmFields |= DM_DISPLAYFREQUENCY;
    }
    if (request.fields & kModeSize) {
        mode.dmPelsWidth = request.width;
        mode.dmPelsHeight = request.height;
        mode.dmFields |= DM_PELSWIDTH | DM_PELSHEIGHT;
    }
    if (request.fields & kModeDepth) {
        mode.dmBitsPerPel = request.bitsPerPixel;
        mode.dmFields |= DM_BITSPERPEL;
    }
    return mode;
}

struct ModeChange {
    DEVMODEA* mode;  // null: back to the lasting mode
    DWORD flags;
    LONG answer;
};

// Windows tells every top-level window of a change and waits for each; a slow one, such as a busy
// tray program, must not silence the panel meanwhile. The change's own WM_DISPLAYCHANGE arrives
// before the call returns (measured under Wine), while modeRequestPending holds the lists.
LONG ChangeModeTakingMessages(DEVMODEA* mode, DWORD flags) {
    ModeChange change{mode, flags, DISP_CHANGE_FAILED};
    RunTakingMessages(
        [](void* context) {
            auto* asked = static_cast<ModeChange*>(context);
            asked->answer = ChangeDisplaySettingsExA(nullptr, asked->mode, nullptr, asked->flags, nullptr);
        },
        &change);
    return change.answer;
}

void KeepPick(const ModeListsPick& pick) {
    for (int i = 0; i < kModeListCount; ++i) UiState.commit.modeSelections[i] = pick.selections[i];
}

// A mode that only a restart would set cannot be seen before it is stored: it is not stored.
ModeAnswer UntriedOf(LONG answer) { return answer == DISP_CHANGE_RESTART ? ModeAnswer::RestartNotTried : ToldOf(answer); }

// A mode the display may not show: tried unstored, and stored only when the user keeps it, so a
// screen left black comes back by itself and a restart never brings it back.
ModeAnswer TryMode(HWND dialog, const ModeListsPick& pick, DEVMODEA* mode, KeepModeQuestion keep) {
    ModeAnswer told = UntriedOf(ChangeModeTakingMessages(mode, CDS_TEST));
    if (told == ModeAnswer::Unreported) told = UntriedOf(ChangeModeTakingMessages(mode, 0));
    if (told != ModeAnswer::Unreported) {
        SelectModeInUse(dialog, true);
        return told;
    }
    if (!keep(dialog)) {
        RevertDisplayMode(dialog);
        return ModeAnswer::Unreported;
    }
    KeepPick(pick);
    return ToldOf(ChangeModeTakingMessages(mode, CDS_UPDATEREGISTRY));
}

}  // namespace

void FillModeLists(HWND dialog) {
    DEVMODEA mode = EmptyMode();
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        const ModeTexts texts = TextsOf(mode);
        for (int list = 0; list < kModeListCount; ++list) AddIfAbsent(dialog, kModeLists[list], TextFor(texts, list));
    }
    for (long& selection : UiState.commit.modeSelections) selection = -1;
    SelectModeInUse(dialog);
}

void OnDisplayChanged(HWND dialog) {
    if (!UiState.commit.modeRequestPending) SelectModeInUse(dialog);
}

ModeListsPick TakeModeLists(HWND dialog) {
    char texts[kModeListCount][512];
    ModeListsPick pick{};
    for (int i = 0; i < kModeListCount; ++i) {
        SelectedText(dialog, kModeLists[i], texts[i]);
        pick.selections[i] = ListSelection(DialogControl(dialog, kModeLists[i]));
        pick.changed = pick.changed || pick.selections[i] != UiState.commit.modeSelections[i];
    }
    pick.request = BuildModeRequest(texts[0], texts[1], texts[2]);
    UiState.commit.modeRequestPending = pick.changed;
    return pick;
}

ModeAnswer ApplyDisplayMode(HWND dialog, const ModeListsPick& pick, KeepModeQuestion keep) {
    if (!pick.changed) return ModeAnswer::Unreported;
    DEVMODEA mode = ModeFor(pick.request);
    // Taken before any change. When Windows does not say which mode is in use, the request is
    // taken for another mode.
    DisplayModeRequest inUse{};
    ModeAnswer told = ModeAnswer::Unreported;
    if (ModeInUse(&inUse) && AsksForModeInUse(pick.request, inUse)) {
        // Nothing the user sees changes, so there is nothing to confirm, and a refusal or a
        // restart it would need leaves the screen as it is: the answer is not reported.
        ChangeModeTakingMessages(&mode, CDS_UPDATEREGISTRY);
        KeepPick(pick);
    } else {
        told = TryMode(dialog, pick, &mode, keep);
    }
    UiState.commit.modeRequestPending = false;
    return told;
}

void RevertDisplayMode(HWND dialog) {
    ChangeModeTakingMessages(nullptr, 0);
    SelectModeInUse(dialog, true);
}
