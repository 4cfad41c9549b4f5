/*
 * Plays through the map windows in a running world and takes a picture at each step: minimap,
 * local, world and city views, the same on a phone-sized screen, and the tiled atlas. Each test
 * enters the world and waits for the map singletons before it uses them. The steps of a test build
 * on one another, so a click relies on the page that the one before it left open.
 */
#include "client/maps/map_tile_loader.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/maps/tile_map_ui.h"
#include "engine/platform/platform.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

TEST_P(Gallery, MapsWindow) {
    EnterWorld();
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing() && MapUI::Instance; }, 5s));
    Picture("minimap");
    player.Click(*player.Find("Миникарта").FindDeep("Surface"));
    // The ping is placed from the character's own position and scene, so it lands near him
    // wherever he entered.
    const Vec2 here = Here();
    server.Client().Send(MapPingNotification{
        .senderName = "Сова", .sceneId = server.Client().character->scene, .x = here.x + 12, .y = here.y + 6});
    RunFor(0.6s);
    Picture("local");
    // A click on the boss's marker tells his name, the region and his description.
    MapUI::Instance->ShowPresetMarkerInfo("Раздиратель");
    RunFor(0.2s);
    Picture("boss");
    player.Click("MarkerInfoClose");
    player.Click("WorldTab");
    RunFor(0.2s);
    Picture("world");
    player.Click("ListGoLocalOnline2");
    RunFor(1s);
    Picture("city");
    player.Click("CampsTab").Click("ListGoLocalOnlineS");
    RunFor(1s);
    Picture("camp");
    player.Click("SidebarToggle");
    RunFor(0.2s);
    Picture("collapsed");
}

TEST_P(Gallery, MapsWindowPhone) {
    Service<Platform>().isMobile = true;
    player.Resize(960, 440);
    EnterWorld();
    ASSERT_TRUE(RunUntil([] { return MapUI::Instance != nullptr; }, 5s));
    MapUI::Instance->buttonMapToogle();
    RunFor(0.3s);
    player.Click("WorldTab");
    RunFor(0.5s);
    Picture("world");
    player.Click("ListGoLocalOnline2");
    RunFor(1s);
    Picture("city");
}

TEST_P(Gallery, MapsTiledWorld) {
    EnterWorld();
    ASSERT_TRUE(RunUntil([] { return MapUI::Instance && TileMapUI::Instance; }, 5s));
    player.Click("MapButton");
    player.Click("TileMapButton");
    // An open window may still have no tile to draw, so the wait also asks for one in the cache;
    // the half second after it gives others time to come.
    ASSERT_TRUE(RunUntil([] { return TileMapUI::Instance->IsOpen() && MapTileLoader::Instance->CachedCount() > 0; }));
    RunFor(0.5s);
    Picture("atlas");
    for (int notch = 0; notch < 14; ++notch) player.Scroll("TileMapViewport", 1);
    RunFor(1.5s);
    Picture("zoomed");
}

}  // namespace
}  // namespace cinder
