/*
 * Turns a count into a badge's text and visibility; a negative count hides it just as 0 does.
 */
#include "client/shell/kit/widgets/count_badge.h"

#include "engine/ui/graphics/label.h"

namespace cinder {

void CountBadge::SetCount(int64_t count) {
    constexpr int kLargestShown = 99;
    Owner().SetActive(count > 0);
    Owner().Part<Label>("Count").SetText(count < 1 ? "" : count > kLargestShown ? "99+" : std::to_string(count));
}

}  // namespace cinder
