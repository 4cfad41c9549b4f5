#pragma once

namespace cinder {

/// What the core game asks of game modes and dungeons. The defaults are a game without that.
struct ModesOutlet {
    virtual ~ModesOutlet() = default;

    /// Joins the clans' territory war.
    virtual void PlayCaptureMode() {}
    virtual void OpenDefensePanel() {}
};

}  // namespace cinder
