#include "client/shell/localization/l.h"
#include "client/social/emotes/emote_ui.h"
#include "client/social/emotes/emote_unlock_state.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/controls/button.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/belongings.h"

namespace cinder {
namespace {

/// The emote panel, opened from the inventory, against the stand-in, which gives a new character three emotes.
class Emotes : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        player.Press(KeyCode::I).Click("Emotes");
        ASSERT_TRUE(EmoteUI::IsOpen());
        ASSERT_TRUE(RunUntil([] { return EmoteUnlockState::Loaded(); }));
    }

    // The card must be in the scene; a locked one is, with only its button off.
    static bool Plays(std::string_view card) { return Scenes::FindObject(card)->Require<Button>().IsInteractable(); }
};

TEST_F(Emotes, OnlyKnownOwnedEmotesPlayAndEscapeCloses) {
    EXPECT_TRUE(Plays("EmoteHandstand"));
    // The new list replaces the old one, so Handstand, playable a line earlier, locks. Jump named
    // twice and the unknown kind 99 must not spoil the rest.
    server.Client().Send(EmoteUnlocksMsg{
        .playerId = 5, .loaded = true, .owned = {EmoteKind::Jump, EmoteKind::Jump, static_cast<EmoteKind>(99)}});
    RunFrames(3);
    EXPECT_TRUE(Plays("EmoteJump"));
    EXPECT_FALSE(Plays("EmoteHandstand"));
    EXPECT_EQ(player.Read("EmoteHandstand/Description"), L::T("emote.unlock.row"));
    player.Click("EmoteJump");
    RunFrames(2);
    ASSERT_FALSE(server.Received<EmotePlayRequestMsg>().empty());
    EXPECT_EQ(server.Received<EmotePlayRequestMsg>().back().emote, EmoteKind::Jump);
    EXPECT_TRUE(EmoteUI::IsOpen()) << "the panel stays open";

    // Common cards come first, and cards of one rarity by their kind.
    const Object& cards = *Scenes::FindObject("EmoteCards");
    // Handstand is locked by now and still stands before the owned Jump, so owning does not
    // reorder the cards.
    EXPECT_EQ(cards.Child(0).Name(), "EmoteHandstand");
    EXPECT_EQ(cards.Child(5).Name(), "EmoteSurrender");

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(EmoteUI::IsOpen());
}

TEST_F(Emotes, AUsedTokenUnlocksItsEmoteAndIsSpentOnlyOnce) {
    EmoteUI::Instance->Close();
    auto& carried = standin::BelongingsOf(*server.Client().character).inventory;
    carried[0] = {.item = "Эмоция: брейк-данс", .amount = 1};
    carried[1] = {.item = "Эмоция: брейк-данс", .amount = 1};
    // Filling the slots tells the client nothing; each changed slot has to be sent.
    standin::SendSlotState(server.Client(), SlotType::Inventory, 0);
    standin::SendSlotState(server.Client(), SlotType::Inventory, 1);
    RunFrames(3);
    EXPECT_FALSE(EmoteUnlockState::IsUnlocked(EmoteKind::Breakdance));
    player.Press(KeyCode::I).Click("InventoryWindow/Slot0").Click("ItemButtons/Use");
    ASSERT_TRUE(RunUntil([] { return EmoteUnlockState::IsUnlocked(EmoteKind::Breakdance); }, 2s));
    EXPECT_TRUE(carried[0].IsEmpty());

    // The second token of the same emote is kept: the client says so and sends nothing.
    server.ForgetReceived();
    player.Click("InventoryWindow/Slot1").Click("ItemButtons/Use");
    RunFrames(3);
    // ForgetReceived dropped the first token's request, so any request found here would come from
    // the second click.
    EXPECT_TRUE(server.Received<InventoryUseItemRequest>().empty());
    EXPECT_FALSE(carried[1].IsEmpty());
}

TEST_F(Emotes, AListWithoutAPlayerCountsAsNotLoadedAndStopAlwaysPlays) {
    // Player 0 outweighs loaded = true: the state that SetUp saw loaded falls back to not loaded,
    // and Jump stays locked.
    server.Client().Send(EmoteUnlocksMsg{.playerId = 0, .loaded = true, .owned = {EmoteKind::Jump}});
    RunFrames(3);
    EXPECT_FALSE(EmoteUnlockState::Loaded());
    EXPECT_FALSE(Plays("EmoteJump"));
    player.Click("EmoteStop");
    RunFrames(2);
    ASSERT_FALSE(server.Received<EmotePlayRequestMsg>().empty());
    EXPECT_EQ(server.Received<EmotePlayRequestMsg>().back().emote, EmoteKind::None);
}

TEST_F(Emotes, AClosedConnectionLocksTheCardsAndStopSaysSo) {
    const size_t before = server.Received<EmotePlayRequestMsg>().size();
    server.MainServer().Stop();
    ASSERT_TRUE(RunUntil([] { return !EmoteUnlockState::Loaded(); }));
    EXPECT_FALSE(Plays("EmoteHandstand"));
    // None needs no unlock, so only the lost connection can hold this request back.
    EmoteUI::Instance->PlayEmote(EmoteKind::None);
    RunFrames(2);
    EXPECT_EQ(server.Received<EmotePlayRequestMsg>().size(), before);
    EXPECT_TRUE(player.Sees(L::T("emote.no_connection")));
}

}  // namespace
}  // namespace cinder
