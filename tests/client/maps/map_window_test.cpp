#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "client/combat/npcs/npc_client_registry.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/maps/camera_movment.h"
#include "client/maps/local_map_marker_info.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/outlets/missions_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/gl/device.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/window.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/text/world_text.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/graphics/raw_image.h"
#include "shared/protocol/messages/items/corpse.h"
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
    /// Where a point of the world shows on the local map.
    Vec2 ScreenOf(Vec2 world) {
        const Camera& camera = *CameraMovment::Instatnce->cameraMap;
        const Rect uv = player.Find("MapImage").Require<RawImage>().Uv();
        const Vec2 viewport = camera.WorldToViewport(world);
        const Vec2 inPicture((viewport.x - uv.x) / uv.width, (viewport.y - uv.y) / uv.height);
        const Rect area = player.Find("MapImage").Require<UiRect>().ScreenArea();
        return {area.x + inPicture.x * area.width, area.y + inPicture.y * area.height};
    }
    /// The middle of the local map in the world.
    Vec2 WorldMiddle() {
        Vec2 world;
        EXPECT_TRUE(MapUI::Instance->TryScreenPointToMapWorld(MapMiddle(), world));
        return world;
    }
    std::string MarkerInfo() { return player.Read("MarkerInfoText"); }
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

    // Its window closes, and the minimap comes back. The window dims the HUD behind it, the minimap's button too.
    EXPECT_THROW(player.Click("MapButton"), std::exception);
    player.Click("MapSheetWindow/Header/Close");
    RunFrames();
    EXPECT_FALSE(MapUI::Instance->IsOpen());
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 2s));
    player.Press(KeyCode::M);
    EXPECT_TRUE(MapUI::Instance->IsOpen()) << "the map's key opens it";
}

// The local map's picture is kept while it would come out the same, and follows the player's arrow as he walks.
TEST_F(MapWindow, TheLocalMapIsDrawnAgainWhenWhatItShowsMoves) {
    OpenFromTheMiniMap();
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->LocalPlayerMarker() != nullptr; }, 1s));
    const Camera& camera = *CameraMovment::Instatnce->cameraMap;
    ASSERT_TRUE(camera.Target());
    const gl::Device& device = Service<Window>().Device();
    const auto picture = [&] { return Service<RenderPipeline>().ReadBack(*camera.Target()); };
    RunFrames(3);
    const int64_t kept = device.PicturesKept();
    RunFrames(10);
    EXPECT_GT(device.PicturesKept(), kept) << "a still map is not drawn each frame";
    const Bitmap before = picture();

    const Vec2 from = Here();
    StandAt(from + Vec2(8, 0));
    ASSERT_TRUE(RunUntil([&] { return glm::distance(Here(), from) > 4; }, 3s));
    RunFrames(3);
    EXPECT_NE(picture().rgba, before.rgba) << "the player's arrow moved on the map";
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

/// The same, on a phone.
class MapWindowByTouch : public MapWindow {
protected:
    MapWindowByTouch() { Service<Platform>().isMobile = true; }
};

TEST_F(MapWindowByTouch, TheHintTellsOfTheFingerWhoseHoldPingsTheGroup) {
    OpenFromTheMiniMap();
    EXPECT_EQ(player.Read("MapHint"), "Удерживайте палец на карте, чтобы отметить место для группы.");
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("MapHint"), "Hold a finger on the map to mark a place for your group.");
    LocalizationManager::SetLanguage("ru");

    server.ForgetReceived();
    player.Touch(0, MapMiddle());
    RunFor(0.8s);
    player.Lift(0);
    RunFrames(2);
    EXPECT_EQ(server.Received<MapPingRequest>().size(), 1);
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

TEST_F(MapWindow, TheMiniMapGivesBackTheMarkersAndNamesThatItsRenderChanges) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing() && MapUI::Instance; }, 5s));
    const Vec2 here = Here();
    server.Client().Send(MapPingNotification{.senderName = "Сова", .sceneId = Scene(), .x = here.x + 3, .y = here.y});
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->PingMarker("Сова") != nullptr; }, 2s));
    RunFor(0.3s);
    Object& ping = *MarkerManager::Instance->PingMarker("Сова");
    const Vec3 scale = ping.LocalScale();
    const PlayerView& own = *PlayerClientRegistry::LocalPlayerView();
    RunFor(0.5s);  // Several renders of the minimap.
    EXPECT_EQ(ping.LocalScale(), scale);
    for (const WorldText* label : ping.FindAllInChildren<WorldText>()) EXPECT_TRUE(label->IsEnabled());
    EXPECT_TRUE(own.nameText->IsEnabled()) << "the player's name shows in the world";
}

// A name stands just under its icon, and one that would cover another goes over its icon or beside it, always next to
// it. This departs from the world label's place at the label's fallback position, high over the icon, where the names
// of markers side by side covered each other, and from stepping a name down line by line, which left a name of a
// crowded place far under its icon.
TEST_F(MapWindow, NamesStandNextToTheirIconsAndOffEachOther) {
    OpenFromTheMiniMap();
    // The player, the wounded stranger beside him and three pings meet at the first camp's entry.
    const Vec2 here = Here();
    for (const auto& [who, x] : {std::pair{"Сова", 3.0f}, std::pair{"Лис", 3.2f}, std::pair{"Ёж", 3.4f}}) {
        server.Client().Send(MapPingNotification{.senderName = who, .sceneId = Scene(), .x = here.x + x, .y = here.y});
    }
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->PingMarker("Ёж") != nullptr; }, 2s));
    RunFor(0.5s);
    std::vector<std::pair<std::string, Bounds>> names;
    std::vector<Bounds> icons;
    for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) {
        if (Bounds icon; marker->TryGetIconBounds(icon)) icons.push_back(icon);
    }
    for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) {
        Bounds icon;
        const WorldText* label = marker->Owner().FindInChildren<WorldText>();
        if (!label || label->Text().empty() || !marker->TryGetIconBounds(icon)) continue;
        const Bounds box = label->WorldBounds();
        const float line = box.Size().y;
        const float apartX = std::max({0.0f, icon.min.x - box.max.x, box.min.x - icon.max.x});
        const float apartY = std::max({0.0f, icon.min.y - box.max.y, box.min.y - icon.max.y});
        EXPECT_TRUE(apartX > 0 || apartY > 0) << label->Text() << " covers its icon";
        EXPECT_LE(apartX, 0.2f * icon.Size().x) << label->Text() << " is beside its icon";
        EXPECT_LE(apartY, 2.2f * line + 0.2f * icon.Size().y) << label->Text() << " is near its icon";
        const float slack = 0.02f * box.Size().y;  // Names one line apart touch.
        for (const auto& [other, taken] : names) {
            const bool apart = box.max.x <= taken.min.x + slack || taken.max.x <= box.min.x + slack ||
                               box.max.y <= taken.min.y + slack || taken.max.y <= box.min.y + slack;
            EXPECT_TRUE(apart) << label->Text() << " overlaps " << other;
        }
        // Nor does it lie under the icon of another, as a ping's name did under the quest marks beside it.
        for (const Bounds& other : icons) {
            const bool apart = box.max.x <= other.min.x + slack || other.max.x <= box.min.x + slack ||
                               box.max.y <= other.min.y + slack || other.max.y <= box.min.y + slack;
            EXPECT_TRUE(apart) << label->Text() << " lies under an icon";
        }
        names.emplace_back(label->Text(), box);
    }
    EXPECT_GE(names.size(), 5);
}

TEST_F(MapWindow, GravesOfThePlayerAndOfAnAllyCountDownApart) {
    OpenFromTheMiniMap();
    // Clear of the player's own marker.
    const float radius = MapUI::Instance->GetLocalMarkerPickRadius();
    const Vec2 middle = WorldMiddle() + Vec2(radius * 3, 0);
    const PlayerGraveState grave{.corpseId = 7, .sceneId = Scene(), .pos = middle, .secondsLeft = 61.2f};
    PlayerGraveState ally = grave;
    ally.pos = middle - Vec2(radius * 6, 0);
    ally.ownerName = "Сова";
    server.Client().Send(PlayerGravesMsg{.graves = {grave}, .allyGraves = {ally}});
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->GraveCount() == 2; }, 1s));
    Object* own = MarkerManager::Instance->GraveMarker(7);
    Object* allys = MarkerManager::Instance->GraveMarker(~7);
    ASSERT_TRUE(own && allys) << "an ally's grave is kept by the complement of its id";
    EXPECT_EQ(MarkerManager::GetMarkerName(*own), L::T("map.grave_title") + " 1:02");
    EXPECT_EQ(MarkerManager::GetMarkerName(*allys), L::T("map.ally_grave_title", "Сова") + " 1:02");

    // A click on the grave tells what it is, and says it again in the other language.
    player.Click(ScreenOf(middle));
    RunFrames(2);
    EXPECT_NE(MarkerInfo().find(L::T("map.grave_title")), std::string::npos) << MarkerInfo();
    EXPECT_NE(MarkerInfo().find(L::T("map.grave_description", 1, "02").substr(0, 10)), std::string::npos);
    LocalizationManager::SetLanguage("en");
    RunFor(0.2s);
    EXPECT_NE(MarkerInfo().find("Grave"), std::string::npos) << MarkerInfo();
    EXPECT_NE(MarkerInfo().find("Your belongings lie here"), std::string::npos) << MarkerInfo();

    // A report that ends after the own graves has no allies; an empty one takes every grave.
    server.Client().Send(PlayerGravesMsg{.graves = {grave}});
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->GraveCount() == 1; }, 1s));
    EXPECT_NE(MarkerManager::Instance->GraveMarker(7), nullptr);
    server.Client().Send(PlayerGravesMsg{});
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->GraveCount() == 0; }, 1s));
}

TEST_F(MapWindow, AClickPicksABossBeforeANearerPlayerAndNothingClearsIt) {
    OpenFromTheMiniMap();
    const Vec2 middle = WorldMiddle();
    const float radius = MapUI::Instance->GetLocalMarkerPickRadius();
    MarkerManager& markers = *MarkerManager::Instance;
    // The server's name matches the boss's template without regard to case and punctuation.
    markers.UpsertBossMarker(40, Vec3(middle + Vec2(radius * 0.6f, 0), 0), "топот!");
    markers.FollowById(9, Vec3(middle + Vec2(radius * 0.1f, 0), 0), "Сова");
    RunFrames();
    player.Click(ScreenOf(middle));
    RunFrames(2);
    EXPECT_NE(MarkerInfo().find(L::T("map.boss_stomper")), std::string::npos) << MarkerInfo();

    // Far from every marker, a click clears the selection and hides the information.
    player.Click(ScreenOf(middle + Vec2(0, radius * 1.6f)));
    RunFrames(2);
    EXPECT_FALSE(MapUI::Instance->unifiedMapInfoPanel->IsActive());
}

// Departs from the boss markers' refresh, which names a marker with the server's name as sent: the Russian name stood
// on an English map while the creature's own plate read in English. The marker is named in the player's language, and
// a click still finds the boss's description by the server's name.
TEST_F(MapWindow, TheBossesMarkerIsNamedInThePlayersLanguageAndAClickTellsOfHim) {
    LocalizationManager::SetLanguage("en");
    OpenFromTheMiniMap();
    Object* marker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto bosses = NpcClientRegistry::Instance->GetBossMarkerStates();
            return !bosses.empty() && MarkerManager::Instance->TryGetBossMarkerObject(bosses[0].id, marker);
        },
        5s));
    EXPECT_EQ(MarkerManager::GetMarkerName(*marker), "Ripper");
    player.Click(ScreenOf(marker->Position2D()));
    RunFrames(2);
    EXPECT_TRUE(MarkerInfo().starts_with("Ripper\nRegion: ")) << "the panel's title line names him: " << MarkerInfo();
    EXPECT_NE(MarkerInfo().find(MapUI::Instance->GetBossDescriptionFromPrefab("Раздиратель")), std::string::npos)
        << MarkerInfo();
    EXPECT_NE(MapUI::Instance->GetBossDescriptionFromPrefab("Раздиратель"), L::T("map.no_marker_info"));
}

TEST_F(MapWindow, AQuestNpcThatIsGoneTakesItsMarkerAlong) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_NO_FATAL_FAILURE(GoTo(10));
    MapUI::Instance->buttonMapToogle();
    NPC_Kvest* npc = nullptr;
    const cinder::Scene* here = PlayerClientRegistry::LocalPlayerView()->Owner().GetScene();
    ASSERT_TRUE(RunUntil(
        [&] {
            for (NPC_Kvest* each : Scenes::FindComponents<NPC_Kvest>()) {
                if (each->Owner().GetScene() == here) npc = each;
            }
            return npc != nullptr;
        },
        5s));
    const Vec3 above = npc->Owner().Position() + Vec3(0, 2.5f, 0);
    const auto markerAbove = [above]() -> LocalMapMarkerInfo* {
        for (LocalMapMarkerInfo* marker : LocalMapMarkerInfo::VisibleMarkers()) {
            if (glm::distance(marker->Owner().Position(), above) < 0.01f) return marker;
        }
        return nullptr;
    };
    const bool marked = RunUntil([&] { return markerAbove() != nullptr; }, 2s);
    ASSERT_TRUE(marked) << "a camp character is marked by its role";
    const Ref<Object> marker = markerAbove()->Owner();
    npc->Owner().Destroy();
    RunFor(0.5s);
    EXPECT_FALSE(marker) << "no ghost marker stays behind";
}

}  // namespace
}  // namespace cinder
