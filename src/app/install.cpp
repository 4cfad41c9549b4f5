/*
 * Wires the whole game together by handing one application to one installer after another. The
 * sequence is a single fixed list of engine, services, core game, features and map editor, so a
 * module may build on what an earlier call has set up, but not on a later one. The constructor of
 * `Game` runs it as its last step, once the platform, the deployment and the main data pack are in
 * place, so installers can count on those.
 */
#include "app/install.h"

#include "app/client.h"
#include "client/building/install.h"
#include "client/combat/companions/install.h"
#include "client/combat/install.h"
#include "client/combat/peaceful/install.h"
#include "client/combat/seasonal/install.h"
#include "client/demo/install.h"
#include "client/economy/install.h"
#include "client/items/catalog/install.h"
#include "client/items/containers/install.h"
#include "client/items/corpses/install.h"
#include "client/items/death/install.h"
#include "client/items/inventory/install.h"
#include "client/maps/install.h"
#include "client/missions/install.h"
#include "client/modes/install.h"
#include "client/net/install.h"
#include "client/player/install.h"
#include "client/player/look/editor/install.h"
#include "client/player/view/install.h"
#include "client/progression/install.h"
#include "client/progression/profile/install.h"
#include "client/progression/summary/install.h"
#include "client/shell/audio/install.h"
#include "client/shell/hud/install.h"
#include "client/shell/journal/install.h"
#include "client/shell/kit/install.h"
#include "client/shell/localization/install.h"
#include "client/shell/settings/install.h"
#include "client/shell/theme/install.h"
#include "client/social/install.h"
#include "client/startup/characters/install.h"
#include "client/startup/install.h"
#include "client/startup/services/install.h"
#include "client/startup/signin/install.h"
#include "client/world/install.h"
#include "editor/core/install.h"
#include "editor/maps/browser/install.h"
#include "editor/maps/compare/install.h"
#include "editor/maps/painter/install.h"
#include "editor/maps/play/install.h"
#include "editor/maps/publish/install.h"
#include "editor/maps/shared_items/install.h"
#include "editor/maps/simulation/install.h"
#include "editor/maps/singleplayer/install.h"
#include "editor/maps/worldgen/install.h"
#include "engine/animation/install.h"
#include "engine/audio/install.h"
#include "engine/input/install.h"
#include "engine/particles/install.h"
#include "engine/physics/install.h"
#include "engine/physics/pointer/install.h"
#include "engine/render/install.h"
#include "engine/scene/application.h"
#include "engine/text/install.h"
#include "engine/ui/controls/install.h"
#include "engine/ui/install.h"

namespace cinder {

// An exception from an installer is not caught here: the calls after it are not made, and the
// construction of the game fails with it.
void InstallEverything(Application& app) {
    // The engine. Systems of one frame phase run in this order.
    InstallRender(app);
    // Moving a call within this group changes the frame itself, not just the start-up. Where
    // input, physics and animation have systems in the same phase, for example, those of input run
    // first and those of animation last.
    InstallInput(app);
    InstallPhysics(app);
    InstallAnimation(app);
    InstallParticles(app);
    InstallText(app);
    InstallUi(app);
    InstallControls(app);
    InstallWorldPointer(app);
    InstallAudio(app);

    // Services.
    InstallLocalization(app);
    InstallItemCatalog(app);
    InstallNet(app);
    // The client component has no installer of its own, so it is registered directly. It can come
    // before the modules whose components it adds, because it looks them up by name only when it
    // starts, and nothing starts until this whole list is done.
    app.RegisterComponents<Client>();
    InstallTheme(app);
    InstallKit(app);

    // The core game.
    InstallJournal(app);
    InstallWorld(app);
    InstallCombat(app);
    InstallPeacefulNpcs(app);
    InstallSeasonalLooks(app);
    InstallCompanions(app);
    InstallPlayerViews(app);
    InstallLookEditor(app);
    InstallInventory(app);
    InstallContainers(app);
    InstallCorpses(app);
    InstallDeath(app);
    InstallPlayers(app);
    InstallDownedPanel(app);
    InstallSettings(app);
    InstallGameAudio(app);
    InstallStartup(app);
    InstallHud(app);
    InstallSignIn(app);
    InstallCharacters(app);
    InstallDemo(app);
    InstallStartupServices(app);

    // Features.
    InstallProgression(app);
    InstallProfile(app);
    InstallSummary(app);
    InstallMaps(app);
    InstallBuilding(app);
    InstallMissions(app);
    InstallEconomy(app);
    InstallModes(app);
    InstallSocial(app);

    // The map editor.
    InstallMapEditor(app);
    // These calls follow every module of the game, so they may use whatever those have registered.
    // The reverse does not hold: a game module cannot count on the editor during its own
    // installation.
    InstallMapPlay(app);
    InstallMapPainter(app);
    InstallMapSimulation(app);
    InstallSingleplayer(app);
    InstallSharedMapsBrowser(app);
    InstallMapPublish(app);
    InstallMapWorldGenerator(app);
    InstallSharedItems(app);
    InstallMapCompare(app);
}

}  // namespace cinder
