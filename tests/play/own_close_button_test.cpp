// Every window of the game and of the map editor that has a "Close" button of its own, and no cross in its title bar:
// pressing that button closes the window.

#include <fmt/format.h>

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/equipment/ammo_box_ui.h"
#include "client/progression/rewards/stand_in_advert_window.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/social/clans/clan_teleport_ui.h"
#include "client/social/reports/player_report_ui.h"
#include "client/startup/loading/token_store.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/singleplayer/singleplayer_browser.h"
#include "engine/scene/service.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Declared ahead because the two types need each other: Window holds a pointer to a member
// function of the fixture, and the fixture takes Window as its parameter type.
class OwnCloseButton;

// One case of the test. The name serves both as the path under which the window is looked up and
// as the suffix of the test's name, so it must match the window's object exactly; `open` is the
// fixture's method that brings that window up.
struct Window {
    const char* name;
    void (OwnCloseButton::*open)();
};

// GoogleTest finds this overload by the argument's type and prints the parameter with it; without
// it a failure would show the struct's raw bytes.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

// Fixture whose public methods each bring up one window and leave the closing to the test. They
// are public because the tables below take their addresses from outside the class. A method may
// return before its window is there, since the test waits for the button.
class OwnCloseButton : public EditorPlay, public testing::WithParamInterface<Window> {
public:
    // The game's windows.
    void AmmoBox() {
        ASSERT_TRUE(EnterTheWorld());
        AmmoBoxUI::OpenPanel(SlotType::Inventory, 0, ClientItemsBootstrap::LoadDefs().at(264));
    }
    void StandInAdvert() {
        ASSERT_TRUE(EnterTheWorld());
        UiPrefabLibrary::Create("StandInAdvert")
            .Require<StandInAdvertWindow>()
            .Play({}, Service<StandInAdvertScript>());
    }
    void ClanTeleports() {
        ASSERT_TRUE(EnterTheWorld());
        ClanTeleportUI::OpenPanel();
        // He is in no clan, which the server's answer to the window's question tells him over it.
        ASSERT_TRUE(RunUntil([&] { return player.Finds("InformationPanel/Ok"); }, 5s));
        // Dismissed here, so that the test begins with nothing lying over the window it is to
        // close.
        player.Click("InformationPanel/Ok");
    }
    void ModeratorReports() {
        ASSERT_TRUE(EnterTheWorld("Смотритель"));
        PlayerReportUI::OpenModeratorPanel();
    }

    // The map editor's.
    void MapFiles() {
        ASSERT_TRUE(OpenEditor());
        player.Click("TopBar/Maps");
    }
    void MapLocations() {
        ASSERT_TRUE(OpenEditor());
        player.Click("TopBar/Maps").Click("MapFiles/Locations");
    }
    void MapItemsManager() {
        ASSERT_TRUE(OpenEditor());
        Editor().ShowItemsManager();
    }
    void MapDiff() {
        ASSERT_TRUE(OpenEditor());
        ASSERT_TRUE(Editor().OpenLocationNow("Home"));
        player.Click("MapEditorWorkspace/Compare/Diff");
    }
    void SharedItems() {
        // The token is stored before the editor opens, as in PlayLocally.
        TokenStore::Save(server.TokenFor("Путник"));
        ASSERT_TRUE(OpenEditor());
        Service<MapEditorSharedItemsOutlet>().Open(Editor(), nullptr);
    }
    void SharedMaps() {
        ASSERT_TRUE(ReachCharacterMenu());
        player.Click("SharedMapsButton");
    }
    void MapSingleplayer() {
        ASSERT_TRUE(ReachCharacterMenu());
        player.Click("SingleplayerButton");
    }
    /// The things of a copy of the character on a local walk where the online HUD is missing, and what it wears while
    /// they have not come.
    void MapLocalInventory() {
        // Set before the walk starts and put back as soon as it runs, so that only this walk gets
        // the other template.
        PlayHud::templateKey = "UI/Native/MapTestHud";
        ASSERT_NO_FATAL_FAILURE(PlayLocally());
        PlayHud::templateKey = PlayHud::TemplateKey;
        EXPECT_TRUE(TakeError("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса."));
        player.Click("Fallback/Buttons/Inventory");
    }
    void MapHeroGear() {
        ASSERT_NO_FATAL_FAILURE(PlayLocally());
        Walk().ShowHeroGear();
    }

protected:
    void TearDown() override {
        // This state is static and outlives the fixture, so what one case left would reach the
        // next in the same process. The template key is reset here too, because MapLocalInventory
        // returns before its own reset when PlayLocally fails.
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        MapEditorController::ReturnToOnline = false;
        PlayHud::templateKey = PlayHud::TemplateKey;
        EditorPlay::TearDown();
    }
    // Needs a walk under way: the pointer is dereferenced and cast down without a check.
    static MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    // Saves a small map with a spawn point, opens it by the same name and presses play. Callers
    // wrap it in ASSERT_NO_FATAL_FAILURE, since a failed ASSERT here returns from this method
    // alone.
    void PlayLocally() {
        TokenStore::Save(server.TokenFor("Путник"));
        MapEditorMap map;
        map.hasSpawn = true;
        map.objects = {{"Сарай", 20, 20, false}};
        ASSERT_TRUE(MapEditorStorage::Save(map, "прогулка", false));
        ASSERT_TRUE(OpenEditor());
        Editor().OpenMap("прогулка", false);
        player.Click("Layers/Play");
        // Test mode is asked first, so Walk() is reached only once it holds.
        ASSERT_TRUE(RunUntil([] { return Editor().TestMode() && Walk().Simulation(); }, 40s));
    }
};

TEST_P(OwnCloseButton, ClosesItsWindow) {
    const Window& window = GetParam();
    // Stops the test when the opener failed, instead of waiting 40 seconds for a button that
    // cannot come.
    ASSERT_NO_FATAL_FAILURE((this->*window.open)());
    // For "AmmoBox" this gives "AmmoBox/Close"; after the click, the test waits until "AmmoBox"
    // itself is no longer found.
    const std::string close = fmt::format("{}/Close", window.name);
    ASSERT_TRUE(RunUntil([&] { return player.Finds(close); }, 40s)) << close;
    player.Click(close);
    EXPECT_TRUE(RunUntil([&] { return !player.Finds(window.name); })) << window.name << " stays open";
}

const Window kGame[] = {
    {"AmmoBox", &OwnCloseButton::AmmoBox},
    {"StandInAdvert", &OwnCloseButton::StandInAdvert},
    {"ClanTeleports", &OwnCloseButton::ClanTeleports},
    {"ModeratorReports", &OwnCloseButton::ModeratorReports},
};

const Window kEditor[] = {
    {"MapFiles", &OwnCloseButton::MapFiles},
    {"MapLocations", &OwnCloseButton::MapLocations},
    {"MapItemsManager", &OwnCloseButton::MapItemsManager},
    {"MapDiff", &OwnCloseButton::MapDiff},
    {"SharedItems", &OwnCloseButton::SharedItems},
    {"SharedMaps", &OwnCloseButton::SharedMaps},
    {"MapSingleplayer", &OwnCloseButton::MapSingleplayer},
    {"MapLocalInventory", &OwnCloseButton::MapLocalInventory},
    {"MapHeroGear", &OwnCloseButton::MapHeroGear},
};

// Names each case after its window, as in Game/OwnCloseButton.ClosesItsWindow/AmmoBox. GoogleTest
// takes only letters, digits and underscores here, and no name twice within one table.
std::string NameOf(const testing::TestParamInfo<Window>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Game, OwnCloseButton, testing::ValuesIn(kGame), NameOf);
INSTANTIATE_TEST_SUITE_P(Editor, OwnCloseButton, testing::ValuesIn(kEditor), NameOf);

}  // namespace
}  // namespace cinder
