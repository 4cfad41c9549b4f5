/*
 * Feeds arbitrary bytes to the room file reader and aborts when a floor it accepts does not
 * survive being written and read again. The initializer first offers a filled floor and an empty
 * one as seeds. Each input then goes through Read, Write, Read and Write, and the two written
 * results must match.
 */
#include <cstdlib>

#include "shared/dungeons/room_file.h"
#include "tests/fuzz/support/seed_corpus.h"

namespace cinder {
namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

/// A floor with a room of every component type and every override op.
std::vector<Bytes> Seeds() {
    using namespace DungeonRoomData;
    Floor floor;
    floor.sourceHash = "seed";
    Room& room = floor.rooms["Gen_dungeon_1_floor1_a/Start"];
    Node root{.name = "Start"};
    // Each component gets the same sprite, materials, points, script and reference data whatever
    // its type.
    for (const CompType type : {CompType::SpriteRenderer, CompType::BoxCollider, CompType::EdgeCollider,
                                CompType::CircleCollider, CompType::Script}) {
        Comp comp{.type = type};
        comp.sprite = {.kind = 2, .node = 0, .path = {1}, .comp = -1};
        comp.materials = {{.kind = 1, .asset = 2}};
        comp.points = {{1, 2}};
        comp.typeName = "CinderBarrow.Dungeons.DungeonRoom";
        comp.json = R"({"roomId":"1"})";
        comp.refPaths = {"door"};
        comp.refs = {{.kind = 1, .asset = 0}};
        root.comps.push_back(comp);
    }
    room.nodes.push_back(root);
    Node instance{.parent = 0, .instance = true, .asset = 1, .name = "Door"};
    // The numbers have gaps, so they are listed instead of counted: 7 is followed by 10, and 12 by
    // 20.
    for (const int op : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 20, 30}) {
        instance.overrides.push_back({.path = {0}, .op = static_cast<OverrideOp>(op), .s = "Створка"});
    }
    room.nodes.push_back(instance);
    return {Write(floor), Write(Floor{})};
}

}  // namespace
}  // namespace cinder

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    cinder::SeedEmptyCorpus(*argc, *argv, cinder::Seeds());
    return 0;
}

/// A file that reads writes one that reads to the same bytes again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cinder;
    const auto floor = DungeonRoomData::Read({data, size});
    if (!floor) return 0;
    const Bytes written = DungeonRoomData::Write(*floor);
    const auto again = DungeonRoomData::Read(written);
    // The input itself is not compared, so Read may accept bytes that Write would lay out
    // differently.
    Require(again && DungeonRoomData::Write(*again) == written);
    return 0;
}
