/*
 * Checks which barter offers the player is collecting for, and how that list is kept in the
 * preferences. The first tests write the stored keys and then call CollectTracking, with no world
 * around it; the later ones enter the world, so that offers are weighed against the inventory and
 * the loot of the combat scenes. Stored keys have to be written before the first call that reads
 * the list. Changes are followed through the Changed event and the Version counter, refusals
 * through a recording notification outlet.
 */
#include "client/economy/collect/collect_tracking.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/localization/l.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/items/inventory.h"
#include "tests/support/engine/engine_test.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using Strings = std::vector<std::string>;

// Keeps the finished text of each notice in order, so that tests can compare both what was said
// and that nothing else was.
struct Notices final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override { shown.push_back(text.Make()); }
    std::vector<std::string> shown;
};

Strings Tracked() {
    const auto names = CollectTracking::TrackedItemNames();
    return {names.begin(), names.end()};
}

class StoredTracking : public EngineTest {
protected:
    Preferences& preferences = Service<Preferences>();
};

TEST_F(StoredTracking, TheFirstFiveDistinctNamesLoadAndTheFirstIsActive) {
    // The empty part, the blank one and the second "A" are skipped without using up a place; "F"
    // would be the sixth name and is cut off. With no active name stored, the first one counts as
    // active.
    preferences.SetString("collect_track_items", "A||B|A| |C|D|E|F");
    EXPECT_EQ(Tracked(), (Strings{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(CollectTracking::ActiveItemName(), "A");
    EXPECT_EQ(CollectTracking::Version(), 0);
}

TEST_F(StoredTracking, TheOlderSingleNameMovesToTheNewKeysAtOnce) {
    preferences.SetString("collect_track_item", "Турель");
    int changes = 0;
    // Subscribed before the first read, so that a change announced by the move itself would be
    // counted. The move rewrites the keys but is no change to what is tracked.
    CollectTracking::Changed().Subscribe([&] { ++changes; });
    EXPECT_TRUE(CollectTracking::IsTracking("Турель"));
    EXPECT_TRUE(CollectTracking::IsActiveCollect("Турель"));
    EXPECT_FALSE(preferences.Has("collect_track_item"));
    EXPECT_EQ(preferences.GetString("collect_track_items"), "Турель");
    EXPECT_EQ(preferences.GetString("collect_track_active"), "Турель");
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(CollectTracking::Version(), 0);
}

class StoredActive : public StoredTracking, public testing::WithParamInterface<const char*> {};

// An active key that is present but empty or unknown gives no active name, unlike a missing key,
// which makes the first name active. IsActive asks only whether something is tracked, so it stays
// true.
TEST_P(StoredActive, CountsOnlyWhenItIsTracked) {
    preferences.SetString("collect_track_items", "A|B");
    preferences.SetString("collect_track_active", GetParam());
    EXPECT_EQ(CollectTracking::ActiveItemName(), std::nullopt);
    EXPECT_TRUE(CollectTracking::IsActive());
}

INSTANTIATE_TEST_SUITE_P(EmptyOrUnknown, StoredActive, testing::Values("", "Z"));

TEST_F(StoredTracking, EverySaveCountsOnceAndStoppingTheActiveLeavesNone) {
    preferences.SetString("collect_track_items", "A|B|C");
    preferences.SetString("collect_track_active", "B");
    int changes = 0;
    CollectTracking::Changed().Subscribe([&] { ++changes; });
    CollectTracking::SetActive("B");  // Already active.
    CollectTracking::SetActive("Q");  // Not tracked.
    CollectTracking::Stop("Q");
    EXPECT_EQ(changes, 0);

    CollectTracking::Stop("B");
    EXPECT_EQ(CollectTracking::ActiveItemName(), std::nullopt);
    EXPECT_TRUE(CollectTracking::IsActive());
    EXPECT_EQ(preferences.GetString("collect_track_items"), "A|C");
    // The default "-" tells a stored empty value from a missing key. The key has to stay, since
    // without it the next load would make the first name active again.
    EXPECT_EQ(preferences.GetString("collect_track_active", "-"), "");
    CollectTracking::SetActive("C");
    CollectTracking::ClearActive();
    // The second call finds nothing to clear and saves nothing.
    CollectTracking::ClearActive();
    CollectTracking::Stop("A");
    CollectTracking::Stop("C");
    EXPECT_FALSE(preferences.Has("collect_track_items"));
    EXPECT_FALSE(CollectTracking::IsActive());
    // The five saves are stopping "B", activating "C", the first ClearActive, and stopping "A" and
    // then "C". The last one empties the list, which removes its key.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(CollectTracking::Version(), 5);
}

TEST_F(StoredTracking, IngredientsDropWhereTheCombatScenesLootListsThem) {
    // Wool drops from the corpses of the first two hunting grounds, scenes 3 and 7 in the map's order.
    EXPECT_TRUE(CollectTracking::DropsFromMobs("Клок шерсти"));
    const auto wool = CollectTracking::DropScenes("Клок шерсти");
    EXPECT_EQ(std::vector<int32_t>(wool.begin(), wool.end()), (std::vector<int32_t>{3, 7}));
    EXPECT_FALSE(CollectTracking::DropsFromMobs("клок шерсти"));  // Names are compared case by case.
    EXPECT_TRUE(CollectTracking::DropScenes("Доски").empty());
    EXPECT_TRUE(CollectTracking::DropScenes("").empty());
    EXPECT_EQ(CollectTracking::LocationKeyForScene(7), "Online 0.5");
    // A scene without a location key gives an empty string.
    EXPECT_EQ(CollectTracking::LocationKeyForScene(1), "");
}

/// Tracking offers against the inventory of a player in the world.
class Tracking : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        // The recorder is installed after entering the world, so notices shown on the way in are
        // not in its list. The pointer does not own it.
        notices = &ProvideService<NotificationOutlet, Notices>();
    }

    // The raw pointer does not keep the item alive; it is good only while the catalogue holds the
    // item.
    static const ItemScriptblObjectsOnline* Item(std::string_view name) {
        return ClientItemsBootstrap::GetItemByName(name).get();
    }

    Notices* notices = nullptr;
};

TEST_F(Tracking, AnOfferIsTrackedOnlyWhenCreaturesDropWhatItLacks) {
    // A turret takes 40 scrap metal, which no creature drops, and 4 microchips, which some do.
    const auto* turret = Item("Турель");
    const auto missing = CollectTracking::GetMissing(turret);
    ASSERT_TRUE(missing);
    ASSERT_EQ(missing->size(), 2u);
    EXPECT_EQ((*missing)[1], (CollectTracking::Need{.itemName = "Микросхемы", .have = 0, .need = 4}));

    EXPECT_FALSE(CollectTracking::Start(Item("Верстак")));  // Boards and iron bars.
    // One missing ingredient that creatures drop is enough, even though the scrap metal has to
    // come from elsewhere.
    EXPECT_TRUE(CollectTracking::Start(turret));
    // Starting an offer already tracked succeeds quietly: there is no third notice below, and the
    // version stays at 1.
    EXPECT_TRUE(CollectTracking::Start(turret));
    EXPECT_EQ(CollectTracking::ActiveItemName(), "Турель");
    EXPECT_EQ(CollectTracking::GetActiveItem().get(), turret);
    EXPECT_EQ(notices->shown, (Strings{L::T("barter.track_no_mob_source"), L::T("barter.track_started", "Турель")}));

    EXPECT_EQ(Service<Preferences>().GetString("collect_track_items"), "Турель");
    EXPECT_EQ(CollectTracking::Version(), 1);
}

/// Four names kept from an earlier session, which the world reads as it comes (the HUD's mission panel asks at once).
class FourTracked : public Tracking {
protected:
    void SetUp() override {
        // Written before the base set-up, because entering the world already reads the list.
        Service<Preferences>().SetString("collect_track_items", "A|B|C|D");
        Tracking::SetUp();
    }
};

TEST_F(FourTracked, AFullListAndACompleteOfferRefuseWithTheirReason) {
    EXPECT_EQ(Tracked().size(), 4u);
    EXPECT_TRUE(CollectTracking::Start(Item("Турель")));
    // The turret took the fifth and last place. No creature drops the workbench's ingredients
    // either, yet the notice names the limit, so the limit is checked first.
    EXPECT_FALSE(CollectTracking::Start(Item("Верстак")));
    EXPECT_EQ(notices->shown.back(), L::T("barter.track_limit", 5));
    // Unknown names stay tracked but name no item.
    EXPECT_EQ(CollectTracking::GetTrackedItems().size(), 1u);
    // Frees a place, so that the next refusal cannot come from the limit.
    CollectTracking::Stop("A");
    notices->shown.clear();
    const auto* seat = Item("Садовая скамейка");
    InventoryUI::Instance->OnFullStateMessage({.inventory = {{.slotId = 0, .itemName = "Доски", .amount = 10}}});
    // An empty list means that everything is collected, which is a different answer from nullopt,
    // given when nothing can be counted.
    EXPECT_EQ(CollectTracking::GetMissing(seat), std::vector<CollectTracking::Need>{});
    EXPECT_FALSE(CollectTracking::Start(seat));
    // No creature drops boards, but a complete offer is reported as complete before its sources
    // are looked at.
    EXPECT_EQ(notices->shown, (Strings{L::T("barter.track_all_collected", "Садовая скамейка")}));
}

TEST_F(Tracking, WithoutTheInventoryWindowNothingIsCalledComplete) {
    // Departs from the rule that an offer counts as complete when nobody can count the player's belongings: that
    // would start no tracking and make guidance stop tracking what it cannot count.
    InventoryUI::Instance->Owner().DestroyNow();
    ASSERT_FALSE(InventoryUI::Instance);
    EXPECT_EQ(CollectTracking::GetMissing(Item("Садовая скамейка")), std::nullopt);
    EXPECT_FALSE(CollectTracking::Start(Item("Садовая скамейка")));
    // Unlike the other refusals, this one gives the player no reason.
    EXPECT_TRUE(notices->shown.empty());
    EXPECT_FALSE(CollectTracking::Start(nullptr));
}

}  // namespace
}  // namespace cinder
