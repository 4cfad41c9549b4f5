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
    EXPECT_EQ(Walk().Satiety(), 80);
    EXPECT_TRUE(player.Sees("Здоровье: 100/100   Сытость: 80"));
    EXPECT_TRUE(player.Sees("Локальная игра: вещи, патроны и здоровье живут только здесь"));
    EXPECT_EQ(player.Read("Fallback/Buttons/Exit/Label"), "Выйти");
    EXPECT_TRUE(player.Sees("Путник  [")) << "the name plate with the level";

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
    EXPECT_TRUE(player.Sees("Прогулка — только посмотреть."));
    EXPECT_EQ(player.Read("Fallback/Buttons/Exit/Label"), "Выйти с карты");
    player.Click("Fallback/Buttons/Inventory");
    EXPECT_EQ(ModalName(), "MapHeroGear");
    EXPECT_TRUE(player.Sees("Голова: пусто"));

    // Departs: the snapshot's rebuild of the HUD keeps the open window in view.
    ASSERT_TRUE(RunUntil([this] { return Walk().Visit()->loaded; }));
    EXPECT_TRUE(player.Sees("Инвентарь загружен"));
    EXPECT_TRUE(Editor().Ui()->Modal()->IsActive());
    EXPECT_TRUE(player.Sees("Голова: пусто"));
    player.Press(KeyCode::Escape);
    EXPECT_TRUE(Walk().LocalPlayActive());
    EXPECT_EQ(Walk().Hp(), 100);

    player.Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees("Вернуться в онлайн-меню?"));
    Answer("Остаться");
    EXPECT_TRUE(Editor().TestMode());
    player.Click("Fallback/Buttons/Exit");
    Answer("Выйти");
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_TRUE(RunUntil([] { return TcpGameClient::Instatnce.Get() != nullptr; }));
}

TEST_F(LocalPlay, AVisitWhoseSnapshotFailsStaysViewOnly) {
    SignedInAs("Путник");
    server.State<standin::SharedWebFaults>().status = 500;
    VisitAs("Путник");
    RunFor(2s);
    EXPECT_FALSE(Walk().Visit()->loaded);
    EXPECT_EQ(player.Read("Fallback/Buttons/Inventory/Label"), "Снаряжение");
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
