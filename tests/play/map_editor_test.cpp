// The map editor from the start menu: without a server, a map made, undone, saved and found again after a restart; and
// with an account, local play on an authored map, a wolf shot with a copy of a character and its meat picked up, and a
// game location walked from the character menu with its creatures. In both languages: a world generated from a seed
// with a drawn item on it, walked, played with a copy of the character, published, and downloaded, verified and
// entered by a second account; and a copy of a game location compared with its source. On a phone, by the finger
// alone: an object placed and carried, water and sand painted, walls drawn, a character given a dialogue, and the map
// walked with the stick, where the character is talked to; and on a small phone in English, a world generated from
// the proposed seed, a spawner of two kinds, an item drawn by the finger, the map walked with the stick, saved and
// published. By the mouse and the editor's keys, in both languages at 1280x720 and 1920x1080: each key of the README's
// table, and Enter confirming each window and question on the way. By the finger alone, in English at 1280x720 and in
// Russian at 1920x1080, and by the mouse and the keys in Russian at 1920x1080: a map built with its wall undone and
// done again, a character given a dialogue of two branches, walked, played, published and compared with a game
// location, and entered by a second account, who goes back to the online game by the play HUD's way out. In English on
// a wide screen: a character's two-line dialogue and a spawner of two kinds, published, reach a second account, who
// talks to the character. By the mouse: a map made by hand, with water, sand, a wall, a shed, a character with a
// dialogue and a spawner, played with a copy of the character and published, walked by a second account who talks to
// the character by the HUD's button. By the mouse in English at 1280x720: a map from nothing with objects of every
// kind, mushrooms without cells on the foot of a birch, water, sand and a wall round a corner, saved, opened again and
// published, which a second account downloads, rates and deletes from his editor.

#include <string>
#include <string_view>

#include <fmt/format.h>

#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/maps/browser/shared_maps_browser.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/painter/custom_item_editor.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "editor/maps/singleplayer/singleplayer_browser.h"
#include "engine/input/key_code.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/files.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/control.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "tests/play/screen.h"
#include "tests/support/editor/editor_play.h"
#include "tools/drive/sight.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

class MapEditorPlay : public EditorPlay {
protected:
    /// The middle of a cell of the open map on the screen.
    static Vec2 CellOnScreen(int x, int y) {
        return OnScreen(Editor().Catalog().CornerToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    }
    static MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
};

/// The editor's journey in the language of the parameter.
class MapEditorJourney : public EditorPlay, public testing::WithParamInterface<std::string_view> {
protected:
    MapEditorJourney() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, GetParam()); }

    /// The middle of a pixel of the paint window's canvas on the screen.
    Vec2 Pixel(int x, int y) {
        const PixelCanvas& canvas = CustomItemEditor::Showing()->Canvas();
        const Rect area = player.Find("MapItemPainter/CanvasImage").Require<UiRect>().ScreenArea();
        return area.Min() + area.Size() * Vec2((x + 0.5f) / canvas.Width(), (y + 0.5f) / canvas.Height());
    }
    static MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
};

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

TEST_F(MapEditorPlay, AHandMadeMapIsPlayedAndPublishedAndItsCharacterTalksToTheSecondAccountOnHisWalk) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    TokenStore::Save(server.TokenFor("Путник"));
    ASSERT_TRUE(OpenEditor());

    // Water, sand and a wall painted by strokes of the mouse, and a shed from its tile.
    player.Click("Sections/Section4").Click("ItemsContent/Вода").Drag(CellOnScreen(-6, 3), CellOnScreen(-3, 3));
    for (const int x : {-6, -5, -4, -3}) EXPECT_TRUE(Editor().IsWater({x, 3})) << x;
    player.Click("ItemsContent/Песок").Drag(CellOnScreen(-6, 5), CellOnScreen(-3, 5));
    const int sand = Editor().PaintBrush();
    for (const int x : {-6, -5, -4, -3}) EXPECT_EQ(Editor().PaintAt({x, 5}), sand) << x;
    player.Click("ItemsContent/Стена").Drag(CellOnScreen(3, -6), CellOnScreen(6, -6));
    for (const int x : {3, 4, 5, 6}) EXPECT_TRUE(Editor().IsWall({x, -6})) << x;
    player.Click("Sections/Section0").Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");
    ASSERT_EQ(Editor().PlacedObjects().size(), 1u);
    const MapEditorController::Placed& shed = *Editor().PlacedObjects().front();
    const Vec2 from = OnScreen(shed);
    player.Drag(from, from + Vec2(260, 0));
    player.Press(KeyCode::Escape);

    // A character with a line and an answer, a spawner of wolves, and the spawn point beside him.
    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    player.Fill("MapDialogueEditor/Name", "Мельник");
    player.Fill("DetailContent/Detail/Text", "Здравствуй, путник!");
    player.Click("DetailContent/Detail/AddAnswer").Fill("Answers/Answer 1/Input", "И тебе привет");
    player.Click("MapDialogueEditor/Accept");
    ASSERT_EQ(ModalName(), "");
    player.Click("Sections/Section2").Click("ItemsContent/Спавнер");
    ASSERT_EQ(ModalName(), "MapSpawner");
    player.Click("MapSpawner/Column/Page/Accept");
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    player.Click("Tools/Spawn").Click(OnScreen(Vec2(0, 0.5f)));
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(Editor().Map().hasSpawn);

    // Played with a copy of the only character, saved and published.
    player.Click("Layers/Play");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode() && Walk().Simulation() != nullptr; }, 30s));
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !Editor().TestMode(); }));
    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "Мельница").Click("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Мельница", false));
    player.Click("MapEditorWorkspace/Share").Click(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Fill("Input", "Мельница у пруда").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Мельница у пруда")); }, 40s));
    player.Click("TopBar/Menu");
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));

    // The second account downloads it, verified, walks it with his character and, at the spawn point, talks to the
    // character by the HUD's button.
    TokenStore::Save(server.TokenFor("Лис"));
    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("SharedMapsButton");
    ASSERT_TRUE(
        RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("Content/Row[0]/Action"); }, 40s));
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == L::T("sharedmaps.enter"); }, 40s));
    const auto stored = MapEditorStorage::Load("Мельница у пруда", true);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->protectionVerified);
    player.Click("Content/Row[0]/Action").Click(L::T("sharedmaps.walk")).Click(L::T("maps.notice.accept"));
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s));
    EXPECT_TRUE(Walk().Visit());
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Говорить"); }, 3s)) << "he is not within reach of the spawn";
    player.Click("Говорить");
    ASSERT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Здравствуй, путник!"));
    player.Click("И тебе привет");
    EXPECT_EQ(ModalName(), "");
}

/// The editor on a wide phone, every step a finger on the screen.
class MapEditorOnAPhone : public MapEditorPlay {
protected:
    MapEditorOnAPhone() { Service<Platform>().isMobile = true; }
};

TEST_F(MapEditorOnAPhone,
       FromTheStartMenuAFingerPlacesAShedPaintsWaterAndSandDrawsWallsGivesACharacterADialogueAndWalksTheMapToHim) {
    player.Resize(2400, 1080);
    RunFrames(2);
    // The agreements, then back from the sign-in to the start menu.
    player.Tap("Agreements/License").Tap("Agreements/Privacy").Tap("Agreements/Accept");
    player.WaitFor("В главное меню");
    player.Tap("В главное меню").Tap("MainMenu/MapEditorButton");
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));

    // A tap on the tile puts the shed in the middle of the screen; the finger carries it aside.
    player.Tap("TabsContent/Tab Дома").Tap("ItemsContent/Сарай");
    ASSERT_EQ(Editor().PlacedObjects().size(), 1u);
    const MapEditorController::Placed& shed = *Editor().PlacedObjects().front();
    const Vec2 placed = shed.WorldRect().Center();
    const Vec2 from = OnScreen(shed);
    player.Touch(0, from).Wait(300ms).Touch(0, from + Vec2(150, 0)).Touch(0, from + Vec2(300, 0)).Lift(0);
    EXPECT_GT(shed.WorldRect().Center().x, placed.x + 1) << "the finger left it where it was";
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);

    // The ground's section: a stroke of the finger paints the water's cells.
    player.Tap("Sections/Section4");
    ASSERT_TRUE(Editor().PaintMode());
    player.Tap("ItemsContent/Вода");
    for (const int x : {-3, -2, -1}) player.Touch(0, CellOnScreen(x, 0));
    player.Lift(0);
    for (const int x : {-3, -2, -1}) EXPECT_TRUE(Editor().IsWater({x, 0})) << x;
    EXPECT_TRUE(Title().starts_with("* "));
    player.Tap("ItemsContent/Песок");
    for (const int x : {-3, -2, -1}) player.Touch(0, CellOnScreen(x, 2));
    player.Lift(0);
    const int sand = Editor().PaintBrush();
    for (const int x : {-3, -2, -1}) EXPECT_EQ(Editor().PaintAt({x, 2}), sand) << x;
    EXPECT_EQ(Editor().Terrains().at(sand).name, "Песок");
    player.Tap("ItemsContent/Стена");
    for (const int x : {-3, -2, -1}) player.Touch(0, CellOnScreen(x, 4));
    player.Lift(0);
    for (const int x : {-3, -2, -1}) EXPECT_TRUE(Editor().IsWall({x, 4})) << x;

    // A character in the middle of the screen, given a name, a line and an answer by taps and the keyboard.
    player.Tap("Sections/Section1").Tap("ItemsContent/Случайный");
    ASSERT_EQ(Editor().PlacedObjects().size(), 2u);
    player.Tap("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    player.Tap("MapDialogueEditor/Name").Type("Лесник");
    player.Tap("DetailContent/Detail/Text").Type("Добро пожаловать на остров.");
    player.Tap("DetailContent/Detail/AddAnswer").Tap("Answers/Answer 1/Input").Type("Спасибо");
    player.Tap("MapDialogueEditor/Accept");
    ASSERT_EQ(ModalName(), "");
    ASSERT_EQ(Editor().Map().npcs.size(), 1u);
    EXPECT_EQ(Editor().Map().npcs.front().name, "Лесник");

    // The test walk starts in the middle, beside him: a tap on the talk button opens his line, the answer ends it.
    player.Tap("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    ASSERT_TRUE(player.Finds("MapTalkButton/Button")) << "he is not within reach of the start";
    player.Tap("MapTalkButton/Button");
    ASSERT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Добро пожаловать на остров."));
    player.Tap("Спасибо");
    EXPECT_EQ(ModalName(), "");

    // A thumb on the left of the screen walks him, and the button beside the zoom leaves it.
    const Vec2 start = Walk().TestPos();
    player.Touch(0, Vec2(500, 800)).Touch(0, Vec2(620, 800));
    RunFor(1s);
    player.Lift(0);
    EXPECT_GT(Length(Walk().TestPos() - start), 1.f) << "the stick did not walk him";
    player.Tap("Exit");
    ASSERT_FALSE(Editor().TestMode());
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u) << "the walk leaves the map as it was";
}

/// The editor in English on a phone of 1280 x 720, every step a finger on the screen.
class MapEditorOnASmallPhone : public MapEditorPlay {
protected:
    MapEditorOnASmallPhone() {
        Service<Platform>().isMobile = true;
        Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en");
    }
    /// The middle of a pixel of the paint window's canvas on the screen.
    Vec2 Pixel(int x, int y) {
        const PixelCanvas& canvas = CustomItemEditor::Showing()->Canvas();
        const Rect area = player.Find("MapItemPainter/CanvasImage").Require<UiRect>().ScreenArea();
        return area.Min() + area.Size() * Vec2((x + 0.5f) / canvas.Width(), (y + 0.5f) / canvas.Height());
    }
};

TEST_F(MapEditorOnASmallPhone, AFingerGeneratesAWorldSetsASpawnerDrawsAnItemWalksTheMapAndPublishesIt) {
    TokenStore::Save(server.TokenFor("Путник"));
    AgreementConsent::Acknowledge();
    player.Resize(1280, 720);
    RunFrames(2);
    player.Tap("MainMenu/MapEditorButton");
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));

    // The proposed seed is taken as it stands.
    player.Tap("Layers/Generate");
    ASSERT_EQ(ModalName(), "MapPrompt");
    const std::string seed = player.Read("MapPrompt/Column/Page/Input");
    player.Tap(L::T("worldgen.next")).Tap(L::T("worldgen.style.balanced")).Tap(L::T("worldgen.generate"));
    ASSERT_TRUE(RunUntil([] { return !Editor().GeneratingWorld(); }, 120s));
    EXPECT_TRUE(player.Sees("Seed: " + seed));
    const size_t generated = Editor().PlacedObjects().size();
    ASSERT_GT(generated, 20u);

    // A spawner of wolves and bears, in the middle of the screen.
    player.Tap("Sections/Section2").Tap("ItemsContent/" + L::T("mapeditor.spawner"));
    ASSERT_EQ(ModalName(), "MapSpawner");
    player.Tap("MapSpawner/Bear").Tap("MapSpawner/Column/Page/Alive/Plus").Tap("MapSpawner/Column/Page/Accept");
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    EXPECT_EQ(Editor().Map().spawners.front().kinds.size(), 2u);
    EXPECT_EQ(Editor().Map().spawners.front().maxAlive, 4);
    EXPECT_TRUE(player.Sees(L::T("mapeditor.spawner.set", Editor().SpawnerSummary(Editor().Map().spawners.front()))));
    player.Tap("Selection/Done");

    // An item drawn by the finger, kept among the own items and put on the map from its tile.
    player.Tap("Sections/Section3").Tap("ItemsContent/" + L::T("mapeditor.draw"));
    ASSERT_TRUE(CustomItemEditor::Showing());
    player.Tap("MapItemPainter/Preset11");
    player.Touch(0, Pixel(4, 4)).Touch(0, Pixel(10, 10)).Touch(0, Pixel(20, 20)).Lift(0);
    EXPECT_NE(CustomItemEditor::Showing()->Canvas().At(10, 10).a, 0) << "the finger drew nothing";
    player.Tap("MapItemPainter/Accept");
    ASSERT_FALSE(CustomItemEditor::Showing());
    ASSERT_EQ(CustomItemStorage::List(false).size(), 1u);
    const std::string item = CustomItemStorage::List(false).front().name;
    player.Tap("ItemsContent/" + item);
    EXPECT_EQ(Editor().PlacedObjects().size(), generated + 2);

    // The test walk from the generated spawn point: a thumb on the left half walks him.
    player.Tap("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    const Vec2 start = Walk().TestPos();
    player.Touch(0, Vec2(300, 560)).Touch(0, Vec2(380, 560));
    RunFor(1s);
    player.Lift(0);
    EXPECT_GT(Length(Walk().TestPos() - start), 1.f) << "the stick did not walk him";
    player.Tap("Exit");
    ASSERT_FALSE(Editor().TestMode());

    // Saved by its button and published for everyone.
    player.Tap("TopBar/Save");
    ASSERT_EQ(ModalName(), "MapPrompt");
    player.Tap("MapPrompt/Column/Page/Input").Type("Isle").Tap("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Isle", false));
    player.Tap("MapEditorWorkspace/Share").Tap(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    // The title starts as the map's name, which the keyboard goes on.
    EXPECT_EQ(player.Read("Input"), "Isle");
    player.Tap("Input").Type(" of Thumbs").Tap("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Isle of Thumbs")); }, 40s));
}

TEST_P(MapEditorJourney, AGeneratedWorldWithADrawnItemIsWalkedPlayedPublishedAndEnteredByASecondAccount) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    TokenStore::Save(server.TokenFor("Путник"));
    ASSERT_TRUE(OpenEditor());
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), GetParam());

    // A world from a seed.
    player.Click("Layers/Generate");
    ASSERT_EQ(ModalName(), "MapPrompt");
    player.Fill("MapPrompt/Column/Page/Input", "77").Click("MapPrompt/Column/Page/Row/Accept");
    Answer(L::T("worldgen.style.balanced"));
    Answer(L::T("worldgen.generate"));
    ASSERT_TRUE(RunUntil([] { return !Editor().GeneratingWorld(); }, 120s));
    EXPECT_TRUE(player.Sees("Seed: 77"));
    ASSERT_TRUE(Editor().Map().hasSpawn);
    const size_t generated = Editor().PlacedObjects().size();
    EXPECT_GT(generated, 20u);

    // An item drawn in the paint window, kept among the own items and put on the map from its tile.
    player.Click("Sections/Section3").Click("ItemsContent/Нарисовать");
    ASSERT_TRUE(CustomItemEditor::Showing());
    player.Click("MapItemPainter/Preset11").Drag(Pixel(4, 4), Pixel(20, 20));
    player.Click("MapItemPainter/Fill").Click("MapItemPainter/Preset14").Click(Pixel(28, 2));
    player.Fill("MapItemPainter/Name", "Фонарь").Click("MapItemPainter/Accept");
    ASSERT_FALSE(CustomItemEditor::Showing());
    EXPECT_TRUE(player.Sees(L::T("mapeditor.items.saved", "Фонарь")));
    ASSERT_EQ(CustomItemStorage::List(false).size(), 1u);
    player.Click("ItemsContent/Фонарь");
    EXPECT_EQ(Editor().PlacedObjects().size(), generated + 1);

    // The test walk, from the spawn point and back to the editor as it was.
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    const Vec2 start = Walk().TestPos();
    player.Hold(KeyCode::D, 1s);
    EXPECT_GT(Length(Walk().TestPos() - start), 1.f) << "he walks";
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Editor().TestMode());

    // Local play with a copy of the only character, and back.
    player.Click("Layers/Play");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode() && Walk().Simulation() != nullptr; }, 30s));
    EXPECT_EQ(Walk().Hp(), 100);
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(RunUntil([] { return !Editor().TestMode(); }));
    EXPECT_EQ(Editor().PlacedObjects().size(), generated + 1) << "play leaves the map as it was";

    // Saved, and published for everyone.
    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "Остров").Click("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Остров", false));
    player.Click("MapEditorWorkspace/Share").Click(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Fill("Input", "Остров Путника").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Остров Путника")); }, 40s));
    player.Click("TopBar/Menu");
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));

    // On another device the second account finds it among the players' maps, downloads it under the service's
    // signature, and walks it with his own character.
    TokenStore::Save(server.TokenFor("Лис"));
    session.Restart();
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("SharedMapsButton");
    ASSERT_TRUE(
        RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("Content/Row[0]/Action"); }, 40s));
    EXPECT_TRUE(player.Sees("Остров Путника"));
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == L::T("sharedmaps.enter"); }, 40s));
    const auto stored = MapEditorStorage::Load("Остров Путника", true);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->protectionVerified);
    EXPECT_EQ(stored->objects.size(), generated + 1);
    player.Click("Content/Row[0]/Action").Click(L::T("sharedmaps.walk"));
    ASSERT_TRUE(player.Sees(L::T("maps.notice.title")));
    player.Click(L::T("maps.notice.accept"));
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s));
    EXPECT_TRUE(Walk().Visit());
    EXPECT_EQ(Editor().DownloadedTitle(), "Остров Путника");

    // Leaving the map goes back to the online game.
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(player.Sees(L::T("mapplay.back_to_online")));
    Answer(L::T("mapplay.exit"));
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 40s));
    EXPECT_FALSE(MapEditorController::Instance);
}

TEST_P(MapEditorJourney, ACopiedGameLocationIsComparedWithItsSourceAndShowsItsChangesOnTheMap) {
    ASSERT_TRUE(OpenEditor());
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/Row/Locations");
    ASSERT_EQ(ModalName(), "MapLocations");
    player.Click(Editor().Ui()->Modal()->Find("Column/Page/List/Viewport/Content")->Child(1));
    ASSERT_TRUE(RunUntil([] { return !Editor().Ui()->ModalOpen(); }));
    ASSERT_FALSE(Editor().Map().baseLocation.empty());
    const size_t objects = Editor().PlacedObjects().size();
    ASSERT_GT(objects, 1u);

    player.Click("MapEditorWorkspace/Compare/Diff");
    ASSERT_EQ(ModalName(), "MapDiff");
    EXPECT_TRUE(player.Sees(L::T("mapdiff.same"))) << "an untouched copy matches its source";
    player.Click("MapDiff/Close");

    Editor().Select(Editor().PlacedObjects().front().get());
    player.Press(KeyCode::Delete);
    PlaceFromPalette("Дома", "Сарай");
    // The placement's toast and the Decor tabs speak the player's language, although all else that the editor says
    // while it works stays Russian in both.
    EXPECT_TRUE(player.Sees(L::T("mapeditor.toast.drag")));
    EXPECT_TRUE(player.Sees(L::T("mapeditor.tab.recent")));
    EXPECT_TRUE(player.Read("Tab Все/Label").starts_with(GetParam() == "en" ? "All (" : "Все ("));
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_TRUE(player.Sees(L::T("mapdiff.objects", 1, 1, 0, 0, objects - 1)));
    EXPECT_EQ(player.Read("MapDiff/Show"), L::T("mapdiff.show"));
    player.Click("MapDiff/Show");
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    EXPECT_TRUE(player.Sees(L::T("mapdiff.legend")));

    player.Click("TopBar/Menu");
    Answer(L::T("mapeditor.files.dont_save"));
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_TRUE(player.Finds("MainMenu/MapEditorButton"));
}

/// The editor in English on a 1920 x 1080 screen, by the mouse.
class MapEditorInEnglish : public EditorPlay {
protected:
    MapEditorInEnglish() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en"); }
    static MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
};

TEST_F(MapEditorInEnglish, ACharactersTwoLineDialogueAndASpawnerOfTwoKindsReachTheSecondAccountThatTalksToHim) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    TokenStore::Save(server.TokenFor("Путник"));
    ASSERT_TRUE(OpenEditor());
    player.Resize(1920, 1080);
    RunFrames(2);

    // A character in the middle of the screen, whose answer leads to his second line.
    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    player.Fill("MapDialogueEditor/Name", "Warden");
    player.Fill("DetailContent/Detail/Text", "Welcome to the island.");
    player.Click("DetailContent/Detail/AddAnswer").Fill("Answers/Answer 1/Input", "Tell me more");
    player.Click("Answers/Answer 1/Target").Click("DetailContent/NewLine");
    player.Fill("DetailContent/Detail/Text", "The oak is older than the camp.");
    player.Click("LinesContent/Line 1");
    EXPECT_TRUE(player.Read("Answers/Answer 1/Target/Label").starts_with("→ 2. The oak"));
    player.Click("MapDialogueEditor/Accept");
    ASSERT_EQ(ModalName(), "");

    // A spawner of wolves and bears, the spawn point beside them, and the map saved and published.
    player.Click("Sections/Section2").Click("ItemsContent/Spawner");
    ASSERT_EQ(ModalName(), "MapSpawner");
    player.Click("MapSpawner/Bear").Click("MapSpawner/Column/Page/Radius/Plus").Click("MapSpawner/Column/Page/Accept");
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    const MapEditorMap::Spawner spawner = Editor().Map().spawners.front();
    EXPECT_EQ(spawner.kinds.size(), 2u);
    EXPECT_EQ(spawner.radius, 4.f);
    player.Click("Tools/Spawn").Click(OnScreen(Vec2(0, 0.5f)));
    player.Press(KeyCode::Escape);
    ASSERT_TRUE(Editor().Map().hasSpawn);
    player.Press(KeyCode::LeftControl, KeyCode::S);
    player.Fill("MapPrompt/Column/Page/Input", "Warden Isle");
    player.Click("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Warden Isle", false));
    player.Click("MapEditorWorkspace/Share").Click(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Fill("Input", "Warden's Isle").Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Warden's Isle")); }, 40s));
    player.Click("TopBar/Menu");
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));

    // The second account downloads it and opens it in his editor, where the test walk starts by the character.
    TokenStore::Save(server.TokenFor("Лис"));
    session.Restart();
    player.Resize(1920, 1080);
    RunFrames(2);
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("SharedMapsButton");
    ASSERT_TRUE(
        RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("Content/Row[0]/Action"); }, 40s));
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == L::T("sharedmaps.enter"); }, 40s));
    player.Click("Content/Row[0]/Action").Click(L::T("sharedmaps.to_editor")).Click(L::T("maps.notice.accept"));
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().DownloadedTitle().has_value(); }, 40s));
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    EXPECT_EQ(Editor().Map().spawners.front(), spawner);

    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    ASSERT_TRUE(player.Finds("MapTalkButton/Button")) << "he is not within reach of the spawn point";
    EXPECT_EQ(player.Read("MapTalkButton/Button/Label"), L::T("mapplay.talk_named", "Warden"));
    player.Press(KeyCode::E);
    ASSERT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Welcome to the island."));
    player.Click("Tell me more");
    EXPECT_TRUE(player.Sees("The oak is older than the camp."));
    player.Click(L::T("mapplay.end_talk"));
    EXPECT_EQ(ModalName(), "");
    player.Press(KeyCode::Escape);
    EXPECT_FALSE(Editor().TestMode());
}

/// The editor in English on a screen of 1280 x 720, by the mouse alone.
class MapEditorByMouse : public MapEditorPlay {
protected:
    MapEditorByMouse() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en"); }
};

TEST_F(MapEditorByMouse, AMapFromNothingIsSavedReopenedAndPublishedAndTheSecondAccountRatesItAndDeletesItsCopy) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    TokenStore::Save(server.TokenFor("Путник"));
    ASSERT_TRUE(OpenEditor());

    // A birch, and mushrooms, which claim no cells and so stand where the middle of the screen is, on its foot.
    PlaceFromPalette("Деревья", "Береза");
    PlaceFromPalette("Травы", "Грибы");
    ASSERT_EQ(Editor().PlacedObjects().size(), 2u);
    const MapEditorMap::Obj& birch = *Editor().PlacedObjects()[0]->data;
    const MapEditorMap::Obj& mushrooms = *Editor().PlacedObjects()[1]->data;
    EXPECT_EQ(Vec2(mushrooms.x, mushrooms.y), Vec2(birch.x, birch.y));
    player.Drag(OnScreen(*Editor().PlacedObjects()[1]), OnScreen(Vec2(mushrooms.x - 3, mushrooms.y + 2)));
    EXPECT_NE(Vec2(mushrooms.x, mushrooms.y), Vec2(birch.x, birch.y)) << "the drag left them together";
    player.Click("Selection/Done");

    // A character, a wolf and a spawner of wolves.
    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("Selection/Done");
    player.Click("Sections/Section2").Click("ItemsContent/mob:1").Click("Selection/Done");
    player.Click("ItemsContent/Спавнер");
    ASSERT_EQ(ModalName(), "MapSpawner");
    player.Click("MapSpawner/Column/Page/Accept");
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    player.Click("Selection/Done");
    EXPECT_EQ(Editor().PlacedObjects().size(), 5u);

    // Water and sand, and a wall around a corner, which undo takes away and redo brings back.
    player.Click("Sections/Section4");
    ASSERT_TRUE(Editor().PaintMode());
    player.Click("ItemsContent/Вода").Drag(CellOnScreen(-12, 6), CellOnScreen(-8, 6));
    player.Click("ItemsContent/Песок").Drag(CellOnScreen(-12, 8), CellOnScreen(-8, 8));
    EXPECT_TRUE(Editor().IsWater({-10, 6}));
    player.Click("ItemsContent/Стена").Drag(CellOnScreen(5, -6), CellOnScreen(8, -6));
    player.Drag(CellOnScreen(8, -6), CellOnScreen(8, -3));
    for (const Vec2i& cell : {Vec2i(5, -6), Vec2i(8, -6), Vec2i(8, -3)}) {
        EXPECT_TRUE(Editor().IsWall(cell)) << cell.x << " " << cell.y;
    }
    player.Click("TopBar/Undo");
    EXPECT_FALSE(Editor().IsWall({8, -3}));
    EXPECT_TRUE(Editor().IsWall({8, -6}));
    player.Click("TopBar/Redo");
    EXPECT_TRUE(Editor().IsWall({8, -3}));
    player.Click("Sections/Section0");

    // The spawn point, and the map saved, left for a new one and opened again as it was.
    player.Click("Tools/Spawn").Click(CellOnScreen(-3, -3)).Click("Tools/Spawn");
    ASSERT_TRUE(Editor().Map().hasSpawn);
    player.Click("TopBar/Save");
    player.Fill("MapPrompt/Column/Page/Input", "Lakeside").Click("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Lakeside", false));
    const std::string saved = ReadFileText(MapEditorStorage::Dir() / "Lakeside.json").value();
    player.Click("TopBar/Maps").Click("MapFiles/New");
    EXPECT_TRUE(Editor().PlacedObjects().empty());
    player.Click("TopBar/Maps").Click("MapFiles/Column/Page/List/Viewport/Content/Row/Open");
    EXPECT_EQ(Title(), "Lakeside\n160 x 160 cells · 5 obj. · spawn set");
    EXPECT_TRUE(Editor().IsWall({8, -3}));
    player.Click("TopBar/Save");
    EXPECT_EQ(ReadFileText(MapEditorStorage::Dir() / "Lakeside.json").value(), saved);

    // Published for everyone.
    player.Click("MapEditorWorkspace/Share").Click(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    player.Click("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Lakeside")); }, 40s));
    player.Click("TopBar/Menu");
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));

    // The second account downloads it, gives it four stars, opens it in his editor and deletes his copy there.
    TokenStore::Save(server.TokenFor("Лис"));
    session.Restart();
    player.Click("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    player.Click("SharedMapsButton");
    ASSERT_TRUE(
        RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("Content/Row[0]/Action"); }, 40s));
    player.Click("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == L::T("sharedmaps.enter"); }, 40s));
    ASSERT_TRUE(MapEditorStorage::Exists("Lakeside", true));
    player.Click("Content/Row[0]/Star4");
    ASSERT_TRUE(RunUntil([this] { return player.Sees("rated 4.0 (1)"); }, 40s));
    player.Click("Content/Row[0]/Action").Click(L::T("sharedmaps.to_editor")).Click(L::T("maps.notice.accept"));
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().DownloadedTitle().has_value(); }, 40s));
    EXPECT_EQ(Editor().PlacedObjects().size(), 5u);
    player.Click("TopBar/Maps").Click("MapFiles/Downloaded");
    player.Click("MapFiles/Column/Page/List/Viewport/Content/Row/Delete");
    Answer(L::T("mapeditor.delete"));
    EXPECT_FALSE(MapEditorStorage::Exists("Lakeside", true));
    EXPECT_TRUE(player.Sees(L::T("mapeditor.maps.no_downloaded")));
}

INSTANTIATE_TEST_SUITE_P(, MapEditorJourney, testing::Values("ru", "en"),
                         [](const auto& info) { return std::string(info.param); });

/// The editor by the mouse and its keys, in the language and on the screen of the parameter: each key of the README's
/// table does what it says, and Enter confirms each window and question on the way.
class MapEditorByKeys : public EditorPlay, public testing::WithParamInterface<Screen> {
protected:
    MapEditorByKeys() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, GetParam().language); }

    static MapTestWalk& Walk() { return static_cast<MapTestWalk&>(*Editor().Walk()); }
    static float Zoom() { return Editor().EditorCamera()->Size(); }
    /// The screen holds no label that is cut short or shows a raw key, and no two controls within reach over each
    /// other.
    static void Look(std::string_view step) {
        for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << step << ": " << fault;
    }
};

TEST_P(MapEditorByKeys, EveryKeyOfTheEditorsTableDoesWhatItSaysAndEnterConfirmsEachWindow) {
    ASSERT_TRUE(OpenEditor());
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(3);
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), GetParam().language);
    Look("the editor");

    // B switches to painting the ground and back.
    player.Press(KeyCode::B);
    ASSERT_TRUE(Editor().PaintMode());
    Look("paint mode");
    player.Click("ItemsContent/Вода").Drag(OnScreen(Vec2(-3, 6)), OnScreen(Vec2(3, 6)));
    EXPECT_EQ(Editor().UndoCount(), 1u);
    player.Press(KeyCode::B);
    EXPECT_FALSE(Editor().PaintMode());

    // The zoom keys, on the row of digits and on the keypad.
    const float zoom = Zoom();
    player.Press(KeyCode::Equals);
    EXPECT_LT(Zoom(), zoom);
    player.Press(KeyCode::Minus);
    EXPECT_NEAR(Zoom(), zoom, 0.01f);
    player.Press(KeyCode::KeypadMinus);
    EXPECT_GT(Zoom(), zoom);
    player.Press(KeyCode::KeypadPlus);
    EXPECT_NEAR(Zoom(), zoom, 0.01f);

    // A shed mirrored, duplicated and both deleted, by Delete and by Backspace; undone and redone.
    PlaceFromPalette("Дома", "Сарай");
    ASSERT_NE(Editor().Selected(), nullptr);
    const bool flipped = Editor().Selected()->data->f;
    player.Press(KeyCode::F);
    EXPECT_NE(Editor().Selected()->data->f, flipped);
    player.Press(KeyCode::LeftControl, KeyCode::D);
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);
    Look("a duplicate");
    player.Press(KeyCode::Delete);
    Editor().Select(Editor().PlacedObjects().front().get());
    player.Press(KeyCode::Backspace);
    EXPECT_TRUE(Editor().PlacedObjects().empty());
    player.Press(KeyCode::LeftControl, KeyCode::Z).Press(KeyCode::LeftControl, KeyCode::Z);
    EXPECT_EQ(Editor().PlacedObjects().size(), 2u);
    player.Press(KeyCode::LeftControl, KeyCode::Y);
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);
    player.KeyDown(KeyCode::LeftControl).KeyDown(KeyCode::LeftShift).Press(KeyCode::Z);
    player.KeyUp(KeyCode::LeftShift).KeyUp(KeyCode::LeftControl);
    EXPECT_TRUE(Editor().PlacedObjects().empty());
    EXPECT_EQ(Editor().RedoCount(), 0u);

    // A character whose dialogue Enter applies, and a spawner whose settings it applies.
    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    Look("the dialogue");
    player.Fill("DetailContent/Detail/Text", "Hello");
    player.Fill("MapDialogueEditor/Name", "Warden").Press(KeyCode::Return);
    ASSERT_EQ(ModalName(), "");
    player.Click("Sections/Section2").Click("ItemsContent/Спавнер");
    ASSERT_EQ(ModalName(), "MapSpawner");
    // Departs from the toast's time, which shows the dialogue's toast for 4 s: shown before the spawner's window
    // opened, it waits unseen while that window leaves it no room, rather than lie across the window's rows.
    EXPECT_FALSE(player.Sees(L::T("mapeditor.dlg.saved")));
    Look("the spawner");
    player.Press(KeyCode::Return);
    ASSERT_EQ(ModalName(), "");
    EXPECT_EQ(Editor().Map().spawners.size(), 1u);
    player.Press(KeyCode::Escape);
    EXPECT_EQ(Editor().Selected(), nullptr) << "Escape ends the selection";

    // Ctrl+S asks for a name, which Enter gives.
    player.Press(KeyCode::LeftControl, KeyCode::S);
    ASSERT_EQ(ModalName(), "MapPrompt");
    player.Fill("MapPrompt/Column/Page/Input", "Keys").Press(KeyCode::Return);
    ASSERT_TRUE(MapEditorStorage::Exists("Keys", false));

    // The walk: the keys and the arrows walk him, E talks to the character beside him, Escape closes the talk and
    // then ends the walk.
    player.Click("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    ASSERT_TRUE(player.Finds("MapTalkButton/Button")) << "the walk starts in the middle, beside the character";
    // The walk's toast keeps off the talk button.
    Look("the walk");
    player.Press(KeyCode::E);
    ASSERT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Hello"));
    Look("the talk");
    player.Press(KeyCode::Escape);
    EXPECT_EQ(ModalName(), "");
    ASSERT_TRUE(Editor().TestMode());
    const Vec2 start = Walk().TestPos();
    player.Hold(KeyCode::RightArrow, 500ms);
    EXPECT_GT(Walk().TestPos().x, start.x + 1);
    player.Hold(KeyCode::A, 500ms);
    EXPECT_LT(Walk().TestPos().x, start.x + 1);
    player.Press(KeyCode::Escape);
    ASSERT_FALSE(Editor().TestMode());

    // Escape with a change unsaved asks before it leaves, and Enter saves the map and leaves.
    player.Click("Sections/Section0");
    PlaceFromPalette("Дома", "Сарай");
    player.Press(KeyCode::Escape).Press(KeyCode::Escape);
    EXPECT_TRUE(player.Sees(L::T("mapeditor.files.unsaved_title")));
    Look("the question");
    player.Press(KeyCode::Return);
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));
    EXPECT_EQ(MapEditorStorage::Load("Keys", false)->objects.size(), 3u);
    EXPECT_TRUE(player.Finds("MainMenu/MapEditorButton"));
}

INSTANTIATE_TEST_SUITE_P(, MapEditorByKeys,
                         testing::Values(Screen{"en", 1920, 1080}, Screen{"ru", 1280, 720}, Screen{"en", 1280, 720},
                                         Screen{"ru", 1920, 1080}),
                         ScreenName);

/// The editor by a finger alone, or by the mouse and the keys, in the language and on the screen of the parameter: taps
/// or clicks, strokes of the finger or drags of the mouse, and the sticks or the keys.
class MapEditorByHand : public MapEditorPlay, public testing::WithParamInterface<Screen> {
protected:
    MapEditorByHand() {
        Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, GetParam().language);
        Service<Platform>().isMobile = GetParam().touch;
    }

    /// The screen holds no label that is cut short or shows a raw key, no two controls within reach over each other,
    /// and, on a phone, none too small for a finger.
    static void Look(std::string_view step) {
        for (const std::string& fault : drive::FindTextFaults()) ADD_FAILURE() << step << ": " << fault;
        for (const std::string& fault : drive::FindOverlaps()) ADD_FAILURE() << step << ": " << fault;
        if (!GetParam().touch) return;
        for (const std::string& fault : drive::FindSmallControls(Control::kFingerSide))
            ADD_FAILURE() << step << ": " << fault;
    }
    /// A tap, or a click.
    drive::Player& Press(const drive::Place& place) {
        return GetParam().touch ? player.Tap(place) : player.Click(place);
    }
    /// The middle of a pixel of the paint window's canvas on the screen.
    Vec2 Pixel(int x, int y) {
        const PixelCanvas& canvas = CustomItemEditor::Showing()->Canvas();
        const Rect area = player.Find("MapItemPainter/CanvasImage").Require<UiRect>().ScreenArea();
        return area.Min() + area.Size() * Vec2((x + 0.5f) / canvas.Width(), (y + 0.5f) / canvas.Height());
    }
    /// A stroke of the finger, or a drag of the mouse, from one point to another.
    void Stroke(Vec2 from, Vec2 to) {
        if (!GetParam().touch) {
            player.Drag(from, to);
            return;
        }
        constexpr int kSteps = 8;
        for (int step = 0; step <= kSteps; ++step) player.Touch(0, Lerp(from, to, static_cast<float>(step) / kSteps));
        player.Lift(0);
    }
    /// A stroke over the cells of row `y` from `x0` to `x1`.
    void Stroke(int x0, int x1, int y) { Stroke(CellOnScreen(x0, y), CellOnScreen(x1, y)); }
    /// A second of walking towards the right: a thumb pushed on the left half of the screen, or the key.
    void WalkRight() {
        if (!GetParam().touch) {
            player.Hold(KeyCode::D, 1s);
            return;
        }
        const Vec2 at(GetParam().width * 0.25f, GetParam().height * 0.75f);
        player.Touch(0, at).Touch(0, at + Vec2(120, 0));
        RunFor(1s);
        player.Lift(0);
    }
};

TEST_P(MapEditorByHand, AMapIsBuiltPlayedPublishedAndComparedAndASecondAccountEntersIt) {
    server.accounts.AddCharacter(server.accounts.AddAccount("fox", "password"), "Лис");
    TokenStore::Save(server.TokenFor("Путник"));
    AgreementConsent::Acknowledge();
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(2);
    Press("MainMenu/MapEditorButton");
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; }));
    RunFrames(3);
    ASSERT_EQ(LocalizationManager::CurrentLanguage(), GetParam().language);
    Look("the editor");

    // A shed from its tile, and water, sand and a wall by strokes, the wall undone and done again.
    Press("TabsContent/Tab Дома");
    Press("ItemsContent/Сарай");
    ASSERT_EQ(Editor().PlacedObjects().size(), 1u);
    Look("a shed");
    Press("Selection/Done");
    Press("Sections/Section4");
    ASSERT_TRUE(Editor().PaintMode());
    Look("the ground");
    Press("ItemsContent/Вода");
    Stroke(-8, -5, 3);
    for (const int x : {-8, -7, -6, -5}) EXPECT_TRUE(Editor().IsWater({x, 3})) << x;
    Press("ItemsContent/Песок");
    Stroke(-8, -5, 5);
    const int sand = Editor().PaintBrush();
    for (const int x : {-8, -7, -6, -5}) EXPECT_EQ(Editor().PaintAt({x, 5}), sand) << x;
    Press("ItemsContent/Стена");
    Stroke(5, 8, -6);
    for (const int x : {5, 6, 7, 8}) EXPECT_TRUE(Editor().IsWall({x, -6})) << x;
    Press("TopBar/Undo");
    EXPECT_FALSE(Editor().IsWall({6, -6}));
    Press("TopBar/Redo");
    EXPECT_TRUE(Editor().IsWall({6, -6}));

    // A world from a seed in the settled style, undone: the shed, the water and the wall come back.
    Press("Layers/Generate");
    ASSERT_EQ(ModalName(), "MapPrompt");
    Look("the seed");
    player.Fill("MapPrompt/Column/Page/Input", "4242");
    Press("MapPrompt/Column/Page/Row/Accept");
    Look("the style");
    Press(L::T("worldgen.style.settled"));
    Press(L::T("worldgen.generate"));
    ASSERT_TRUE(RunUntil([] { return !Editor().GeneratingWorld(); }, 120s));
    EXPECT_GT(Editor().PlacedObjects().size(), 20u);
    Look("the generated world");
    Press("TopBar/Undo");
    EXPECT_EQ(Editor().PlacedObjects().size(), 1u);
    EXPECT_TRUE(Editor().IsWater({-6, 3}));
    EXPECT_TRUE(Editor().IsWall({6, -6}));

    // A character with a line of two answers, one to a line of its own, and a spawner of wolves and bears.
    Press("Sections/Section1");
    Press("ItemsContent/Случайный");
    Press("Selection/Dialogue");
    ASSERT_EQ(ModalName(), "MapDialogueEditor");
    Press("MapDialogueEditor/Name").Type("Warden");
    Press("DetailContent/Detail/Text").Type("Welcome to the island.");
    Press("DetailContent/Detail/AddAnswer");
    Press("Answers/Answer 1/Input").Type("Thanks");
    // A second answer leads to a line of its own.
    Press("DetailContent/Detail/AddAnswer");
    Press("Answers/Answer 2/Input").Type("Who are you?");
    Press("Answers/Answer 2/Target");
    Press("NewLine");
    Press("DetailContent/Detail/Text").Type("I keep the ferry.");
    Look("the dialogue");
    Press("MapDialogueEditor/Accept");
    ASSERT_EQ(ModalName(), "");
    Press("Sections/Section2");
    Press("ItemsContent/" + L::T("mapeditor.spawner"));
    ASSERT_EQ(ModalName(), "MapSpawner");
    Look("the spawner");
    Press(GetParam().language == "en" ? "MapSpawner/Bear" : "MapSpawner/Медведь");
    Press("MapSpawner/Column/Page/Accept");
    ASSERT_EQ(Editor().Map().spawners.size(), 1u);
    EXPECT_EQ(Editor().Map().spawners.front().kinds.size(), 2u);
    Press("Selection/Done");

    // An item drawn by a stroke, put on the map from its tile.
    Press("Sections/Section3");
    Press("ItemsContent/" + L::T("mapeditor.draw"));
    ASSERT_TRUE(CustomItemEditor::Showing());
    Look("the painter");
    Press("MapItemPainter/Preset11");
    Stroke(Pixel(4, 4), Pixel(20, 20));
    EXPECT_NE(CustomItemEditor::Showing()->Canvas().At(12, 12).a, 0) << "the stroke drew nothing";
    Press("MapItemPainter/Accept");
    ASSERT_FALSE(CustomItemEditor::Showing());
    ASSERT_EQ(CustomItemStorage::List(false).size(), 1u);
    Press("ItemsContent/" + CustomItemStorage::List(false).front().name);
    EXPECT_EQ(Editor().PlacedObjects().size(), 4u);
    Press("Selection/Done");

    // The test walk from the middle, beside the character: the talk button talks, the thumb or the key walks him.
    Press("Layers/Test");
    ASSERT_TRUE(Editor().TestMode());
    ASSERT_TRUE(player.Finds("MapTalkButton/Button")) << "he is not within reach of the start";
    Press("MapTalkButton/Button");
    ASSERT_EQ(ModalName(), "MapTalk");
    EXPECT_TRUE(player.Sees("Welcome to the island."));
    Look("the talk");
    Press("Who are you?");
    EXPECT_TRUE(player.Sees("I keep the ferry."));
    Press(L::T("mapplay.end_talk"));
    EXPECT_EQ(ModalName(), "");
    const Vec2 start = Walk().TestPos();
    WalkRight();
    EXPECT_GT(Length(Walk().TestPos() - start), 1.f) << "he did not walk";
    Press("Exit");
    ASSERT_FALSE(Editor().TestMode());

    // Local play with a copy of the only character, left by the HUD's way out.
    Press("Layers/Play");
    ASSERT_TRUE(RunUntil([] { return Editor().TestMode() && Walk().Simulation() != nullptr; }, 30s));
    Look("local play");
    Press("ExitButton");
    Look("the way out");
    Press("ExitPanel/Leave");
    ASSERT_TRUE(RunUntil([] { return !Editor().TestMode(); }));

    // The spawn point set by a tap, and the map saved by its button and published for everyone.
    Press("Tools/Spawn");
    Press(CellOnScreen(-3, -4));
    Press("Tools/Spawn");
    ASSERT_TRUE(Editor().Map().hasSpawn);
    Press("TopBar/Save");
    ASSERT_EQ(ModalName(), "MapPrompt");
    Press("MapPrompt/Column/Page/Input").Type("Isle");
    Press("MapPrompt/Column/Page/Row/Accept");
    ASSERT_TRUE(MapEditorStorage::Exists("Isle", false));
    Press("MapEditorWorkspace/Share");
    Look("the share");
    Press(L::T("mapeditor.files.share_all"));
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    Press("Input").Type(" of Thumbs");
    Press("Accept");
    ASSERT_TRUE(RunUntil([this] { return player.Sees(L::T("mappublish.published", "Isle of Thumbs")); }, 40s));

    // A copy of a game location matches its source until a shed comes, which its changes show on the map.
    Press("TopBar/Maps");
    Look("the maps");
    Press("MapFiles/Column/Page/Row/Locations");
    ASSERT_EQ(ModalName(), "MapLocations");
    Look("the locations");
    Press(Editor().Ui()->Modal()->Find("Column/Page/List/Viewport/Content")->Child(1));
    ASSERT_TRUE(RunUntil([] { return !Editor().Ui()->ModalOpen(); }));
    ASSERT_FALSE(Editor().Map().baseLocation.empty());
    Press("MapEditorWorkspace/Compare/Diff");
    ASSERT_EQ(ModalName(), "MapDiff");
    EXPECT_TRUE(player.Sees(L::T("mapdiff.same")));
    Press("MapDiff/Close");
    Press("Sections/Section0");
    Press("TabsContent/Tab Дома");
    Press("ItemsContent/Сарай");
    Press("MapEditorWorkspace/Compare/Diff");
    Look("the changes");
    Press("MapDiff/Show");
    EXPECT_TRUE(player.Sees(L::T("mapdiff.legend")));
    Press("TopBar/Menu");
    Answer(L::T("mapeditor.files.dont_save"));
    ASSERT_TRUE(RunUntil([] { return !MapEditorController::Instance; }));

    // On another device the second account downloads it under the service's signature, walks it with his character
    // by the thumb, and goes back to the online game by the HUD's way out.
    TokenStore::Save(server.TokenFor("Лис"));
    session.Restart();
    Service<Platform>().isMobile = GetParam().touch;
    player.Resize(GetParam().width, GetParam().height);
    RunFrames(2);
    Press("MainMenu/PlayButton").WaitFor("CharacterList", 30s);
    Press("SharedMapsButton");
    ASSERT_TRUE(
        RunUntil([this] { return SharedMapsBrowser::Current() && player.Finds("Content/Row[0]/Action"); }, 40s));
    Look("the players' maps");
    Press("Content/Row[0]/Action");
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[0]/Action") == L::T("sharedmaps.enter"); }, 40s));
    const auto stored = MapEditorStorage::Load("Isle of Thumbs", true);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->protectionVerified);
    Press("Content/Row[0]/Action");
    Press(L::T("sharedmaps.walk"));
    ASSERT_TRUE(player.Sees(L::T("maps.notice.title")));
    Press(L::T("maps.notice.accept"));
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance && Editor().TestMode(); }, 40s));
    EXPECT_TRUE(Walk().Visit());
    ASSERT_TRUE(RunUntil([] { return Walk().Simulation() != nullptr; }, 20s));
    Look("the visit");
    // The play HUD's stick stands where it is drawn, as online; on a desktop the keys walk him.
    const Vec2 visit = Walk().TestPos();
    if (GetParam().touch) {
        const Vec2 stick = player.Find("MovementStick").Require<UiRect>().ScreenArea().Center();
        player.Touch(0, stick).Touch(0, stick + Vec2(0, -70));
        RunFor(1s);
        player.Lift(0);
    } else {
        player.Hold(KeyCode::W, 1s);
    }
    EXPECT_GT(Length(Walk().TestPos() - visit), 1.f) << "he did not walk";
    Press("ExitButton");
    Press("ExitPanel/Leave");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 40s));
    EXPECT_FALSE(MapEditorController::Instance);
}

INSTANTIATE_TEST_SUITE_P(, MapEditorByHand,
                         testing::Values(Screen{"en", 1280, 720, true}, Screen{"ru", 1920, 1080, true},
                                         Screen{"ru", 1920, 1080}, Screen{"en", 1280, 720}),
                         ScreenName);

}  // namespace
}  // namespace cinder
