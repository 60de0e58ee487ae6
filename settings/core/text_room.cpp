/*
 * Starts from the client's right edge and lowers it to the nearest limit among the boxes sharing
 * the control's row; since only the minimum counts, their order does not matter.
 */
#include "settings/core/text_room.h"

#include <algorithm>

int RoomRight(const ControlBox* boxes, size_t count, size_t index, int clientRight, int groupInset) {
    const ControlBox& own = boxes[index];
    int right = clientRight;
    for (size_t other = 0; other < count; ++other) {
        const ControlBox& box = boxes[other];
        // Edges are exclusive: a box ending at 20 and one starting at 20 do not share a row.
        if (other == index || box.top >= own.bottom || box.bottom <= own.top) continue;
        if (box.groupBox && box.left <= own.left && own.left < box.right)
            right = std::min(right, box.right - groupInset);
        else if (box.left > own.left)
            right = std::min(right, box.left);
    }
    return right;
}
