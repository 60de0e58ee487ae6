// A memory of GetDlgItem's answers: an open-addressed table, so a pair whose slot is taken goes
// to the next free one instead of pushing out the pair there. Which pairs meet in one slot depends
// on the handles the window manager gave out; two pairs that pushed each other out would each
// cost a lookup on every use (for some handles, eight lookups at every slider move's refresh).
// A dialog's first lookup walks its children once and remembers every pair it finds, so that
// start-up's hundred first lookups cost no round trip beyond the walk's own.
#include "settings/dialog_items.h"

#include <cstdint>
#include <vector>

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

// Takes the pair into the free slot, or over one whose control is gone; forgets everything first
// when the table is full. A pair still there is kept: among controls that share an id, GetDlgItem
// answers the first in the walk's order, the one remembered first.
void Remember(HWND dialog, int id, HWND control) {
    unsigned slot = SlotOf(dialog, id);
    if (g_remembered[slot].dialog && StillThere(g_remembered[slot])) return;
    if (!g_remembered[slot].dialog) {
        if (g_rememberedCount == kMostRemembered) {
            ForgetAll();
            slot = FirstSlotOf(dialog, id);
        }
        ++g_rememberedCount;
    }
    g_remembered[slot] = Remembered{dialog, id, control};
}

struct ChildList {
    HWND dialog;
    std::vector<HWND> children;
};
constexpr size_t kListedDialogs = 8;  // the panel has four and its mode prompt; tests make new ones
ChildList g_childLists[kListedDialogs];
size_t g_nextList;

bool StillChildren(const ChildList& list) {
    for (HWND child : list.children)
        if (!IsWindow(child) || GetParent(child) != list.dialog) return false;
    return !list.children.empty();
}

const ChildList* ListedChildren(HWND dialog) {
    for (const ChildList& list : g_childLists)
        if (list.dialog == dialog && StillChildren(list)) return &list;
    return nullptr;
}

const ChildList& ListChildren(HWND dialog) {
    ChildList& list = g_childLists[g_nextList++ % kListedDialogs];
    list.dialog = dialog;
    list.children.clear();
    for (HWND window = GetWindow(dialog, GW_CHILD); window; window = GetWindow(window, GW_HWNDNEXT))
        list.children.push_back(window);
    for (HWND child : list.children) Remember(dialog, GetDlgCtrlID(child), child);
    return list;
}

}  // namespace

const std::vector<HWND>& DialogChildren(HWND dialog) {
    const ChildList* list = ListedChildren(dialog);
    return (list ? *list : ListChildren(dialog)).children;
}

HWND DialogItem(HWND dialog, int id) {
    // No dialog yet (a page's lookups while the pages are made): no control. GetDlgItem would ask
    // the wineserver for the desktop's whole list of windows, on every message those dialogs get.
    if (!dialog) return nullptr;
    const unsigned slot = SlotOf(dialog, id);
    if (g_remembered[slot].dialog && StillThere(g_remembered[slot])) return g_remembered[slot].control;
    if (!ListedChildren(dialog)) {
        ListChildren(dialog);
        const Remembered& listed = g_remembered[SlotOf(dialog, id)];
        if (listed.dialog && StillThere(listed)) return listed.control;
    }
    // A control made after the walk, or none with the id.
    const HWND control = GetDlgItem(dialog, id);
    if (control) Remember(dialog, id, control);
    return control;
}
