/*
 * Checks the map window in two layers: its static rules for titles, levels, creatures and bosses
 * run as plain tests without a client, while travel, the location page, the opacity slider and
 * graves run in a played world. The travel tests let the server move the player, wait for his
 * arrival, open the world page and then read its rows or the messages that reached the server.
 * Notices and the vehicle are answered by small outlets put in as services, so a refused journey
 * is seen both in what was said and in what was not sent.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/maps/grave_marker_tracker.h"
#include "client/maps/map_camp_characters.h"
#include "client/maps/map_location_tables.h"
#include "client/maps/map_opacity_slider.h"
#include "client/maps/map_ui.h"
#include "client/maps/marker_manager.h"
#include "client/maps/mini_map_hud.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/vehicle_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/screen_cover.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/health.h"

namespace cinder {
namespace {

TEST(WorldMapRules, DropTitlesAndLevelRanges) {
    const struct {
        int32_t least, most;
        float chance;
        std::string amount;
        bool percent;
    } drops[] = {
        {0, 0, 1, "1", false},
        {2, 5, 0.5f, "2–5", true},
        {3, 1, 1, "3", false},
        {4, 4, 0, "4", false},
    };
    // In these rows a percentage appears for a chance of 0.5, as 50, while 1 and 0 both leave the
    // bare title. A most below the least, as in 3 and 1, shows the least alone, and 0 to 0 reads
    // as one piece.
    for (const auto& each : drops) {
        const std::string title = "X  " + each.amount;
        EXPECT_EQ(MapUI::FormatDropTitle("X", each.least, each.most, each.chance),
                  each.percent ? L::T("map.drop_chance", title, "50") : title)
            << each.least << "-" << each.most;
    }
    EXPECT_EQ(MapUI::FormatDropTitle("X", 1, 1, 0.125f), L::T("map.drop_chance", "X  1", "12.5"));
    // Levels 5 and 10 start their range at themselves and span five; level 1 is the exception, as
    // its range ends at 5 and not at 6.
    EXPECT_EQ(MapLocationLevels::RangeText(1), "1-5");
    EXPECT_EQ(MapLocationLevels::RangeText(5), "5-10");
    EXPECT_EQ(MapLocationLevels::RangeText(10), "10-15");
    EXPECT_EQ(MapLocationLevels::LevelFor("online 2"), 15) << "keys ignore case";
    EXPECT_EQ(MapLocationLevels::LevelFor(MapLocation::Локация60), 60);
    EXPECT_EQ(MapLocationLevels::LevelFor("Online 9"), 0);
    ASSERT_TRUE(MapLocationNpcs::NpcsFor("Online 9"));
    EXPECT_FALSE(MapLocationBosses::BossKindsFor("Online 9")) << "the sea has creatures but no boss";
    EXPECT_FALSE(MapLocationNpcs::NpcsFor(""));
    // The sizes are pinned, so a location added to or dropped from a table must be counted here
    // too.
    EXPECT_EQ(MapLocationNpcs::ByLocationKey().size(), 20u);
    EXPECT_EQ(MapLocationBosses::ByLocationKey().size(), 11u);
    EXPECT_EQ(MapLocationLevels::ByLocationKey().size(), 19u);
    EXPECT_EQ(MapLocationLevels::ByLocationKey().at("ONLINE 19"), 95) << "the high-level levels come from the catalog";
    const auto sea = MapLocationNpcs::NpcsFor("ONLINE 9");
    ASSERT_TRUE(sea);
    EXPECT_EQ(std::vector<NpcType>(sea->begin(), sea->end()),
              (std::vector<NpcType>{NpcType::Мутакула, NpcType::ЖгучаяМедуза}));
}

TEST(WorldMapRules, TitlesOfTheLocalAndTheWorldMap) {
    const struct {
        int32_t scene;
        std::string_view local;
        float size;
        std::string_view world;
    } titles[] = {
        {5, "location.city", 420, "location.scene_not_found"},
        {15, "location.clan_war", 750, "location.desert"},
        // These depart from the table that the map was made from, which named the oak forest's camp after the
        // laboratory and the desert's camp after no location at all: the travel target was mislabelled.
        {16, "location.camp_oak_forest", 100, "location.oak_forest"},
        {19, "location.camp_desert", 100, "location.desert"},
        {29, "location.camp_north_outpost", 100, "location.camp_north_outpost"},
        {30, "location.industrial_zone", 350, "location.industrial_zone"},
        {18, "", 0, "location.scene_not_found"},
    };
    // The two titles are looked up apart: scene 5 has a local title but no world one, and scene 18
    // has neither, which reads as an empty key with a size of 0 on one side and as the not-found
    // key on the other.
    for (const auto& each : titles) {
        const MapUI::LocalTitle local = MapUI::LocalTitleForScene(each.scene);
        EXPECT_EQ(local.key, each.local) << each.scene;
        EXPECT_EQ(local.cameraSize, each.size) << each.scene;
        EXPECT_EQ(MapUI::WorldTitleKeyForScene(each.scene), each.world) << each.scene;
    }
}

/// Keeps what the HUD was told to say.
struct SaidNotices final : NotificationOutlet {
    // Kept in the order said. The tests compare the whole list, so what an earlier step said must
    // be cleared first.
    std::vector<std::string> said;
    void ShowNotification(const NoticeText& text) override { said.push_back(text.Make()); }
};

/// A player who rides on someone else's bike.
struct Passenger final : VehicleOutlet {
    bool IsLocalPlayerMounted() const override { return true; }
    bool IsPassenger() const override { return true; }
};

class WorldMap : public Play {
protected:
    // Moves the player from the server's side and returns once the client has followed: his view
    // must stand in the wanted scene and a map window must exist. Each poll looks both up afresh
    // and tolerates their absence, since neither need be there while scenes change.
    void GoTo(int32_t scene) {
        server.MoveTo(server.Client(), scene);
        ASSERT_TRUE(RunUntil(
            [scene] {
                const PlayerView* view = PlayerClientRegistry::LocalPlayerView();
                return view && view->Owner().GetScene() && view->Owner().GetScene()->BuildIndex() == scene &&
                       MapUI::Instance;
            },
            30s));
        RunFor(0.5s);
    }
    void OpenWorldPage() {
        if (!MapUI::Instance->IsOpen()) MapUI::Instance->buttonMapToogle();
        RunFrames();
        player.Click("WorldTab");
        RunFrames();
    }
    // Gives the texts in the order in which the labels are found under the content, which the
    // creature check relies on when it counts rows from a heading.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const Label* label : player.Find("LocationInfoContent").FindAllInChildren<Label>()) {
            rows.push_back(label->Text());
        }
        return rows;
    }
    static bool Has(const std::vector<std::string>& rows, const std::string& text) {
        return std::ranges::find(rows, text) != rows.end();
    }
};

TEST_F(WorldMap, FromACampTheMapTravelsToAnotherAndRefusesWhatMakesNoSense) {
    ASSERT_TRUE(EnterTheWorld());
    GoTo(10);
    SaidNotices& notices = ProvideService<NotificationOutlet, SaidNotices>();
    OpenWorldPage();
    player.Click("ListGoLocalOnline2S");
    EXPECT_EQ(MapUI::Instance->idScens, 12);
    ASSERT_TRUE(player.Find("TravelButton").IsActive());
    const auto rows = Rows();
    EXPECT_TRUE(Has(rows, L::T("map.section_characters")));
    EXPECT_FALSE(Has(rows, L::T("map.characters_unavailable"))) << "the catalog knows the city camp's residents";

    // The camp that he stands in is no journey.
    player.Click("ListGoLocalOnlineS");
    // Cleared once here, so that the check for no scene message further down covers both refusals,
    // this one and the passenger's.
    server.ForgetReceived();
    player.Click("TravelButton");
    RunFrames(2);
    EXPECT_EQ(notices.said, std::vector<std::string>{L::T("map.already_at_location")});
    EXPECT_TRUE(MapUI::Instance->IsOpen());

    // A passenger is not taken along.
    notices.said.clear();
    {
        ProvideService<VehicleOutlet, Passenger>();
        player.Click("ListGoLocalOnline2S");
        player.Click("TravelButton");
        RunFrames(2);
        EXPECT_EQ(notices.said, std::vector<std::string>{L::T("map.cant_move_on_transport")});
        // The braces undo nothing by themselves: this call puts the plain outlet back, without
        // which the journey below would be refused as well.
        ProvideService<VehicleOutlet>();
    }
    EXPECT_TRUE(server.Received<MapSceneMsg>().empty());

    // The city camp is still the chosen target from the refused try, so the button alone is enough
    // to send 12.
    player.Click("TravelButton");
    RunFrames(2);
    const auto sent = server.Received<MapSceneMsg>();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].idScene, 12);
    EXPECT_FALSE(MapUI::Instance->IsOpen()) << "the window closes on the way";
    GoTo(12);

    // The world page opens again on where he is now, the city's camp, chosen on the atlas and in the list.
    OpenWorldPage();
    EXPECT_EQ(player.Read("WorldTitle"), L::T("location.camp_city"));
    EXPECT_TRUE(player.Find("CampsList").IsActive());
}

TEST_F(WorldMap, AnOpenLocationTellsItsWeatherLootCreaturesAndBossAndIsNoPlaceToTravelFrom) {
    ASSERT_TRUE(EnterTheWorld());
    GoTo(3);
    SaidNotices& notices = ProvideService<NotificationOutlet, SaidNotices>();
    OpenWorldPage();
    player.Click("ListGoLocalOnline2");
    EXPECT_EQ(MapUI::Instance->idScens, 0);
    EXPECT_TRUE(MapUI::Instance->obvodcaButtonOnline2->IsActiveSelf()) << "its button is outlined";
    const auto rows = Rows();
    for (const char* key : {"map.section_weather", "map.section_resources", "summary.section_mobs"}) {
        EXPECT_TRUE(Has(rows, L::T(key))) << key;
    }
    // The page names where he is, and marks that location's button.
    EXPECT_EQ(player.Read("MapCurrentLocation/Text"), L::T("map.current_location", L::T("location.birch_forest")));
    EXPECT_NE(player.Find("GoLocalOnline").FindDeep("MapLocationBadge"), nullptr);
    const auto mobs = std::ranges::find(rows, L::T("summary.section_mobs"));
    // Must hold before the boss's row is read: the heading stands at mobs, the creatures at +1 to
    // +4 and the boss at +5. A missing heading gives a distance of 0 and stops the test here.
    ASSERT_GE(rows.end() - mobs, 6) << "four creatures and a boss follow";
    EXPECT_TRUE((mobs + 5)->starts_with("★ ")) << *(mobs + 5);

    // The bunker is chosen by its scene, and offers no travel.
    MapUI::Instance->GoLocalOnline7();
    EXPECT_EQ(MapUI::Instance->idScens, 21);
    // Find throws when nothing has the name, so the exception is the proof that the button is
    // absent.
    EXPECT_THROW(player.Find("TravelButton"), std::exception);

    // From an open location nobody but an administrator sets out.
    server.ForgetReceived();
    // The target is set by hand because the page offers no travel button here. Scene 10 differs
    // from the current 3, so the refusal cannot be the one for already being there.
    MapUI::Instance->idScens = 10;
    MapUI::Instance->PerehodGoScensEn();
    RunFrames(2);
    EXPECT_EQ(notices.said, std::vector<std::string>{L::T("map.move_only_from_camp")});
    EXPECT_TRUE(server.Received<MapSceneMsg>().empty());
}

TEST_F(WorldMap, TheOpacitySliderFadesTheMapAndIsKept) {
    ASSERT_TRUE(EnterTheWorld());
    // A saved value out of range is clamped on reading: 1.5 reads as 1 and -2 as 0. The last one
    // saved here is 0.4, so the 0.25 found at the end comes from the slider.
    for (const auto [saved, read] : {std::pair(1.5f, 1.0f), std::pair(-2.0f, 0.0f), std::pair(0.4f, 0.4f)}) {
        Service<Preferences>().SetFloat(MapOpacitySlider::PrefKey, saved);
        EXPECT_FLOAT_EQ(MapOpacitySlider::LoadSavedValue(), read) << saved;
    }
    MapUI::Instance->buttonMapToogle();
    RunFrames();
    auto& slider = player.Find("MapOpacitySlider").Require<Slider>();
    const auto& picture = player.Find("MapImage").Require<ScreenCover>();
    slider.SetValue(1);
    RunFrames();
    EXPECT_TRUE(picture.Hidden()) << "the whole map leaves out the panel under it";
    slider.SetValue(0.25f);
    RunFrames();
    EXPECT_FLOAT_EQ(player.Find("MapImage").Require<CanvasGroup>().Alpha(), 0.25f);
    EXPECT_FALSE(picture.Hidden()) << "the faded map lets the panel show through";
    EXPECT_FLOAT_EQ(Service<Preferences>().GetFloat(MapOpacitySlider::PrefKey), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaOf(player.Find("MapOpacitySlider")), 1) << "the slider itself stays whole";
}

TEST_F(WorldMap, ADeadPlayersGraveIsOnHisMapWhereHeFell) {
    ASSERT_TRUE(EnterTheWorld());
    ASSERT_TRUE(RunUntil([] { return MiniMapHud::IsShowing(); }, 5s));
    // Copied before the bite, since the grave must keep the place of the death whatever becomes of
    // the character afterwards.
    const Vec2 fell = server.Client().character->position;
    standin::Bite(server, server.Client(), "Волк", 1000);
    standin::Kill(server, server.Client(), "Волк");
    RunFor(0.5s);
    MapUI::Instance->buttonMapToogle();
    ASSERT_TRUE(RunUntil([] { return MarkerManager::Instance->GraveCount() == 1; }, 2s));
    const auto& graves = GraveMarkerTracker::Graves();
    ASSERT_EQ(graves.size(), 1);
    EXPECT_EQ(Vec2(graves[0].pos), fell);
    EXPECT_GT(GraveMarkerTracker::SecondsLeft(graves[0]), 500) << "a grave lies ten minutes";
}

}  // namespace
}  // namespace cinder
