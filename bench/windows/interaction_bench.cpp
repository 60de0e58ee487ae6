// Under Wine, in-process, on the open panel: one colour-slider move handled to the end against
// the rebuild alone; how many rebuilds one repaint of the main dialog causes and what share of it
// they take (a rebuild with nothing new, times their number, and the time spent handling their
// WM_NOTIFY); and one Apply with responsive stand-in programs, split into its parts, against the
// same registry writes alone.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <vector>

#include "app/control_refresh.h"
#include "app/dpi_rescale.h"
#include "app/language.h"
#include "app/settings_commit.h"
#include "bench/windows/median.h"
#include "colour/gamma_preview.h"
#include "companions/process_search.h"
#include "companions/tray_commands.h"
#include "display/mode_lists.h"
#include "resources/core/resource.h"
#include "settings/core/driver_settings.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"
#include "tests/support/control_access.h"
#include "tests/support/demo_store.h"
#include "tests/support/panel_harness.h"
#include "tests/support/scratch_registry.h"
#include "tests/support/standins.h"

namespace {

// Counts the WM_NOTIFY messages that reach the subclassed main dialog. Nothing resets it by
// itself, so main sets it to zero before each phase it counts.
int g_notifications;
double g_notifyMicroseconds;  // spent handling them

// Passes each message on to DefSubclassProc, so the panel acts as it would without it. Only
// WM_NOTIFY is counted and timed; the handler's own result goes back to the sender, since the
// lambda stores it while MicrosecondsOf returns the time.
LRESULT CALLBACK CountNotifications(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message != WM_NOTIFY) return DefSubclassProc(window, message, wParam, lParam);
    ++g_notifications;
    LRESULT result = 0;
    g_notifyMicroseconds += MicrosecondsOf([&] { result = DefSubclassProc(window, message, wParam, lParam); });
    return result;
}

// The values a commit with nothing changed writes, each to its key, as the floor of Apply.
void WriteTheCommitsValuesAlone() {
    for (const DriverStoreEntry& entry : kDriverStore) {
        // Entries with no commit access, and four named ones, are skipped so that the floor holds
        // only what an unchanged commit writes.
        if (entry.commitAccess == StoreAccess::None || entry.id == StoreValue::RotationX || entry.id == StoreValue::RotationY ||
            entry.id == StoreValue::DisplaySize || entry.id == StoreValue::RotationConfig)
            continue;
        // A text entry counts as a deletion in the floor, not as a write.
        if (entry.typeWritten == StoreType::Text) {
            RemoveValue(entry.id);
            continue;
        }
        // Any type that is neither text nor Dword goes out as REG_BINARY, with the table's own
        // size, so the amount of data follows the table.
        SeedValue(entry.id, entry.typeWritten == StoreType::Dword ? REG_DWORD : REG_BINARY, Bytes(entry.size, 1));
    }
}

// The widths of every control of the main dialog and its pages, in one list.
std::vector<LONG> ControlWidths() {
    // The order is that of the sibling chain, dialog by dialog, and hidden controls are included.
    // Two lists can be compared index by index only while no control is added, removed or
    // reordered between the calls.
    std::vector<LONG> widths;
    for (HWND dialog : {UiState.mainDialog, UiState.pages[0], UiState.pages[1], UiState.pages[2]})
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            RECT rect;
            GetWindowRect(child, &rect);
            widths.push_back(rect.right - rect.left);
        }
    return widths;
}

}  // namespace

// The stages share one open panel, and each starts from the settings, language and scale the one
// before left, so moving a stage changes what it measures. The results stay in locals and are
// printed together at the end, which keeps console output out of the timings.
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
    // Each move (the trackbar's TBM_SETPOS, then the handler of its WM_HSCROLL, timed apart) is
    // followed by a rebuild alone from another new record, so that both meet the same conditions:
    // the rebuild's cost under Wine drifts by a third from one second to the next.
    std::vector<double> moveTimes, setPositionTimes, handlerTimes, rebuildTimes, moveRatios, handlerRatios;
    for (int i = 0; i < kMoves; ++i) {
        // Positions run from 10 to 409 and then start again, so consecutive moves always differ.
        const int position = 10 + i % 400;
        // TBM_SETPOS moves the thumb without sending WM_HSCROLL, which is why the message is sent
        // by hand next.
        const double setPosition = MicrosecondsOf([&] { SendMessageW(gamma, TBM_SETPOS, TRUE, position); });
        const double handler = MicrosecondsOf([&] {
            SendMessageW(GetParent(gamma), WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), reinterpret_cast<LPARAM>(gamma));
        });
        const double rebuild = MicrosecondsOf([i] {
            // The offset of 200 keeps this record half a cycle away from the move's: at i = 0 the
            // slider goes to 10 and gamma here is 240, at i = 200 the slider goes to 210 and gamma
            // is 40.
            for (int ch = 0; ch < kChannelCount; ++ch) DriverSettings.colorEx[0].gamma[ch] = 40 + (i + 200) % 400;
            RebuildGammaRamp();
        });
        setPositionTimes.push_back(setPosition);
        handlerTimes.push_back(handler);
        moveTimes.push_back(setPosition + handler);
        rebuildTimes.push_back(rebuild);
        // A ratio taken within one pair cancels the drift that both halves share; the ratio of the
        // two medians, printed beside it, does not.
        moveRatios.push_back((setPosition + handler) / rebuild);
        handlerRatios.push_back(handler / rebuild);
    }
    const double move = Median(moveTimes);
    const double rebuild = Median(rebuildTimes);
    const double setPosition = Median(setPositionTimes);
    const double handler = Median(handlerTimes);

    // The last rebuild of the loop above already used the current record, so even the first of
    // these calls finds nothing new. The figure is later multiplied by the rebuilds per repaint.
    const double unchanged = MedianMicroseconds(kMoves, [](int) { RebuildGammaRamp(); });
    const double refresh = MedianMicroseconds(kMoves, [](int) { RefreshControls(); });
    // Installed only now, so that its counting and timing add nothing to the slider figures above.
    SetWindowSubclass(dialog, CountNotifications, 1, 0);
    g_notifications = 0;
    MedianMicroseconds(100, [&](int i) { MoveSlider(gamma, 10 + i % 400); });
    // The handler's own rebuild is the added 1; the others are taken as one per WM_NOTIFY. With
    // 300 notifications over the 100 moves this gives 3 + 1 = 4.
    const double rebuildsPerMove = g_notifications / 100.0 + 1;
    const int kRepaints = 200;
    // Both totals still hold the slider moves just made, so they start again from zero for the
    // repaints.
    g_notifications = 0;
    g_notifyMicroseconds = 0;
    std::vector<double> repaintTimes;
    // RDW_UPDATENOW has the painting done before RedrawWindow returns; without it the time would
    // cover little more than the invalidation.
    for (int i = 0; i < kRepaints; ++i)
        repaintTimes.push_back(MicrosecondsOf(
            [&] { RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN); }));
    const double repaint = Median(repaintTimes);
    double repaintsTotal = 0;
    for (double time : repaintTimes) repaintsTotal += time;
    // The cast keeps the fraction: 500 notifications over 200 repaints are 2.5, not 2.
    const double rebuildsPerRepaint = static_cast<double>(g_notifications) / kRepaints;
    // The handling time is a sum over all the repaints, so it is divided by their sum and not by
    // the median.
    const double notifyShare = g_notifyMicroseconds / repaintsTotal;
    // Removal needs the same procedure and id as the installation. It comes before the Apply
    // timings, which then run without the counter.
    RemoveWindowSubclass(dialog, CountNotifications, 1);

    const int kApplies = 15;
    const double apply = MedianMicroseconds(kApplies, [&](int) { CommitSettings(dialog, false); });
    // This overwrites or removes stored values, so the whole Apply is timed before it.
    const double writes = MedianMicroseconds(kApplies, [](int) { WriteTheCommitsValuesAlone(); });
    const double search = MedianMicroseconds(kApplies, [](int) { FindProcessByName("dadizoda.exe", false); });
    const double restart = MedianMicroseconds(kApplies, [](int) { RestartPersistenceProcess(); });
    // Looked up once outside the timing, so that the figure covers the messages alone.
    const HWND tray = FindTrayWindow();
    const double trayMessages = MedianMicroseconds(kApplies, [&](int) {
        DWORD_PTR answer = 0;
        // This one is sent, so its time includes the wait for the tray's answer, up to the timeout
        // or until the tray is found hung.
        SendMessageTimeoutW(tray, WM_COMMAND, kOptimalBalloonOn, 0, SMTO_ABORTIFHUNG, kTrayAnswerTimeoutMs, &answer);
        PostTrayCommand(tray, kGraphicsBalloonOff);
        PostTrayCommand(tray, kScalingCommandBase + 1);
    });
    // The request itself, as after the user's pick: with the lists as the panel set them, a commit
    // asks for none.
    const double mode = MedianMicroseconds(kApplies, [&](int) {
        ModeListsPick pick = TakeModeLists(dialog);
        pick.changed = true;
        ApplyDisplayMode(dialog, pick, [](HWND) { return false; });
    });

    // The fit: its measuring on boxes that need no change, a language switch whole, and what one
    // box's resize costs, times the boxes a switch resizes.
    const int kFits = 200;
    const double fitUnchanged = MedianMicroseconds(kFits, [&](int) { FitPanelTexts(dialog); });
    const double fitSystemInfo = MedianMicroseconds(kFits, [](int) { FitDialogTexts(UiState.pages[kSystemInfoPage]); });
    const HWND language = MainItem(IDC_MAIN_LANGUAGE_LIST);
    const std::vector<LONG> before = ControlWidths();
    PickItem(language, 0);
    const std::vector<LONG> after = ControlWidths();
    int resized = 0;
    // Adds 1 for each control whose width changed; one that only moved or grew taller is not
    // counted.
    for (size_t i = 0; i < before.size() && i < after.size(); ++i) resized += before[i] != after[i];
    const int kSwitches = 20;
    // The list stands on item 0 here, so starting with item 1 makes every run a real switch. The
    // last run, i = 19, ends on item 0 again.
    const double languageSwitch = MedianMicroseconds(kSwitches, [&](int i) { PickItem(language, i % 2 == 0 ? 1 : 0); });
    const double catalogue = MedianMicroseconds(kSwitches, [&](int i) {
        // Setting the flag directly bypasses the language list, so the time holds ApplyLanguage
        // alone and not the rest of a switch.
        UiState.japaneseUi = i % 2 == 0;
        ApplyLanguage(dialog);
    });
    const HWND label = PageItem(kHotKeyPage, IDC_HOTKEY_PC_MONITOR_LABEL);
    RECT labelRect;
    GetWindowRect(label, &labelRect);
    const int labelHeight = labelRect.bottom - labelRect.top;
    const double resize = MedianMicroseconds(kFits, [&](int i) {
        // The width alternates by one pixel so that each call really resizes: a label 120 wide
        // goes to 121, 120, 121 and so on. SWP_NOMOVE makes the two zeros for the position
        // ignored.
        SetWindowPos(label, nullptr, 0, 0, labelRect.right - labelRect.left + (i % 2 == 0 ? 1 : 0), labelHeight,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    });
    // With 200 runs the last one has already restored the width; this keeps that true if kFits
    // becomes odd.
    SetWindowPos(label, nullptr, 0, 0, labelRect.right - labelRect.left, labelHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PickItem(language, 1);

    // A scale change as Windows sends it, 96 -> 144 -> 96 dpi, against a language switch (the
    // other step that lays out every text again).
    const int kScales = 20;
    RECT frame;
    GetWindowRect(dialog, &frame);
    const double scaleChange = MedianMicroseconds(kScales, [&](int i) {
        // Half the runs go up and half go down, so the median covers both directions, and the
        // twentieth leaves the panel at 96 dpi.
        const UINT dpi = i % 2 == 0 ? 144 : 96;
        SIZE size{};
        // As in a real change, the dialog is asked for its size at the new dpi first, and its
        // answer shapes the rectangle suggested next. The top left corner stays put: a corner at
        // 100, 50 and a size of 600 x 900 give 100, 50, 700, 950.
        SendMessageW(dialog, kGetDpiScaledSizeMessage, dpi, reinterpret_cast<LPARAM>(&size));
        const RECT suggested{frame.left, frame.top, frame.left + size.cx, frame.top + size.cy};
        SendMessageW(dialog, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    });

    std::printf("slider move, handled to the end:      median %9.1f us over %d moves\n", move, kMoves);
    std::printf("RebuildGammaRamp alone (a new record): median %9.1f us\n", rebuild);
    std::printf("RebuildGammaRamp with nothing new:     median %9.1f us\n", unchanged);
    std::printf("RefreshControls alone:                median %9.1f us\n", refresh);
    std::printf("rebuilds per move                     %9.1f\n", rebuildsPerMove);
    std::printf("move / rebuild                        %9.2f (median of the pairs' ratios %.2f)\n", move / rebuild,
                Median(moveRatios));
    std::printf("  its TBM_SETPOS                      median %9.1f us\n", setPosition);
    // The remainder is a difference of medians from separate runs, so it is an estimate and can
    // come out slightly negative.
    std::printf("  its WM_HSCROLL handled              median %9.1f us: the rebuild, the refresh and %.1f us else\n", handler,
                handler - rebuild - refresh);
    std::printf("  WM_HSCROLL handled / rebuild        %9.2f (median of the pairs' ratios)\n", Median(handlerRatios));
    std::printf("repaint of the main dialog:           median %9.1f us, %.1f rebuilds each (WM_NOTIFY)\n", repaint,
                rebuildsPerRepaint);
    // An estimate from medians: 10 rebuilds of 5 us in a repaint of 1000 us make 5 %. The next
    // line gives the measured share, which includes everything else the WM_NOTIFY handling does.
    std::printf("rebuilds' share of a repaint          %9.1f %% (rebuilds x the rebuild with nothing new)\n",
                100.0 * rebuildsPerRepaint * unchanged / repaint);
    std::printf("  their WM_NOTIFY handled, whole      %9.1f %% of the repaints' time (%.1f us each)\n", 100.0 * notifyShare,
                g_notifyMicroseconds / g_notifications);
    std::printf("Apply, whole:                         median %9.1f us over %d\n", apply, kApplies);
    std::printf("  floor: the same registry writes     median %9.1f us\n", writes);
    std::printf("  one process search (Toolhelp)       median %9.1f us\n", search);
    std::printf("  persistence restart (search, start) median %9.1f us\n", restart);
    std::printf("  tray messages (207 sent, 2 posted)  median %9.1f us\n", trayMessages);
    std::printf("  mode request (ApplyDisplayMode)     median %9.1f us\n", mode);
    std::printf("Apply / registry writes               %9.2f\n", apply / writes);
    std::printf("text fit of the four dialogs, no box to change: median %7.1f us over %d\n", fitUnchanged, kFits);
    std::printf("  of the system information page alone        median %7.1f us\n", fitSystemInfo);
    std::printf("  one box resized                             median %7.1f us; a switch resizes %d boxes\n", resize,
                resized);
    // The measuring plus one resize for each changed box: 400 us and 30 boxes at 20 us make 1000
    // us.
    std::printf("  so at a switch, about                            %7.1f us\n", fitUnchanged + resized * resize);
    std::printf("language switch, whole (catalogue, fit, load):  median %7.1f us over %d\n", languageSwitch, kSwitches);
    std::printf("  its catalogue and fit (ApplyLanguage)       median %7.1f us\n", catalogue);
    std::printf("fit / language switch                          %7.1f %%\n",
                100.0 * (fitUnchanged + resized * resize) / languageSwitch);
    std::printf("scale change (WM_GETDPISCALEDSIZE and WM_DPICHANGED, 96 <-> 144 dpi): median %7.1f us over %d\n",
                scaleChange, kScales);
    std::printf("scale change / language switch                 %7.2f\n", scaleChange / languageSwitch);
    DestroyPanelForTest();
    EndStandIns();
    EndScratchRegistry();
    return 0;
}
