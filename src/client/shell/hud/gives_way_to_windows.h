#pragma once

#include "engine/scene/component.h"

namespace cinder {

/// A stack of the HUD's cards, as the invitations at the top of the screen, which lies under the windows: a card that
/// the edge of an open window drawn over it cuts in two is hidden whole until no window cuts it, so that no card shows
/// half its text and half its buttons. It sits on the stack, whose active children are the cards.
class GivesWayToWindows final : public Component {
public:
    /// Whether an open window drawn over `card` covers some of it, but not all.
    static bool Cut(const Object& card);

private:
    void OnLateFrame() override;
};

}  // namespace cinder
