/*
 * Ties each stored flag to its check box; LoadTrayFlags walks the rows and groups neighbours under
 * one open key.
 */
#include "companions/core/tray_options.h"

#include "resources/core/resource.h"

const TrayFlagBox kTrayFlagBoxes[kTrayFlagCount] = {
    {StoreValue::ShowOptimalBalloon, IDC_HOTKEY_OPTIMAL_BALLOON_CHECK},
    {StoreValue::ShowGraphicsBalloon, IDC_HOTKEY_BALLOON_CHECK},
    {StoreValue::ShowTrayIcon, IDC_HOTKEY_TRAY_ICON_CHECK},
    {StoreValue::IsWarningEnabled, IDC_HOTKEY_PROFILE_WARNING_CHECK},
};
