#include "client/modes/dungeons/dungeon_chest.h"

#include <gtest/gtest.h>

#include "client/modes/dungeons/dungeon_client_registry.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/platform/platform.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/modes/dungeon.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// A chest in a dungeon room, against the stand-in, which answers nothing of it here.
class DungeonChest : public Play {
protected:
    void SetUp() override {
        Play::SetUp();
        ASSERT_TRUE(EnterTheWorld());
        server.Replace(MessageId::DungeonChestOpenRequest);
        server.Replace(MessageId::DungeonChestTakeRequest);
        // The chest itself carries no id: it takes "chest" from the room around it, and the
        // responses are matched by that id.
        Object& room = Show(R"(<object name="ChestRoom">
            <DungeonRoomDefinition roomId="chest"/>
            <object name="DungeonChest"><DungeonChestView/></object>
          </object>)");
        chest = room.Find("DungeonChest")->Get<DungeonChestView>();
        ASSERT_TRUE(chest);
    }
    // The two frames let the message arrive and be handled, so a check may follow at once.
    template <class Record>
    void Push(const Record& record) {
        server.Client().Send(record);
        RunFrames(2);
    }
    DungeonChestUI& Panel() { return *DungeonChestUI::Instance; }

    DungeonChestView* chest = nullptr;
    // The amounts differ so that a stack can be told by its count, and the last name is one that
    // the catalogue lacks.
    const std::vector<CorpseLootSlot> threeStacks{
        {.item = "Мясо", .amount = 3}, {.item = "Шкура", .amount = 2}, {.item = "Неведомое", .amount = 1}};
};

TEST_F(DungeonChest, TakingAllEmptiesTheChestAsTheAnswersCome) {
    chest->OnInteractButton();
    RunFrames(2);
    EXPECT_TRUE(server.Received<DungeonChestOpenRequest>().empty()) << "outside a dungeon nothing is asked";
    EXPECT_EQ(log.TakeWarnings().back(), "[DungeonChest] Не в данже — игнорирую взаимодействие.");

    // Session 4 is what the open request must carry from now on.
    Push(DungeonEnterResponse{.success = true, .sessionId = 4});
    chest->OnInteractButton();
    RunFrames(2);
    const auto opens = server.Received<DungeonChestOpenRequest>();
    ASSERT_EQ(opens.size(), 1u);
    EXPECT_EQ(opens[0].sessionId, 4);
    EXPECT_EQ(opens[0].roomId, "chest");

    Push(DungeonChestOpenResponse{.success = true, .roomId = "chest", .items = threeStacks});
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(player.Read("ChestSlot0"), "3");
    // One piece shows no count, and an item that the catalogue does not know is still there to take.
    EXPECT_EQ(player.Read("ChestSlot2"), "");
    player.Click("DungeonChestTakeAll");
    // One request goes out for each stack, three here, all before the first answer.
    const auto takes = server.Received<DungeonChestTakeRequest>();
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_EQ(takes[1].itemName, "Шкура");
    EXPECT_EQ(takes[1].amount, 2);
    EXPECT_TRUE(Panel().IsOpen()) << "the panel waits for the answers";

    // An answer for another room with nothing left: were the room not compared, it would empty
    // this panel and close it.
    Push(DungeonChestTakeResponse{.success = true, .roomId = "other", .remainingItems = std::vector<CorpseLootSlot>{}});
    EXPECT_TRUE(Panel().IsOpen());
    // The panel takes over the list that the server says remains, here one stack of three, and
    // does not subtract by itself.
    Push(DungeonChestTakeResponse{
        .success = true, .roomId = "chest", .remainingItems = std::vector<CorpseLootSlot>{threeStacks[2]}});
    EXPECT_EQ(Panel().Items().size(), 1u);
    // An answer with no list of remaining items counts as nothing left, which closes the panel and
    // marks the chest empty.
    Push(DungeonChestTakeResponse{.success = true, .roomId = "chest"});
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_TRUE(chest->IsEmpty());
    chest->OnInteractButton();
    RunFrames(2);
    EXPECT_EQ(server.Received<DungeonChestOpenRequest>().size(), 1u) << "an emptied chest is not used again";
}

TEST_F(DungeonChest, ALockedChestNamesItsKeyAndAnEmptyOneStaysOpen) {
    Push(DungeonEnterResponse{.success = true, .sessionId = 4});
    Push(DungeonChestOpenResponse{.lockedByKey = true, .requiredKeyName = "Ключ лаборанта", .roomId = "chest"});
    EXPECT_TRUE(player.Sees(L::T("dungeon.need_item_key", "Ключ лаборанта")));
    EXPECT_FALSE(Panel().IsOpen());
    // Opened with no items, the chest gives a message and no panel. It is not marked as emptied,
    // unlike one whose items were taken.
    Push(DungeonChestOpenResponse{.success = true, .roomId = "chest"});
    EXPECT_TRUE(player.Sees(L::T("dungeon.chest_empty")));
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(chest->IsEmpty());
    Push(DungeonChestOpenResponse{.success = false});
    EXPECT_TRUE(player.Sees(L::T("dungeon.chest_unavailable")));
}

/// The same, on a phone.
class DungeonChestByTouch : public DungeonChest {
protected:
    void SetUp() override {
        // Set before the base SetUp, so that the world and its interface are built for a phone
        // from the start.
        Service<Platform>().isMobile = true;
        DungeonChest::SetUp();
    }
};

TEST_F(DungeonChestByTouch, TheHintSpeaksOfTapsInEitherLanguage) {
    Push(DungeonEnterResponse{.success = true, .sessionId = 4});
    chest->OnInteractButton();
    Push(DungeonChestOpenResponse{.success = true, .roomId = "chest", .items = threeStacks});
    ASSERT_TRUE(Panel().IsOpen());
    EXPECT_EQ(player.Read("DungeonChestHint"), "Двойное касание или перетаскивание в рюкзак забирает вещь.");
    // The panel stays open through the change, so its hint has to be written anew where it stands.
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("DungeonChestHint"), "Double-tap an item or drag it into the backpack to take it.");
    LocalizationManager::SetLanguage("ru");
}

}  // namespace
}  // namespace cinder
