#pragma once

namespace cinder {

/// What the core game asks of the map editor and single-player maps. The defaults are a game without that.
struct EditorOutlet {
    virtual ~EditorOutlet() = default;

    /// Whether the start menu offers the editor.
    virtual bool IsAvailable() const { return false; }
    /// Leaves the start menu for the editor.
    virtual void Open() {}
};

}  // namespace cinder
