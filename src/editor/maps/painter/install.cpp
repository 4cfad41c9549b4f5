/*
 * Connects the painter to the rest of the editor: it registers the painter's components and
 * provides the service through which other code opens the paint window.
 */
#include "editor/maps/painter/install.h"

#include "editor/core/kit/custom_item_editor_outlet.h"
#include "editor/maps/painter/custom_item_editor.h"
#include "editor/maps/painter/custom_item_input.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

// Passes the call on by address, so the record need only last for the call itself: the window
// edits a copy.
struct Painter final : CustomItemEditorOutlet {
    void Open(MapEditorUI& ui, const CustomItem& item, CustomItemEditorOptions options) override {
        CustomItemEditor::Open(&ui, &item, std::move(options));
    }
};

}  // namespace

void InstallMapPainter(Application& app) {
    app.RegisterComponents<CustomItemEditor::CloseHook, CustomItemPointerSurface, CustomItemZoomInput>();
    ProvideService<CustomItemEditorOutlet, Painter>();
}

}  // namespace cinder
