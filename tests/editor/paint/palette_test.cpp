// The palette: its sections, the Decor tabs and kind chips, the recent entries, the creatures, and the player's own
// drawn items with their tiles, placing, limits and the items manager.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ranges>

#include <gtest/gtest.h>

#include "base/text.h"
#include "editor/core/document/custom_item.h"
#include "editor/core/workspace/map_editor_tables.h"
#include "editor/maps/items/custom_item_storage.h"
#include "engine/assets/resources.h"
#include "engine/input/key_code.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/service.h"
#include "engine/ui/core/screen_cover.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Section = MapEditorController::PaletteSection;

// Works the palette as a player would, by clicking sections, tabs, chips and tiles, and checks
// both what is listed and what lands on the map. The fixture opens the editor for each test, and
// the drawn items' tests build on the same fixture. Some state lies outside the editor: the recent
// keys are in Preferences and the drawn items in folders on disk, so tests set these up before the
// palette reads them. A few tests call static functions of the controller and need no open editor.
class Palette : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    int Tiles() { return player.Find("ItemsContent").ChildCount(); }
    // A tile's object is named by its catalog key, which is how its entry is found. A tile without
    // an entry fails the check, while an empty list passes, so the kind chips' test also asks for
    // more than zero tiles.
    bool AllTiles(const std::function<bool(const MapEditorCatalog::Item&)>& test) {
        for (const Object& tile : player.Find("ItemsContent").Children()) {
            const MapEditorCatalog::Item* item = Editor().Catalog().Find(tile.Name());
            if (!item || !test(*item)) return false;
        }
        return true;
    }
};

/// A drawn item of 2 by 2 pixels.
CustomItem Drawn(std::string id, std::string name, int kind = 0) {
    CustomItem item;
    item.id = std::move(id);
    item.name = std::move(name);
    item.kind = kind;
    // Four pixels of four channels, 16 bytes of 255: an opaque white picture. Tests that need
    // another size on the map set the item's fields, not the picture.
    std::vector<uint8_t> rgba(2 * 2 * 4, 255);
    item.png = CustomItem::Encode(rgba, 2, 2);
    return item;
}

TEST_F(Palette, SectionsSwitchWhatItOffersAndGroundIsPaintMode) {
    EXPECT_EQ(Editor().CurrentSection(), Section::Decor);
    EXPECT_TRUE(player.Finds("Palette/Tabs"));
    EXPECT_TRUE(player.Finds("Palette/Kinds"));
    EXPECT_EQ(player.Read("SectionHint"),
              "Постройки, мебель, природа. Щёлкните по плитке — объект появится в центре экрана")
        << "by the mouse";

    player.Click("Sections/Section2");
    EXPECT_EQ(Editor().CurrentSection(), Section::Mobs);
    EXPECT_FALSE(player.Finds("Palette/Tabs")) << "only Decor and Ground have tabs";
    EXPECT_FALSE(player.Finds("Palette/Kinds"));
    EXPECT_EQ(player.Read("SectionHint"), "Враги и спавнеры — оживают в «Играть»");
    EXPECT_TRUE(player.Finds("ItemsContent/Спавнер"));

    player.Click("Sections/Section4");
    EXPECT_TRUE(Editor().PaintMode());
    EXPECT_TRUE(player.Finds("Palette/Tabs")) << "the brush sizes";
    EXPECT_TRUE(player.Finds("TabsContent/Кисть 3"));
    // A second click on the open section must not work as a toggle, unlike the B key, which leaves
    // paint mode when pressed again.
    player.Click("Sections/Section4");
    EXPECT_TRUE(Editor().PaintMode()) << "choosing Ground again stays in paint mode";
    player.Click("Sections/Section0");
    EXPECT_FALSE(Editor().PaintMode());
    EXPECT_EQ(Editor().CurrentSection(), Section::Decor);
}

TEST_F(Palette, TheLastDecorTabAndTheKindFilterSurviveOtherSections) {
    player.Click("TabsContent/Tab Дома");
    player.Click("KindsContent/Kind 2");  // Wall.
    EXPECT_EQ(Editor().KindFilter(), 2);
    // The section between has neither tabs nor chips, so both choices must be remembered while
    // their controls are gone.
    player.Click("Sections/Section1").Click("Sections/Section0");
    EXPECT_TRUE(AllTiles([](const MapEditorCatalog::Item& item) {
        return item.category == "Дома" && item.Has(MapEditorCatalog::Cell::Wall);
    }));
    EXPECT_EQ(Editor().KindFilter(), 2);
}

TEST_F(Palette, KindChipsFilterTilesButNotTabCountsAndTheSelectedChipClearsIt) {
    // The tab's text carries its count, so reading it before the filter is set gives the value
    // that must not change.
    const std::string allTab = player.Read("TabsContent/Tab Все");
    const int all = Tiles();
    player.Click("KindsContent/Kind 0");
    EXPECT_EQ(Editor().KindFilter(), MapEditorController::KindNone);
    EXPECT_GT(Tiles(), 0);
    // Strictly fewer tiles than before, and more than none, show that the filter really split the
    // list.
    EXPECT_LT(Tiles(), all);
    EXPECT_TRUE(AllTiles([](const MapEditorCatalog::Item& item) { return !item.HasCells(); }));
    EXPECT_EQ(player.Read("TabsContent/Tab Все"), allTab) << "tab counts ignore the filter";
    EXPECT_EQ(player.Read("KindsContent/Kind 0"), fmt::format("Без клеток ({})", Tiles()));
    // The chip is already selected, so this click drops the filter and the full list must come
    // back.
    player.Click("KindsContent/Kind 0");
    EXPECT_EQ(Editor().KindFilter(), MapEditorController::KindAny);
    EXPECT_EQ(Tiles(), all);
}

TEST_F(Palette, TheRecentTabsChipsCountTheWholeCatalogWhileItsTilesAreTheRecentOnes) {
    // Placing an object is what creates the recent entry, and with it the tab clicked next.
    PlaceFromPalette("Дома", "Сарай");
    player.Click("TabsContent/Tab недавние");
    EXPECT_EQ(Tiles(), 1);
    // One tile is listed, yet the chip must show the count of the catalog, so the two numbers come
    // from different sources.
    EXPECT_EQ(player.Read("KindsContent/Kind -1"), fmt::format("Любые ({})", Editor().CountItems("")));
}

TEST_F(Palette, TheDecorTabsFitTheRowAt1280OnceTheRecentOneAppears) {
    player.Resize(1280, 720);
    PlaceFromPalette("Дома", "Сарай");
    // Areas on screen are read only after the layout has had frames to take in the new size and
    // the added tab.
    RunFrames(2);
    const Rect row = player.Find("Palette/Tabs").Require<UiRect>().ScreenArea();
    ASSERT_TRUE(player.Finds("TabsContent/Tab недавние"));
    // Each tab is held to both edges of the row, so neither a row that overflows to the right nor
    // one pushed out to the left passes.
    for (const Object& tab : player.Find("TabsContent").Children()) {
        const Rect area = tab.Require<UiRect>().ScreenArea();
        EXPECT_GE(area.x, row.x) << tab.Name();
        EXPECT_LE(area.Right(), row.Right()) << tab.Name();
    }
}

TEST_F(Palette, RecentKeysAreReadOnceEachWithoutEmptyPieces) {
    // Splitting at the bars gives four pieces: a name, an empty one, another name, and the first
    // again. The empty piece and the repeat are dropped, and the order of first appearance stays.
    Service<Preferences>().SetString("MapEditor.Recent", "Сарай||Береза|Сарай");
    EXPECT_EQ(MapEditorController::RecentKeys(), (std::vector<std::string>{"Сарай", "Береза"}));
}

TEST_F(Palette, ClosingKeepsTheSectionRowOnScreenAndASectionOpensItAgain) {
    UiRect& palette = player.Find("MapEditorWorkspace/Palette").Require<UiRect>();
    const Vec2 home = palette.AnchoredPosition();
    player.Click("Sections/PaletteToggle");
    EXPECT_FALSE(Editor().PaletteOpen());
    EXPECT_EQ(player.Read("PaletteToggle/Label"), "▲");
    const float sections = player.Find("Palette/Sections").Require<UiRect>().Size().y;
    // Closing moves the panel down by all of its height but the row of sections. A panel 300 high
    // with a row of 40 would move by 260 and leave those 40 in view.
    EXPECT_FLOAT_EQ(palette.AnchoredPosition().y, home.y - (palette.Size().y - sections));
    // Paint mode by its key has no kind chips, so a shorter palette: its row of sections still shows whole.
    player.Press(KeyCode::B);
    RunFrames(1);
    // The height has changed with the mode, so the check is on the top edge, position plus height.
    // It must stay one section row above the home position whatever the height is.
    EXPECT_FLOAT_EQ(palette.AnchoredPosition().y + palette.Size().y, home.y + sections);
    player.Click("Sections/Section2");
    EXPECT_TRUE(Editor().PaletteOpen());
    // The position must be exactly the one from before closing, so that repeated closing and
    // opening does not let the panel drift.
    EXPECT_EQ(palette.AnchoredPosition(), home);
    EXPECT_EQ(player.Read("PaletteToggle/Label"), "▼");
}

// The palette's panel is opaque, so the frame leaves out the world under it, open or closed.
TEST_F(Palette, ItsPanelHidesTheWorldUnderIt) {
    const Object& palette = player.Find("MapEditorWorkspace/Palette");
    const auto& cover = palette.Require<ScreenCover>();
    // The box is rounded inwards: the left and bottom edges go up to a whole pixel, the right and
    // top ones down. A panel from 10.4 to 99.6 hides pixels 11 to 99. An edge pixel covered only
    // in part still shows some world, so it must not be left out.
    const auto expectHidden = [&](std::string_view when) {
        const Rect area = palette.Require<UiRect>().ScreenArea();
        const PixelBox whole{static_cast<int>(std::ceil(area.x)), static_cast<int>(std::ceil(area.y)),
                             static_cast<int>(std::floor(area.Right())), static_cast<int>(std::floor(area.Top()))};
        EXPECT_EQ(cover.Hidden(), std::optional(whole)) << when;
    };
    expectHidden("open");
    player.Click("Sections/PaletteToggle");
    // The cover is compared after a frame, once the panel has moved to its closed place.
    RunFrames(1);
    expectHidden("closed");
}

TEST(PaletteKeys, MobKeysNameTheirKindOrNone) {
    struct Case {
        std::string_view key;
        bool mob;
        int kind;
    };
    // The prefix alone makes a key a mob's, but its kind counts only if the whole rest is a
    // number: "mob:12" gives 12, while "mob:x1", a bare "mob:" and "mob:7 " with its trailing
    // space give 0. So does a number behind another prefix.
    for (const Case& each : {Case{"mob:12", true, 12}, Case{"mob:x1", true, 0}, Case{"mob:", true, 0},
                             Case{"npc:12", false, 0}, Case{"Сарай", false, 0}, Case{"mob:7 ", true, 0}}) {
        EXPECT_EQ(MapEditorController::IsMobKey(each.key), each.mob) << each.key;
        EXPECT_EQ(MapEditorController::MobKindOf(each.key), each.kind) << each.key;
    }
}

TEST_F(Palette, CreaturesAreNamedAsTheGameNamesThemAndPlacedAsMobs) {
    player.Click("Sections/Section2");
    const NpcCatalogEntry* boss = nullptr;
    for (const NpcCatalogEntry& record : NpcCatalog::All()) {
        // MobItem returns null for a kind the editor does not offer, so a boss counts only if it
        // has an entry. With several such bosses the last one is used.
        if (record.isBoss && Editor().MobItem(record.kind)) boss = &record;
    }
    ASSERT_NE(boss, nullptr) << "a boss with a template";
    const MapEditorCatalog::Item& entry = *Editor().MobItem(boss->kind);
    EXPECT_EQ(entry.key, fmt::format("mob:{}", boss->kind));
    EXPECT_TRUE(player.Read(fmt::format("ItemsContent/{}", entry.key)).ends_with(" (босс)"));
    EXPECT_EQ(Editor().ItemForKey("mob:999999"), nullptr) << "a kind the catalog lacks";

    // The recent list is reset first, so that the check of RecentKeys below speaks of this
    // placement only.
    Service<Preferences>().SetString("MapEditor.Recent", "");
    // The list is longer than its view may show, so the tile is scrolled to before the click.
    player.ScrollTo(fmt::format("ItemsContent/{}", entry.key)).Click(fmt::format("ItemsContent/{}", entry.key));
    ASSERT_NE(Editor().Selected(), nullptr);
    EXPECT_EQ(Editor().Selected()->data->k, entry.key);
    EXPECT_TRUE(player.Sees("Моб оживёт в «Играть» своим персонажем: нападёт, а убитый оставит лут."));
    EXPECT_TRUE(MapEditorController::RecentKeys().empty()) << "a mob is not a recent entry";
    EXPECT_EQ(Editor().UndoCount(), 1u);
}

// Each creature of the Mobs section shows its face, which the spawner's window and its mark on the map show too; a
// template's first picture is its shadow, which left a dark smudge on the tile of every kind without one.
TEST_F(Palette, EveryCreatureOfTheMobsSectionHasAFaceOfItsOwn) {
    player.Click("Sections/Section2");
    int creatures = 0;
    for (const NpcCatalogEntry& record : NpcCatalog::All()) {
        const MapEditorCatalog::Item* entry = Editor().MobItem(record.kind);
        // Kinds without an entry have no tile and are passed over. The count at the end keeps the
        // test from passing when nearly all of them are.
        if (!entry) continue;
        ++creatures;
        const std::string face = Editor().Catalog().MobIconOf(record.kind);
        EXPECT_FALSE(face.empty()) << record.displayName;
        EXPECT_EQ(entry->icon, face) << record.displayName;
        // A name alone is not enough: it must be that of a sprite the resources hold.
        EXPECT_TRUE(Resources::Contains(EntryKind::Sprite, entry->icon)) << record.displayName << ": " << entry->icon;
    }
    EXPECT_GT(creatures, 20);
}

// Adds nothing to the fixture, and only gathers the tests of drawn items under a name of their
// own.
class DrawnItems : public Palette {};

// Departs from the download glyph's pixels as listed, whose head widens downwards onto the tray, so that the tile of
// "From shared" showed a stand and no arrow: the head narrows downwards to its point, a row of pixels above the tray.
TEST_F(DrawnItems, TheSharedItemsTileShowsAnArrowDownIntoATray) {
    player.Click("Sections/Section3");
    const Texture& glyph = *player.Find("ItemsContent/Из общего/Icon").Require<Image>().GetSprite()->GetTexture();
    // Counts the pixels in a row that are not fully transparent. It is a count and not a span, so
    // a hole inside the shape would lower it.
    const auto width = [&](int y) {  // Row 0 is the bottom row.
        return std::ranges::count_if(std::views::iota(0, glyph.Width()),
                                     [&](int x) { return glyph.Pixel(x, y).a > 0; });
    };
    EXPECT_EQ(width(2), 16) << "the tray";
    EXPECT_EQ(width(4), 0) << "the gap above it";
    EXPECT_EQ(width(5), 2) << "the point";
    // Going up from the point, each row is two pixels wider than the one below: 2 in row 5, 4 in
    // row 6, up to 14 in row 11. The shaft above then drops back to 4.
    for (int y = 6; y <= 11; ++y) EXPECT_EQ(width(y), width(y - 1) + 2) << "the head, row " << y;
    EXPECT_EQ(width(12), 4) << "the shaft";
}

TEST_F(DrawnItems, TheOwnFolderWinsOverTheMapsCopyAndADifferentCopyIsReplacedEverywhere) {
    CustomItem mine = Drawn("barrel1", "Бочка");
    mine.fw = 2;
    mine.fh = 3;
    // False saves to the player's own folder, true to the one for downloaded items.
    ASSERT_TRUE(CustomItemStorage::Save(mine, false));
    player.Click("Sections/Section3");
    EXPECT_TRUE(player.Finds("ItemsContent/Нарисовать"));
    EXPECT_TRUE(player.Finds("ItemsContent/Из общего"));
    EXPECT_TRUE(player.Finds("ItemsContent/Управление"));
    player.Click("ItemsContent/ci:barrel1");
    EXPECT_EQ(player.Read("ItemsContent/ci:barrel1/Tag"), "ДЕКОР · СТЕНА");
    ASSERT_EQ(Editor().PlacedObjects().size(), 1u);
    const MapEditorCatalog::Item& entry = *Editor().PlacedObjects()[0]->item;
    EXPECT_EQ(entry.w, 2);
    EXPECT_EQ(entry.h, 3);
    // The expected anchor is each side halved and rounded down: 2 / 2 = 1 and 3 / 2 = 1.
    EXPECT_EQ(entry.anchorX, 1);
    EXPECT_EQ(entry.anchorY, 1);
    // The item was given no cells of its own, yet each cell of its 2 by 3 entry is 2, the wall
    // that the tag names.
    EXPECT_TRUE(std::ranges::all_of(entry.cells, [](uint8_t cell) { return cell == 2; }));
    EXPECT_TRUE(player.Finds("Selection/ItemEdit"));

    // The library's item is renamed: the next placing brings the new copy to both objects. Departs from an entry
    // cache that leaves the name out of its fingerprint, which kept the old name in the titles.
    mine.name = "Бочка с водой";
    ASSERT_TRUE(CustomItemStorage::Save(mine, false));
    // Leaving the section and returning lists the tiles anew. The item is now both in the library
    // and on the map under one id, and must still give one tile.
    player.Click("Sections/Section0").Click("Sections/Section3");
    EXPECT_EQ(std::ranges::count_if(player.Find("ItemsContent").Children(),
                                    [](const Object& tile) { return tile.Name() == "ci:barrel1"; }),
              1);
    player.Click("ItemsContent/ci:barrel1");
    ASSERT_EQ(Editor().PlacedObjects().size(), 2u);
    // The object placed before the renaming must change along with the new one, since both stand
    // for the same id.
    for (const auto& placed : Editor().PlacedObjects()) EXPECT_EQ(placed->item->name, "Бочка с водой");
    EXPECT_EQ(player.Read("SelectionTitle"), "Бочка с водой") << "the new name, not a cached entry's";
    // The new copy takes the place of the old one and is not added beside it, which would use up
    // the map's limit on different items.
    EXPECT_EQ(Editor().Map().customItems.size(), 1u);
}

TEST_F(DrawnItems, AnItemClaimsNoCellsAndShowsOnlyItsEditButton) {
    CustomItem apple = Drawn("apple", "Яблоко", 1);
    // Two wall cells are set on purpose. Kind 1 is an item that can be picked up, so its entry
    // must drop them, where kind 0 would claim them.
    apple.cells = "22";
    apple.cw = 2;
    apple.ch = 1;
    ASSERT_TRUE(CustomItemStorage::Save(apple, false));
    player.Click("Sections/Section3").Click("ItemsContent/ci:apple");
    ASSERT_NE(Editor().Selected(), nullptr);
    EXPECT_FALSE(Editor().Selected()->item->HasCells());
    EXPECT_EQ(player.Read("ItemsContent/ci:apple/Tag"), "ПРЕДМЕТ");
    EXPECT_TRUE(player.Sees("Предмет лежит на карте. В «Тесте» его можно подобрать."));
    EXPECT_TRUE(player.Finds("Selection/ItemEdit"));
}

// A tile's mark lies over the top of its picture, so it is ringed in dark as the no-cells mark is: over a pale
// drawing a bare light mark did not read.
TEST_F(DrawnItems, ATilesMarkIsRingedInDarkToReadOverAPaleDrawing) {
    ASSERT_TRUE(CustomItemStorage::Save(Drawn("lamp", "Фонарь"), false));
    player.Click("Sections/Section3");
    const TextEffects& mark = player.Find("ItemsContent/ci:lamp/Tag").Require<Label>().Effects();
    EXPECT_GT(mark.outlineWidth, 0);
    // The three channels together stay under 0.5, less than 0.17 each on average, so the ring is
    // close to black.
    EXPECT_LT(mark.outlineColor.r + mark.outlineColor.g + mark.outlineColor.b, 0.5f);
}

TEST_F(DrawnItems, TheFortyFirstDifferentItemIsRefusedButMoreObjectsOfOneAreNot) {
    // All share one name and differ in id only, so the limit is shown to count ids.
    for (int index = 0; index < 40; ++index) Editor().PlaceCustom(Drawn(fmt::format("d{}", index), "Ящик"));
    ASSERT_EQ(Editor().Map().customItems.size(), 40u);
    const size_t objects = Editor().PlacedObjects().size();
    Editor().PlaceCustom(Drawn("d40", "Ящик"));
    EXPECT_TRUE(player.Sees("На карте уже 40 разных нарисованных предметов — уберите лишние"));
    EXPECT_EQ(Editor().PlacedObjects().size(), objects);
    // This id is among the forty already on the map, so it adds an object but no new item.
    Editor().PlaceCustom(Drawn("d3", "Ящик"));
    EXPECT_EQ(Editor().PlacedObjects().size(), objects + 1);
}

TEST_F(DrawnItems, ACopyIsNamedShortAndAFailedCopyShowsItsErrorUntilOk) {
    CustomItem long_ = Drawn("longname", "Очень длинное название бочки");
    ASSERT_TRUE(CustomItemStorage::Save(long_, false));
    const CustomItem copy = Editor().CopyToMine(long_, true, nullptr);
    // The name of 28 characters is cut to 26 before the four of " (2)" are added, which makes 30.
    EXPECT_EQ(copy.name, Utf16Left(long_.name, 26) + " (2)");
    EXPECT_NE(copy.id, long_.id);
    EXPECT_TRUE(CustomItemStorage::Find(copy.id, false).has_value());

    // An unwritable library: a file where its folder would be.
    std::filesystem::remove_all(CustomItemStorage::Dir());
    {
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // the manager looks for the folder.
        std::ofstream(CustomItemStorage::Dir()) << "x";
    }
    Editor().ShowItemsManager();
    ASSERT_EQ(ModalName(), "MapItemsManager");
    EXPECT_TRUE(player.Finds("MapItemsManager/Empty")) << "nothing can be listed now";
    // Departs from opening the next window at once, which replaced the error before it was seen.
    Editor().CopyToMine(long_, true, [] { Editor().ShowItemsManager(); });
    EXPECT_EQ(ModalName(), "MapAsk") << "the error is not replaced at once";
    EXPECT_TRUE(player.Sees("Ошибка"));
    // The callback must wait for the answer and not just for a later frame, so a few frames pass
    // before the error is looked for again.
    RunFrames(2);
    EXPECT_EQ(ModalName(), "MapAsk");
    Answer("Ок");
    EXPECT_EQ(ModalName(), "MapItemsManager");
    // The file would block the library's folder for whatever saves an item next.
    std::filesystem::remove(CustomItemStorage::Dir());
}

TEST_F(DrawnItems, TheManagerListsBothFoldersAndDeletesAfterAsking) {
    ASSERT_TRUE(CustomItemStorage::Save(Drawn("mine1", "Стол"), false));
    ASSERT_TRUE(CustomItemStorage::Save(Drawn("got1", "Стул"), true));
    player.Click("Sections/Section3").Click("ItemsContent/Управление");
    ASSERT_EQ(ModalName(), "MapItemsManager");
    EXPECT_EQ(player.Read("Content/mine1/Info"), "декор · 32×32");
    EXPECT_EQ(player.Read("Content/got1/Info"), "декор · 32×32 · скачан");
    EXPECT_EQ(player.Read("Content/got1/Edit/Label"), "Править копию");
    // A downloaded item is not the player's to publish, and its edit button works on a copy.
    EXPECT_FALSE(player.Finds("Content/got1/Publish"));
    player.Click("Content/mine1/Delete");
    // The item is removed only by the answer below. The question also says that maps already
    // holding it keep theirs.
    EXPECT_TRUE(player.Sees("Удалить «Стол» с устройства?\nНа картах, где он уже стоит, он останется."));
    Answer("Удалить");
    EXPECT_FALSE(CustomItemStorage::Find("mine1", false).has_value());
    EXPECT_EQ(ModalName(), "MapItemsManager");
    EXPECT_FALSE(player.Finds("Content/mine1"));
}

TEST(DrawnItemPictures, ASpritesPictureIsAtMost64PixelsOnItsLongerSide) {
    struct Case {
        int width, height, shownWidth, shownHeight;
    };
    // The longer side is brought to 64 and the other follows: 128 by 32 is halved to 64 by 16. A
    // small picture is not enlarged. For 1 by 200 the short side would come to 0.32, and it is
    // kept at one pixel.
    for (const Case& each : {Case{128, 32, 64, 16}, Case{10, 10, 10, 10}, Case{1, 200, 1, 64}}) {
        Asset<Texture> texture = Texture::Create("t", each.width, each.height);
        // One colour throughout means that scaling cannot change it, so the first pixel's blue,
        // byte 2, must still be 30.
        texture->Fill(Color32{10, 20, 30, 255});
        const auto pixels = MapEditorController::SpriteToPixels(Sprite::Create(texture));
        ASSERT_TRUE(pixels.has_value());
        EXPECT_EQ(pixels->width, each.shownWidth);
        EXPECT_EQ(pixels->height, each.shownHeight);
        EXPECT_EQ(pixels->rgba.size(), static_cast<size_t>(pixels->width * pixels->height * 4));
        EXPECT_EQ(pixels->rgba[2], 30);
    }
    EXPECT_FALSE(MapEditorController::SpriteToPixels(nullptr).has_value());
}

}  // namespace
}  // namespace cinder
