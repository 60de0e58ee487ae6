// Where a text that does not fit its box may grow: the room to the right of a control among its
// dialog's other controls, in the dialog's client coordinates.
#pragma once

#include <cstddef>

struct ControlBox {
    int left, top, right, bottom;
    bool groupBox;
};

// The right edge a control's box may grow to: the dialog's client area, the left edge of the
// nearest control to its right whose window its row overlaps, and the inner edge (groupInset
// inside the right edge) of a group box that holds its left edge. Growing up to it never makes
// two controls' windows overlap that did not; it may lie left of the box's own right edge.
int RoomRight(const ControlBox* boxes, size_t count, size_t index, int clientRight, int groupInset);

// The least width in [from, to] for which fits holds, or -1 when even to is too narrow. fits is
// taken to be monotonic: a wider box never holds less.
template <typename Fits>
int LeastFittingWidth(int from, int to, Fits fits) {
    if (to < from || !fits(to)) return -1;
    while (from < to) {
        const int middle = from + (to - from) / 2;
        if (fits(middle)) to = middle;
        else from = middle + 1;
    }
    return to;
}
