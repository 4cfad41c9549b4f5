// Walks with a copy of one of the account's characters: "Play" in the editor, and a visit parked by the character
// menu that turns into local play when the character's snapshot comes.

#include "client/net/tcp_game_client.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_editor_menu_button.h"
#include "editor/maps/play/map_test_walk.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/files.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/shared_web.h"

namespace cinder {
namespace {

class LocalPlay : public EditorPlay {
protected:
    void TearDown() override {
        MapEditorController::RequestOpen({}, false, {}, nullptr);
        MapEditorController::ReturnToOnline = false;
        EditorPlay::TearDown();
    }
    MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    /// Whether a part of the play HUD is there and shown.
    bool Shown(std::string_view path) {
        Object* found = Walk().PlayCanvas() ? Walk().PlayCanvas()->FindDeep(path) : nullptr;
        return found && found->IsActive();
    }
    void SignedInAs(const std::string& character) { TokenStore::Save(server.TokenFor(character)); }
    /// Parks a visit of the own map "своя" by `character`'s copy, as the character menu does, and comes to the start
    /// menu with the online world gone.
    void VisitAs(const std::string& character) {
        MapEditorMap map;
        map.hasSpawn = true;
        map.objects.push_back({"Сарай", 6, 6, false});
        ASSERT_TRUE(MapEditorStorage::Save(map, "своя", false));
        MapEditorController::RequestOpen("своя", true, {}, MapVisitHero::From(CharacterData{.name = character}));
        AgreementConsent::Acknowledge();
        RunFrames(2);
        MapEditorMenuButton::OnSceneLoaded(Scenes::Active(), LoadMode::Single);
        ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }));
    }
};

TEST_F(LocalPlay, PlayChoosesACharacterAndWalksAFreshCopyThatGoesWithTheTest) {
    SignedInAs("Путник");
    const standin::Account& account = *server.accounts.FindByToken(server.TokenFor("Путник"));
    server.accounts.AddCharacter(account, "Второй");
    ASSERT_TRUE(OpenEditor());
    PlaceFromPalette("Дома", "Сарай");
    player.Click("Layers/Play");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Кем играть?"); }));
    EXPECT_TRUE(player.Sees("Выберите персонажа для этой карты."));
    Answer("Путник");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode(); }));
    EXPECT_TRUE(player.Sees("Играете за «Путник»."));
    ASSERT_TRUE(Walk().Visit());
    EXPECT_TRUE(Walk().Visit()->loaded);
    EXPECT_TRUE(Walk().LocalPlayActive());
    EXPECT_EQ(Walk().Hp(), 100);
    EXPECT_NEAR(Walk().Satiety(), 80, 0.1) << "hunger runs from the start";
    ASSERT_NE(Walk().PlayCanvas(), nullptr) << "the play HUD in place of the plain one";
    EXPECT_FALSE(player.Finds("Fallback/Buttons/Exit"));
    EXPECT_TRUE(player.Sees("Локальная игра"));
    EXPECT_TRUE(player.Sees("Путник  [")) << "the name plate with the level";
    player.Click("ExitButton");
    EXPECT_TRUE(player.Sees("Вернуться в редактор карты?"));
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Editor().TestMode()) << "Escape closes the journal first";

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
    EXPECT_EQ(Walk().Visit(), nullptr) << "the copy goes with the test";
    player.Click("Layers/Test");
    EXPECT_TRUE(player.Sees("Тест карты — стены, вода и простреливаемые клетки не пускают"));
}

TEST_F(LocalPlay, AVisitStartsViewOnlyTurnsIntoLocalPlayUnderAnOpenWindowAndLeavesForTheOnlineGame) {
    SignedInAs("Путник");
    server.State<standin::SharedWebFaults>().delay = 3s;
    VisitAs("Путник");
    EXPECT_TRUE(player.Sees("Прогулка по карте. Здесь ничего не влияет на персонажа"));
    EXPECT_FALSE(Walk().Visit()->loaded);
    ASSERT_NE(Walk().PlayCanvas(), nullptr) << "a view-only visit has the play HUD too";
    player.Click("ExitButton");
    EXPECT_TRUE(player.Sees("Выйти с карты в меню?"));
    player.Press(KeyCode::Escape);
    Editor().Ui()->Ask(KitTexts::Plain("Окно"), KitTexts::Plain("Открыто до снимка"),
                       {{KitTexts::Plain("Ок"), nullptr}});

    // Departs: the snapshot's rebuild of the HUD keeps the open window in view.
    ASSERT_TRUE(RunUntil([this] { return Walk().Visit()->loaded; }));
    EXPECT_TRUE(player.Sees("Инвентарь загружен"));
    EXPECT_TRUE(Editor().Ui()->Modal()->IsActive());
    EXPECT_TRUE(player.Sees("Открыто до снимка"));
    ASSERT_NE(Walk().PlayCanvas(), nullptr) << "built again for local play";
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Walk().LocalPlayActive());
    EXPECT_EQ(Walk().Hp(), 100);

    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("Вернуться в онлайн-меню?"));
    Answer("Остаться");
    EXPECT_TRUE(Editor().TestMode());
    // Departs from the journal's "Выйти" asking once more: its page has asked already, so it leaves at once.
    player.Click("ExitButton").Click("ExitPanel/Row/Leave");
    EXPECT_FALSE(player.Sees("Вернуться в онлайн-меню?"));
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_TRUE(RunUntil([] { return TcpGameClient::Instatnce.Get() != nullptr; }));
}

TEST_F(LocalPlay, AVisitWhoseSnapshotFailsStaysViewOnly) {
    SignedInAs("Путник");
    server.State<standin::SharedWebFaults>().status = 500;
    VisitAs("Путник");
    RunFor(2s);
    EXPECT_FALSE(Walk().Visit()->loaded);
    // The inventory opens, and offers no action on the copy's things.
    player.Press(KeyCode::I);
    EXPECT_TRUE(Shown("InventoryWindow"));
    for (const char* action : {"Use", "Equip", "Unequip", "Load", "Delete"}) EXPECT_FALSE(Shown(action)) << action;
}

TEST_F(LocalPlay, PlayWithoutTheServiceSaysSoAndStaysInTheEditor) {
    SignedInAs("Путник");
    server.State<standin::SharedWebFaults>().status = 500;
    ASSERT_TRUE(OpenEditor());
    PlaceFromPalette("Дома", "Сарай");
    player.Click("Layers/Play");
    EXPECT_TRUE(RunUntil([this] { return player.Sees("Нет связи с сервером"); }));
    EXPECT_EQ(ModalName(), "MapAsk");
    EXPECT_FALSE(Editor().TestMode());
}

TEST_F(LocalPlay, AVisitToAMapThatDoesNotOpenGoesBackToTheOnlineGame) {
    ASSERT_TRUE(
        ReplaceFile(MapEditorStorage::PathOf("битая", false), std::string_view("{\"version\":1,\"name\":\"би")));
    MapEditorController::RequestOpen("битая", true, {}, MapVisitHero::From(CharacterData{.name = "Путник"}));
    AgreementConsent::Acknowledge();
    RunFrames(2);
    MapEditorMenuButton::OnSceneLoaded(Scenes::Active(), LoadMode::Single);
    // The editor opens, finds no map and leaves at once for the start menu, which starts the online game.
    EXPECT_TRUE(RunUntil([] { return TcpGameClient::Instatnce.Get() != nullptr; }));
    EXPECT_FALSE(MapEditorController::Instance);
}

}  // namespace
}  // namespace cinder
