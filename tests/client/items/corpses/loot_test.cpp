#include <algorithm>
#include <string_view>

#include <gmock/gmock.h>

#include "client/items/containers/corpse_slot_ui.h"
#include "client/items/corpses/loot_panel_ui.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/player/downed_ui.h"
#include "client/player/input/player_input_client.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/platform/platform.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/catalogs/locations/seasonal_event_catalog.h"
#include "shared/protocol/messages/items/corpse.h"
#include "shared/protocol/messages/world/companion.h"
#include "tests/client/items/corpses/remains_test.h"
#include "tests/support/locations/spawned_kinds.h"
#include "tools/standin/features/belongings.h"
#include "tools/standin/features/party.h"
#include "tools/standin/features/remains.h"

namespace cinder {
namespace {

/// A player in the world with a dead wolf at his feet.
class Looting : public Play {
protected:
    // The order matters: the input exists only some time after the player enters the world, the
    // corpse is placed from his position, and Current() reads through `input`. The fixture is
    // ready once the wolf is the object at hand, because TryInteractCurrentObject() acts on that
    // object.
    void SetUp() override {
        ASSERT_TRUE(PlayAs());
        ASSERT_TRUE(RunUntil([] { return PlayerInputClient::Instance() != nullptr; }, 30s));
        input = PlayerInputClient::Instance();
        const Vec2 feet = input->Owner().Position2D();
        // Id 1 is the number by which the tests address this corpse in messages and registry
        // lookups. It lies 0.4 to the side of the player, near enough to become the object at hand
        // without a step.
        standin::LeaveCorpse(server, server.Client().character->scene,
                             {.id = 1, .pos = feet + Vec2(0.4f, 0), .displayName = "Волк", .alive = false});
        ASSERT_TRUE(RunUntil([&] { return Current() != nullptr; }));
        panel = LootPanelUI::Instance.Get();
        ASSERT_TRUE(panel);
    }

    // Null both when nothing is at hand and when the object at hand carries no CorpseView, so
    // callers need not tell the two apart.
    CorpseView* Current() const {
        const Object* current = input->CurrentInteractionObject();
        return current ? current->Get<CorpseView>() : nullptr;
    }
    std::vector<CorpseTakeLootRequestMsg> Requests() {
        RunFrames(2);
        return server.Received<CorpseTakeLootRequestMsg>();
    }
    /// Searches the corpse and returns whether its loot showed within the search's three seconds and a little.
    [[nodiscard]] bool Search() {
        input->TryInteractCurrentObject();
        // Returns as soon as the panel shows. False means that the whole 3.5 seconds passed
        // without it.
        return RunUntil([&] { return panel->IsVisible(); }, 3500ms);
    }
    // Cells count from zero in the order of the corpse's loot, so the wolf's meat is in cell 0 and
    // its fang in cell 2.
    CorpseSlotUI& Slot(int i) { return panel->Owner().Part<CorpseSlotUI>(fmt::format("LootSlot{}", i)); }
    /// The server gives the corpse at hand `stacks` bandages, as many stacks as a fallen player's bag may leave.
    void Crowd(int stacks) {
        std::vector<CorpseState> corpses = standin::CorpsesIn(server, server.Client().character->scene);
        const auto atHand = std::ranges::find(corpses, Current()->Id, &CorpseState::id);
        // A fatal assertion in a helper ends just the helper, which is why the tests wrap their
        // calls of Crowd in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(atHand, corpses.end());
        atHand->loot = std::vector<CorpseLootSlot>(stacks, {.item = "Бинт", .amount = 1});
        server.Client().Send(CorpseDeltaMsg{.serverTime = atHand->spawnTime, .items = std::vector{*atHand}});
        RunFrames(3);
    }
    /// The cells of the loot that show.
    std::vector<const Object*> ShownCells() const {
        // Points at the live cells in the scene and leaves out those switched off. Take the list
        // anew after the loot changes, since the set of cells on show changes with it.
        std::vector<const Object*> cells;
        for (const Object& cell : panel->Owner().Part("LootSlots").Children()) {
            if (cell.IsActive()) cells.push_back(&cell);
        }
        return cells;
    }

    // Neither pointer is owned here. Both are filled in by SetUp, and the helpers use them without
    // a null check.
    PlayerInputClient* input = nullptr;
    LootPanelUI* panel = nullptr;
};

// Leaves one corpse for each creature that is not seasonal and compares the sprite on its body
// with the one stored under the creature's name, so the wolf's must be "Corpses/Волк".
TEST_F(Looting, EveryCreatureThatCanBeSpawnedLeavesACorpseOfItsOwnBuild) {
    // The seasonal creatures fall as their rigs show.
    const Vec2 feet = input->Owner().Position2D();
    // Starts well above the fixture's wolf, which has id 1. It grows only for creatures that get a
    // corpse, so afterwards `id - 100` is the number of corpses tried.
    int32_t id = 100;
    for (const int32_t kind : KindsThatCanBeSpawned()) {
        const std::string_view name = NpcCatalog::NameFor(kind);
        if (SeasonalEventCatalog::IsSeasonalNpcKind(kind)) continue;
        standin::LeaveCorpse(server, server.Client().character->scene,
                             {.id = ++id, .pos = feet + Vec2(0, 3), .displayName = std::string(name), .alive = false});
        CorpseView* view = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            // Cleared on every attempt, so the result always comes from the registry's present
            // views and not from an earlier look.
            view = nullptr;
            for (CorpseView* each : CorpseClientRegistry::Instance->Views()) {
                if (each->State.npcName == name) view = each;
            }
            return view != nullptr;
        })) << name;
        const Object* body = view->Owner().Find("Visual/Тело");
        ASSERT_TRUE(body) << name;
        EXPECT_EQ(body->Get<SpriteRenderer>()->GetSprite(), Resources::Load<Sprite>("Corpses/" + std::string(name)))
            << name;
    }
    // Without this floor, an empty or shortened list of kinds would let the loop pass having
    // checked little or nothing.
    EXPECT_GE(id - 100, 28);
}

// Follows one corpse from the search to its last stack, telling the requests apart by their
// fields: the search sends no item and the amount -1, a double click sends the item's name and the
// amount 0, and taking everything sends no item.
TEST_F(Looting, ASearchedCorpseShowsItsLootAndGivesAStackOrEverything) {
    // Read before the interaction, so that the measured time covers the whole search, including
    // the frames that the checks below run.
    const double began = Time::Now();
    input->TryInteractCurrentObject();
    RunFrames(3);
    ASSERT_EQ(Requests().size(), 1u);
    EXPECT_EQ(Requests()[0].amount, -1);
    EXPECT_EQ(Requests()[0].item, "");
    // The request goes out when the search begins, but the loot must stay hidden until the count
    // is over.
    EXPECT_FALSE(panel->IsVisible());
    ASSERT_TRUE(RunUntil([&] { return panel->IsVisible(); }, 3500ms));
    EXPECT_NEAR(Time::Now() - began, input->maxTimeObisk, 0.05) << "the search takes three seconds";
    EXPECT_TRUE(player.Sees("Рюкзак"));  // The inventory opens beside it.
    EXPECT_EQ(player.Read("LootOwner"), "Волк");
    // The creature's name is the title of a window, in a strip level with the inventory's own.
    const auto title = [&](std::string_view path) {
        const Rect area = player.Find(path).Require<UiRect>().ScreenArea();
        // Position and height are compared without x or width, because the two titles share a
        // strip but belong to different windows.
        return std::pair(area.y, area.height);
    };
    EXPECT_EQ(title("LootSheet/Header/LootOwner"), title("InventoryWindow/Header/Title"));
    EXPECT_EQ(player.Find("LootOwner").Require<Label>().FontSize(),
              player.Find("InventoryWindow/Header/Title").Require<Label>().FontSize());
    // It lies over the equipment, as far from the backpack as the inventory's columns stand apart.
    const auto area = [&](std::string_view path) { return player.Find(path).Require<UiRect>().ScreenArea(); };
    // The gap runs from the right edge of one column to the left edge of the next. If the
    // equipment ended at 300 and the backpack began at 310, it would be 10, and the loot's sheet
    // would have to end at 300 too.
    const float columnsApart = area("BackpackColumn").x - area("EquipmentColumn").Right();
    EXPECT_EQ(area("BackpackColumn").x - area("LootSheet").Right(), columnsApart);
    EXPECT_TRUE(player.Read("LootHint").starts_with("Двойной щелчок"));
    EXPECT_EQ(Slot(0).ItemId(), "Мясо");
    EXPECT_EQ(Slot(2).ItemId(), "Клык");
    // The wolf leaves three stacks, so cell 3 is empty, yet the panel still shows its first eight
    // cells, up to number 7.
    EXPECT_FALSE(Slot(3).HasItem());
    EXPECT_TRUE(Slot(7).Owner().IsActive());

    // Unanswered, the take keeps the panel locked.
    server.Replace(MessageId::CorpseTakeLootRequest);
    player.DoubleClick("LootSlot0");
    const auto taken = Requests();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[1].item, "Мясо");
    EXPECT_EQ(taken[1].amount, 0);
    // The lock is seen on a cell other than the one clicked, which shows that it holds beyond the
    // stack being taken.
    EXPECT_FALSE(Slot(1).IsInteractable());
    server.Restore(MessageId::CorpseTakeLootRequest);
    // The answer is written by hand and returns the loot just as the client already has it. It
    // therefore unlocks the panel without removing anything, and the meat is still in cell 0
    // further down.
    server.Client().Send(CorpseTakeLootResponseMsg{
        .ok = true, .corpseId = 1, .remainingLoot = CorpseClientRegistry::Instance->Find(1)->loot});
    RunFrames(2);
    ASSERT_TRUE(Slot(1).IsInteractable());

    player.DoubleClick("LootSlot1");
    RunFrames(3);
    // Taking the middle stack leaves a gap: the meat before it stays where it was, and the cell
    // itself is empty.
    EXPECT_FALSE(Slot(1).HasItem());
    EXPECT_TRUE(Slot(0).HasItem());

    player.Click("LootTakeAll");
    // With the last loot gone, the panel closes, the inventory that opened with it closes too, and
    // the corpse is no longer at hand.
    RunFrames(4);
    EXPECT_EQ(Requests().back().item, "");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(player.Sees("Рюкзак"));
    EXPECT_FALSE(Current());
}

TEST_F(Looting, TheCardOfATakenStackGivesWayUnlessThePlayerChoseSomethingElse) {
    ASSERT_TRUE(Search());
    // Reads the name on the inventory's item card, which serves both the loot and the backpack.
    // With nothing chosen it holds the invitation to choose an item.
    const auto card = [&] { return player.Read("InventoryUI.name_predmet"); };
    player.Click("LootSlot2");
    EXPECT_EQ(card(), "Клык");
    player.DoubleClick("LootSlot2");
    RunFrames(3);
    ASSERT_FALSE(Slot(2).HasItem());
    EXPECT_EQ(card(), "Выберите предмет");

    // A stack of the backpack chosen after the meat keeps its card when somebody else takes the meat.
    player.Click("LootSlot0");
    ASSERT_EQ(card(), "Мясо");
    player.Click("InventoryWindow/Slot0");
    const std::string own = card();
    // Guards the comparison at the end: if the backpack's first stack were meat as well, an
    // unchanged card would prove nothing.
    ASSERT_NE(own, "Мясо");
    // A copy of the client's state, with the first stack blanked and not erased. Erasing it would
    // move the later stacks one cell forward, and cell 0 would not become empty.
    CorpseState rest = *CorpseClientRegistry::Instance->Find(1);
    (*rest.loot)[0] = {};
    server.Client().Send(CorpseDeltaMsg{.serverTime = 50, .items = std::vector{rest}});
    RunFrames(3);
    ASSERT_FALSE(Slot(0).HasItem());
    EXPECT_EQ(card(), own);
}

TEST_F(Looting, ARefusedTakeSaysWhyAndUnlocksThePanel) {
    ASSERT_TRUE(Search());
    // Put in place after the search, because the search sends the same kind of request and would
    // be refused along with the take.
    server.Replace(MessageId::CorpseTakeLootRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(CorpseTakeLootResponseMsg{.ok = false, .corpseId = 1, .error = "Не хватает места в инвентаре"});
    });
    player.Click("LootTakeAll");
    RunFrames(3);
    EXPECT_TRUE(player.Sees("Не хватает места в инвентаре"));
    EXPECT_TRUE(panel->IsVisible());
    // The request to take everything must be forgotten on a refusal, as the panel stays open and
    // the player can try again.
    EXPECT_FALSE(panel->WasTakeAllRequestedFor(1));
    EXPECT_TRUE(Slot(0).IsInteractable());
}

TEST_F(Looting, ATakeAllIntoANearlyFullBagTakesWhatFitsAndSaysTheRestStays) {
    ASSERT_TRUE(Search());
    standin::Belongings& belongings = standin::BelongingsOf(*server.Client().character);
    standin::SizeBelongings(belongings);
    bool oneLeft = false;
    // Skips the first free slot and fills each later one with cloth. With slots 3, 4 and 5 free,
    // slot 3 stays free and 4 and 5 are filled, leaving room for exactly one new stack.
    for (standin::StoredSlot& slot : belongings.inventory) {
        if (!slot.IsEmpty()) continue;
        if (!oneLeft) {
            oneLeft = true;
            continue;
        }
        slot = {.item = "Ткань", .amount = 1};
    }
    // If the bag had no free slot to begin with, the test would show a plain refusal and not a
    // take in part.
    ASSERT_TRUE(oneLeft);
    player.Click("LootTakeAll");
    RunFrames(4);
    EXPECT_TRUE(player.Sees("Не хватает места в инвентаре"));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(panel->WasTakeAllRequestedFor(1));
    EXPECT_FALSE(Slot(0).HasItem());      // The meat took the last free slot,
    EXPECT_EQ(Slot(2).ItemId(), "Клык");  // and the fang is left to take when there is room.
    EXPECT_TRUE(Slot(2).IsInteractable());
}

TEST_F(Looting, WalkingOffCancelsTheSearchAndClosingTheInventoryKeepsThePanelShutUntilThePlayerLeaves) {
    input->TryInteractCurrentObject();
    player.Hold(KeyCode::W, 300ms);
    // Here the wait is meant to run out: it lasts longer than a full search, so a search that went
    // on in secret would open the panel and fail the test.
    EXPECT_FALSE(RunUntil([&] { return panel->IsVisible(); }, 3500ms));
    EXPECT_FALSE(input->isTimerRunning);

    // As long a step back as the step away, which brings the corpse within reach again.
    player.Hold(KeyCode::S, 300ms);
    ASSERT_TRUE(RunUntil([&] { return Current() != nullptr; }));
    ASSERT_TRUE(Search());
    InventoryUI::Instance->CloseInventory();
    EXPECT_TRUE(RunUntil([&] { return !panel->IsVisible(); }, 1s));
    // An inspected corpse opens at once when the player uses it again.
    input->TryInteractCurrentObject();
    RunFrames(2);
    EXPECT_TRUE(panel->IsVisible());
}

// The loot's own close button shuts it for as long as he stands at the corpse, and leaves the bag open.
TEST_F(Looting, ItsCloseButtonKeepsThePanelShutUntilThePlayerUsesTheCorpseAgain) {
    ASSERT_TRUE(Search());
    player.Click("CloseLoot");
    // The player stands at the corpse for a second, time enough for a panel that opens by itself
    // to show.
    RunFor(1s);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(InventoryUI::Instance->IsOpen());
    input->TryInteractCurrentObject();
    RunFrames(2);
    EXPECT_TRUE(panel->IsVisible());
}

TEST_F(Looting, BeingDownedStopsTheSearchAndLeavesTheWayUpClear) {
    input->TryInteractCurrentObject();
    RunFrames(5);
    // Makes sure that a search is under way. Otherwise the checks that it has stopped would pass
    // without anything having been stopped.
    ASSERT_TRUE(input->isTimerRunning);
    standin::DownPlayer(server, server.Client(), "Волк");
    ASSERT_TRUE(RunUntil([] { return DownedUI::Existing()->IsSelfShown(); }, 2s));
    EXPECT_FALSE(RunUntil([&] { return panel->IsVisible(); }, 3500ms));
    EXPECT_FALSE(input->isTimerRunning);
    // Using the corpse while downed starts nothing either.
    input->TryInteractCurrentObject();
    EXPECT_FALSE(RunUntil([&] { return panel->IsVisible(); }, 3500ms));

    player.Click("Встать");
    ASSERT_TRUE(RunUntil([] { return !DownedUI::Existing()->IsSelfShown(); }, 2s));
    // A full search succeeds once he is up, so being downed left nothing behind that blocks the
    // next one.
    EXPECT_TRUE(Search());
}

TEST_F(Looting, AFailedServerSearchWithoutAReasonSaysItWasInterrupted) {
    const int32_t me = PlayerClientRegistry::Instance->LocalConnectionId;
    // The search is started by the server's message alone, without the player using the corpse.
    // The client takes it for its own because the looter's id is that of the local connection.
    server.Client().Send(CorpseLootStartedMsg{.corpseId = 1, .looterId = me, .duration = 2});
    RunFrames(3);
    EXPECT_TRUE(input->isTimerRunning);
    // No reason is sent with the failure, so the text checked below has to come from the client.
    server.Client().Send(CorpseLootFinishedMsg{.corpseId = 1, .looterId = me, .success = false});
    RunFrames(3);
    EXPECT_FALSE(input->isTimerRunning);
    EXPECT_TRUE(player.Sees("Обыск прерван"));
}

TEST_F(Looting, ACompanionsSearchOpensTheCorpseAtOnce) {
    input->TryInteractCurrentObject();
    RunFrames(5);
    ASSERT_TRUE(input->isTimerRunning);
    // Comes a few frames into a search of three seconds, so the panel can open now only because of
    // this message.
    server.Client().Send(CompanionCorpseSearchedMsg{.corpseId = 1});
    RunFrames(3);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(input->isTimerRunning);
}

// The server may answer the search with a loot action of its own; the companion's search ends the client's count,
// not that action.
TEST_F(Looting, ACompanionsSearchDuringTheServersLootActionLeavesThatActionRunning) {
    input->TryInteractCurrentObject();
    RunFrames(5);
    ASSERT_TRUE(input->isTimerRunning);
    const int32_t me = PlayerClientRegistry::Instance->LocalConnectionId;
    // Lasts far longer than the frames run below, so the action cannot run out by itself and be
    // mistaken for one that was stopped.
    server.Client().Send(CorpseLootStartedMsg{.corpseId = 1, .looterId = me, .duration = 5});
    RunFrames(3);
    server.Client().Send(CompanionCorpseSearchedMsg{.corpseId = 1});
    RunFrames(3);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(input->isTimerRunning);
    EXPECT_EQ(input->anim->GetInt(PlayerInputClient::ANIM_BODY), PlayerInputClient::BODY_LOOT);

    server.Client().Send(CorpseLootFinishedMsg{.corpseId = 1, .looterId = me, .success = true});
    RunFrames(3);
    EXPECT_FALSE(input->isTimerRunning);
    EXPECT_EQ(input->anim->GetInt(PlayerInputClient::ANIM_BODY), PlayerInputClient::IDLE);
}

TEST_F(Looting, AnotherPlayersLootingLeavesTheLocalPlayerAsHeIs) {
    // The looter's id is not that of the local connection, so neither the timer nor the pose of
    // the local player may change, and no animator is found for it.
    server.Client().Send(CorpseLootStartedMsg{.corpseId = 1, .looterId = 9999, .duration = 2});
    RunFrames(3);
    EXPECT_FALSE(input->isTimerRunning);
    EXPECT_EQ(input->anim->GetInt(PlayerInputClient::ANIM_LEGS), PlayerInputClient::IDLE);
    EXPECT_EQ(input->ResolveLootAnimator(9999), nullptr);
}

TEST_F(Looting, TheCorpseShownInThePanelStaysUntilThePanelLetsItGo) {
    ASSERT_TRUE(Search());
    std::vector<int32_t> removed;
    CorpseClientRegistry::Instance->OnCorpseRemoved.Subscribe([&](int32_t id) { removed.push_back(id); });
    CorpseState gone = *CorpseClientRegistry::Instance->Find(1);
    // An end at 0 in a message stamped 50 is long past, so the client learns that the corpse's
    // time is over.
    gone.destroyTime = 0;
    server.Client().Send(CorpseDeltaMsg{.serverTime = 50, .items = std::vector{gone}});
    RunFrames(3);
    EXPECT_TRUE(CorpseClientRegistry::Instance->Find(1));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(removed.empty());

    // Closing lets go of the corpse, and the removal put off until now goes through, announced
    // exactly once.
    panel->Close();
    RunFrames(2);
    EXPECT_EQ(removed, std::vector<int32_t>{1});
    EXPECT_FALSE(CorpseClientRegistry::Instance->Find(1));
    CorpseView* view = nullptr;
    // Either outcome counts as gone: no entry for the corpse, or an entry whose view is null.
    EXPECT_FALSE(CorpseClientRegistry::Instance->TryGetView(1, view) && view);
}

TEST_F(Looting, ATakeFromACorpseThatHasGoneSaysSoAndClosesItsPanel) {
    ASSERT_TRUE(Search());
    // It lies its time out while the panel shows it, which keeps it; the server has let it go.
    CorpseState gone = *CorpseClientRegistry::Instance->Find(1);
    gone.destroyTime = 0;
    server.Client().Send(CorpseDeltaMsg{.serverTime = 50, .items = std::vector{gone}});
    // Each take is now answered with a refusal that also marks the corpse as removed. That mark is
    // what sets this case apart from the plain refusal, after which the panel stays open.
    server.Replace(MessageId::CorpseTakeLootRequest, [](standin::Peer& peer, PayloadView) {
        peer.Send(
            CorpseTakeLootResponseMsg{.ok = false, .corpseId = 1, .error = "Труп уже исчез", .corpseRemoved = true});
    });
    RunFrames(3);
    ASSERT_TRUE(panel->IsVisible());
    player.Click("LootTakeAll");
    RunFrames(4);
    EXPECT_TRUE(player.Sees("Труп уже исчез"));
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(CorpseClientRegistry::Instance->Find(1));
    EXPECT_FALSE(Current());
}

TEST_F(Looting, TheGameEndingWithTheLootShownPutsThePanelAwayWithoutAWarning) {
    ASSERT_TRUE(Search());
    // Empties the log of what was written earlier, so that the next reading holds just the
    // warnings of the quitting itself.
    log.TakeWarnings();
    session.Quit();
    EXPECT_THAT(log.TakeWarnings(), testing::IsEmpty());
    session.Restart();
}

// A corpse with more stacks than the panel's first cells shows each stack in a cell of its own, row after row, and
// none on top of another.
TEST_F(Looting, ALootLongerThanTheFirstCellsLaysEveryStackInACellOfItsOwn) {
    ASSERT_TRUE(Search());
    ASSERT_NO_FATAL_FAILURE(Crowd(12));
    const std::vector<const Object*> cells = ShownCells();
    ASSERT_EQ(cells.size(), 12u);
    // Compares each pair once, which for 12 cells makes 66 comparisons.
    for (size_t i = 0; i < cells.size(); ++i) {
        for (size_t j = i + 1; j < cells.size(); ++j) {
            EXPECT_FALSE(cells[i]->Require<UiRect>().ScreenArea().Overlaps(cells[j]->Require<UiRect>().ScreenArea()))
                << "cells " << i << " and " << j << " lie over each other";
        }
    }

    // Taken down to two stacks, it shows the first eight cells again, the two stacks in front.
    ASSERT_NO_FATAL_FAILURE(Crowd(2));
    EXPECT_EQ(ShownCells().size(), 8u);
    EXPECT_TRUE(Slot(1).HasItem());
    EXPECT_FALSE(Slot(2).HasItem());
    EXPECT_FALSE(Slot(7).HasItem());
}

/// The same, on a phone.
class LootingByTouch : public Looting {
protected:
    void SetUp() override {
        // Set before the base builds the world and its interface, so that they start out on a
        // phone.
        Service<Platform>().isMobile = true;
        Looting::SetUp();
    }
};

TEST_F(LootingByTouch, TheHintSpeaksOfTapsInEitherLanguage) {
    ASSERT_TRUE(Search());
    EXPECT_EQ(player.Read("LootHint"), "Двойное касание или перетаскивание в рюкзак забирает вещь.");
    // The sheet is open during the change, so its hint has to be rewritten in place. The language
    // is held outside the fixture and would carry over into later tests, hence the return to
    // Russian.
    LocalizationManager::SetLanguage("en");
    RunFrames(2);
    EXPECT_EQ(player.Read("LootHint"), "Double-tap an item or drag it into the backpack to take it.");
    LocalizationManager::SetLanguage("ru");
}

// A corpse with more stacks than its list shows at once, as a fallen player's: a finger that drags the list up, from
// a stack, brings the last row into view.
TEST_F(LootingByTouch, AFingerScrollsALongLootToItsLastRow) {
    ASSERT_TRUE(Search());
    ASSERT_NO_FATAL_FAILURE(Crowd(40));
    const std::vector<const Object*> cells = ShownCells();
    ASSERT_EQ(cells.size(), 40u);
    const ScrollView* list = cells.front()->FindInParents<ScrollView>();
    const auto lastRowShows = [&] {
        const Rect last = cells.back()->Require<UiRect>().ScreenArea();
        // The last cell counts as shown only when it lies wholly inside the list. If its lower
        // half were cut off, the intersection would be half as high and the two would differ.
        return last.Intersection(list->GetRect().ScreenArea()) == last;
    };
    // The last row must be out of sight at first, or the drag would have nothing to prove.
    ASSERT_FALSE(lastRowShows());
    const Vec2 from = cells.at(7)->Require<UiRect>().ScreenArea().Center();
    // One finger goes down, moves and lifts. Both offsets are measured from the starting point, so
    // it ends 400 above it, not 440.
    player.Touch(0, from).Touch(0, from + Vec2(0, 40)).Touch(0, from + Vec2(0, 400)).Lift(0);
    RunFrames(5);
    EXPECT_TRUE(lastRowShows()) << "the finger did not scroll the loot";
    // The search's own request names no item and is allowed; a request with an item would mean
    // that the drag had been taken for a take.
    EXPECT_TRUE(std::ranges::none_of(Requests(), [](const auto& request) { return !request.item.empty(); }))
        << "the drag took a stack";
}

TEST_F(Looting, TheEnglishClientNamesTheCreatureAsTheCatalogDoes) {
    LocalizationManager::SetLanguage("en");
    ASSERT_TRUE(Search());
    EXPECT_EQ(player.Read("LootOwner"), "Wolf");
    LocalizationManager::SetLanguage("ru");
}

}  // namespace
}  // namespace cinder
