/*
 * Exercises the editor's map document without the editor around it: writing to JSON and reading
 * back, packing painted cells into one integer, and the limits that Normalize and ClampSpawner put
 * on what a document may hold. Reading is strict about the types of known members but lets members
 * be missing or unknown. NPC and spawner records live in lists of their own, and an object on the
 * map refers to one by carrying its key in k, which is what pruning goes by.
 */
#include "editor/core/document/map_editor_map.h"

#include <cmath>

#include <gtest/gtest.h>

#include "base/json.h"
#include "shared/catalogs/creatures/npc_catalog.h"

namespace cinder {
namespace {

// Gives an item the id and picture it needs to pass Normalize. The name stays at its default,
// which the test of dropped items reads back afterwards.
CustomItem ValidItem(std::string id) {
    CustomItem item;
    item.id = std::move(id);
    item.png = "iVBORw0KGgo=";
    return item;
}

TEST(MapEditorMap, NewDocumentListsItsMembersInOrder) {
    // The whole list of names is compared in order, so a member that is added, renamed or moved in
    // ToJson has to be changed here as well.
    const auto json = Json::Parse(MapEditorMap().ToJson()).value();
    std::vector<std::string> names;
    for (const auto& member : json.Members()) names.push_back(member.name);
    const std::vector<std::string> expected{"version",
                                            "name",
                                            "protectionId",
                                            "protectedAuthor",
                                            "protectionHash",
                                            "protectionSignature",
                                            "protectionCreated",
                                            "protectionVerified",
                                            "ground",
                                            "worldSeed",
                                            "sizeX",
                                            "sizeY",
                                            "objects",
                                            "decals",
                                            "terrains",
                                            "walls",
                                            "paint",
                                            "shore",
                                            "hasSpawn",
                                            "spawnX",
                                            "spawnY",
                                            "npcs",
                                            "spawners",
                                            "customItems",
                                            "baseLocation",
                                            "originX",
                                            "originY"};
    EXPECT_EQ(names, expected);
}

TEST(MapEditorMap, ClampSizeRoundsHalvesToEvenWithinBounds) {
    // Halves go to the even neighbour, so 20.5 gives 20 while 21.5 gives 22. The result is held
    // between 20 and 1000, and a side that is no number becomes the smallest.
    const std::pair<float, int> cases[] = {{20.5f, 20},    {21.5f, 22},  {0, 20},   {-7, 20},
                                           {999.6f, 1000}, {5000, 1000}, {NAN, 20}, {160, 160}};
    for (const auto& [side, clamped] : cases) EXPECT_EQ(MapEditorMap::ClampSize(side), clamped) << side;
}

TEST(MapEditorMap, PackedCellsRoundTripAndWrap) {
    // x and y are each shifted by 512 into ten bits, and t sits above them from bit 20. So (0, 0,
    // 0) packs to 512 * 1024 + 512 = 524800, and t = -1 takes 1048576 from that, giving -523776.
    EXPECT_EQ(MapEditorMap::PackCell(0, 0, 0), 524800);
    EXPECT_EQ(MapEditorMap::PackCell(-512, -512, 0), 0);
    EXPECT_EQ(MapEditorMap::PackCell(511, 511, 0), 1048575);
    EXPECT_EQ(MapEditorMap::PackCell(0, 0, -1), -523776);
    // 512 is one past the end: with the shift it is 1024, which wraps to 0 within its ten bits and
    // reads back as -512, without spilling into y or t.
    EXPECT_EQ(MapEditorMap::UnpackCell(MapEditorMap::PackCell(512, 0, 0)), (MapEditorMap::UnpackedCell{-512, 0, 0}));
    for (int x = -512; x < 512; x += 7) {
        // -2048 and 2047 are the ends of the twelve signed bits left for t.
        for (int t : {-2048, -1, 0, 5, 2047}) {
            // y runs down as x runs up, from (-512, 511) to (510, -511). The two are never equal,
            // so swapping them in either direction would show.
            const int y = 511 - (x + 512) % 1024;
            EXPECT_EQ(MapEditorMap::UnpackCell(MapEditorMap::PackCell(x, y, t)), (MapEditorMap::UnpackedCell{x, y, t}));
        }
    }
}

TEST(MapEditorMap, TextSurvivesReadingAndCloning) {
    MapEditorMap map;
    // Quotes inside the name have to be escaped on writing, and letters outside ASCII have to come
    // back unchanged.
    map.name = "Озеро \"у леса\"";
    map.sizeX = 96;
    // Neither 0.1 nor -3.3333333 is exact as a float. The text must carry enough digits to read
    // back as the same float, or the second writing would differ from the first.
    map.spawnX = 0.1f;
    map.spawnY = -3.3333333f;
    map.objects.push_back({"Береза", 1.7f, -0.35355338f, true});
    map.paint.push_back(MapEditorMap::PackCell(3, 4, 1));
    map.terrains = {"Вода"};
    const std::string key = map.AddNpc();
    map.FindNpc(key)->lines.push_back({1, "Привет", {{"Пока", 0}}});
    map.PutCustom(ValidItem("abc"));

    const std::string text = map.ToJson();
    const auto read = MapEditorMap::FromJson(text);
    ASSERT_TRUE(read.has_value());
    // Comparing the two texts covers every member that is written, without listing them here.
    EXPECT_EQ(read->ToJson(), text);

    MapEditorMap clone = map.Clone();
    EXPECT_EQ(clone.ToJson(), text);
    // The clone has its own lists: emptying them must not reach the map it came from.
    clone.objects.clear();
    EXPECT_EQ(map.objects.size(), 1u);
}

TEST(MapEditorMap, RefusesWhatIsNoDocument) {
    // A known member of the wrong type refuses the whole document, as do a top level that is no
    // object and a text that breaks off.
    for (const std::string_view text : {"", "[]", "12", "{\"sizeX\": \"wide\"}", "{\"objects\": {}}", "{\"name\":"}) {
        EXPECT_FALSE(MapEditorMap::FromJson(text).has_value()) << text;
    }
    // An unknown member is passed over, and the missing ones keep the values of a new map, such as
    // a side of 160.
    const auto partial = MapEditorMap::FromJson("{\"name\": \"Карта\", \"unknown\": [1, 2]}");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->name, "Карта");
    EXPECT_EQ(partial->sizeX, 160);
    EXPECT_EQ(partial->shore, 1);
}

TEST(MapEditorMap, NormalizeRepairsShoreSizeAndBaseLocation) {
    // A shore out of range goes back to the default 1 and not to the nearest allowed value: -1
    // becomes 1 although 0 is allowed.
    for (const auto& [shore, repaired] : {std::pair{7, 1}, {-1, 1}, {3, 3}, {0, 0}}) {
        MapEditorMap map;
        map.shore = shore;
        map.Normalize();
        EXPECT_EQ(map.shore, repaired) << shore;
    }
    MapEditorMap map;
    map.sizeX = 5000;
    map.sizeY = NAN;
    map.baseLocation = std::string(64, 'a');
    map.Normalize();
    EXPECT_EQ(map.sizeX, 1000);
    EXPECT_EQ(map.sizeY, 20);
    // 64 characters are the longest base location kept; one of 65 is dropped whole, not cut.
    EXPECT_EQ(map.baseLocation.size(), 64u);
    map.baseLocation = std::string(65, 'a');
    map.Normalize();
    EXPECT_EQ(map.baseLocation, "");

    // The name must match exactly, so a location that merely begins with Home is no shelter.
    for (const auto& [location, shelter] : {std::pair{"Home", true}, {"ClanBase", true}, {"Home_2", false}}) {
        map.baseLocation = location;
        EXPECT_EQ(map.IsShelterCopy(), shelter) << location;
    }
}

TEST(MapEditorMap, NormalizeKeepsTheFirstTenSpawnerObjects) {
    MapEditorMap map;
    for (int index = 0; index < 12; ++index) {
        map.objects.push_back({"spawn:" + std::to_string(index), 0, 0, false});
        // A tree follows spawners 0, 4 and 8. Dropping spawners 10 and 11 must leave the three
        // trees and the order alone, so the list ends with spawner 8's tree and then spawner 9.
        if (index % 4 == 0) map.objects.push_back({"Береза", static_cast<float>(index), 0, false});
    }
    map.Normalize();
    EXPECT_EQ(map.CountSpawnerObjects(), 10);
    EXPECT_EQ(map.objects.back().k, "spawn:9");
    EXPECT_EQ(map.objects[map.objects.size() - 2].k, "Береза");
    EXPECT_EQ(std::ranges::count(map.objects, std::string("Береза"), &MapEditorMap::Obj::k), 3);
}

TEST(MapEditorMap, NormalizeDropsBadDuplicateAndSurplusCustomItems) {
    MapEditorMap map;
    CustomItem blank = ValidItem("blank");
    blank.png.clear();
    map.customItems.push_back(blank);
    map.customItems.push_back(ValidItem("Upper"));
    map.customItems.push_back(ValidItem("twin"));
    map.customItems.push_back(ValidItem("twin"));
    for (int index = 0; index < 45; ++index) map.customItems.push_back(ValidItem("i" + std::to_string(index)));
    map.Normalize();
    // Three go first: the one without a picture, the one with a capital in its id and the second
    // twin. That leaves one twin and 45 numbered items, cut to 40, so i38 is the last kept.
    ASSERT_EQ(map.customItems.size(), 40u);
    EXPECT_EQ(map.customItems[0].id, "twin");
    EXPECT_EQ(map.customItems[1].id, "i0");
    EXPECT_EQ(map.customItems.back().id, "i38");
    EXPECT_EQ(map.customItems[0].name, "Без названия");
}

TEST(MapEditorMap, ClampSpawnerKeepsFiveDistinctKindsAndBoundsNumbers) {
    std::vector<int32_t> usable;
    // Looks for six kinds that are neither aquatic nor world bosses, one more than a spawner may
    // hold, so the test does not depend on particular numbers in the catalog.
    for (int32_t kind = 1; kind < 200 && usable.size() < 6; ++kind) {
        const NpcCatalogEntry* entry = NpcCatalog::Get(kind);
        if (entry && !entry->aquatic && !entry->worldBoss) usable.push_back(kind);
    }
    ASSERT_EQ(usable.size(), 6u);
    const int32_t boss = NpcCatalog::WorldBossKinds().front();
    MapEditorMap::Spawner spawner{
        .kinds = {usable[0], usable[0], usable[1], boss, usable[2], usable[3], usable[4], usable[5]},
        .interval = 0.5f,
        .maxAlive = 0,
        .radius = 12};
    MapEditorMap::ClampSpawner(spawner);
    // The repeated kind, the boss and the sixth usable kind are gone, and the rest keep their
    // order.
    EXPECT_EQ(spawner.kinds, (std::vector<int32_t>{usable[0], usable[1], usable[2], usable[3], usable[4]}));
    EXPECT_EQ(spawner.interval, 1);
    EXPECT_EQ(spawner.maxAlive, 1);
    EXPECT_EQ(spawner.radius, 8);

    // With no usable kind left, the list falls back on kind 1 and does not stay empty. Numbers too
    // large stop at their upper bounds, while a radius that is no number becomes 3, not a bound.
    MapEditorMap::Spawner invalid{.kinds = {boss, -5}, .interval = 1000, .maxAlive = 50, .radius = NAN};
    MapEditorMap::ClampSpawner(invalid);
    EXPECT_EQ(invalid.kinds, std::vector<int32_t>{1});
    EXPECT_EQ(invalid.interval, 300);
    EXPECT_EQ(invalid.maxAlive, 10);
    EXPECT_EQ(invalid.radius, 3);
}

TEST(MapEditorMap, RecordsAreFoundByTheirExactPrefixedKey) {
    MapEditorMap map;
    const std::string npc = map.AddNpc();
    const std::string spawner = map.AddSpawner();
    EXPECT_NE(map.FindNpc(npc), nullptr);
    // The search minds the case of the prefix and needs the prefix to be there.
    EXPECT_EQ(map.FindNpc("NPC:" + npc.substr(4)), nullptr);
    EXPECT_EQ(map.FindNpc(npc.substr(4)), nullptr);
    // Six characters of prefix and ten lowercase hexadecimal digits.
    ASSERT_EQ(spawner.size(), 16u);
    EXPECT_TRUE(std::ranges::all_of(spawner.substr(6), [](char c) { return std::isxdigit(c) && !std::isupper(c); }));
    const auto* added = map.FindSpawner(spawner);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->kinds, std::vector<int32_t>{1});
    EXPECT_EQ(added->interval, 10);
    EXPECT_EQ(added->maxAlive, 3);

    // An object that carries the NPC's key keeps its record alive. The spawner's key is on no
    // object, so its record is pruned at once, and the NPC's record follows when the objects are
    // cleared.
    map.objects.push_back({npc, 0, 0, false});
    map.PruneNpcs();
    map.PruneSpawners();
    EXPECT_EQ(map.npcs.size(), 1u);
    EXPECT_TRUE(map.spawners.empty());
    map.objects.clear();
    map.PruneNpcs();
    EXPECT_TRUE(map.npcs.empty());
}

}  // namespace
}  // namespace cinder
