// The start menu's side of the editor's road: a parked request opens the editor once the online world is gone, and
// leaving a walk starts the online game again.

#include "client/net/tcp_game_client.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_editor_menu_button.h"
#include "editor/maps/play/map_visit_hero.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

// Drives the handover between the start menu and the map editor, which runs through static fields
// of MapEditorController. RequestOpen parks a map with its folder flag, location and visitor, and
// ReturnToOnline asks for the online game after the editor. MapEditorMenuButton::OnSceneLoaded
// acts on them when the menu comes up, and a parked map goes before the return. The fields outlive
// a test, so the fixture clears them before and after each one.
class MenuHooks : public EditorPlay {
protected:
    void SetUp() override {
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        MapEditorController::ReturnToOnline = false;
    }
    void TearDown() override {
        // Cleared before the base tears down, so that a menu coming up from then on finds neither
        // a parked map nor a return to make.
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        MapEditorController::ReturnToOnline = false;
        EditorPlay::TearDown();
    }
    void AtTheStartMenu() {
        AgreementConsent::Acknowledge();
        RunFrames(2);
    }
    // Looks among inactive objects too, so that false means the object was not made, rather than
    // made and switched off.
    static bool Made(std::string_view name) { return Scenes::FindObject(name, Include::Inactive) != nullptr; }
};

TEST_F(MenuHooks, ANewRequestReplacesEveryFieldOfAnOldOne) {
    MapEditorController::RequestOpen("старая", true, "Город", std::make_shared<MapVisitHero>());
    MapEditorController::RequestOpen("новая", false, {}, nullptr);
    EXPECT_EQ(MapEditorController::PendingOpen, "новая");
    EXPECT_FALSE(MapEditorController::PendingOpenMine) << "departs: the old request's folder would stay";
    EXPECT_EQ(MapEditorController::PendingLocation, "") << "departs: the old location would win";
    EXPECT_EQ(MapEditorController::PendingVisit, nullptr);
}

TEST_F(MenuHooks, AParkedMapOpensInTheEditorAndAReturnWaitsForTheNextMenu) {
    AtTheStartMenu();
    MapEditorMap map;
    map.name = "своя";
    ASSERT_TRUE(MapEditorStorage::Save(map, "своя", false));
    MapEditorController::RequestOpen("своя", true, {}, nullptr);
    // Both are asked for at once to show which goes first: the parked map opens now, and the flag
    // stays set until the menu that follows the editor clears it and starts the online game.
    MapEditorController::ReturnToOnline = true;

    Scene& menu = Scenes::Active();
    MapEditorMenuButton::OnSceneLoaded(menu, LoadMode::Single);
    EXPECT_TRUE(Made(MapEditorMenuButton::OpenerName));
    EXPECT_FALSE(Made(MapEditorMenuButton::ReturnerName));
    EXPECT_TRUE(MapEditorController::ReturnToOnline) << "kept for the next menu that finds nothing parked";

    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));
    EXPECT_EQ(Editor().Map().name, "своя");
    EXPECT_EQ(MapEditorController::PendingOpen, "");

    // Leaving for the menu with the return asked for starts the online game, as its start button would.
    Editor().ExitToMenu();
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    RunFrames(2);
    EXPECT_FALSE(MapEditorController::ReturnToOnline);
    EXPECT_TRUE(RunUntil([] { return TcpGameClient::Instatnce.Get() != nullptr; }));
}

TEST_F(MenuHooks, OtherScenesAndANothingParkedMenuMakeNothing) {
    AtTheStartMenu();
    Scene& other = Scenes::CreateEmpty("Не меню");
    MapEditorController::RequestOpen("своя", true, {}, nullptr);
    // A map is parked here, so the scene not being the menu is what keeps the opener away. The
    // second half turns this round: the right scene, but nothing parked.
    MapEditorMenuButton::OnSceneLoaded(other, LoadMode::Additive);
    EXPECT_FALSE(Made(MapEditorMenuButton::OpenerName));
    MapEditorController::RequestOpen({}, false, {}, nullptr);
    MapEditorMenuButton::OnSceneLoaded(Scenes::Active(), LoadMode::Single);
    EXPECT_FALSE(Made(MapEditorMenuButton::OpenerName));
    EXPECT_FALSE(Made(MapEditorMenuButton::ReturnerName));
}

TEST_F(MenuHooks, HookingTwiceHearsEachLoadOfTheMenuOnce) {
    AtTheStartMenu();
    MapEditorMenuButton::Init();
    MapEditorMenuButton::Init();
    MapEditorController::RequestOpen("своя", true, {}, nullptr);
    size_t openers = 0;
    // Counts inside the load event, as the opener may have done its work some frames later. Had
    // the second Init subscribed again, the one load would make two openers.
    Subscription counting = Scenes::OnLoaded().Subscribe([&openers](const Ref<Scene>&, LoadMode) {
        openers = Scenes::FindComponents<MapEditorMenuButton::PendingOpener>(Include::Inactive).size();
    });
    (void)Scenes::Load(MapEditorMenuButton::MenuScene, LoadMode::Single);
    ASSERT_TRUE(RunUntil([&openers] { return openers > 0; }));
    EXPECT_EQ(openers, 1u);
    // Ends the callback while openers, which it holds by reference, is still alive.
    counting.Cancel();
}

}  // namespace
}  // namespace cinder
