// The routing tables. Ids shared by two dialogs are told apart by the notification code:
// 1110 is a list on the colour page and a check box on the hotkey page.
#include "app/command_routing.h"

#include "app/control_refresh.h"
#include "app/language.h"
#include "app/settings_commit.h"
#include "app/visit_site.h"
#include "colour/colour_controls.h"
#include "colour/gamma_preview.h"
#include "companions/hotkey_page.h"
#include "display/power_3d_handlers.h"
#include "display/rotation_scaling_controls.h"
#include "resources/core/resource.h"
#include "settings/ui_state.h"

namespace {

// Each row maps an inclusive range of control ids to a lambda without captures, which is what lets
// it convert to a plain function pointer. Every action takes the display slot so that one
// signature fits all; only the restore-defaults row and the two cancel rows use it.
struct Route {
    int firstId;
    // Inclusive, so a row for a single control repeats its id. The hotkey edit row is the only
    // real range: an unrelated control numbered between its two ends would be sent to the hotkey
    // handler.
    int lastId;
    void (*action)(int displaySlot);
};

// The channel, display and power source rows have no handler of their own and only refresh. The
// preset row runs its handler first, so the refresh shows what the preset changed.
const Route kSelectionRoutes[] = {
    {IDC_MAIN_LANGUAGE_LIST, IDC_MAIN_LANGUAGE_LIST, [](int) { OnLanguageSelected(); }},
    {IDC_HOTKEY_DISPLAY_MODE_LIST, IDC_HOTKEY_DISPLAY_MODE_LIST, [](int) { OnDisplayModeSelected(); }},
    {IDC_MAIN_POWER_PLAN_LIST, IDC_MAIN_POWER_PLAN_LIST, [](int) { OnPowerPlanSelected(); }},
    {IDC_MAIN_VERTEX_PROCESSING_LIST, IDC_MAIN_VERTEX_PROCESSING_LIST, [](int) { OnVertexProcessingSelected(); }},
    {IDC_MAIN_ANISOTROPY_LIST, IDC_MAIN_ANISOTROPY_LIST, [](int) { OnAnisotropySelected(); }},
    {IDC_MAIN_VSYNC_LIST, IDC_MAIN_VSYNC_LIST, [](int) { OnVSyncSelected(); }},
    {IDC_MAIN_TEXTURE_QUALITY_LIST, IDC_MAIN_TEXTURE_QUALITY_LIST, [](int) { OnTextureQualitySelected(); }},
    {IDC_MAIN_ROTATION_LIST, IDC_MAIN_ROTATION_LIST, [](int) { OnRotationSelected(); }},
    {IDC_MAIN_SCALING_LIST, IDC_MAIN_SCALING_LIST, [](int) { OnScalingSelected(); }},
    {IDC_COLOR_CHANNEL_LIST, IDC_COLOR_CHANNEL_LIST, [](int) { RefreshControls(); }},
    {IDC_COLOR_DISPLAY_LIST, IDC_COLOR_DISPLAY_LIST, [](int) { RefreshControls(); }},
    {IDC_MAIN_POWER_SOURCE_LIST, IDC_MAIN_POWER_SOURCE_LIST, [](int) { RefreshControls(); }},
    {IDC_MAIN_PRESET_LIST, IDC_MAIN_PRESET_LIST, [](int) { OnPresetSelected(); RefreshControls(); }},
};

const Route kCommandRoutes[] = {
    {IDC_HOTKEY_PC_MONITOR_EDIT, IDC_HOTKEY_ROTATE_270_EDIT, [](int) { OnHotKeyEditNotified(); }},
    {IDC_HOTKEY_ENABLE_CHECK, IDC_HOTKEY_ENABLE_CHECK, [](int) { OnHotKeysEnabledClicked(); }},
    {IDC_HOTKEY_RECOVERY_DEFAULT, IDC_HOTKEY_RECOVERY_DEFAULT, [](int) { OnHotKeyDefaultsClicked(); }},
    {IDC_MAIN_CUSTOM_3D_CHECK, IDC_MAIN_CUSTOM_3D_CHECK, [](int) { OnCustom3DClicked(); RefreshControls(); }},
    {IDC_MAIN_DPST_CHECK, IDC_MAIN_DPST_CHECK, [](int) { OnDpstClicked(); RefreshControls(); }},
    {IDC_MAIN_RECOVERY_DEFAULT, IDC_MAIN_RECOVERY_DEFAULT,
     [](int slot) { RestoreDefaults(UiState.mainDialog, slot); }},
    {IDC_MAIN_OK, IDC_MAIN_OK, [](int) { CommitSettings(UiState.mainDialog, true); }},
    {IDC_MAIN_APPLY, IDC_MAIN_APPLY, [](int) { CommitSettings(UiState.mainDialog, false); }},
    {IDC_MAIN_CANCEL, IDC_MAIN_CANCEL, [](int slot) { CancelEdits(UiState.mainDialog, slot); }},
    {IDCANCEL, IDCANCEL, [](int slot) { CancelEdits(UiState.mainDialog, slot); }},
    {IDC_MAIN_VISIT_SITE, IDC_MAIN_VISIT_SITE, [](int) { VisitSite(); }},
};

// The first matching row wins, so ranges in one table should not overlap. The result points into a
// table of static lifetime and stays valid.
template <size_t N>
const Route* FindRoute(const Route (&routes)[N], int controlId) {
    for (const Route& route : routes)
        if (controlId >= route.firstId && controlId <= route.lastId) return &route;
    return nullptr;
}

}  // namespace

void RouteTrackbarScroll(HWND trackbar) {
    OnColourSliderMoved(trackbar);
    // Follows the handler so that the controls show the state after the move, not before it.
    RefreshControls();
    RebuildGammaRamp();
}

BOOL RouteCommand(int controlId, int notificationCode, int displaySlot) {
    // CBN_SELCHANGE is 1 and BN_CLICKED is 0: id 1110 with code 1 is looked up among the
    // selections, with code 0 among the commands.
    if (notificationCode == CBN_SELCHANGE) {
        if (const Route* route = FindRoute(kSelectionRoutes, controlId)) route->action(displaySlot);
        // Returns even when no row matched, so a list without a row never sets off the command
        // that shares its id.
        return TRUE;
    }
    const Route* route = FindRoute(kCommandRoutes, controlId);
    if (!route) return FALSE;
    route->action(displaySlot);
    return TRUE;
}
