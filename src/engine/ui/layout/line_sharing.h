#pragma once

#include <span>

namespace cinder {

/// How much room something asks for along one axis.
struct SizeWish {
    float min = 0;
    float preferred = 0;
};

/// One of the things that stand in a line, and the length that it is given.
struct LineItem {
    SizeWish wish;
    float grow = 0;
    float length = 0;
};

/// The room in which every item has its minimum, and that in which every item has what it prefers.
SizeWish WishOfLine(std::span<const LineItem> items);

/// Sets each item's length and returns their sum. Items that do not grow get what they prefer, or shrink evenly towards
/// their minimum. Items that grow share the rest in proportion to `grow`, none getting less than its minimum.
float ShareLine(std::span<LineItem> items, float room);

}  // namespace cinder
