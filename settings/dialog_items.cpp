// A memory of GetDlgItem's answers: an open-addressed table, so a pair whose slot is taken goes
// to the next free one instead of pushing out the pair there. Which pairs meet in one slot depends
// on the handles the window manager gave out; two pairs that pushed each other out would each
// cost a lookup on every use (for some handles, eight lookups at every slider move's refresh).
#include "settings/dialog_items.h"

#include <cstdint>

namespace {

struct Remembered {
    HWND dialog;  // null in a free slot
    int id;
    HWND control;
};

// The four dialogs hold about a hundred numbered controls; the rest is room for the pairs of
// dialogs that are gone (a process may make its panel again), which are forgotten all at once
// when the table is three quarters full, before probing grows long.
constexpr unsigned kSlots = 512;
constexpr unsigned kMostRemembered = kSlots / 4 * 3;
Remembered g_remembered[kSlots];
unsigned g_rememberedCount;

// A dialog's controls have neighbouring ids, so they take neighbouring slots from the dialog's own
// starting slot, which the multiplication spreads across the table.
unsigned FirstSlotOf(HWND dialog, int id) {
    const auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(dialog));
    return (((handle * 2654435761u) >> 20) + static_cast<unsigned>(id)) % kSlots;
}

// The slot that holds the pair, or the free one where it would go.
unsigned SlotOf(HWND dialog, int id) {
    unsigned slot = FirstSlotOf(dialog, id);
    while (g_remembered[slot].dialog && (g_remembered[slot].dialog != dialog || g_remembered[slot].id != id))
        slot = (slot + 1) % kSlots;
    return slot;
}

// Window handles are reused only after their generation has wrapped, and a reused handle that is
// again a child of the same dialog with the same id is that dialog's control.
bool StillThere(const Remembered& entry) {
    return IsWindow(entry.control) && GetParent(entry.control) == entry.dialog && GetDlgCtrlID(entry.control) == entry.id;
}

void ForgetAll() {
    for (Remembered& entry : g_remembered) entry = Remembered{};
    g_rememberedCount = 0;
}

}  // namespace

HWND DialogItem(HWND dialog, int id) {
    if (!dialog) return GetDlgItem(dialog, id);
    unsigned slot = SlotOf(dialog, id);
    if (g_remembered[slot].dialog && StillThere(g_remembered[slot])) return g_remembered[slot].control;
    const HWND control = GetDlgItem(dialog, id);
    if (!control) return nullptr;
    if (!g_remembered[slot].dialog) {
        if (g_rememberedCount == kMostRemembered) {
            ForgetAll();
            slot = FirstSlotOf(dialog, id);
        }
        ++g_rememberedCount;
    }
    g_remembered[slot] = Remembered{dialog, id, control};
    return control;
}
