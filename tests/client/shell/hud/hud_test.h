#pragma once

#include "tests/support/play/play.h"

namespace cinder {

/// The HUD without the rest of the game around it.
class HudPlay : public Play {
protected:
    /// The combat HUD on "CanvasOnline" complains when it starts without the client root, as these tests build it.
    void IgnoreCombatWithoutConnection() {
        RunFrames();
        (void)TakeError("[AttackUI] TcpGameClient");
    }
};

}  // namespace cinder
