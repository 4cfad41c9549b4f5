#include "client/modes/dungeons/room_builder.h"

#include <gtest/gtest.h>

#include "client/modes/dungeons/dungeon_room_definition.h"
#include "client/modes/dungeons/dungeon_room_views.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/object.h"
#include "tests/support/engine/engine_test.h"

namespace cinder::DungeonRoomData {
namespace {

/// Rooms built from hand-made room records.
class RoomBuilder : public EngineTest {
protected:
    void SetUp() override {
        app.RegisterComponents<DungeonRoomDefinition, DungeonDoorPoint, DungeonRoomTrigger, DungeonCorridorBlocker,
                               DungeonDoorBlocker>();
        RunFrames();
        const Asset<Texture> texture = Texture::Create("Room", 32, 32);
        assets.push_back({.sprite = std::make_shared<Sprite>("Плита", texture, Rect{0, 0, 32, 32})});
    }
    static Node Plain(std::string name, int32_t parent) { return {.parent = parent, .name = std::move(name)}; }
    static Comp Script(std::string type, std::string json = {}) {
        return {.type = CompType::Script, .typeName = std::move(type), .json = std::move(json)};
    }
    static Ref ToNode(int32_t node, int32_t comp = -1) {
        return {.kind = static_cast<uint8_t>(RefKind::Node), .node = node, .comp = comp};
    }
    Object* BuildRoom(const Room& room) { return Build(room, &assets, Vec3(5, 6, 0), Quat(), nullptr); }

    std::vector<DungeonRoomAssets::Resolved> assets;
};

TEST_F(RoomBuilder, ScriptDataComesOnceTheWholeRoomStandsAndASpriteSeesOnlyEarlierNodes) {
    Room room;
    room.nodes.push_back(Plain("Комната", -1));
    Comp definition = Script("CinderBarrow.Dungeons.DungeonRoomDefinition", R"({"roomId": "fight", "unknown": 3})");
    definition.refPaths = {"spawnPoint", "doors.Array.data[0]"};
    definition.refs = {ToNode(2), ToNode(2, 1)};
    room.nodes.back().comps.push_back(definition);
    Node plate = Plain("Плита", 0);
    Comp sprite{.type = CompType::SpriteRenderer,
                .sprite = {.kind = static_cast<uint8_t>(RefKind::Asset), .asset = 0},
                .sortingOrder = 7};
    plate.comps.push_back(sprite);
    room.nodes.push_back(plate);
    Node door = Plain("Дверь", 0);
    door.comps.push_back(Script("CinderBarrow.Dungeons.DungeonDoorPoint", R"({"doorId": "north"})"));
    room.nodes.push_back(door);

    Object* root = BuildRoom(room);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Position2D(), Vec2(5, 6));
    EXPECT_TRUE(root->IsActive());
    const auto* built = root->Get<DungeonRoomDefinition>();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->RoomId(), "fight");
    EXPECT_EQ(built->SpawnPoint().Get(), root->Find("Дверь"));
    // Departs from the written rule, under which an index past a list's end failed: the engine's lists grow to take
    // it, as the file's writer counted the list.
    ASSERT_EQ(built->Doors().size(), 1u);
    EXPECT_EQ(built->Doors()[0].Get(), root->Find("Дверь")->Get<DungeonDoorPoint>());
    const auto* renderer = root->Find("Плита")->Get<SpriteRenderer>();
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->GetSprite(), assets[0].sprite);
    EXPECT_EQ(renderer->SortingOrder(), 7);
    EXPECT_EQ(ComponentAt(root->Find("Дверь"), 1), root->Find("Дверь")->Get<DungeonDoorPoint>());
    EXPECT_FALSE(ComponentAt(root->Find("Дверь"), 0)) << "0 is the placement";
}

// Departs from the written builder, which indexed the built objects out of range for a parent that is not an earlier
// node: such a room is not built from the file, and the packed room stands in.
TEST_F(RoomBuilder, ARoomWhoseParentIsNoEarlierNodeIsNotBuilt) {
    Room room;
    room.nodes = {Plain("Комната", -1), Plain("Потерянный", 5)};
    const size_t before = Object::LiveCount();
    EXPECT_FALSE(BuildRoom(room));
    EXPECT_EQ(log.TakeErrors().size(), 1u);
    RunFrames();
    EXPECT_EQ(Object::LiveCount(), before) << "what was built of it is gone";
}

// Departs from the written builder in two ways that the room file's authors left open: malformed script data and a
// path index that is not a number are logged, and the component keeps its fields.
TEST_F(RoomBuilder, UnknownScriptsBadDataAndBadPathsAreLoggedAndTheRestIsBuilt) {
    Room room;
    room.nodes.push_back(Plain("Комната", -1));
    room.nodes.back().comps.push_back(Script("UnityEngine.Light"));
    Comp trigger = Script("DungeonRoomTrigger", "{not json");
    trigger.refPaths = {"roomId[x]"};
    trigger.refs = {ToNode(0)};
    room.nodes.back().comps.push_back(trigger);
    Object* root = BuildRoom(room);
    ASSERT_TRUE(root);
    EXPECT_TRUE(root->Get<DungeonRoomTrigger>());
    const std::vector<std::string> errors = log.TakeErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "[DungeonRoomData] Неизвестный скрипт UnityEngine.Light на «Комната»");
    EXPECT_NE(errors[1].find("Некорректные данные скрипта"), std::string::npos);
    EXPECT_NE(errors[2].find("Не удалось выставить DungeonRoomTrigger.roomId[x]"), std::string::npos);
    log.TakeWarnings();
}

}  // namespace
}  // namespace cinder::DungeonRoomData
