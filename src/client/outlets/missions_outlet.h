#pragma once

namespace cinder {

/// What the core game asks of missions, dialogues and the tutorial. The defaults are a game without that.
struct MissionsOutlet {
    virtual ~MissionsOutlet() = default;
};

}  // namespace cinder
