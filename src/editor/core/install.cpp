#include "editor/core/install.h"

#include "client/outlets/editor_outlet.h"
#include "editor/core/walls/lab_wall_thickness.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of the map editor.
struct Editor final : EditorOutlet {
    bool IsAvailable() const override { return true; }
    void Open() override { MapEditorController::Open(); }

    Object* ModalRoot() const override {
        const MapEditorController* editor = MapEditorController::Instance.Get();
        return editor && editor->Ui() ? editor->Ui()->Root() : nullptr;
    }
    void AdoptModal(Object& panel) override {
        if (MapEditorController* editor = MapEditorController::Instance.Get(); editor && editor->Ui())
            editor->Ui()->AdoptModal(panel);
    }
    void AttachRoomPanels(Object& room, std::span<SpriteRenderer* const> renderers) override {
        LabWallThickness::AttachRoomPanels(room, renderers);
    }
    void CloseModal() override {
        if (MapEditorController* editor = MapEditorController::Instance.Get(); editor && editor->Ui())
            editor->Ui()->CloseModal();
    }
};

}  // namespace

void InstallMapEditor(Application& app) {
    app.RegisterComponents<MapEditorController, LabWallThickness>();
    ProvideService<EditorOutlet, Editor>();
}

}  // namespace cinder
