#pragma once

#include <cstdint>
#include <optional>
#include <vector>

union SDL_Event;

namespace cinder {

class InputState;

/// Reads the desktop's event queue and posts what the player did.
class DesktopEvents {
public:
    /// Does nothing until a window has been opened.
    void Pump(InputState& input);

private:
    void Translate(const SDL_Event& event, InputState& input);
    void TranslateFinger(const SDL_Event& event, InputState& input);

    /// The desktop's id for each of our finger ids. A landing finger takes the lowest free one.
    std::vector<std::optional<int64_t>> _fingers;
};

}  // namespace cinder
