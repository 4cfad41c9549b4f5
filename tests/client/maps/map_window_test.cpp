#include <string>

#include <gtest/gtest.h>

#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "engine/scene/object.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/protocol/messages/social/group.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class MapWindow : public Play {
protected:
    void OpenFromTheMiniMap() {
        ASSERT_TRUE(EnterTheWorld());
        ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing() && MapUI::Instance; }, 5s));
        player.Click(*player.Find("Миникарта").FindDeep("Surface"));
        ASSERT_TRUE(RunUntil([] { return MapUI::Instance->IsOpen(); }, 2s));
        RunFor(0.2s);
    }
    Vec2 MapMiddle() { return player.Find("MapImage").Require<UiRect>().ScreenArea().Center(); }
    int32_t Scene() const { return server.Client().character->scene; }
};

TEST_F(MapWindow, TheMiniMapOpensItWithTheLocationAndHidesWhileItIsOpen) {
    OpenFromTheMiniMap();
    EXPECT_FALSE(MiniMapHud::IsShowing());
    EXPECT_NE(player.Read("MapTitle").find(L::T(MapUI::LocalTitleForScene(Scene()).key)), std::string::npos);
    EXPECT_NE(player.Read("MapCoordinates"), "");
    // The player's own marker is on the map, named after him.
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->LocalPlayerMarker() != nullptr; }, 1s));

    // The world page, and back.
    player.Click("WorldTab");
    EXPECT_TRUE(MapUI::Instance->IsGlobalMapOpen());
    player.Click("LocalTab");
    EXPECT_FALSE(MapUI::Instance->IsGlobalMapOpen());

    // Its button closes it, and the minimap comes back.
    player.Click("MapButton");
    RunFrames();
    EXPECT_FALSE(MapUI::Instance->IsOpen());
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 2s));
    player.Press(KeyCode::M);
    EXPECT_TRUE(MapUI::Instance->IsOpen()) << "the map's key opens it";
}

TEST_F(MapWindow, ARightClickOrALongPressPingsTheGroup) {
    OpenFromTheMiniMap();
    server.ForgetReceived();
    player.Click(MapMiddle(), MouseButton::Right);
    RunFrames(2);
    auto sent = server.Received<MapPingRequest>();
    ASSERT_EQ(sent.size(), 1);
    Vec2 world;
    ASSERT_TRUE(MapUI::Instance->TryScreenPointToMapWorld(MapMiddle(), world));
    EXPECT_NEAR(sent[0].x, world.x, 0.5f);
    EXPECT_NEAR(sent[0].y, world.y, 0.5f);
    EXPECT_EQ(MarkerManager::Instance->PingCount(), 1) << "his own ping shows at once";

    // A hold of 0.6 s that stays within 18 pixels pings once, and is no click.
    server.ForgetReceived();
    player.MouseDown(MapMiddle() + Vec2(10, 0));
    RunFor(0.8s);
    player.MouseUp();
    RunFrames(2);
    EXPECT_EQ(server.Received<MapPingRequest>().size(), 1);
    // A short click pings nothing.
    server.ForgetReceived();
    player.Click(MapMiddle());
    RunFrames(2);
    EXPECT_TRUE(server.Received<MapPingRequest>().empty());
}

TEST_F(MapWindow, PingsOfOtherScenesAreNotShownAndASecondMovesTheFirst) {
    OpenFromTheMiniMap();
    const int32_t scene = Scene();
    server.Client().Send(MapPingNotification{.senderName = "Сова", .sceneId = scene + 1, .x = 1, .y = 1});
    RunFor(0.3s);
    EXPECT_EQ(MarkerManager::Instance->PingMarker("Сова"), nullptr);
    server.Client().Send(MapPingNotification{.senderName = "Сова", .sceneId = scene, .x = 1, .y = 1});
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->PingMarker("Сова") != nullptr; }, 2s));
    Object* first = MarkerManager::Instance->PingMarker("Сова");
    server.Client().Send(MapPingNotification{.senderName = "Сова", .sceneId = scene, .x = 5, .y = 6});
    ASSERT_TRUE(RunUntil([first] { return first->Position2D() == Vec2(5, 6); }, 2s));
    EXPECT_EQ(MarkerManager::Instance->PingMarker("Сова"), first);
}

}  // namespace
}  // namespace cinder
