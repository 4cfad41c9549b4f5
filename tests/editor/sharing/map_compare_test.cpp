// "Diff" in the editor: the report of what a copy of a game location changed, the marks it draws on the map until the
// next edit, and what it says of maps without a usable source and of the player's own drawn items.

#include <algorithm>
#include <array>
#include <set>

#include "client/shell/localization/localization_manager.h"
#include "editor/maps/compare/map_editor_comparison.h"
#include "editor/maps/files/map_editor_storage.h"
#include "engine/assets/resources.h"
#include "engine/input/key_code.h"
#include "engine/render/renderers/mesh_renderer.h"
#include "engine/render/resources/mesh.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/label.h"
#include "tests/support/editor/editor_play.h"

namespace cinder {
namespace {

using Placed = MapEditorController::Placed;

// The tests look at a comparison from two sides: Report() reads the rows of the window,
// MarkColours() the vertices drawn on the map. Both read the state of the moment, so they have to
// be called again after a change.
class Compare : public EditorPlay {
protected:
    void SetUp() override { ASSERT_TRUE(OpenEditor()); }

    static MapEditorComparison& Comparison() { return static_cast<MapEditorComparison&>(*Editor().Comparison()); }
    // Gives the first object with the key. A missing key throws, so the test stops at the lookup.
    // The editor owns the object, so the reference must not be used once that object is deleted.
    static Placed& PlacedWithKey(std::string_view key) {
        for (const auto& placed : Editor().PlacedObjects()) {
            if (placed->data->k == key) return *placed;
        }
        throw std::runtime_error("no such object");
    }
    /// The report's lines, in order.
    std::vector<std::string> Report() {
        std::vector<std::string> lines;
        for (const Object& row : player.Find("MapDiff/Content").Children()) {
            if (row.Name() != "RowTemplate" && row.IsActive())
                lines.push_back(row.FindInChildren<Label>(Include::Inactive)->Text());
        }
        return lines;
    }
    using Rgba = std::array<uint8_t, 4>;
    // Vertices carry their colour as bytes, so the expected colours are turned into bytes too and
    // can be compared exactly.
    static Rgba Bytes(Color colour) {
        const Color32 bytes = colour.ToBytes();
        return {bytes.r, bytes.g, bytes.b, bytes.a};
    }
    static std::set<Rgba> MarkColours() {
        // The set keeps each colour once: it tells which kinds of mark were drawn, not how many.
        std::set<Rgba> colours;
        for (const Vertex& vertex : Comparison().DiffMesh()->GetMesh()->Vertices())
            colours.insert({vertex.color.r, vertex.color.g, vertex.color.b, vertex.color.a});
        return colours;
    }
    void OpenMapFile(MapEditorMap map) {
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(MapEditorStorage::Save(map, map.name, false));
        Editor().OpenMap(map.name, false);
    }
};

TEST_F(Compare, ACopyOfAGameLocationCountsEachChangeAndShowsItOnTheMapUntilTheNextEdit) {
    ASSERT_TRUE(Editor().OpenLocationNow("Home"));
    Editor().Select(&PlacedWithKey("Бочка с водой"));
    player.Press(KeyCode::Delete);
    Editor().Select(&PlacedWithKey("Лавочка"));
    player.Press(KeyCode::F);
    Placed& crates = PlacedWithKey("Ящики");
    const Vec2 from(crates.data->x, crates.data->y);
    Editor().Select(&crates);
    // The shift on the screen is the one between two world points 3 units apart, so the drag asks
    // for 3 units up whatever the zoom.
    player.Drag(OnScreen(crates), OnScreen(crates) + (OnScreen(from + Vec2(0, 3)) - OnScreen(from)), 0.5s);
    ASSERT_NE(Vec2(crates.data->x, crates.data->y), from);
    PlaceFromPalette("Дома", "Сарай");

    player.Click("MapEditorWorkspace/Compare/Diff");
    ASSERT_EQ(ModalName(), "MapDiff");
    EXPECT_EQ(player.Read("MapDiff/Title"), "Сверка с локацией «Личное убежище»");
    // The original has 12 objects: 1 removed, 1 moved, 1 mirrored and 9 unchanged. The added one
    // is counted apart.
    EXPECT_EQ(Report(), (std::vector<std::string>{
                            "Объекты: добавлено 1, убрано 1, сдвинуто 1, отражено 1, без изменений 9",
                            "  + Сарай",
                            "  − Бочка с водой",
                            "  ↔ Ящики (сдвинут)",
                            "  ⇋ Лавочка (отражён)",
                        }));
    // In English the objects go by the palette's English names, where the report kept the catalog's Russian ones:
    // this departs from naming an object by the catalog item's name alone.
    LocalizationManager::SetLanguage("en");
    // The window stays open through the change of language, so its rows must be rewritten in
    // place; the frames give them time.
    RunFrames(2);
    EXPECT_EQ(player.Read("MapDiff/Title"), "Comparison with the location \"Personal shelter\"");
    EXPECT_EQ(Report(), (std::vector<std::string>{
                            "Objects: added 1, removed 1, moved 1, mirrored 1, unchanged 9",
                            "  + Shed",
                            "  − Water barrel",
                            "  ↔ Crates (moved)",
                            "  ⇋ Bench (mirrored)",
                        }));
    LocalizationManager::SetLanguage("ru");
    RunFrames(2);
    EXPECT_EQ(Report()[1], "  + Сарай");
    EXPECT_FALSE(player.Finds("MapDiff/Hide"));
    EXPECT_EQ(player.Read("MapDiff/Show"), "Показать на карте");

    player.Click("MapDiff/Show");
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
    ASSERT_TRUE(Comparison().DiffShown());
    EXPECT_TRUE(Comparison().DiffMesh()->Owner().IsActive());
    // Equal sets mean that each of the four kinds of change left a mark and that no other colour
    // was drawn.
    EXPECT_EQ(MarkColours(),
              (std::set<Rgba>{Bytes(MapEditorComparison::DiffAdded), Bytes(MapEditorComparison::DiffRemoved),
                              Bytes(MapEditorComparison::DiffMoved), Bytes(MapEditorComparison::DiffFlipped)}));
    EXPECT_NE(Comparison().DiffGhosts()->Find("Убран: Бочка с водой"), nullptr);
    EXPECT_TRUE(player.Sees("Любая правка снимет подсветку."));

    // Showing again leaves one set of marks.
    const size_t vertices = Comparison().DiffMesh()->GetMesh()->Vertices().size();
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_EQ(player.Read("MapDiff/Show"), "Обновить подсветку");
    EXPECT_TRUE(player.Finds("MapDiff/Hide"));
    player.Click("MapDiff/Show");
    EXPECT_EQ(Comparison().DiffMesh()->GetMesh()->Vertices().size(), vertices);
    EXPECT_EQ(Comparison().DiffGhosts()->ChildCount(), 1);

    Editor().Select(&PlacedWithKey("Лавочка"));
    // The second mirroring undoes the first and is itself an edit, so it takes the marks off and
    // also returns the bench to the unchanged objects: 9 + 1 = 10 in the report below.
    player.Press(KeyCode::F);
    EXPECT_FALSE(Comparison().DiffShown());
    EXPECT_FALSE(Comparison().DiffMesh()->Owner().IsActive());
    // The mesh is off at once, but the ghosts are counted only after a frame, when the removed
    // children have left their parent.
    RunFrames(1);
    EXPECT_EQ(Comparison().DiffGhosts()->ChildCount(), 0);
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_EQ(player.Read("MapDiff/Show"), "Показать на карте");
    EXPECT_EQ(Report().front(), "Объекты: добавлено 1, убрано 1, сдвинуто 1, отражено 0, без изменений 10");
    player.Click("MapDiff/Close");
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
}

TEST_F(Compare, HideTakesTheMarksOffAndAnUntouchedCopyMatchesItsOriginal) {
    ASSERT_TRUE(Editor().OpenLocationNow("Home"));
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_EQ(Report(), (std::vector<std::string>{"Карта совпадает с оригиналом — ничего не поменяно."}));
    EXPECT_FALSE(player.Finds("MapDiff/Show"));
    player.Click("MapDiff/Close");

    // 40 and 30 are the new size, and the last number, 3, is the shore that the report names
    // "Песок и камни".
    Editor().ApplySettings(40, 30, 0, 3);
    player.Click("MapEditorWorkspace/Compare/Diff");
    const std::vector<std::string> report = Report();
    // Each line is looked up by itself, so other lines of the report and their order do not
    // matter.
    EXPECT_NE(std::ranges::find(report, "Размер карты: 20×20 → 40×30"), report.end());
    EXPECT_NE(std::ranges::find(report, "Берег: Камни → Песок и камни"), report.end());
    player.Click("MapDiff/Show");
    ASSERT_TRUE(Comparison().DiffShown());
    player.Click("MapEditorWorkspace/Compare/Diff").Click("MapDiff/Hide");
    EXPECT_FALSE(Comparison().DiffShown());
    EXPECT_FALSE(Editor().Ui()->ModalOpen());
}

TEST_F(Compare, AMapFromScratchOrWithoutItsSourceReportsItsContentsAndDrawnItems) {
    PlaceFromPalette("Дома", "Сарай");
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_EQ(player.Read("MapDiff/Title"), "Сверка");
    EXPECT_EQ(Report(), (std::vector<std::string>{"Карта сделана с нуля — сверять не с чем: всё на ней ваше.",
                                                  "На карте: объектов 1, персонажей 0, своих предметов 0."}));
    EXPECT_FALSE(player.Finds("MapDiff/Show"));
    player.Click("MapDiff/Close");

    // A drawn item over a catalog picture with one pixel changed, one over a missing base, one over another drawn
    // item left as it was, and one drawn from scratch.
    const MapEditorCatalog::Item& shed = *Editor().Catalog().Find("Сарай");
    auto pixels = MapEditorController::SpriteToPixels(Resources::Probe<Sprite>(shed.icon));
    // The conversion can come back empty, and the picture is dereferenced from here on.
    ASSERT_TRUE(pixels);
    // baseKey decides how an item is reported: empty means drawn from scratch, "ci:" points at
    // another drawn item, and a plain key at the catalog. baseName is the same for all four, and
    // the report shows it as written, except for the item without a base.
    const auto item = [](std::string id, std::string name, const CustomItem::Pixels& picture, std::string baseKey) {
        CustomItem made;
        made.id = std::move(id);
        made.name = std::move(name);
        made.w = picture.width;
        made.h = picture.height;
        made.png = CustomItem::Encode(picture.rgba, picture.width, picture.height);
        made.baseKey = std::move(baseKey);
        made.baseName = "Основа";
        return made;
    };
    CustomItem::Pixels redrawn = *pixels;
    const auto opaque =
        std::ranges::find_if(redrawn.rgba.begin() + 3, redrawn.rgba.end(), [](uint8_t a) { return a == 255; });
    *(opaque - 3) ^= 0x80;
    MapEditorMap map;
    map.name = "Без оригинала";
    map.baseLocation = "Пропавшая";
    // "Копия" has the very picture of its base a1, so it counts as unchanged although both differ
    // from the shed. No item here has the id in "ci:../x", and that missing base is reported as a
    // changed canvas size.
    map.customItems = {item("a1", "Сарайчик", redrawn, "Сарай"), item("b2", "Чужой", *pixels, "ci:../x"),
                       item("c3", "Копия", redrawn, "ci:a1"), item("d4", "Свой", *pixels, "")};
    OpenMapFile(map);
    player.Click("MapEditorWorkspace/Compare/Diff");
    EXPECT_TRUE(player.Sees("но в этой версии игры её нет."));
    Answer("Предметы");
    // One new item and three remade ones make the four. A single changed pixel shows as 1%, which
    // keeps it apart from an unchanged drawing.
    EXPECT_EQ(Report(), (std::vector<std::string>{
                            "Оригинал недоступен — сверяются только свои предметы.",
                            "На карте: объектов 0, персонажей 0, своих предметов 4.",
                            "Свои предметы: новых 1, переделанных из готовых 3",
                            "  ✎ «Сарайчик» ← из «Основа»: перерисовано 1% пикселей",
                            "  ✎ «Чужой» ← из «Основа»: размер холста изменён",
                            "  ✎ «Копия» ← из «Основа»: рисунок не менялся",
                            "  ★ «Свой» — нарисован с нуля",
                        }));
}

TEST_F(Compare, NamesAreGroupedTheCommonestFirstAndAtMostTwentyFiveKinds) {
    MapEditorMap owner;
    owner.npcs.push_back({.id = "00000000aa", .name = "Егерь"});
    MapEditorDiff::Records records;
    // A record gets a key and otherwise default values, which is enough here: grouping goes by the
    // name that the key leads to.
    const auto add = [&](std::string key, int times) {
        for (int i = 0; i < times; ++i) records.push_back(std::make_shared<MapEditorMap::Obj>(MapEditorMap::Obj{key}));
    };
    add("npc:00000000aa", 2);
    add("npc:ffffffffff", 1);
    add("ci:zz", 1);
    add("spawn:1", 3);
    add("нет такого", 1);
    add("mob:999999", 1);
    // The larger counts come first, and the single ones follow by name, not in the order they were
    // added: М, Н, П, С. A count of one gets no "×". A key whose NPC, creature or drawn item is
    // unknown falls back to the general name of its kind.
    EXPECT_EQ(Comparison().GroupNames(records, owner),
              (std::vector<std::string>{"Спавнер мобов ×3", "Персонаж «Егерь» ×2", "Моб", "Неизвестный объект",
                                        "Персонаж", "Свой предмет"}));

    records.clear();
    std::set<std::string> names;
    for (const MapEditorCatalog::Item& item : Editor().Catalog().items) {
        if (names.size() == 30) break;
        // insert() reports false for a name already taken, so items that share a name are skipped
        // and the 30 records make 30 groups of one.
        if (names.insert(item.name).second) add(item.key, 1);
    }
    const std::vector<std::string> grouped = Comparison().GroupNames(records, owner);
    // 25 names and one closing line make 26; that line stands for the other 30 - 25 = 5.
    ASSERT_EQ(grouped.size(), 26u);
    EXPECT_EQ(grouped.back(), "… и ещё 5 видов");

    // A creature is named as the palette names it.
    const MapEditorCatalog::Item* wolf = Editor().MobItem(1);
    ASSERT_NE(wolf, nullptr);
    EXPECT_EQ(Comparison().ObjectName("mob:1", owner), wolf->name);

    // A number outside the named shores gives "?" on both sides, 4 above and -1 below.
    for (const auto& [shore, name] : {std::pair{0, "Нет"}, {3, "Песок и камни"}, {4, "?"}, {-1, "?"}})
        EXPECT_EQ(MapEditorComparison::ShoreName(shore), name) << shore;
}

}  // namespace
}  // namespace cinder
