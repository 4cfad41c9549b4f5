/*
 * Plugs map play into the application: it registers the components, provides the outlet through
 * which the editor gets a MapTestWalk, and adds a startup step after the first scene. The outlet's
 * type stays private here, so other code reaches it as a service.
 */
#include "editor/maps/play/install.h"

#include "editor/maps/play/destroy_hook.h"
#include "editor/maps/play/hud/play_journal_panels.h"
#include "editor/maps/play/map_editor_menu_button.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

struct Walks final : MapEditorWalkOutlet {
    std::unique_ptr<MapEditorWalk> Make(MapEditorController& editor) override {
        return std::make_unique<MapTestWalk>(editor);
    }
};

}  // namespace

void InstallMapPlay(Application& app) {
    app.RegisterComponents<DestroyHook, MapEditorMenuButton::PendingOpener, MapEditorMenuButton::OnlineReturner,
                           PlayJournalPanels>();
    ProvideService<MapEditorWalkOutlet, Walks>();
    app.AddStartupStep(StartupPhase::AfterFirstScene, MapEditorMenuButton::Init);
}

}  // namespace cinder
