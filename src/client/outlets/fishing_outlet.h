#pragma once

namespace cinder {

/// What the core game asks of fishing. The defaults are a game without that.
struct FishingOutlet {
    virtual ~FishingOutlet() = default;
};

}  // namespace cinder
