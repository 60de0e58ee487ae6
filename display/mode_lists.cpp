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

// Any other answer but success is a refusal of the request itself (bad flags or parameters).
const ModeAnswerRow kModeAnswers[] = {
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

// Each list that still shows what the panel last set there selects the mode in use; when Windows
// does not say which mode that is, the lists stay as they are.
void SelectModeInUse(HWND dialog) {
    DEVMODEA mode = EmptyMode();
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return;
    const ModeTexts current = TextsOf(mode);
    for (int i = 0; i < kModeListCount; ++i) {
        const HWND list = DialogControl(dialog, kModeLists[i]);
        if (ListSelection(list) != UiState.commit.modeSelections[i]) continue;
        SelectText(dialog, kModeLists[i], TextFor(current, i));
        UiState.commit.modeSelections[i] = ListSelection(list);
    }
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

ModeAnswer ApplyDisplayMode(const ModeListsPick& pick) {
    if (!pick.changed) return ModeAnswer::Unreported;
    const DisplayModeRequest& request = pick.request;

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
    // Taken before the change: a request for the mode in use that is refused (Wine's 32-bit
    // display driver refuses every request) or needs a restart changes nothing the user sees.
    // When Windows does not say which mode is in use, any answer but success is reported.
    DisplayModeRequest inUse{};
    const bool inUseKnown = ModeInUse(&inUse);
    // Windows tells every top-level window of the change and waits for each; a slow one, such as a
    // busy tray program, must not silence the panel meanwhile.
    struct ModeChange {
        DEVMODEA* mode;
        LONG answer;
    } change{&mode, DISP_CHANGE_FAILED};
    RunTakingMessages(
        [](void* context) {
            auto* asked = static_cast<ModeChange*>(context);
            asked->answer = ChangeDisplaySettingsA(asked->mode, CDS_UPDATEREGISTRY);
        },
        &change);
    const LONG answer = change.answer;
    // Windows sends the request's own WM_DISPLAYCHANGE before ChangeDisplaySettingsA returns (measured
    // under Wine), so the lists are held until then.
    UiState.commit.modeRequestPending = false;
    for (int i = 0; i < kModeListCount; ++i) UiState.commit.modeSelections[i] = pick.selections[i];
    if (answer == DISP_CHANGE_SUCCESSFUL || (inUseKnown && AsksForModeInUse(request, inUse))) return ModeAnswer::Unreported;
    return ToldOf(answer);
}
