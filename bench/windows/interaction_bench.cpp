// Under Wine, in-process, on the open panel: one colour-slider move handled to the end against
// the rebuild alone; how many rebuilds one repaint of the main dialog causes and what share of it
// they take; and one Apply with responsive stand-in programs, split into its parts, against the
// same registry writes alone.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include "bench/windows/median.h"
#include "colour/gamma_preview.h"
#include "companions/process_search.h"
#include "companions/tray_commands.h"
#include "display/mode_lists.h"
#include "app/settings_commit.h"
#include "settings/core/driver_settings.h"
#include "app/control_refresh.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/scratch_registry.h"
#include "tests/support/standins.h"

namespace {

int g_notifications;

LRESULT CALLBACK CountNotifications(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_NOTIFY) ++g_notifications;
    return DefSubclassProc(window, message, wParam, lParam);
}

// The values a commit with nothing changed writes, each to its key, as the floor of Apply.
void WriteTheCommitsValuesAlone() {
    for (const DriverStoreEntry& entry : kDriverStore) {
        if (entry.commitAccess == StoreAccess::None || entry.id == StoreValue::RotationX || entry.id == StoreValue::RotationY ||
            entry.id == StoreValue::DisplaySize || entry.id == StoreValue::RotationConfig)
            continue;
        if (entry.typeWritten == StoreType::Text) {
            RemoveValue(entry.id);
            continue;
        }
        SeedValue(entry.id, entry.typeWritten == StoreType::Dword ? REG_DWORD : REG_BINARY, Bytes(entry.size, 1));
    }
}

}  // namespace

int main() {
    BeginScratchRegistry();
    BeginStandIns();
    StartStandIn(L"dadizoda.exe");
    StartStandIn(L"zivezavo.exe");
    WaitForLogLine("dadizoda.exe start", 5000);
    OpenPanelOnStore(SeedDemoStore);
    const HWND dialog = UiState.mainDialog;

    const int kMoves = 2000;
    const HWND gamma = UiState.colorSliders[kGammaSlider];
    const double move = MedianMicroseconds(kMoves, [&](int i) { MoveSlider(gamma, 10 + i % 400); });
    const double rebuild = MedianMicroseconds(kMoves, [](int i) {
        for (int ch = 0; ch < kChannelCount; ++ch) DriverSettings.colorEx[0].gamma[ch] = 40 + i % 400;
        RebuildGammaRamp();
    });

    const double refresh = MedianMicroseconds(kMoves, [](int) { RefreshControls(); });
    SetWindowSubclass(dialog, CountNotifications, 1, 0);
    g_notifications = 0;
    MedianMicroseconds(100, [&](int i) { MoveSlider(gamma, 10 + i % 400); });
    const double rebuildsPerMove = g_notifications / 100.0 + 1;
    const int kRepaints = 200;
    g_notifications = 0;
    const double repaint = MedianMicroseconds(kRepaints, [&](int) {
        RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    const double rebuildsPerRepaint = static_cast<double>(g_notifications) / kRepaints;
    RemoveWindowSubclass(dialog, CountNotifications, 1);

    const int kApplies = 15;
    const double apply = MedianMicroseconds(kApplies, [&](int) { CommitSettings(dialog, false); });
    const double writes = MedianMicroseconds(kApplies, [](int) { WriteTheCommitsValuesAlone(); });
    const double search = MedianMicroseconds(kApplies, [](int) { FindProcessByName("dadizoda.exe", false); });
    const double restart = MedianMicroseconds(kApplies, [](int) { RestartPersistenceProcess(); });
    const HWND tray = FindTrayWindow();
    const double trayMessages = MedianMicroseconds(kApplies, [&](int) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutW(tray, WM_COMMAND, kOptimalBalloonOn, 0, SMTO_ABORTIFHUNG, kTrayAnswerTimeoutMs, &answer);
        PostTrayCommand(tray, kGraphicsBalloonOff);
        PostTrayCommand(tray, kScalingCommandBase + 1);
    });
    const double mode = MedianMicroseconds(kApplies, [&](int) { ApplyDisplayMode(dialog); });

    std::printf("slider move, handled to the end:      median %9.1f us over %d moves\n", move, kMoves);
    std::printf("RebuildGammaRamp alone:               median %9.1f us\n", rebuild);
    std::printf("RefreshControls alone:                median %9.1f us\n", refresh);
    std::printf("rebuilds per move                     %9.1f\n", rebuildsPerMove);
    std::printf("move / rebuild                        %9.2f\n", move / rebuild);
    std::printf("repaint of the main dialog:           median %9.1f us, %.1f rebuilds each (WM_NOTIFY)\n", repaint,
                rebuildsPerRepaint);
    std::printf("rebuilds' share of a repaint          %9.0f %%\n", 100.0 * rebuildsPerRepaint * rebuild / repaint);
    std::printf("Apply, whole:                         median %9.1f us over %d\n", apply, kApplies);
    std::printf("  floor: the same registry writes     median %9.1f us\n", writes);
    std::printf("  one process search (Toolhelp)       median %9.1f us\n", search);
    std::printf("  persistence restart (search, start) median %9.1f us\n", restart);
    std::printf("  tray messages (207 sent, 2 posted)  median %9.1f us\n", trayMessages);
    std::printf("  mode request (ApplyDisplayMode)     median %9.1f us\n", mode);
    std::printf("Apply / registry writes               %9.2f\n", apply / writes);
    DestroyPanelForTest();
    EndStandIns();
    EndScratchRegistry();
    return 0;
}
