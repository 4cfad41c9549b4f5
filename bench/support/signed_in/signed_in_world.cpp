/*
 * Drives the real client through its agreements and menu into the world, then draws frames of it
 * into an offscreen target. The constructor does the whole journey: it stores preferences and a
 * token, runs the first frames, clicks through, and waits after each step that takes time. After
 * it, DrawFrame steps and draws, and Picture reads the target back.
 */
#include "bench/support/signed_in/signed_in_world.h"

#include <stdexcept>

#include "bench/support/frame_pace.h"
#include "client/missions/tutorial/control_scheme_chooser.h"
#include "client/player/player_client_registry.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/services/error_reporter.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"

namespace cinder {

// The session is declared before the target, so it is already built when the texture is created.
SignedInWorld::SignedInWorld(const Visit& visit)
    : _screen(Texture::CreateTarget("Screen", visit.size.x, visit.size.y)) {
    Service<Platform>().isMobile = visit.phone;
    Preferences& preferences = Service<Preferences>();
    preferences.SetInt(ErrorReporter::PrefConsent, 0);
    // A player who has chosen his controls: the chooser would cover the world and the HUD's buttons.
    preferences.SetInt(ControlSchemeChooser::ChosenKey, 1);
    if (visit.knowsTheGame) {
        preferences.SetInt("hint_pc_move_done_" + visit.character, 1);
        preferences.SetInt("tutorial_done_" + visit.character, 1);
    }
    TokenStore::Save(Server().TokenFor(visit.character));
    _session.RunFrames(2);
    // The target has this size already; the window must follow, or the two would differ.
    if (visit.size != Window::kDefaultSize) _player.Resize(visit.size.x, visit.size.y);
    _player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
    Wait([] { return Scenes::Active().Name() == "Menu_Online_1"; });
    _player.Click(visit.character).Click("PlayButton");
    // The registry is tested first because its instance may still be null while the world loads.
    Wait([] { return PlayerClientRegistry::Instance && PlayerClientRegistry::Instance->LocalView(); });
    Wait([] { return !Scenes::Find("Menu_Online_1"); });
    // An empty function would throw when called, so a visit without a condition skips this wait.
    if (visit.ready) Wait(visit.ready);
    _session.RunFor(2s);
    DrawFrame();
}

void SignedInWorld::Wait(const std::function<bool()>& condition) {
    if (!_session.RunUntil(condition, 60s))
        throw std::runtime_error("The client did not get where the benchmark needs it");
}

void SignedInWorld::DrawFrame() {
    _session.RunFrames(1);
    Service<RenderPipeline>().DrawScreen(*_screen);
    EndFrameAsSwapped();
}

Bitmap SignedInWorld::Picture() {
    return Service<RenderPipeline>().ReadBack(*_screen);
}

}  // namespace cinder
