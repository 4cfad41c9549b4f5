/*
 * Registers the editor's two components with the application and provides MapEditorOutlet as the
 * implementation of the EditorOutlet service.
 */
#include "editor/core/install.h"

#include "editor/core/map_editor_outlet.h"
#include "editor/core/walls/lab_wall_thickness.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {

void InstallMapEditor(Application& app) {
    app.RegisterComponents<MapEditorController, LabWallThickness>();
    ProvideService<EditorOutlet, MapEditorOutlet>();
}

}  // namespace cinder
