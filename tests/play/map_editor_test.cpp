// The map editor from the start menu: without a server, a map made, undone, saved and found again after a restart; and
// with an account, local play on an authored map, a wolf shot with a copy of a character and its meat picked up, and a
// game location walked from the character menu with its creatures.

#include "client/startup/loading/token_store.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "editor/maps/singleplayer/singleplayer_browser.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/files.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "tests/support/editor/editor_play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

class MapEditorPlay : public EditorPlay {};

TEST_F(MapEditorPlay, AMapMadeFromTheStartMenuIsUndoneRedoneSavedAndReopenedAfterARestart) {
    server.MainServer().Stop();  // The editor needs no server.
    ASSERT_TRUE(OpenEditor());
    EXPECT_EQ(Title(), "Новая карта\n160 x 160 клеток · 0 об. · спавн не задан");

    PlaceFromPalette("Дома", "Сарай");
    PlaceFromPalette("Дома", "Сарай");
    EXPECT_TRUE(Title().starts_with("* Новая карта\n160 x 160 клеток · 2 об."));
    player.Press(KeyCode::F).Press(KeyCode::LeftControl, KeyCode::D).Press(KeyCode::Delete);
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);
    while (Editor().UndoCount() > 0) player.Click("TopBar/Undo");
    EXPECT_EQ(Title(), "Новая карта\n160 x 160 клеток · 0 об. · спавн не задан");
    for (int step = 0; step < 2; ++step) player.Click("TopBar/Redo");
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);

    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "a/b").Click("MapPrompt/Column/Page/Row/Accept");
    EXPECT_TRUE(player.Sees("Карта «a_b» сохранена"));
    const std::string saved = ReadFileText(MapEditorStorage::Dir() / "a_b.json").value();

    session.Restart();
    ASSERT_TRUE(OpenEditor());
    player.Click("TopBar/Maps");
    EXPECT_EQ(player.Read("MapFiles/Column/Page/List/Viewport/Content/Row/Name"), "a_b");
    player.Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    EXPECT_EQ(Title(), "a_b\n160 x 160 клеток · 2 об. · спавн не задан");
    player.Click("TopBar/Save");
    EXPECT_EQ(ReadFileText(MapEditorStorage::Dir() / "a_b.json").value(), saved);

    player.Click("TopBar/Menu");
    EXPECT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_TRUE(player.Finds("MainMenu/MapEditorButton"));
}

TEST_F(MapEditorPlay, LocalPlayOnAnAuthoredMapShootsAWolfWithACopyOfACharacterAndAsksNothingMore) {
    TokenStore::Save(server.TokenFor("Путник"));
    const standin::Account& account = *server.accounts.FindByToken(server.TokenFor("Путник"));
    server.accounts.AddCharacter(account, "Второй");
    std::vector<standin::StoredSlot>& worn = standin::BelongingsOf(*server.accounts.FindCharacter("Путник")).equipment;
    worn.resize(std::max<size_t>(worn.size(), 5));
    worn[4] = {"Пистолет ПМ", 1, 0, 0, ""};  // Empty: the first shot loads it from the bag.
    MapEditorMap map;
    map.name = "Волчья поляна";
    map.hasSpawn = true;
    map.objects = {{"Сарай", -8, 6, false}, {"mob:1", 6, 0, false}};
    ASSERT_TRUE(MapEditorStorage::Save(map, "Волчья поляна", false));

    ASSERT_TRUE(OpenEditor());
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    const size_t asked = server.web.ReceivedCount();
    player.Click("Layers/Play");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("Кем играть?"); }));
    Answer("Путник");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode(); }));
    auto& walk = static_cast<MapTestWalk&>(*Editor().Walk());
    ASSERT_TRUE(walk.Simulation());
    auto& sim = dynamic_cast<LocalPlaySimulation&>(*walk.Simulation());
    EXPECT_EQ(walk.Hp(), 100);
    EXPECT_NEAR(walk.Satiety(), 80, 0.1f);
    EXPECT_EQ(sim.AmmoText(), "0/8");
    sim.Seed(7);
    ASSERT_EQ(sim.Mobs().size(), 1u);
    const auto wolf = sim.Mobs()[0];

    // The mouse aims; Space shoots, and first loads the empty gun.
    player.Hover(OnScreen(wolf->pos + Vec2(0, 0.5f)));
    player.Hold(KeyCode::Space, 0.3s);
    EXPECT_EQ(sim.AmmoText(), "…") << "loading";
    ASSERT_TRUE(RunUntil(
        [&] {
            player.Hover(OnScreen(wolf->pos + Vec2(0, 0.5f)));
            player.Hold(KeyCode::Space, 0.2s);
            return wolf->dead;
        },
        15s));
    EXPECT_TRUE(player.Sees("Волк убит: +5 опыта (только здесь), лут лежит рядом."));
    EXPECT_LT(walk.Hp(), 100) << "it bit back";

    const auto meat = std::ranges::find_if(sim.Drops(), [](const auto& drop) { return drop->item->name == "Мясо"; });
    ASSERT_NE(meat, sim.Drops().end());
    walk.MoveHeroTo((*meat)->pos);
    RunFrames(2);
    player.Press(KeyCode::F);
    EXPECT_TRUE(player.Sees("Подобрано: Мясо"));
    RunFor(46s);
    EXPECT_FALSE(wolf->dead) << "placed, it comes back";

    const auto scripts = server.web.Received("maps/character_snapshot.php");
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0]["action"], "list");
    EXPECT_EQ(scripts[1]["action"], "get");
    EXPECT_EQ(server.web.ReceivedCount(), asked + 2) << "play asks nothing else";
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
}

TEST_F(MapEditorPlay, TheSinglePlayerWindowWalksAGameLocationWhoseCreaturesComeFromItsSpawners) {
    ASSERT_TRUE(ReachCharacterMenu());
    player.Click("SingleplayerButton");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("со своими вещами"); }));
    player.Click("Tab2");
    const auto& worlds = SingleplayerBrowser::Current()->Worlds();
    const auto forest = std::ranges::find(worlds, std::string("Online 2"), &SingleplayerBrowser::World::second);
    ASSERT_NE(forest, worlds.end());
    player.ScrollTo(forest->first).Click(forest->first);
    player.Click("Играть");
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s));
    auto& walk = static_cast<MapTestWalk&>(*Editor().Walk());
    ASSERT_TRUE(RunUntil([&] { return walk.Simulation() != nullptr; }, 20s)) << "the snapshot turns the walk into play";
    auto& sim = dynamic_cast<LocalPlaySimulation&>(*walk.Simulation());
    ASSERT_FALSE(sim.Spawners().empty());
    EXPECT_TRUE(sim.Spawners()[0]->boss) << "the location's boss first";
    for (const auto& spawner : sim.Spawners())
        EXPECT_GE(Length(spawner->pos - walk.TestPos()), LocalPlaySimulation::NativeMinDistFromHero);
    ASSERT_TRUE(RunUntil([&] { return sim.Mobs().size() >= 3; }, 10s)) << "the location's creatures come";
    for (const auto& m : sim.Mobs()) EXPECT_NE(m->from, nullptr);
}

}  // namespace
}  // namespace cinder
