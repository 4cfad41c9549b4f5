/*
 * Passes the core game's requests on to the map editor's controller, its UI and the wall thickness
 * component, and keeps no state of its own.
 */
#pragma once

#include "client/outlets/editor_outlet.h"
#include "editor/core/kit/map_editor_ui.h"
#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/scene/object.h"

namespace cinder {

/// What the core game asks of the map editor. The map browsers extend it.
class MapEditorOutlet : public EditorOutlet {
public:
    bool IsAvailable() const override { return true; }
    void Open() override { MapEditorController::Open(); }

    // Null while there is no editor or its UI is not there, so callers must check.
    Object* ModalRoot() const override {
        const MapEditorController* editor = MapEditorController::Instance.Get();
        return editor && editor->Ui() ? editor->Ui()->Root() : nullptr;
    }
    // Without an editor UI this does nothing, and the panel stays as the caller left it.
    void AdoptModal(Object& panel) override {
        if (MapEditorController* editor = MapEditorController::Instance.Get(); editor && editor->Ui())
            editor->Ui()->AdoptModal(panel);
    }
    void AttachRoomPanels(Object& room, std::span<SpriteRenderer* const> renderers) override {
        LabWallThickness::AttachRoomPanels(room, renderers);
    }
    // Closes the window the editor's UI has open, if there is a UI.
    void CloseModal() override {
        if (MapEditorController* editor = MapEditorController::Instance.Get(); editor && editor->Ui())
            editor->Ui()->CloseModal();
    }
};

}  // namespace cinder
