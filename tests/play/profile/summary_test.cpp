/*
 * Drives the journal's summary window through a simulated player and checks what it shows against
 * the client's own objects and the messages that the server received. The base fixture enters the
 * world and opens the creature list, so a test starts there and switches to the items tab itself
 * if it needs it. Derived fixtures change who enters, or the language in force before entry. Tests
 * that count admin requests first clear the server's record, act through the buttons, let frames
 * run, and then read what arrived.
 */
#include "client/combat/indicators/enemy_edge_indicators.h"
#include "client/maps/map_ui.h"
#include "client/progression/summary/bestiary_ui.h"
#include "client/progression/summary/items_summary_ui.h"
#include "client/progression/summary/npc_full_body_preview.h"
#include "client/progression/summary/summary_catalog_filter.h"
#include "client/progression/summary/summary_ui.h"
#include "client/shell/localization/localization_manager.h"
#include "client/social/achievements/achievements_ui.h"
#include "engine/assets/resources.h"
#include "engine/platform/storage/preferences.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "shared/catalogs/creatures/npc_catalog.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The journal's summary, opened on its creatures.
class Summary : public Play {
protected:
    // Waiting for the card template makes sure that the list is built before a test types into its
    // search. A failed assertion here ends the set-up, and the test body does not run.
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld(Character()));
        RunFor(1s);
        player.Click("JournalButton").Click("JournalTabs/Svodca");
        ASSERT_TRUE(player.WaitFor("NpcCardTemplate").Finds("NpcCardTemplate"));
    }
    // Read from SetUp, not from a constructor, so a derived fixture's override decides who enters
    // the world.
    virtual std::string Character() const { return "Путник"; }

    BestiaryUI& Bestiary() const { return *SummaryUi::Instance->Bestiary(); }
    NpcFullBodyPreview& Preview() const { return *Scenes::FindComponent<NpcFullBodyPreview>(); }
};

TEST_F(Summary, TheBestiaryFindsByWordsInAnyOrderAndAnimatesTheChosenCreature) {
    // The words stand in the reverse order of the creature's name, and the second is cut short:
    // both must still match "Зараженный волк".
    player.Fill("BestiarySearch", "волк зараж");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Зараженный волк"));
    EXPECT_EQ(player.Read("BestiaryCount"), "Показано: 1 из 68");
    ASSERT_NE(Bestiary().Selected(), nullptr);
    EXPECT_EQ(Bestiary().Selected()->displayName, "Зараженный волк");
    EXPECT_EQ(player.Read("BestiaryName"), "Зараженный волк");

    // The preview draws the body, without its shadow, and moves on its own.
    ASSERT_TRUE(RunUntil([&] { return Preview().HasPicture(); }, 5s));
    const auto parts = Preview().DrawnParts();
    ASSERT_FALSE(parts.empty());
    for (const SpriteRenderer* part : parts) EXPECT_FALSE(NpcFullBodyPreview::IsEffect(part->Owner().Name()));

    // The level goes 1, 5, 10, and the figures with it.
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), "Уровень 1");
    // Kept from level 1, to show after two presses that the figures moved along with the level.
    const std::string atOne = player.Read("BestiaryStats");
    player.Click("BestiaryLevel/Plus");
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), "Уровень 5");
    player.Click("BestiaryLevel/Plus");
    EXPECT_EQ(player.Read("BestiaryLevel/Value"), "Уровень 10");
    EXPECT_NE(player.Read("BestiaryStats"), atOne);
    EXPECT_EQ(Bestiary().Level(), 10);

    // Each word alone could match some creature, but no name holds both, so the list empties and
    // the details close instead of keeping the previous choice.
    player.Fill("BestiarySearch", "волк медв");
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Ничего не найдено"));
    EXPECT_FALSE(player.Finds("BestiaryDetails"));
}

TEST_F(Summary, EveryKindShowsItsOwnHeadAlikeInTheBestiaryTheAchievementsTheMapAndAtTheScreensEdge) {
    // One shared beast picture; a creature that still shows it has no head of its own.
    const Asset<Sprite> claws = Resources::Load<Sprite>("UI/EnemyIcons/Зверь");
    // The test opens neither the achievements nor the edge indicators, so the search has to take
    // in inactive objects as well.
    const auto* edge = Scenes::FindComponent<EnemyEdgeIndicators>(Include::Inactive);
    const auto* achievements = Scenes::FindComponent<AchievementsUI>(Include::Inactive);
    ASSERT_TRUE(edge && achievements && MapUI::Instance);

    for (const NpcCatalogEntry& creature : NpcCatalog::All()) {
        SCOPED_TRACE(creature.displayName);
        const NpcIcon* listed = Bestiary().GetNpcIcon(creature.kind);
        ASSERT_TRUE(listed && listed->icon);
        EXPECT_NE(listed->icon, claws);
        const Asset<Sprite>& icon = listed->icon;
        const Color tint = listed->color;

        // The bestiary's icon and tint are the reference for the other lists. The lookup is
        // asserted before its iterator is read, since a kind missing from the list would give the
        // end iterator.
        const auto atEdge = std::ranges::find(edge->enemyIcons, creature.kind, &EnemyIcon::kind);
        ASSERT_NE(atEdge, edge->enemyIcons.end());
        EXPECT_EQ(atEdge->icon, icon);
        EXPECT_EQ(atEdge->color, tint);
        const auto inAchievements =
            std::ranges::find(achievements->icons, creature.kind, &AchievementsUI::KindIcon::kind);
        ASSERT_NE(inAchievements, achievements->icons.end());
        EXPECT_EQ(inAchievements->icon, icon);
        EXPECT_EQ(inAchievements->color, tint);
    }

    // The map lists a location's ordinary creatures by type, one below their kind, and its bosses by kind.
    const auto iconOf = [&](int32_t kind) {
        // A kind that the bestiary does not list gives an empty sprite here, so the pointer is not
        // followed when it is null.
        const NpcIcon* listed = Bestiary().GetNpcIcon(kind);
        return listed ? listed->icon : nullptr;
    };
    // For example, type 0 on the map is compared with the bestiary's kind 1.
    for (const MapUI::NpcIcon& each : MapUI::Instance->npcIcons)
        EXPECT_EQ(each.icon, iconOf(static_cast<int32_t>(each.type) + 1)) << static_cast<int32_t>(each.type);
    for (const MapUI::BossIcon& each : MapUI::Instance->bossIcons)
        EXPECT_EQ(each.icon, iconOf(static_cast<int32_t>(each.kind))) << static_cast<int32_t>(each.kind);
}

TEST_F(Summary, TheLevelSelectorStopsAtOneAndAHundred) {
    EXPECT_FALSE(player.Find("BestiaryLevel/Minus").Get<Button>()->IsInteractable());
    // The first step goes from 1 to 5 and the later ones add 5, so press n reaches 5n and the
    // twentieth lands on 100.
    for (int press = 0; press < 20; ++press) Bestiary().LevelUp();
    EXPECT_EQ(Bestiary().Level(), 100);
    RunFrames();
    EXPECT_FALSE(player.Find("BestiaryLevel/Plus").Get<Button>()->IsInteractable());
    Bestiary().LevelDown();
    EXPECT_EQ(Bestiary().Level(), 95);
    // From 95, eighteen presses reach 5 and the nineteenth reaches 1; the other eleven must leave
    // it there.
    for (int press = 0; press < 30; ++press) Bestiary().LevelDown();
    EXPECT_EQ(Bestiary().Level(), 1);
}

class AdministratorSummary : public Summary {
    std::string Character() const override { return "Смотритель"; }
};

TEST_F(AdministratorSummary, TheItemCatalogueKeepsFewCardsAndGivesThePreviewedLevelOnce) {
    player.Click("SummaryItemsTab");
    ASSERT_TRUE(player.WaitFor("ItemCardTemplate").Finds("ItemCardTemplate"));
    auto& filter = *player.Find("ItemsList").Get<SummaryCatalogFilter>();
    // Four columns, and three rows beyond those that the tallest view of the grid shows, 600 at most: 28 cards.
    const int most = 28;
    // The figure of 28 is seven rows of four, four of them in view, and holds only while the view
    // is no taller than this.
    EXPECT_LE(player.Find("ItemsGrid").Get<ScrollView>()->Viewport().Height(), 600);
    // Without more items than the limit, the bound on pooled cards would prove nothing.
    EXPECT_GT(filter.TotalCount(), most);
    EXPECT_LE(filter.PooledCardCount(), most);
    // Scrolling must reuse the cards already made, not add to them.
    player.Scroll("ItemsGrid", -30);
    RunFrames(3);
    EXPECT_LE(filter.PooledCardCount(), most);

    // An upgradable weapon, previewed at +5.
    player.Fill("ItemsSearch", "АК-47");
    RunFrames(2);
    ItemsSummaryUI& items = *SummaryUi::Instance->ItemsSummary();
    ASSERT_TRUE(items.HasCurrent());
    for (int press = 0; press < 5; ++press) player.Click("ItemLevel/Plus");
    EXPECT_EQ(items.ItemLevel(), 5);
    EXPECT_TRUE(player.Read("ItemsName").ends_with(" +5"));

    server.ForgetReceived();
    // Two presses in a row must send a single request, so the item is not given twice.
    player.Click("Action").Click("Action");
    RunFrames(2);
    const auto sent = server.Received<AdminActionRequestMsg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].actionId, AdminActionId::GiveSummaryItem);
    EXPECT_EQ(sent[0].intArg, items.Current().id);
    EXPECT_EQ(sent[0].level, 5);

    server.MainServer().Stop();
    RunFor(1s);
    EXPECT_FALSE(items.GiveButton().GetButton()->IsInteractable());
}

TEST_F(AdministratorSummary, TheSpawnButtonBringsTheChosenCreatureAtTheChosenLevel) {
    player.Fill("BestiarySearch", "Волк");
    RunFrames(2);
    ASSERT_EQ(Bestiary().Selected()->kind, 1);
    // Seven presses from level 1 give 7 × 5 = 35, the level that the request must carry.
    for (int press = 0; press < 7; ++press) player.Click("BestiaryLevel/Plus");
    EXPECT_EQ(Bestiary().Level(), 35);
    // The spawn is recognised by the count rising above this, so creatures already alive do not
    // matter.
    const size_t before = LivingCreaturesButTheBoss().size();
    server.ForgetReceived();
    player.Click("Action");
    ASSERT_TRUE(RunUntil([&] { return LivingCreaturesButTheBoss().size() > before; }, 3s));
    const auto sent = server.Received<AdminActionRequestMsg>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].actionId, AdminActionId::SpawnSummaryNpc);
    EXPECT_EQ(sent[0].intArg, 1);
    EXPECT_EQ(sent[0].level, 35);

    // The button speaks the player's language, and follows a change of it while it shows.
    EXPECT_EQ(player.Read("Action/Label"), "Заспавнить");
    LocalizationManager::SetLanguage("en");
    RunFrames();
    EXPECT_EQ(player.Read("Action/Label"), "Spawn");
}

class AdministratorSummaryInEnglish : public AdministratorSummary {
protected:
    // The fixture's constructor runs before SetUp, so the language is already stored when the
    // player enters the world.
    AdministratorSummaryInEnglish() { Service<Preferences>().SetString(LocalizationManager::LanguagePrefsKey, "en"); }
};

TEST_F(AdministratorSummaryInEnglish, TheGiveButtonAndWhatItGaveSpeakEnglish) {
    player.Click("SummaryItemsTab");
    ASSERT_TRUE(player.WaitFor("ItemCardTemplate").Finds("ItemCardTemplate"));
    // With English chosen, the search goes by the English name, and a lower-case word finds
    // "Campfire".
    player.Fill("ItemsSearch", "campfire");
    RunFrames(2);
    ASSERT_TRUE(SummaryUi::Instance->ItemsSummary()->HasCurrent());
    EXPECT_EQ(player.Read("Action/Label"), "Receive");
    player.Click("Action");
    EXPECT_TRUE(player.WaitFor("Given: Campfire.").Sees("Given: Campfire."));
}

}  // namespace
}  // namespace cinder
