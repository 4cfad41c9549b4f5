#pragma once

namespace cinder {

/// What the core game asks of the map editor and single-player maps. The defaults are a game without that.
struct EditorOutlet {
    virtual ~EditorOutlet() = default;
};

}  // namespace cinder
