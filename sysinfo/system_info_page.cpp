// The window's side of the system information page: starting a read at a showing and writing
// what it posted back into the fields. Every field whose source failed keeps its placeholder.
#include "sysinfo/system_info_page.h"

#include <memory>
#include <utility>

#include "settings/controls.h"
#include "settings/text_fit.h"
#include "settings/ui_state.h"
#include "sysinfo/system_info_read.h"
#include "sysinfo/system_info_sources.h"

int ConnectWmi() {
    if (UiState.systemInfoLoaded || SystemInfoReadRunning()) return 0;
    // Two small keys of the driver, read here so that every registry access stays on the
    // window's thread; the read carries them to the record.
    SystemInfoFields driverFields;
    ReadDriverKeys(&driverFields);
    return StartSystemInfoRead(UiState.mainDialog, std::move(driverFields)) ? 1 : 0;
}

void OnSystemInfoRead(LPARAM record) {
    const std::unique_ptr<SystemInfoRecord> posted(TakePostedSystemInfoRecord(record));
    if (posted && posted->connected) FillSystemInfo(*posted);
}

void FillSystemInfo(const SystemInfoRecord& record) {
    if (UiState.systemInfoLoaded) return;
    UiState.systemInfoLoaded = true;
    for (const SystemInfoFieldText& field : record.fields) {
        const HWND control = PageControl(kSystemInfoPage, field.id);
        if (field.narrow)
            SetWindowTextA(control, field.narrowText.c_str());
        else
            SetWindowTextW(control, field.text.c_str());
    }
    FitDialogTexts(UiState.pages[kSystemInfoPage]);
}
