// The lists hold texts only; the mode asked for is read back from the selected texts.
#include "display/mode_lists.h"

#include "display/core/mode_request.h"
#include "resources/core/resource.h"
#include "settings/controls.h"
#include "settings/message_wait.h"
#include "text/text_slots.h"

namespace {

struct ModeTexts {
    char resolution[32];
    const char* depth;
    const char* frequency;
};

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

}  // namespace

void FillModeLists(HWND dialog) {
    DEVMODEA mode = EmptyMode();
    for (DWORD i = 0; EnumDisplaySettingsA(nullptr, i, &mode); ++i) {
        const ModeTexts texts = TextsOf(mode);
        AddIfAbsent(dialog, IDC_MAIN_RESOLUTION_LIST, texts.resolution);
        AddIfAbsent(dialog, IDC_MAIN_COLOR_DEPTH_LIST, texts.depth);
        AddIfAbsent(dialog, IDC_MAIN_REFRESH_RATE_LIST, texts.frequency);
    }
    if (!EnumDisplaySettingsA(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return;
    const ModeTexts current = TextsOf(mode);
    SelectText(dialog, IDC_MAIN_RESOLUTION_LIST, current.resolution);
    SelectText(dialog, IDC_MAIN_COLOR_DEPTH_LIST, current.depth);
    SelectText(dialog, IDC_MAIN_REFRESH_RATE_LIST, current.frequency);
}

ModeAnswer ApplyDisplayMode(HWND dialog) {
    char frequency[512];
    char resolution[512];
    char depth[512];
    SelectedText(dialog, IDC_MAIN_REFRESH_RATE_LIST, frequency);
    SelectedText(dialog, IDC_MAIN_RESOLUTION_LIST, resolution);
    SelectedText(dialog, IDC_MAIN_COLOR_DEPTH_LIST, depth);
    const DisplayModeRequest request = BuildModeRequest(resolution, depth, frequency);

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
    if (answer == DISP_CHANGE_SUCCESSFUL || (inUseKnown && AsksForModeInUse(request, inUse))) return ModeAnswer::Unreported;
    return ToldOf(answer);
}
