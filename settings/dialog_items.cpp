// A small direct-mapped memory of GetDlgItem's answers; a collision only costs a new lookup.
#include "settings/dialog_items.h"

#include <cstdint>

namespace {

struct Remembered {
    HWND dialog;
    int id;
    HWND control;
};

constexpr unsigned kSlots = 256;  // the four dialogs hold about a hundred numbered controls
Remembered g_remembered[kSlots];

unsigned SlotOf(HWND dialog, int id) {
    const auto handle = static_cast<unsigned>(reinterpret_cast<uintptr_t>(dialog) >> 4);
    return (static_cast<unsigned>(id) + handle * 61u) % kSlots;
}

// Window handles are reused only after their generation has wrapped, and a reused handle that is
// again a child of the same dialog with the same id is that dialog's control.
bool StillThere(const Remembered& entry) {
    return IsWindow(entry.control) && GetParent(entry.control) == entry.dialog && GetDlgCtrlID(entry.control) == entry.id;
}

}  // namespace

HWND DialogItem(HWND dialog, int id) {
    Remembered& entry = g_remembered[SlotOf(dialog, id)];
    if (entry.control && entry.dialog == dialog && entry.id == id && StillThere(entry)) return entry.control;
    const HWND control = GetDlgItem(dialog, id);
    entry = Remembered{dialog, id, control};
    return control;
}
