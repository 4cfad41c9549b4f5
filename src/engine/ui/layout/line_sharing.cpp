/*
 * Divides the length of a line among its items. `WishOfLine` sums up what the line asks for.
 * `ShareLine` later serves the items that do not grow first, then splits what is left among those
 * that do.
 */
#include "engine/ui/layout/line_sharing.h"

#include <algorithm>

#include "base/math.h"

namespace cinder {
namespace {

/// The length for each unit of `grow` at which the growing items fill `room`.
float LengthPerShare(std::span<const LineItem> items, float room) {
    // Each round sets aside the items whose minimum exceeds their share, which lowers the share of the others.
    float share = kInfinity;
    // With room 100 and two items of grow 1, one with minimum 60, the share falls from 50 to 40,
    // and the next round confirms 40. It ends because the share must drop in each round.
    while (true) {
        float rest = room;
        float shares = 0;
        for (const LineItem& item : items) {
            if (item.grow <= 0) continue;
            if (item.wish.min > item.grow * share) {
                rest -= item.wish.min;
            } else {
                shares += item.grow;
            }
        }
        if (shares == 0) return 0;
        if (!(rest / shares < share)) return share;
        share = rest / shares;
    }
}

}  // namespace

SizeWish WishOfLine(std::span<const LineItem> items) {
    SizeWish line;
    float shares = 0;
    float largestShare = 0;
    for (const LineItem& item : items) {
        line.min += item.wish.min;
        if (item.grow > 0) {
            shares += item.grow;
            largestShare = std::max(largestShare, item.wish.preferred / item.grow);
        } else {
            line.preferred += item.wish.preferred;
        }
    }
    // Growing items keep their proportions, so the neediest sets the scale: preferring 30 at grow
    // 1 and 40 at grow 2 takes 3 * 30 = 90.
    line.preferred += shares * largestShare;
    return line;
}

float ShareLine(std::span<LineItem> items, float room) {
    SizeWish needed;
    for (const LineItem& item : items) {
        needed.min += item.wish.min;
        // Growing items count only with their minimum, so they give way first. A fixed item of 20
        // to 50 beside a growing one with minimum 10 gets 35 in a room of 45.
        needed.preferred += item.grow > 0 ? item.wish.min : item.wish.preferred;
    }
    const float satisfaction = InverseLerp(needed.min, needed.preferred, room);

    float used = 0;
    for (LineItem& item : items) {
        if (item.grow <= 0) used += item.length = Lerp(item.wish.min, item.wish.preferred, satisfaction);
    }
    const float share = LengthPerShare(items, room - used);
    for (LineItem& item : items) {
        if (item.grow > 0) used += item.length = std::max(item.wish.min, item.grow * share);
    }
    return used;
}

}  // namespace cinder
