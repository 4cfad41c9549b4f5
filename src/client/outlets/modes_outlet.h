#pragma once

namespace cinder {

/// What the core game asks of game modes and dungeons. The defaults are a game without that.
struct ModesOutlet {
    virtual ~ModesOutlet() = default;
};

}  // namespace cinder
