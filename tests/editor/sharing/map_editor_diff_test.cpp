// The comparison of a map with its source location, on small documents: which objects count as added, removed,
// moved, mirrored or unchanged, which cells as painted, erased or replaced, and how pictures of drawn items differ.

#include "editor/maps/compare/map_editor_diff.h"

#include <gtest/gtest.h>

namespace cinder {
namespace {

using Obj = MapEditorMap::Obj;

// Leaves the rest of the map at its defaults, so two maps built here can differ in their objects
// alone.
MapEditorMap WithObjects(std::vector<Obj> objects) {
    MapEditorMap map;
    map.objects = std::move(objects);
    return map;
}

// The defaults make a partly filled value a full claim: `{.moved = 1}` also says that nothing was
// added, removed, flipped or left unchanged.
struct Counts {
    size_t added = 0;
    size_t removed = 0;
    size_t moved = 0;
    size_t flipped = 0;
    int32_t unchanged = 0;
    bool operator==(const Counts&) const = default;
};

Counts CountsOf(const MapEditorDiff& diff) {
    // The values fill `Counts` by position, so their order has to follow its fields. Unchanged
    // objects come as a plain number, while the other four are lengths of lists.
    return {diff.added.size(), diff.removed.size(), diff.moved.size(), diff.flipped.size(), diff.unchanged};
}

// GoogleTest finds this through the argument's namespace and prints the counts with it when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "added " << c.added << ", removed " << c.removed << ", moved " << c.moved << ", flipped " << c.flipped
               << ", unchanged " << c.unchanged;
}

TEST(MapEditorDiff, PairsObjectsOfOneKeyOnTheirOldPlaceThenAsMovesWithinEightUnits) {
    // Exact places are matched before any move, so two objects that swap places are both
    // unchanged. In "three near two" the sources stand at 0 and 10: 1 pairs with 0 and 11 with 10,
    // each a unit away, and 5 is left over as added. The limit of 8 is inclusive. An object both
    // mirrored and moved counts once, as moved, and objects of different keys are not paired even
    // on the same spot.
    const struct {
        const char* story;
        std::vector<Obj> source;
        std::vector<Obj> current;
        Counts expected;
    } cases[] = {
        {"moved by 0.05 in both axes", {{"Бочка", 1, 1}}, {{"Бочка", 1.05f, 1.05f}}, {.moved = 1}},
        {"moved by 0.03 in both axes", {{"Бочка", 1, 1}}, {{"Бочка", 1.03f, 1.03f}}, {.unchanged = 1}},
        {"moved by exactly 8", {{"Бочка", 0, 0}}, {{"Бочка", 8, 0}}, {.moved = 1}},
        {"moved by 8.01", {{"Бочка", 0, 0}}, {{"Бочка", 8.01f, 0}}, {.added = 1, .removed = 1}},
        {"mirrored in place", {{"Бочка", 2, 2, false}}, {{"Бочка", 2, 2, true}}, {.flipped = 1}},
        {"mirrored and moved", {{"Бочка", 2, 2, false}}, {{"Бочка", 4, 2, true}}, {.moved = 1}},
        {"two swapping places",
         {{"Бочка", 0, 0}, {"Бочка", 3, 0}},
         {{"Бочка", 3, 0}, {"Бочка", 0, 0}},
         {.unchanged = 2}},
        {"three near two",
         {{"Бочка", 0, 0}, {"Бочка", 10, 0}},
         {{"Бочка", 5, 0}, {"Бочка", 1, 0}, {"Бочка", 11, 0}},
         {.added = 1, .moved = 2}},
        {"all keys new",
         {{"Бочка", 0, 0}, {"Ящик", 1, 1}},
         {{"Палатка", 0, 0}, {"Костёр", 1, 1}, {"Лавочка", 2, 2}},
         {.added = 3, .removed = 2}},
        {"only another key in place", {{"Бочка", 0, 0}}, {{"Ящик", 0, 0}}, {.added = 1, .removed = 1}},
    };
    for (const auto& each : cases) {
        const MapEditorMap source = WithObjects(each.source);
        const MapEditorMap current = WithObjects(each.current);
        const MapEditorDiff diff = MapEditorDiff::Compare(&source, &current);
        // The story names the failing row, and the loop goes on to the others.
        EXPECT_EQ(CountsOf(diff), each.expected) << each.story;
        // Nothing but objects differs between these maps, so the general answer must agree with
        // the count of object changes.
        EXPECT_EQ(diff.HasChanges(), diff.ObjectChanges() > 0) << each.story;
    }
}

TEST(MapEditorDiff, ListsTheComparedRecordsThemselvesAndTheNearestMovesFirst) {
    const MapEditorMap source = WithObjects({{"Бочка", 0, 0}, {"Бочка", 10, 0}, {"Ящик", 5, 5}});
    // The map itself holds no objects: what the diff finds on the current side must come from the
    // records passed as the third argument.
    const MapEditorMap current = WithObjects({});
    const MapEditorDiff::Records own{
        std::make_shared<Obj>(Obj{"Бочка", 5, 0}), std::make_shared<Obj>(Obj{"Бочка", 1, 0}),
        std::make_shared<Obj>(Obj{"Бочка", 10.5f, 0}), std::make_shared<Obj>(Obj{"Костёр", 0, 3})};
    // The distances are 0.5 from own[2] to the source at 10 and 1 from own[1] to the source at 0.
    // own[0] is 5 from both, within reach, but both are taken by nearer records, so it stays
    // unpaired.
    const MapEditorDiff diff = MapEditorDiff::Compare(&source, &current, own);
    // A fatal check, since the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(diff.moved.size(), 2u);
    // Comparing shared pointers compares addresses, so this demands the very record that was
    // passed in, not an equal copy.
    EXPECT_EQ(diff.moved[0].to, own[2]) << "the nearest pair first, wherever it stands in the list";
    EXPECT_EQ(diff.moved[0].from->x, 10);
    EXPECT_EQ(diff.moved[1].to, own[1]);
    EXPECT_EQ(diff.moved[1].from->x, 0);
    // The unpaired of a key come before the objects of keys that the other map lacks.
    ASSERT_EQ(diff.added.size(), 2u);
    EXPECT_EQ(diff.added[0], own[0]);
    EXPECT_EQ(diff.added[1], own[3]);
    ASSERT_EQ(diff.removed.size(), 1u);
    // No current record has this key, so the source object has nothing to pair with.
    EXPECT_EQ(diff.removed[0]->k, "Ящик");
}

TEST(MapEditorDiff, ComparesCellsByTheirCoversNameAndWalls) {
    // The two maps list the same terrains in opposite order, so equal indices mean different
    // covers and different indices may mean the same one. An index beyond the list has no name and
    // reads as "?", which makes 7 and 9 equal at cell (5, 0).
    MapEditorMap source;
    source.terrains = {"Трава", "Асфальт"};
    source.paint = {MapEditorMap::PackCell(0, 0, 0), MapEditorMap::PackCell(1, 0, 1), MapEditorMap::PackCell(2, 0, 0),
                    MapEditorMap::PackCell(3, 0, 0), MapEditorMap::PackCell(5, 0, 7)};
    // The wall at (4, 0) is packed with 1 here and with 3 in the current map. The cell appears in
    // none of the lists below, so that last number does not count as a change.
    source.walls = {MapEditorMap::PackCell(4, 0, 1)};
    MapEditorMap current;
    current.terrains = {"Асфальт", "Трава"};
    current.paint = {
        MapEditorMap::PackCell(0, 0, 1),   // Трава under another index: no change.
        MapEditorMap::PackCell(1, 0, 1),   // Асфальт → Трава.
        MapEditorMap::PackCell(2, 0, 1),   // Трава, and a wall over it below.
        MapEditorMap::PackCell(-3, 7, 0),  // New.
        MapEditorMap::PackCell(5, 0, 9),   // "?" against "?".
    };
    current.walls = {MapEditorMap::PackCell(2, 0, 1), MapEditorMap::PackCell(4, 0, 3)};
    const MapEditorDiff diff = MapEditorDiff::Compare(&source, &current);
    using Cell = MapEditorDiff::Cell;
    // The lists are compared as vectors, so the order of the cells matters too: (1, 0) before (2,
    // 0).
    EXPECT_EQ(diff.paintReplaced, (std::vector<Cell>{{1, 0}, {2, 0}}));
    EXPECT_EQ(diff.paintAdded, (std::vector<Cell>{{-3, 7}}));
    EXPECT_EQ(diff.paintRemoved, (std::vector<Cell>{{3, 0}}));
    // Two replaced, one added and one removed cell make 4.
    EXPECT_EQ(diff.PaintChanges(), 4u);

    // Paint and walls of one cell merge into a single label. A wall over unchanged paint therefore
    // changes the label, which is why (2, 0) counts as replaced above. `at` throws for a cell that
    // is not in the map, so a missing one fails the test.
    const auto described = MapEditorDiff::DecodePaint(current);
    EXPECT_EQ(described.at(Cell{2, 0}), "Трава + стена");
    EXPECT_EQ(described.at(Cell{4, 0}), "Стена");
    EXPECT_EQ(described.at(Cell{5, 0}), "?");
}

TEST(MapEditorDiff, ReportsRemovedDecalsSizeGroundShoreAndSpawn) {
    MapEditorMap source;
    source.decals.resize(5);
    source.hasSpawn = false;
    // A full copy, so that each later step differs from the source in just what it sets.
    MapEditorMap current = source;
    EXPECT_FALSE(MapEditorDiff::Compare(&source, &current).HasChanges());
    // With no current map to compare there is nothing to report, and the pointer may be null.
    EXPECT_FALSE(MapEditorDiff::Compare(&source, nullptr).HasChanges());

    current.decals.resize(2);
    EXPECT_EQ(MapEditorDiff::Compare(&source, &current).decalsRemoved, 3);
    current.decals.resize(9);
    // Going from 5 to 9 gives 0 and not -4: the count stops at zero.
    EXPECT_EQ(MapEditorDiff::Compare(&source, &current).decalsRemoved, 0) << "added decals go unreported";
    EXPECT_FALSE(MapEditorDiff::Compare(&source, &current).HasChanges());

    // Starts again from the source, so the decals added above do not reach the next checks.
    current = source;
    current.hasSpawn = true;
    EXPECT_TRUE(MapEditorDiff::Compare(&source, &current).spawnChanged) << "a spawn point where there was none";
    // From here both maps have a spawn point, and its position decides. A shift of 0.04 is within
    // the tolerance and one of 0.06 is beyond it.
    source.hasSpawn = true;
    source.spawnX = 1;
    current.spawnX = 1.04f;
    EXPECT_FALSE(MapEditorDiff::Compare(&source, &current).spawnChanged);
    current.spawnX = 1.06f;
    EXPECT_TRUE(MapEditorDiff::Compare(&source, &current).spawnChanged);

    current = source;
    current.sizeY = 161;
    current.ground = 2;
    current.shore = 3;
    const MapEditorDiff diff = MapEditorDiff::Compare(&source, &current);
    EXPECT_TRUE(diff.sizeChanged);
    EXPECT_TRUE(diff.groundChanged);
    EXPECT_TRUE(diff.shoreChanged);
    // Size, ground and shore have flags of their own and enter neither counter, so a caller that
    // shows only the counters would miss them.
    EXPECT_EQ(diff.ObjectChanges() + diff.PaintChanges(), 0u);
}

TEST(MapEditorDiff, PixelChangeCountsVisiblePixelsThatDiffer) {
    // Every byte starts as 100, then each fourth byte, beginning with index 3, becomes the alpha.
    const auto picture = [](int side, uint8_t alpha) {
        std::vector<uint8_t> rgba(static_cast<size_t>(side * side) * 4, 100);
        for (size_t at = 3; at < rgba.size(); at += 4) rgba[at] = alpha;
        return rgba;
    };
    const std::vector<uint8_t> base = picture(32, 255);
    std::vector<uint8_t> one = base;
    // The base value is 100, so 107 is the smallest difference that counts and 106, off by 6, is
    // still taken as equal. The result is a share of all pixels: one of 32 × 32 gives 1/1024.
    one[0] = 107;  // One channel by 7 of 1024 pixels.
    EXPECT_FLOAT_EQ(MapEditorDiff::PixelChange(&base, 32, 32, &one, 32, 32), 1.f / 1024);
    one[0] = 106;
    EXPECT_EQ(MapEditorDiff::PixelChange(&base, 32, 32, &one, 32, 32), 0);

    std::vector<uint8_t> clear = picture(32, 8);
    std::vector<uint8_t> otherClear = clear;
    // Byte 0 is the red of the first pixel and byte 5 the green of the second. With an alpha of 8
    // in both pictures, neither change can be seen.
    otherClear[0] = 0;
    otherClear[5] = 255;
    EXPECT_EQ(MapEditorDiff::PixelChange(&clear, 32, 32, &otherClear, 32, 32), 0) << "colours under no alpha";
    EXPECT_EQ(MapEditorDiff::PixelChange(&clear, 32, 32, &base, 32, 32), 1) << "each turned visible";

    const std::vector<uint8_t> small = picture(16, 255);
    const std::vector<uint8_t> empty;
    // -1 means that the pictures cannot be compared, which callers must keep apart from 0, no
    // difference.
    EXPECT_EQ(MapEditorDiff::PixelChange(&base, 32, 32, &small, 16, 16), -1);
    EXPECT_EQ(MapEditorDiff::PixelChange(nullptr, 32, 32, &base, 32, 32), -1);
    EXPECT_EQ(MapEditorDiff::PixelChange(&base, 32, 32, nullptr, 32, 32), -1);
    // The size claims 32 × 32 × 4 = 4096 bytes while the array holds 1024. The length has to be
    // checked before the pixels are read.
    EXPECT_EQ(MapEditorDiff::PixelChange(&base, 32, 32, &small, 32, 32), -1) << "arrays of other lengths";
    // Two empty pictures are equal, and the share must not divide by their zero pixels.
    EXPECT_EQ(MapEditorDiff::PixelChange(&empty, 0, 0, &empty, 0, 0), 0);
}

}  // namespace
}  // namespace cinder
