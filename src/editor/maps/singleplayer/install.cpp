/*
 * Connects the single-player window to the rest of the program: the browser component is
 * registered with the application, and an outlet is provided as the EditorOutlet service. Callers
 * that hold only the base outlet reach the two map windows through its overrides.
 */
#include "editor/maps/singleplayer/install.h"

#include "editor/core/map_editor_outlet.h"
#include "editor/maps/browser/shared_maps_browser.h"
#include "editor/maps/play/map_visit_hero.h"
#include "editor/maps/singleplayer/singleplayer_browser.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {
namespace {

/// The editor, with the character menu's single-player window and players' maps.
struct EditorWithSingleplayer final : MapEditorOutlet {
    bool OffersMapBrowsers() const override { return true; }
    bool OffersSingleplayer() const override { return true; }
    void OpenSharedMaps(const std::string& characterName, const CharacterData* hero) override {
        // From takes a reference, so it is called only when there is a character; otherwise the
        // window receives a null hero.
        SharedMapsBrowser::Open(characterName, hero ? MapVisitHero::From(*hero) : nullptr);
    }
    void OpenSingleplayer(const CharacterData* hero) override {
        SingleplayerBrowser::Open(hero ? MapVisitHero::From(*hero) : nullptr);
    }
};

}  // namespace

void InstallSingleplayer(Application& app) {
    app.RegisterComponents<SingleplayerBrowser>();
    ProvideService<EditorOutlet, EditorWithSingleplayer>();
}

}  // namespace cinder
