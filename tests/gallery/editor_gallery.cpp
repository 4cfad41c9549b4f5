/*
 * Pictures the map editor and what surrounds it: players' shared maps and items, the editor's
 * tools and windows, the test walk and local play. The cases start from the character menu or from
 * the editor opened by the start menu, and then mix clicks with direct calls to
 * MapEditorController, which gives access to the map, the camera, the windows and the walk. Maps
 * and drawn items that a case needs are saved to storage first, or uploaded under other players'
 * tokens. Phone cases set isMobile before the interface is opened. Runs of six seconds let toasts
 * leave the screen before a picture.
 */
#include <array>
#include <cmath>
#include <tuple>

#include "base/json.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "client/startup/loading/token_store.h"
#include "client/startup/menu/agreement_consent.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/workspace/map_editor_controller.h"
#include "editor/core/workspace/map_editor_shared_items.h"
#include "editor/maps/files/map_editor_storage.h"
#include "editor/maps/items/custom_item_storage.h"
#include "editor/maps/play/destroy_hook.h"
#include "editor/maps/play/hud/play_hud.h"
#include "editor/maps/play/map_test_walk.h"
#include "editor/maps/preview/map_editor_preview.h"
#include "editor/maps/simulation/local_play_simulation.h"
#include "editor/maps/web/shared_maps_api.h"
#include "engine/assets/resources.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "tests/gallery/gallery.h"

namespace cinder {
namespace {

/// The editor opened from the start menu.
#define OPEN_EDITOR()                                                                     \
    AgreementConsent::Acknowledge();                                                      \
    RunFrames(2);                                                                         \
    player.Click("MainMenu/MapEditorButton");                                             \
    ASSERT_TRUE(RunUntil([] { return MapEditorController::Instance.Get() != nullptr; })); \
    RunFrames(2)

/// A game location's map, with its preview as Base64 of a PNG.
std::pair<MapEditorMap, std::string> LocationMap(std::string_view name) {
    // The catalogue is read before the map because the preview is drawn from both. A resource that
    // is missing or cannot be parsed stops here at value(), while a preview that fails to render
    // leaves its string empty and the map is still returned.
    const auto catalogText = Resources::Read(EntryKind::Text, MapEditorCatalog::ResourcePath);
    const auto catalog = FromJson<MapEditorCatalog>(catalogText.value().bytes);
    const auto text = Resources::Read(EntryKind::Text, fmt::format("{}/{}", MapEditorMap::kLocationsFolder, name));
    MapEditorMap map = MapEditorMap::FromJson(text.value().bytes).value();
    const auto png = MapEditorPreview::RenderPng(&map, &catalog.value());
    return {std::move(map), ToBase64(AsBytes(png.value_or("")))};
}

/// Three players' maps up for everyone, one rated and one downloaded by "Путник", who then looks at them.
#define SEED_SHARED_MAPS()                                                       \
    ASSERT_TRUE(ReachCharacterMenu());                                           \
    {                                                                            \
        Object& holder = Object::Create("Seed");                                 \
        auto& host = holder.Add<DestroyHook>();                                  \
        const std::tuple<const char*, const char*, const char*> maps[] = {       \
            {"Лиса", "Личная территория у реки", "Home"},                        \
            {"Волк", "Клановая база", "ClanBase"},                               \
            {"Сова", "Пустошь", "Home"}};                                        \
        for (const auto& [author, title, location] : maps) {                     \
            TokenStore::Save(server.TokenFor(author));                           \
            auto [map, preview] = LocationMap(location);                         \
            bool done = false;                                                   \
            host.StartRoutine(SharedMapsApi::Post(                               \
                nullptr,                                                         \
                {{"action", "upload"},                                           \
                 {"title", title},                                               \
                 {"map", map.ToJson()},                                          \
                 {"character_name", author},                                     \
                 {"replace_id", "0"},                                            \
                 {"preview", preview}},                                          \
                std::nullopt, [&done](SharedMapsApi::Response) { done = true; }, \
                [&done](std::string) { done = true; }));                         \
            ASSERT_TRUE(RunUntil([&done] { return done; }, 60s));                \
        }                                                                        \
        holder.Destroy();                                                        \
        TokenStore::Save(server.TokenFor("Путник"));                             \
    }                                                                            \
    player.Click("SharedMapsButton");                                            \
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Content/Row[2]/Action"); }, 40s))

// Departs from the texts of the players' maps, publishing and the players' items as first written, in Russian alone:
// each has its English too, and follows the player's language while it shows.
TEST_P(Gallery, EditorSharedMaps) {
    // The seeding is a macro, so a failed ASSERT_TRUE inside it ends this test; in a helper
    // function it would leave the helper alone. It uploads under each author's token in turn and
    // saves the token of "Путник" last, so what follows is done as that player. It ends without a
    // semicolon, which the caller adds.
    SEED_SHARED_MAPS();
    player.Click("Content/Row[1]/Star4");
    // The rating has to go to the server and back; the count of one vote in brackets shows that it
    // did.
    ASSERT_TRUE(RunUntil([this] { return player.Sees("(1)"); }, 40s));
    player.Click("Content/Row[2]/Action");
    // A finished download is known by the button no longer bearing the download caption. Comparing
    // with the localized text lets the same wait work in each language.
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[2]/Action") != L::T("sharedmaps.download"); }, 40s));
    RunFor(6s);  // The toasts go and the previews come.
    Picture();
    // The same button as before, which after the download has another caption and another action.
    player.Click("Content/Row[2]/Action");
    RunFrames(2);
    Picture("enter");
}

TEST_P(Gallery, EditorSharedMapsPhone) {
    // Set before the menus are reached, so they are built for a phone from the start.
    Service<Platform>().isMobile = true;
    player.Resize(960, 440);
    SEED_SHARED_MAPS();
    RunFor(2s);
    Picture();
}

TEST_P(Gallery, EditorMapPublishing) {
    // The map to publish must lie in the player's own storage before the upload button is pressed,
    // since the choice is made from the saved maps. The preview that LocationMap also returns is
    // not needed here.
    MapEditorMap own = LocationMap("Home").first;
    // The choice below is clicked by this name, so the two texts must stay the same.
    own.name = "Мой дом";
    ASSERT_TRUE(MapEditorStorage::Save(own));
    SEED_SHARED_MAPS();
    player.Click("Paging/Upload");
    RunFrames(2);
    Picture("choice");
    player.Click("Мой дом");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Input"); }, 40s));
    RunFrames(2);
    Picture();
    // The notice of the published map stands clear of the list that comes back to the player's own maps.
    player.Fill("Input", "Дом на берегу реки за старой мельницей").Click("Accept");
    // The tab's caption counts the player's published maps, so 1/3 appears once the server has
    // accepted this one.
    ASSERT_TRUE(RunUntil([this] { return player.Read("SharedMaps/Tab3").find("1/3") != std::string::npos; }, 40s));
    RunFrames(2);
    Picture("published");
}

/// A drawn round thing of 24 pixels, a ring of `rim` around a fill of `fill`.
CustomItem RoundDrawing(std::string name, int32_t kind, std::array<uint8_t, 3> fill, std::array<uint8_t, 3> rim) {
    constexpr int kSide = 24;
    // Starts as zeros, so each pixel the loop skips stays fully transparent.
    std::vector<uint8_t> rgba(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The centre of 24 pixels numbered 0 to 23 lies between the middle two, at 11.5, which
            // keeps the circle symmetrical.
            const float dx = x - 11.5f, dy = y - 11.5f, distance = std::sqrt(dx * dx + dy * dy);
            if (distance > 11) continue;
            // In row 11, x = 20 is about 8.5 from the centre and takes the fill, x = 21 and 22 are
            // about 9.5 and 10.5 away and take the rim, and x = 23, at about 11.5, has already
            // been skipped.
            const auto& colour = distance > 9 ? rim : fill;
            // Four bytes to a pixel, row after row: x = 21 in row 11 begins at byte (11 * 24 + 21)
            // * 4 = 1140.
            uint8_t* pixel = &rgba[(y * kSide + x) * 4];
            for (int c = 0; c < 3; ++c) pixel[c] = colour[c];
            pixel[3] = 255;
        }
    }
    CustomItem item;
    // A new id for each call, so drawings made here stay separate items even if they share a name.
    item.id = CustomItem::NewId();
    item.name = std::move(name);
    item.kind = kind;
    item.png = CustomItem::Encode(rgba, kSide, kSide);
    return item;
}

/// Three players' drawn items up for everyone, and one of "Путник"'s own, whose editor then opens the shared items.
#define OPEN_SHARED_ITEMS()                                                                                    \
    OPEN_EDITOR();                                                                                             \
    {                                                                                                          \
        Object& holder = Object::Create("Seed");                                                               \
        auto& host = holder.Add<DestroyHook>();                                                                \
        const std::tuple<const char*, CustomItem> items[] = {                                                  \
            {"Лиса", RoundDrawing("Бочка с водой", 0, {60, 110, 170}, {30, 50, 80})},                          \
            {"Волк", RoundDrawing("Золотая монета", 1, {230, 190, 60}, {140, 100, 30})},                       \
            {"Сова", RoundDrawing("Клумба", 0, {200, 70, 90}, {60, 120, 50})}};                                \
        for (const auto& [author, item] : items) {                                                             \
            TokenStore::Save(server.TokenFor(author));                                                         \
            bool done = false;                                                                                 \
            host.StartRoutine(SharedMapsApi::Post(                                                             \
                nullptr, std::string(SharedMapsApi::kItemsScript),                                             \
                {{"action", "upload"},                                                                         \
                 {"title", item.name},                                                                         \
                 {"item", ToJson(item)},                                                                       \
                 {"character_name", author},                                                                   \
                 {"replace_id", "0"}},                                                                         \
                std::nullopt, [&done](SharedMapsApi::Response) { done = true; },                               \
                [&done](std::string) { done = true; }));                                                       \
            ASSERT_TRUE(RunUntil([&done] { return done; }, 60s));                                              \
        }                                                                                                      \
        holder.Destroy();                                                                                      \
        TokenStore::Save(server.TokenFor("Путник"));                                                           \
    }                                                                                                          \
    ASSERT_TRUE(CustomItemStorage::Save(RoundDrawing("Мой фонарь", 1, {250, 220, 120}, {90, 70, 40}), false)); \
    Service<MapEditorSharedItemsOutlet>().Open(*MapEditorController::Instance, nullptr);                       \
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Content/Row[2]/Action"); }, 40s))

TEST_P(Gallery, EditorSharedItems) {
    // Opens the editor first, then uploads three drawings under their authors' tokens. The
    // player's own lantern is saved to local storage, which gives the upload choice at the end of
    // this case something to list.
    OPEN_SHARED_ITEMS();
    player.Click("Content/Row[1]/Action");
    // As with the maps, the download is over when the caption has changed.
    ASSERT_TRUE(RunUntil([this] { return player.Read("Content/Row[1]/Action") != L::T("sharedmaps.download"); }, 40s));
    RunFor(6s);  // The toast goes.
    Picture();
    player.Click("Paging/Upload");
    RunFrames(2);
    Picture("choice");
}

TEST_P(Gallery, EditorSharedItemsPhone) {
    Service<Platform>().isMobile = true;
    OPEN_SHARED_ITEMS();
    // Resized with the list already open, so the window has to arrange itself anew, unlike the
    // phone case of the shared maps, which is resized before anything opens.
    player.Resize(960, 440);
    RunFor(6s);  // The editor's toast goes.
    Picture();
}

TEST_P(Gallery, EditorSingleplayer) {
    ASSERT_TRUE(ReachCharacterMenu());
    player.Click("SingleplayerButton");
    // The tabs come a little after the click; the second one being there tells that the window is
    // built.
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Tab2"); }));
    RunFrames(2);
    Picture();
    player.Click("Tab2");
    RunFrames(2);
    Picture("locations");
}

TEST_P(Gallery, EditorSingleplayerPhone) {
    Service<Platform>().isMobile = true;
    ASSERT_TRUE(ReachCharacterMenu());
    // The size is changed before the window is opened, so it is laid out for the small screen at
    // once.
    player.Resize(960, 440);
    player.Click("SingleplayerButton");
    ASSERT_TRUE(RunUntil([this] { return player.Finds("Tab2"); }));
    player.Click("Tab2");
    RunFrames(2);
    Picture();
}

TEST_P(Gallery, EditorWorkspace) {
    OPEN_EDITOR();
    Picture();
    player.Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");
    RunFrames(2);
    Picture("placed");
    // The largest map, seen from as far as the camera goes, with the personal home's copy in its middle.
    MapEditorController& editor = *MapEditorController::Instance;
    // The Now form has the location in place when it returns, so the settings below apply to it
    // and not to the map that was open before.
    ASSERT_TRUE(editor.OpenLocationNow("Home"));
    // Enlarges the open map to 1000 by 1000 around what already stands on it.
    editor.ApplySettings(1000, 1000, 0, 1);
    editor.ZoomStep(10);
    RunFor(6s);
    Picture("largest");
    // Brings the camera back in from its far limit, so that the home in the middle can be made
    // out.
    editor.ZoomStep(0.1f);
    RunFrames(2);
    Picture("home");
}

TEST_P(Gallery, EditorGroundPaint) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    player.Click("MapEditorWorkspace/Tools/Paint");
    const MapEditorCatalog& catalog = editor.Catalog();
    // Paints as a player would: picks the brush and its size, then drags between two cells. The
    // ends are turned from cells into world positions and from there into screen points by the
    // editor's camera, so a stroke lands on the same cells whatever the window's size.
    const auto stroke = [&](int brush, int side, Vec2 from, Vec2 to) {
        editor.SelectPaintBrush(brush);
        editor.SetPaintSize(side);
        const auto onScreen = [&](Vec2 cell) {
            return editor.EditorCamera()->WorldToScreen(catalog.CornerToWorld(cell));
        };
        player.Drag(onScreen(from), onScreen(to), 0.3s);
    };
    // The order matters, since later paint lies over earlier. The first stroke is a wide band,
    // roughly 4.5 cells to each side of y = -2, so from about -6.5 to 2.5. The second, 2.5 to each
    // side of y = -1, stays inside that band.
    stroke(1, 9, Vec2(-6, -2), Vec2(6, -2));
    stroke(0, 5, Vec2(-4, -1), Vec2(4, -1));
    // Turns from the end of the last stroke and runs to y = 3, past the edge of the wide band, so
    // this brush is seen both against the first one and against the bare ground.
    stroke(0, 3, Vec2(4, -1), Vec2(4, 3));
    RunFrames(2);
    Picture();
}

TEST_P(Gallery, EditorShoresAndWalls) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    editor.ApplySettings(160, 160, 0, 3);
    player.Click("MapEditorWorkspace/Tools/Paint");
    const MapEditorCatalog& catalog = editor.Catalog();
    // Like the stroke of the ground paint, but half a cell is added so that each end falls in the
    // middle of its cell. A wall one cell wide needs this, because a point on a corner lies
    // between four cells.
    const auto stroke = [&](int brush, int side, Vec2 from, Vec2 to) {
        editor.SelectPaintBrush(brush);
        editor.SetPaintSize(side);
        const auto onScreen = [&](Vec2 cell) {
            return editor.EditorCamera()->WorldToScreen(catalog.CornerToWorld(cell + 0.5f));
        };
        player.Drag(onScreen(from), onScreen(to), 0.3s);
    };
    stroke(0, 5, Vec2(-5, -3), Vec2(2, -3));
    stroke(0, 3, Vec2(2, -3), Vec2(2, 1));
    // The two walls share the cell (-2, 6), so the picture has a slanting wall, a straight one and
    // the join between them.
    stroke(MapEditorController::WallBrush, 1, Vec2(-6, 2), Vec2(-2, 6));
    stroke(MapEditorController::WallBrush, 1, Vec2(-2, 6), Vec2(4, 6));
    // Comes after the walls because it is made in one of them: (1, 6) lies on the straight wall
    // from x = -2 to 4. Both ends are the same, so the drag covers a single cell.
    stroke(MapEditorController::OpeningBrush, 1, Vec2(1, 6), Vec2(1, 6));
    RunFrames(2);
    Picture();
    // The spawn point is refused on the water.
    player.Click("MapEditorWorkspace/Tools/Spawn");
    // Cell (-2, -3) lies on the first stroke, which ran along y = -3 from x = -5 to 2.
    player.Tap(editor.EditorCamera()->WorldToScreen(catalog.CornerToWorld(Vec2(-2, -3) + 0.5f)));
    RunFrames(2);
    Picture("spawn-on-water");
    player.Click("MapEditorWorkspace/Tools/Spawn");
    // The size stays 160 by 160 and the last setting alone goes from 3 to 1, so the painted
    // strokes and walls are kept and the pictures can be compared.
    editor.ApplySettings(160, 160, 0, 1);
    RunFrames(2);
    Picture("stones");
    // A small map, so that its edges and the lines drawn over it fit in the view.
    editor.ApplySettings(40, 30, 0, 1);
    player.Click("MapEditorWorkspace/Layers/GridLines").Click("MapEditorWorkspace/Layers/Marks");
    editor.ZoomStep(1.6f);
    RunFrames(2);
    Picture("lines");
}

TEST_P(Gallery, EditorNpcs) {
    OPEN_EDITOR();
    // Each click on the entry places one character, so two stand on the map. The last one placed
    // is left selected, which the Look button below depends on.
    player.Click("Sections/Section1").Click("ItemsContent/Случайный").Click("ItemsContent/Случайный");
    RunFrames(2);
    Picture();
    player.Click("MapEditorWorkspace/Selection/Look");
    RunFrames(2);
    Picture("look");
}

TEST_P(Gallery, EditorWindows) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    RunFor(6s);  // The first toast goes.
    // The windows from here to the saving one are opened in turn with no closing between them, so
    // each has to take the place of the one before.
    editor.ShowMaps(false);
    RunFrames(2);
    Picture("maps");
    editor.ShowLocations();
    RunFrames(2);
    Picture("locations");
    editor.ShowSettings();
    RunFrames(2);
    Picture("settings");
    editor.SaveClicked();
    RunFrames(2);
    Picture("save");
    editor.Ui()->CloseModal();
    // Leaves time for toasts to go after the window is closed, so that none lies over the next
    // picture.
    RunFor(6s);
    editor.PlaceSpawner();
    RunFrames(2);
    Picture("spawner");
    editor.Ui()->CloseModal();
    RunFor(6s);
    // Nothing is being loaded: the notice is shown by itself and would stay until another window
    // replaces it.
    editor.Ui()->Busy(KitTexts::Of("mapeditor.files.loading_location", "Лагерь"));
    RunFrames(2);
    Picture("busy");
    // The returned controls belong to the window just opened, so the choices must be added before
    // another window is shown.
    JournalWindowControls& choices =
        editor.Ui()->ChoiceList(KitTexts::Of("mapplay.who_plays"), KitTexts::Of("mapplay.who_plays_hint"));
    // The names are passed as plain text, since they are not keys of the localization. No action
    // is given, because nobody picks a choice here.
    for (const char* name : {"Путник", "Смотритель"}) editor.Ui()->AddChoice(choices, KitTexts::Plain(name), nullptr);
    RunFrames(2);
    Picture("choices");
    // Shown for its looks alone, so both actions are null and neither button is pressed.
    editor.Ui()->ConfirmPlayerMap(true, nullptr, nullptr);
    RunFrames(2);
    Picture("notice");
    editor.Ui()->CloseModal();
    editor.AskExit();
    RunFrames(2);
    Picture("exit");
}

// The palette's sections: the creatures of the Mobs section, the Decor section filtered by a kind, and closed.
TEST_P(Gallery, EditorPalette) {
    OPEN_EDITOR();
    RunFor(6s);
    // Sections are addressed by number: 0 holds the decor, 1 the characters, 2 the creatures and 3
    // the drawn items.
    player.Click("Sections/Section2");
    RunFrames(2);
    Picture("mobs");
    // The kinds belong to the decor's tab, so the section and its tab must be chosen before a kind
    // can be clicked.
    player.Click("Sections/Section0").Click("TabsContent/Tab Дома").Click("KindsContent/Kind 2");
    RunFrames(2);
    Picture("kinds");
    player.Click("Sections/PaletteToggle");
    RunFrames(2);
    Picture("closed");
}

// An NPC's dialogue: a line with its answers, then the choice of where an answer leads.
TEST_P(Gallery, EditorDialogue) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    player.Click("Sections/Section1").Click("ItemsContent/Случайный");
    // Map() gives a read-only view, and the cast lets the case write into the editor's own map in
    // place. The click above must have placed a character, because front() of an empty list is
    // undefined.
    auto& npc = const_cast<MapEditorMap&>(editor.Map()).npcs.front();
    npc.name = "Мельник";
    npc.lines = {{1, "Здравствуй, путник. Мука нынче дорога.", {{"Почём мешок?", 2}, {"Прощай", 0}}},
                 {2, "Сорок монет, и ни одной меньше.", {{"Дорого!", 1}}},
                 {3, "Эту реплику никто не услышит.", {}}};
    // Opened after the lines are written, so the window is built from them.
    player.Click("Selection/Dialogue");
    RunFor(6s);
    Picture();
    // Opens the choice of where this answer leads, without changing it.
    player.Click("Answers/Answer 1/Target");
    RunFrames(2);
    Picture("target");
    player.Click("LinesContent/Line 3");
    RunFrames(2);
    Picture("unheard");
}

// The player's own drawn items: the Items section, the manager, the base picker and painting a decor's cells.
TEST_P(Gallery, EditorDrawnItems) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    // Makes an item with a given id in place of a new one, because the palette entry is later
    // clicked by that id.
    const auto drawn = [](std::string id, std::string name, int kind, int fw, uint8_t shade) {
        CustomItem item;
        item.id = std::move(id);
        item.name = std::move(name);
        item.kind = kind;
        // The base is square: 1 by 1 for the chest, 2 by 2 for the crate, and 0 for the apple.
        item.fw = item.fh = fw;
        std::vector<uint8_t> rgba(16 * 16 * 4, 0);
        for (size_t pixel = 0; pixel < 16 * 16; ++pixel) {
            // Opaque in columns 3 to 12 of rows 0 to 11, a block 10 wide and 12 high. Pixel 35,
            // for example, is column 3 of row 2 and so inside, while pixel 34 is column 2 and
            // outside.
            const bool inside = pixel % 16 > 2 && pixel % 16 < 13 && pixel / 16 < 12;
            rgba[pixel * 4] = shade;
            // Half the shade goes to green and blue is fixed, so a shade of 170 gives the colour
            // 170, 85, 40. It is written outside the block too, where the zero alpha hides it.
            rgba[pixel * 4 + 1] = static_cast<uint8_t>(shade / 2);
            rgba[pixel * 4 + 2] = 40;
            rgba[pixel * 4 + 3] = inside ? 255 : 0;
        }
        item.png = CustomItem::Encode(rgba, 16, 16);
        return item;
    };
    (void)CustomItemStorage::Save(drawn("chest1", "Сундук", 0, 1, 170), false);
    (void)CustomItemStorage::Save(drawn("apple1", "Яблоко", 1, 0, 220), false);
    (void)CustomItemStorage::Save(drawn("crate1", "Ящик соседа", 0, 2, 120), true);
    RunFor(6s);
    // The items were saved after the editor had opened, so the section is entered now, when they
    // are there to be listed.
    player.Click("Sections/Section3");
    RunFrames(2);
    Picture();
    player.Click("ItemsContent/Управление");
    RunFrames(2);
    Picture("manager");
    editor.Ui()->CloseModal();
    // The picker is opened by a direct call with its category given; with null for both actions,
    // nothing would follow from a choice.
    editor.ShowBasePicker("оружие", nullptr, nullptr);
    RunFrames(2);
    Picture("base");
    editor.Ui()->CloseModal();
    // The entry is named by "ci:" and the item's id. Clicking it places the crate and selects it,
    // and the cell editor works on that selection.
    player.Click("ItemsContent/ci:crate1");
    player.Click("Selection/CellEdit");
    RunFrames(2);
    Picture("cells");
}

// The map's ground sprites: puddles and markings lying flat, and laboratory wall panels with their top edges.
TEST_P(Gallery, EditorGroundSprites) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    const auto& sprites = editor.Catalog().decalSprites;
    // Decals refer to sprites by position in the catalogue, so a key is turned into its index. A
    // key that is not there would give the list's size, one past the last sprite, and no error, so
    // the names used below must match the catalogue.
    const auto index = [&](std::string_view key) {
        return static_cast<int32_t>(std::ranges::find(sprites, key) - sprites.begin());
    };
    // A copy: the open map does not change until the edited one has been saved and opened by name.
    MapEditorMap map = editor.Map();
    // The cell is turned into world coordinates, because decals are placed by world position and
    // not by cell.
    const Vec2 puddle = editor.Catalog().CornerToWorld(Vec2(-3, 2));
    map.decals.push_back({.s = index("Decals/Лужа"), .x = puddle.x, .y = puddle.y, .sx = 2, .sy = 2});
    const Vec2 mark = editor.Catalog().CornerToWorld(Vec2(2, -3));
    map.decals.push_back({.s = index("Decals/Разметка"), .x = mark.x, .y = mark.y, .qw = 1});
    // Lays two runs of panels that meet in a corner. The first goes along y = 1.5 at x = -3, -1.5,
    // 0 and 1.5; the second goes down x = 3 at y = 1.5, 0.3, -0.9 and -2.1.
    for (int step = 0; step < 4; ++step) {
        map.decals.push_back({.s = index("Dungeons/laboratory_wall_a"), .x = -3.f + 1.5f * step, .y = 1.5f, .c = 2});
        map.decals.push_back({.s = index("Dungeons/laboratory_wall_b"), .x = 3, .y = 1.5f - 1.2f * step, .c = 2});
    }
    map.name = "лаборатория";
    ASSERT_TRUE(MapEditorStorage::Save(map));
    // Must be the same name as the map was saved under just above.
    editor.OpenMap("лаборатория", false);
    RunFor(6s);
    Picture();
}

// The test walk on the map, a talk with an NPC, and a visit's HUD with the hero's gear, view-only and then loaded.
TEST_P(Gallery, EditorTestWalk) {
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    // The shed is placed before the walk begins, so there is something on the map to walk around.
    player.Click("TabsContent/Tab Дома").Click("ItemsContent/Сарай");
    player.Click("MapEditorWorkspace/Layers/Test");
    RunFor(1s);
    Picture("walk");
    // This character is not on the map. The dialogue is given its address, and as a local of the
    // test it outlives the window, which is closed below.
    MapEditorMap::Npc npc;
    npc.name = "Старик";
    npc.lines = {{1, "Здравствуй, путник. Давно здесь никто не ходил.", {{"Кто ты?", 2}, {"Прощай", 0}}}};
    editor.Walk()->PlayDialogue(&npc, nullptr);
    RunFrames(2);
    Picture("talk");
    // The talk is closed and the test walk left before the visit starts, so the visit does not
    // begin on top of either.
    editor.Ui()->CloseModal();
    editor.ExitTestMode();

    auto hero = std::make_shared<MapVisitHero>();
    hero->name = "Путник";
    hero->level = 12;
    hero->coins = 4500;
    // Dresses the hero in the first body item and the first weapon that have a picture for
    // wearing. Once slot 1 or 4 is filled, InSlot is no longer null and later candidates are
    // passed over, so the outfit follows the order of the item list.
    for (const ItemAsset& item : MapVisitHero::AllItems()) {
        const auto type = item->itemInfo.clothType;
        if (type == ClothTypeOnline::Body && item->image_body && hero->InSlot(1) == nullptr)
            hero->items.push_back(
                std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{1, item->ItemKey(), 1, 2, item}));
        if (type == ClothTypeOnline::Weapon && item->image_body_w && hero->InSlot(4) == nullptr)
            hero->items.push_back(
                std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{4, item->ItemKey(), 1, 0, item}));
    }
    // Set after the gear is in place, so a hero marked as loaded is already complete.
    hero->loaded = true;
    editor.Walk()->BeginVisit(hero, true);
    RunFor(1s);
    Picture("visit");
    // Walk() gives a more general type, and showing the gear needs the concrete walk. The static
    // cast does not check this, so it relies on the editor's walk being a MapTestWalk.
    static_cast<MapTestWalk&>(*editor.Walk()).ShowHeroGear();
    RunFrames(2);
    Picture("gear");
}

// The walk on a phone, with a finger on the stick.
TEST_P(Gallery, EditorTestWalkPhone) {
    Service<Platform>().isMobile = true;
    OPEN_EDITOR();
    player.Tap("MapEditorWorkspace/Layers/Test");
    // The same finger touches twice: first it goes down at 250, 520, then it moves 80 across and
    // 50 up while staying on the glass, which pushes the stick aside. The wait gives the hero time
    // to answer.
    player.Touch(0, "250,520").Touch(0, "330,470").Wait(0.5s);
    Picture("stick");
    // Lifted after the picture, because the stick springs back without the finger.
    player.Lift(0);
}

// On a phone, where every control that a finger presses is large enough, with an object selected and the maps window.
TEST_P(Gallery, EditorPhone) {
    Service<Platform>().isMobile = true;
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    // Tap is used in place of Click throughout this case, so the controls are pressed as a finger
    // presses them.
    player.Tap("TabsContent/Tab Лагерь").Tap("ItemsContent/Палатка");
    RunFor(6s);
    Picture("placed");
    // Placing the character selects it, and the Dialogue button belongs to that selection.
    player.Tap("Sections/Section1").Tap("ItemsContent/Случайный").Tap("Selection/Dialogue");
    RunFrames(2);
    Picture("dialogue");
    editor.Ui()->CloseModal();
    RunFor(6s);  // The toast of the placed character goes.
    editor.ShowMaps(false);
    RunFrames(2);
    Picture("maps");
    editor.ShowSettings();
    RunFrames(2);
    Picture("settings");
    editor.Ui()->CloseModal();
    // A small phone's screen: the palette's rows stay within it.
    player.Resize(960, 440);
    player.Tap("Sections/Section0");
    RunFrames(2);
    Picture("small");
}

// Local play on a small map: creatures with their health bars, a bloater's fuse, a rotslime's puddle and loot on the
// ground under the online HUD; then the hero's own inventory window and a thing's actions, as the plain HUD has them.
TEST_P(Gallery, EditorLocalPlay) {
    MapEditorMap map;
    map.hasSpawn = true;
    // Creatures are written as "mob:" and a number, which the loop below meets again as the
    // creature's kind. The shed is an ordinary object named by its catalogue entry.
    map.objects = {{"mob:1", 3.5f, 0.5f, false},
                   {"mob:24", -2.2f, 0.3f, false},
                   {"mob:27", 2, -2.5f, false},
                   {"mob:2", -4, 3, false},
                   {"Сарай", -7, -3, false}};
    // Saved before the editor is opened, under the name that OpenMap asks for below.
    ASSERT_TRUE(MapEditorStorage::Save(map, "Поляна", false));
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    editor.OpenMap("Поляна", false);
    // Gives the hero one thing, worn or carried. With a slot, as the jacket with 1, it goes to the
    // worn items; without one, as three loaves of bread, it goes to the bag with slot 0. A name
    // the item list does not know is left out without an error.
    const auto give = [](MapVisitHero& hero, std::string name, int32_t quantity, std::optional<int32_t> worn) {
        auto item = std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{
            .slot = worn.value_or(0), .name = name, .quantity = quantity, .so = MapVisitHero::FindItem(name)});
        if (!item->so) return;
        (worn ? hero.items : hero.bag).push_back(item);
    };
    const auto hero = [&] {
        auto made = std::make_shared<MapVisitHero>();
        made->name = "Путник";
        made->level = 12;
        give(*made, "Куртка", 1, 1);
        give(*made, "Пистолет ПМ", 1, 4);
        give(*made, "9x19мм", 40, std::nullopt);
        give(*made, "Хлеб", 3, std::nullopt);
        give(*made, "Аптечка", 2, std::nullopt);
        made->loaded = true;
        return made;
    };
    editor.Walk()->BeginVisit(hero(), true);
    RunFrames(2);
    auto& walk = static_cast<MapTestWalk&>(*editor.Walk());
    // The simulation is created by the visit, so it can be asked for only after BeginVisit. A cast
    // to a reference throws if another kind of simulation is running, instead of going on with a
    // wrong type.
    auto& sim = dynamic_cast<LocalPlaySimulation&>(*walk.Simulation());
    // Fixed before any creature is hurt, so that what the simulation draws by chance from here on,
    // such as loot, starts from the same point in each run.
    sim.Seed(3);
    // Brings several states into one picture. Kind 2 takes 1000 damage and dies, kind 1 takes 30
    // so that its health bar shows a loss, and kind 27 leaves its puddle.
    for (const auto& m : sim.Mobs()) {
        if (m->e->kind == 2) sim.HurtMob(m, 1000);  // Its loot lies on the ground.
        if (m->e->kind == 1) sim.HurtMob(m, 30);
        if (m->e->kind == 27) {
            // Moved before the puddle is dropped, since the puddle belongs where the creature
            // stands: placed at (2, -2.5), it comes to about (2, -0.5), nearer the hero.
            m->pos += Vec2(0, 2);
            sim.TryDropPuddle(m);
        }
    }
    editor.Ui()->Toast(KitTexts::Plain(""), 0);  // The messages of the start and the kill would cover the creatures.
    RunFor(0.3s);
    Picture("play");
}

// The plain HUD of local play, without the online one, with the hero's own inventory window and a thing's actions.
TEST_P(Gallery, EditorLocalPlayInventory) {
    MapEditorMap map;
    map.hasSpawn = true;
    // No creatures here, so nothing attacks the hero while the windows are open.
    map.objects = {{"Сарай", -7, -3, false}};
    ASSERT_TRUE(MapEditorStorage::Save(map, "Поляна", false));
    OPEN_EDITOR();
    MapEditorController& editor = *MapEditorController::Instance;
    editor.OpenMap("Поляна", false);
    auto hero = std::make_shared<MapVisitHero>();
    hero->name = "Путник";
    hero->level = 12;
    // A slot of -1 marks a thing for the bag. The jacket, with 1, is worn in slot 1 and there is
    // one of it; the bread, with -1, gets slot 0 and a quantity of 3.
    for (const auto& [name, worn] : std::initializer_list<std::pair<std::string_view, int32_t>>{
             {"Куртка", 1}, {"Пистолет ПМ", 4}, {"9x19мм", -1}, {"Хлеб", -1}, {"Аптечка", -1}}) {
        ItemAsset so = MapVisitHero::FindItem(name);
        if (!so) continue;
        auto item = std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{
            .slot = std::max(worn, 0), .name = std::string(name), .quantity = worn < 0 ? 3 : 1, .so = so});
        (worn >= 0 ? hero->items : hero->bag).push_back(item);
    }
    hero->loaded = true;
    // The key is static, so every HUD built while it is changed would use this template. It is put
    // back straight after BeginVisit, which builds the HUD, so that later cases get the usual one.
    PlayHud::templateKey = "UI/Native/MapTestHud";
    editor.Walk()->BeginVisit(hero, true);
    PlayHud::templateKey = PlayHud::TemplateKey;
    // The plain template lacks the bindings of the online HUD, so this error is expected. Finding
    // it also confirms that the plain HUD was really the one built.
    EXPECT_TRUE(TakeError("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса."));
    editor.Ui()->Toast(KitTexts::Plain(""), 0);
    RunFrames(2);
    auto& walk = static_cast<MapTestWalk&>(*editor.Walk());
    auto& plain = dynamic_cast<LocalPlaySimulation&>(*walk.Simulation());
    Picture("plain");
    plain.ShowLocalInventory();
    RunFrames(2);
    Picture("inventory");
    // Index 1 is the pistol, the second worn thing put in above. This needs both the jacket and
    // the pistol to have been found in the item list.
    plain.ItemActions(walk.Visit()->items[1], true);
    RunFrames(2);
    Picture("item");
}

// The hero's inventory window on a phone.
TEST_P(Gallery, EditorLocalPlayPhone) {
    Service<Platform>().isMobile = true;
    MapEditorMap map;
    map.hasSpawn = true;
    map.objects = {{"Сарай", -7, -3, false}};
    ASSERT_TRUE(MapEditorStorage::Save(map, "Поляна", false));
    OPEN_EDITOR();
    // Resized before the visit begins, so the HUD and the inventory are built for the small
    // screen.
    player.Resize(960, 440);
    MapEditorController& editor = *MapEditorController::Instance;
    editor.OpenMap("Поляна", false);
    auto hero = std::make_shared<MapVisitHero>();
    hero->name = "Путник";
    hero->level = 12;
    // Everything goes into the bag, three of each, and a name the item list does not know is
    // skipped. Seven different things give the window enough rows to show how it fits a low
    // screen.
    for (std::string name : {"Хлеб", "Аптечка", "9x19мм", "Бинт", "Мясо", "Тушёнка", "Топор"}) {
        if (ItemAsset so = MapVisitHero::FindItem(name))
            hero->bag.push_back(
                std::make_shared<MapVisitHero::Item>(MapVisitHero::Item{.name = name, .quantity = 3, .so = so}));
    }
    hero->loaded = true;
    // As in the case above, the template is changed for this one visit and then restored, and the
    // missing online bindings are reported once.
    PlayHud::templateKey = "UI/Native/MapTestHud";
    editor.Walk()->BeginVisit(hero, true);
    PlayHud::templateKey = PlayHud::TemplateKey;
    EXPECT_TRUE(TakeError("[Локальная игра] CanvasOnline: отсутствуют привязки интерфейса."));
    editor.Ui()->Toast(KitTexts::Plain(""), 0);
    RunFrames(2);
    // The general simulation type can open the inventory itself, so no cast to the local one is
    // needed here.
    static_cast<MapTestWalk&>(*editor.Walk()).Simulation()->ShowLocalInventory();
    RunFrames(2);
    Picture("inventory");
}

}  // namespace
}  // namespace cinder
