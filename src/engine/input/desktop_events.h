#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/math.h"

union SDL_Event;

namespace cinder {

class InputState;

/// Reads the desktop's event queue and posts what the player did.
class DesktopEvents {
public:
    /// The left mouse button is a finger on a touch screen: pressing lands it, dragging slides it, releasing lifts
    /// it. The other buttons and the bare pointer do nothing then.
    bool mouseIsFinger = false;

    /// Does nothing until a window has been opened.
    void Pump(InputState& input);

private:
    /// Older stamps are taken for damaged ones.
    static constexpr uint32_t kOldestEventMs = 60'000;

    /// When the event happened, on the unscaled clock.
    static double TimeOf(const SDL_Event& event);
    void Translate(const SDL_Event& event, InputState& input);
    void TranslateFinger(const SDL_Event& event, InputState& input);
    void TranslateMouseFinger(const SDL_Event& event, InputState& input);
    /// Posts where a desktop finger is, or that it lifts; one that lifts elsewhere than it was slides there first.
    void PostFinger(int64_t desktopId, bool lands, bool lifts, Vec2 pixel, InputState& input);

    struct DesktopFinger {
        int64_t desktopId = 0;
        /// Where it was last posted.
        Vec2 pixel{};
    };
    /// The desktop finger that holds each of our finger ids. A landing finger takes the lowest free one.
    std::vector<std::optional<DesktopFinger>> _fingers;
    /// When the event being translated happened; never earlier than the one before it.
    double _eventTime = 0;
};

}  // namespace cinder
