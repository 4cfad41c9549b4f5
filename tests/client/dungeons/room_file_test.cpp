/*
 * Tests the binary room file from two sides: whole floors pass through Write and Read and must
 * come back equal, while hand-laid bytes go to Read alone and pin down field order and refusals.
 * FileBytes lays those bytes without calling Write, so a mistake made alike in Write and Read
 * still shows. Sample feeds the round trip and the truncation test, and OneNode wraps component or
 * override bytes in a file of one room and one node, so that a case spells out little beyond its
 * own bytes. A change of layout has to be made in these helpers and byte cases too.
 */
#include "shared/dungeons/room_file.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace cinder::DungeonRoomData {
namespace {

/// Builds a file by hand, field by field.
class FileBytes {
public:
    // These wrappers fix the width of what is appended: Byte(1) adds one byte and Int(1) four,
    // where Put would take the width from the type of its argument. Each returns the builder, so a
    // file reads as one chain in field order.
    FileBytes& Byte(uint8_t value) { return Put(value); }
    FileBytes& Int(int32_t value) { return Put(value); }
    FileBytes& Float(float value) { return Put(value); }
    // A count of zero or less appends nothing.
    FileBytes& Floats(int count, float value = 0) {
        for (int index = 0; index < count; ++index) Float(value);
        return *this;
    }
    FileBytes& Ints(int count, int32_t value = 0) {
        for (int index = 0; index < count; ++index) Int(value);
        return *this;
    }
    // The length goes into a single byte, so this suits texts of up to 127 bytes. From 128 on, the
    // top bit of that byte would tell the reader that another length byte follows. "hash" becomes
    // 4 and its four letters.
    FileBytes& String(std::string_view text) {
        Byte(static_cast<uint8_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    FileBytes& Raw(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
    // Splices in a piece built separately. The piece must be another builder, because a vector
    // cannot insert a range of its own elements.
    FileBytes& Raw(const FileBytes& more) {
        bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
        return *this;
    }
    /// Magic, version, hash and a string table.
    FileBytes& Header(std::initializer_list<std::string_view> strings, int32_t version = kVersion) {
        // The hash is stored inline ahead of the table, and the string count comes from the list,
        // so it always matches. Cases that need a wrong count lay out these fields themselves.
        Int(kMagic).Int(version).String("hash").Int(static_cast<int32_t>(strings.size()));
        for (const std::string_view text : strings) String(text);
        return *this;
    }
    /// A plain node with name and tag at string 0, up to its component count.
    FileBytes& NodeHead(int32_t parent = -1) {
        // The order here is the file's node order, and a missing or extra byte would shift
        // whatever follows. The rotation is three zeros and then 1, and the scale is three ones.
        Int(parent).Byte(0).Int(-1).Int(0).Byte(1).Int(0).Int(0);
        return Floats(3).Floats(3).Float(1).Floats(3, 1);
    }

    cinder::Bytes bytes;

private:
    // Copies the value's memory as it stands, so numbers take the byte order of the machine
    // running the test. T must be trivially copyable.
    template <class T>
    FileBytes& Put(T value) {
        const auto* raw = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), raw, raw + sizeof value);
        return *this;
    }
};

/// The collider block with a physics material of the given reference kind, which carries nothing more.
FileBytes ColliderBlock(uint8_t materialKind) {
    // The chain yields a reference to a temporary, and returning by value copies it before the
    // temporary dies. A kind that carries data, such as an asset reference, does not fit here, as
    // the float after the kind would be read as that data.
    return FileBytes().Raw({0, 0}).Int(0).Floats(2).Byte(materialKind).Float(0).Ints(7);
}

// The values differ from one another where fields of one type sit side by side, as in the colour
// and the size, so swapped fields fail the comparison. The negative layer ID and the mask with all
// bits set check that no bits are lost, and the second material is a reference of kind 0, without
// an asset.
Comp Sprite() {
    Comp comp;
    comp.type = CompType::SpriteRenderer;
    comp.sprite = {.kind = 1, .asset = 3};
    comp.color = {0.5f, 0.25f, 1, 0.75f};
    comp.flipX = true;
    comp.drawMode = 2;
    comp.size = {3, 4};
    comp.sortingLayerID = -912;
    comp.sortingOrder = 7;
    comp.materials = {{.kind = 1, .asset = 0}, {.kind = 0}};
    comp.renderingLayerMask = 0xFFFFFFFF;
    comp.allowOcclusionWhenDynamic = true;
    return comp;
}

// Gives the root five components of different types and the second node a run of overrides with
// different operands. A field added to the format should get a telling value here, or the round
// trip cannot notice its loss.
Floor Sample() {
    Floor floor;
    floor.sourceHash = "abc123";
    Room& room = floor.rooms["Gen_dungeon_1_floor1_a/Start"];
    Node root;
    root.name = "Start";
    root.comps.push_back(Sprite());
    Comp box{.type = CompType::BoxCollider, .enabled = false};
    box.isTrigger = true;
    box.offset = {1, -1};
    // Points at node 1, which is added further down: references go by index, so they may look
    // ahead. This one also carries a child path, which the script's references below leave empty.
    box.physicsMaterial = {.kind = 2, .node = 1, .path = {0, 2}, .comp = -1};
    box.boxSize = {10, 6};
    box.edgeRadius = 0.5f;
    box.autoTiling = true;
    box.callbackLayers = -1;
    root.comps.push_back(box);
    Comp edge{.type = CompType::EdgeCollider};
    edge.points = {{0, 0}, {1, 2}, {-3, 4}};
    edge.useAdjacentEndPoint = true;
    edge.adjacentStartPoint = {9, 8};
    root.comps.push_back(edge);
    Comp circle{.type = CompType::CircleCollider};
    circle.radius = 2.5f;
    root.comps.push_back(circle);
    Comp script{.type = CompType::Script};
    script.typeName = "CinderBarrow.Dungeons.DungeonRoom";
    script.json = R"({"roomId":"Комната 1"})";
    // Paths and references pair up by position: "door" takes the node reference and
    // "spawns.Array.data[1]" the asset reference. The two lists must stay equally long.
    script.refPaths = {"door", "spawns.Array.data[1]"};
    script.refs = {{.kind = 2, .node = 1, .comp = 0}, {.kind = 1, .asset = 5}};
    root.comps.push_back(script);
    room.nodes.push_back(root);

    Node door;
    door.parent = 0;
    door.instance = true;
    door.asset = 4;
    door.name = "Door";
    door.active = false;
    door.layer = 8;
    door.tag = "Door";
    door.pos = {1.5f, -2, 0};
    door.rot = Quat(0.5f, 0.5f, 0.5f, 0.5f);
    door.scale = {2, 2, 1};
    // Sets just the operation and the path. Which operand counts depends on the operation, so each
    // is filled in through back() right after its push, before the next push makes back() mean
    // another override.
    const auto change = [](OverrideOp op, std::vector<int32_t> path = {}) {
        Override made;
        made.op = op;
        made.path = std::move(path);
        return made;
    };
    door.overrides.push_back(change(OverrideOp::SetActive, {0}));
    door.overrides.back().b = true;
    door.overrides.push_back(change(OverrideOp::SetName, {1, 0}));
    door.overrides.back().s = "Створка";
    door.overrides.push_back(change(OverrideOp::SetLayer));
    door.overrides.back().i = 5;
    door.overrides.push_back(change(OverrideOp::SetTag));
    door.overrides.back().s = "Door";
    door.overrides.push_back(change(OverrideOp::SetPosition));
    door.overrides.back().v = {1, 2, 3};
    door.overrides.push_back(change(OverrideOp::SetRotation));
    door.overrides.back().q = Quat(0, 1, 0, 0);
    door.overrides.push_back(change(OverrideOp::SetScale));
    door.overrides.back().v = {-1, 1, 1};
    door.overrides.push_back(change(OverrideOp::EnableComp));
    door.overrides.back().comp = 2;
    door.overrides.push_back(change(OverrideOp::SetSortingLayer));
    door.overrides.back().comp = 1, door.overrides.back().i = 44;
    door.overrides.push_back(change(OverrideOp::SetSortingOrder));
    door.overrides.back().comp = 1, door.overrides.back().i = -3;
    door.overrides.push_back(change(OverrideOp::ApplyComp));
    door.overrides.back().comp = 3, door.overrides.back().data = script;
    // No component index is set, because AddComp has none in the file: a value put here would be
    // lost on writing and the round trip would fail.
    door.overrides.push_back(change(OverrideOp::AddComp, {0, 0, 1}));
    door.overrides.back().data = circle;
    room.nodes.push_back(door);

    // A room with one bare node and a room with no nodes bring empty lists into the round trip.
    floor.rooms["Gen_dungeon_1_floor1_a/Exit"].nodes.push_back(Node{.name = "Exit"});
    floor.rooms["Empty"];
    return floor;
}

// Equality of the floors alone would miss output that varies between runs over equal data, so the
// floor that was read is written again and must give the same bytes. The first four bytes are
// compared as text, which also fixes the byte order of the magic.
TEST(DungeonRoomFile, WhatIsWrittenReadsBackTheSame) {
    const Floor floor = Sample();
    const cinder::Bytes bytes = Write(floor);
    ASSERT_EQ(0, std::memcmp(bytes.data(), "DRM1", 4));
    const auto read = Read(bytes);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, floor);
    EXPECT_EQ(Write(*read), bytes);
}

// Each length byte holds seven bits, lowest first, with the top bit set when more follow. 128 is
// the first length to need two bytes, 300 becomes 0xAC 0x02, and 20000 passes 16383, the most that
// two can hold, and takes three.
TEST(DungeonRoomFile, LongTextsTakeSeveralLengthBytes) {
    Floor floor;
    floor.sourceHash = std::string(300, 'h');
    floor.rooms[std::string(20000, 'r')].nodes.push_back(Node{.name = std::string(128, 'n')});
    const auto read = Read(Write(floor));
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(*read, floor);
}

// Cuts the file at every length from zero to one byte short. Read must therefore need the very
// last byte, so a trailing field that may be absent would break this test.
TEST(DungeonRoomFile, EveryShortenedFileIsRefused) {
    const cinder::Bytes bytes = Write(Sample());
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(Read(ByteView(bytes).first(size))) << size;
    }
}

struct ByteCase {
    std::string_view name;
    FileBytes file;
    /// Empty: the file reads.
    std::string_view refusal;
    // Compared only when the file reads; a refused case leaves it at 0.
    size_t rooms = 0;
};

class DungeonRoomFileCases : public testing::TestWithParam<ByteCase> {};

// The refusal is matched as a whole text, so rewording an error in Read or changing which check
// comes first shows up here.
TEST_P(DungeonRoomFileCases, FollowTheRules) {
    const ByteCase& given = GetParam();
    const auto read = Read(given.file.bytes);
    if (given.refusal.empty()) {
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->rooms.size(), given.rooms);
    } else {
        ASSERT_FALSE(read);
        EXPECT_EQ(read.error(), given.refusal);
    }
}

/// One room "n" of one plain node, with the components and overrides given.
FileBytes OneNode(int32_t compCount, const FileBytes& comps, int32_t overrideCount = 0,
                  const FileBytes& overrides = {}) {
    // The numbers after the header are one room, its name at string 0 and one node. Both counts
    // are passed apart from their bytes, so a case can declare -1 or a million elements and supply
    // none.
    FileBytes file;
    file.Header({"n"}).Int(1).Int(0).Int(1).NodeHead().Int(compCount).Raw(comps).Int(overrideCount).Raw(overrides);
    return file;
}

// Negative counts are not all treated alike. For rooms, components and overrides they mean none,
// while for strings, nodes, paths, points, materials and script references they are refused. Huge
// counts with no bytes behind them must end in the ordinary early-end error. In the length cases,
// five bytes that decode to -1 and a length running into a sixth byte give the same refusal.
const ByteCase kCases[] = {
    {"Magic", FileBytes().Int(0x314D5245).Int(1).String("").Int(0).Int(0), "не файл комнат данжа"},
    {"Version", FileBytes().Header({}, 2).Int(0), "версия 2, ожидается 1"},
    {"NoRooms", FileBytes().Header({}).Int(0), "", 0},
    {"NegativeRooms", FileBytes().Header({}).Int(-1), "", 0},
    {"NegativeStrings", FileBytes().Int(kMagic).Int(1).String("").Int(-1).Int(0), "отрицательное число строк: -1"},
    {"EmptyTableAndARoom", FileBytes().Header({}).Int(1).Int(0).Int(0), "строка 0 вне таблицы из 0"},
    {"StrRefPastTheTable", FileBytes().Header({"a"}).Int(1).Int(1).Int(0), "строка 1 вне таблицы из 1"},
    {"NegativeStrRef", FileBytes().Header({"a"}).Int(1).Int(-1).Int(0), "строка -1 вне таблицы из 1"},
    {"NegativeNodes", FileBytes().Header({"a"}).Int(1).Int(0).Int(-1), "отрицательное число элементов: -1"},
    {"NodesPastTheEnd", FileBytes().Header({"a"}).Int(1).Int(0).Int(1'000'000'000), "файл кончается раньше времени"},
    {"LaterRoomReplaces", FileBytes().Header({"a"}).Int(2).Int(0).Int(0).Int(0).Int(0), "", 1},
    {"NoCompsNoOverrides", OneNode(-5, {}, -1), "", 1},
    {"UnknownComp", OneNode(1, FileBytes().Raw({6, 1})), "неизвестный тип компонента 6"},
    {"UnknownOp", OneNode(0, {}, 1, FileBytes().Int(0).Byte(8)), "неизвестная операция 8"},
    {"NegativeOverridePath", OneNode(0, {}, 1, FileBytes().Int(-1).Byte(1).Byte(1)),
     "отрицательное число элементов: -1"},
    // A material of kind 7 carries nothing after its kind.
    {"RefOfUnknownKind", OneNode(1, FileBytes().Raw({4, 1}).Raw(ColliderBlock(7)).Float(1)), "", 1},
    {"NegativePoints", OneNode(1, FileBytes().Raw({3, 1}).Raw(ColliderBlock(0)).Float(0).Int(-1)),
     "отрицательное число элементов: -1"},
    {"NegativeMaterials",
     OneNode(1, FileBytes().Raw({1, 1, 0}).Floats(4).Raw({0, 0}).Int(0).Floats(2).Int(0).Float(0).Ints(4).Int(-2)),
     "отрицательное число элементов: -2"},
    {"NegativeScriptRefs", OneNode(1, FileBytes().Raw({5, 1}).Int(0).Int(0).Int(-1)),
     "отрицательное число элементов: -1"},
    {"ScriptRefsPastTheEnd", OneNode(1, FileBytes().Raw({5, 1}).Int(0).Int(0).Int(1'000'000)),
     "файл кончается раньше времени"},
    {"SixLengthBytes", FileBytes().Int(kMagic).Int(1).Raw({0x80, 0x80, 0x80, 0x80, 0x80, 0x01}),
     "неверная длина строки"},
    {"NegativeLength", FileBytes().Int(kMagic).Int(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x0F}), "неверная длина строки"},
    {"LengthPastTheEnd", FileBytes().Int(kMagic).Int(1).Raw({0x05, 'a'}), "файл кончается раньше времени"},
    {"StringsPastTheEnd", FileBytes().Int(kMagic).Int(1).String("").Int(0x7FFFFFFF), "файл кончается раньше времени"},
};

// The generator turns the case name into part of the test name, so names must be unique and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(, DungeonRoomFileCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each override is a path count, the path, the operation and then its operands. The first reads as
// path {3}, operation 10, component 2, flag 1. Neighbouring numbers differ, so operands read in
// the wrong order give a wrong field.
TEST(DungeonRoomFile, OperandsAreReadInTheirOrder) {
    const FileBytes circle = FileBytes().Raw({4, 0}).Raw(ColliderBlock(0)).Float(2.5f);
    const auto read = Read(OneNode(0, {}, 4,
                                   FileBytes()
                                       .Int(1)
                                       .Int(3)
                                       .Byte(10)
                                       .Int(2)
                                       .Byte(1)
                                       .Int(0)
                                       .Byte(11)
                                       .Int(3)
                                       .Int(9)
                                       .Int(0)
                                       .Byte(20)
                                       .Int(4)
                                       .Raw(circle)
                                       .Int(0)
                                       .Byte(30)
                                       .Raw(circle))
                               .bytes);
    ASSERT_TRUE(read) << read.error();
    const Node& node = read->rooms.at("n").nodes.at(0);
    // The file holds 0, 0, 0, 1 and the constructor gets 1 first: the scalar part is last in the
    // file but first in Quat.
    EXPECT_EQ(node.rot, Quat(1, 0, 0, 0));
    EXPECT_EQ(node.scale, Vec3(1, 1, 1));
    ASSERT_EQ(node.overrides.size(), 4u);
    EXPECT_EQ(node.overrides[0].path, std::vector<int32_t>{3});
    EXPECT_EQ(node.overrides[0].comp, 2);
    EXPECT_TRUE(node.overrides[0].b);
    EXPECT_EQ(node.overrides[1].comp, 3);
    EXPECT_EQ(node.overrides[1].i, 9);
    EXPECT_EQ(node.overrides[2].comp, 4);
    EXPECT_EQ(node.overrides[2].data.radius, 2.5f);
    EXPECT_FALSE(node.overrides[2].data.enabled);
    // Operation 30 is followed directly by the component, so the index keeps its default.
    EXPECT_EQ(node.overrides[3].comp, 0);
    EXPECT_EQ(node.overrides[3].data.type, CompType::CircleCollider);
}

}  // namespace
}  // namespace cinder::DungeonRoomData
