#pragma once

#include <string>
#include <string_view>

#include "editor/core/workspace/map_editor_controller.h"
#include "tests/support/play/play.h"

namespace cinder {

/// The whole client with its map editor opened from the start menu, and what the player sees of it.
class EditorPlay : public Play {
protected:
    /// Presses the start menu's editor button and returns whether the editor came up.
    [[nodiscard]] bool OpenEditor();

    static MapEditorController& Editor() { return *MapEditorController::Instance; }
    std::string Title() { return player.Read("TopBar/Title"); }
    /// Where a point of the map is on the screen.
    static Vec2 OnScreen(Vec2 world);
    /// Where the middle of a placed object's picture is on the screen.
    static Vec2 OnScreen(const MapEditorController::Placed& placed);
    /// Taps the palette's tile of a catalog item, in its category.
    void PlaceFromPalette(std::string_view category, std::string_view key);
    /// Answers the open question with the button of that caption.
    void Answer(std::string_view caption);
    /// The open window's part, under the kit's root.
    std::string ModalName();
};

}  // namespace cinder
