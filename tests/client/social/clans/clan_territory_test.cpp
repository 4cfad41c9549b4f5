#include <set>
#include <string>

#include "client/building/home/base_terrain_client.h"
#include "client/building/home/home_territory_border_sprites.h"
#include "client/combat/peaceful/npc_kvest.h"
#include "client/outlets/building_outlet.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_territory_ui.h"
#include "engine/input/key_code.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "shared/catalogs/missions/character_id.h"
#include "shared/protocol/messages/social/clan.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/peer.h"

namespace cinder {
namespace {

constexpr int32_t kTerritory = ClanTerritoryUI::SceneId;

/// A clan's leader with a full treasury, against the stand-in.
class ClanTerritoryPlay : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        server.Client().character->money = 2'000'000;
        server.Client().character->level = 10;
        player.Click("JournalButton").Click("JournalTabs/Clans").Click("ClanCreateButton");
        player.Fill("ClanCreate/Name", "Зимовье").Click("ClanCreate/Found");
        ASSERT_TRUE(RunUntil([&] { return player.Read("ClanName") == "Зимовье"; }));
        player.Click("InformationPanel/Ok");  // The founding's notice stands in front of the journal.
        player.Click("ClanDonate").Fill("ClanDonationsPanel/Amount", "1000000").Click("ClanDonationsPanel/Donate");
        player.Click("ConfirmationBox/Confirm");
        ASSERT_TRUE(RunUntil([&] { return player.Read("ClanGold") == L::T("clan.gold_label") + " 1000000"; }));
        player.Click("ClanNotice/Ok");
        home = Scenes::Active().BuildIndex();
    }

    void Buy(std::string_view key) {
        const std::string card = "Card_" + std::string(key);
        player.Click(card + "/ButtonBuy").Click("ConfirmationBox/Confirm");
        ASSERT_TRUE(RunUntil([&] { return player.Read(card + "/Status") != L::T("clan.terr_not_owned"); }));
    }

    std::string LastCommand() const {
        const auto sent = server.Received<ClanSkillUpMsg>();
        return sent.empty() ? std::string() : sent.back().SkillKey;
    }

    /// The characters who stand in the scene now.
    static std::set<CharacterID> Residents() {
        std::set<CharacterID> found;
        Scenes::Active().VisitObjects(Include::ActiveOnly, [&](Object& object) {
            if (const NPC_Kvest* npc = object.Get<NPC_Kvest>()) found.insert(npc->CharacterID);
            return false;
        });
        return found;
    }

    static const HomeTerritoryBorderSprites* Zone() {
        for (Object& root : Scenes::Active().Roots()) {
            if (auto* border = root.FindInChildren<HomeTerritoryBorderSprites>(Include::Inactive)) return border;
        }
        return nullptr;
    }

    int32_t home = 0;
};

TEST_F(ClanTerritoryPlay, AMemberEntersTheBoughtTerritorySeesItsZoneAndServicesAndLeavesForWhereHeCameFrom) {
    player.Click("ClanTerritory");
    ASSERT_TRUE(
        RunUntil([&] { return player.Read("Card_territory/ButtonBuy/Label") == L::T("clan.terr_buy", 500000); }));
    Buy("territory");
    Buy("trader");
    EXPECT_EQ(player.Read("Card_territory/Status"), L::T("clan.terr_size", 20));
    EXPECT_EQ(player.Read("ButtonEnter/Label"), L::T("clan.terr_enter"));

    player.Click("ButtonEnter");
    ASSERT_TRUE(ArriveIn(kTerritory));
    ASSERT_TRUE(RunUntil(ClanTerritoryUI::IsLocalInTerritory)) << "his figure stands in the territory";
    ASSERT_TRUE(RunUntil([&] { return LastCommand() == "terr_info"; }));
    // The square of the server's side lies round the centre that it sends, the territory's entry.
    ASSERT_TRUE(RunUntil([&] { return Zone() && Zone()->BuiltSide() == 20; }, 5s));
    EXPECT_EQ(ClanTerritoryUI::ZoneCenter(), standin::EntryOf(server, kTerritory));
    // The middle of the map editor's copy is by the fire, three cells beyond the entry.
    ExpectTheEditorsMiddleAtTheEntry("Редактор карт/Локации/ClanBase", {0, -3});
    // The territory's ground cover lies in those cells: the stand-in's, for a clan that has laid none, round the entry.
    ASSERT_TRUE(
        RunUntil([] { return BaseTerrainClient::_instance && !BaseTerrainClient::_instance->Cells().empty(); }, 5s));
    const Vec2i entryCell = *Service<BuildingOutlet>().BuildGridCellOf(standin::EntryOf(server, kTerritory));
    EXPECT_TRUE(BaseTerrainClient::_instance->Cells().contains({entryCell.x, entryCell.y}));
    ASSERT_TRUE(RunUntil([&] { return Residents().contains(CharacterID::Clan_Trader); }, 10s));
    EXPECT_FALSE(Residents().contains(CharacterID::Clan_Mehanic)) << "a service not bought stays away";

    // The map names the territory, which the locations' table does not hold. This departs from leaving the title as
    // it was for such a scene.
    player.Press(KeyCode::M);
    EXPECT_EQ(player.Read("MapTitle"), "Локация: Территория клана");
    player.Press(KeyCode::M);

    // One bought while he stands there comes at once.
    ClanTerritoryUI::OpenPanel();
    ASSERT_TRUE(RunUntil([&] { return player.Finds("Card_mechanic/ButtonBuy"); }));
    Buy("mechanic");
    ASSERT_TRUE(RunUntil([&] { return Residents().contains(CharacterID::Clan_Mehanic); }, 10s));

    EXPECT_EQ(player.Read("ButtonEnter/Label"), L::T("clan.terr_exit"));
    player.Click("ButtonEnter");
    ASSERT_TRUE(ArriveIn(home));
    ASSERT_TRUE(RunUntil([] { return !ClanTerritoryUI::IsLocalInTerritory(); }));
    EXPECT_FALSE(server.Received(MessageId::HomeExitRequest).empty());
}

TEST_F(ClanTerritoryPlay, TheEnterButtonTakesNobodyInBeforeTheTerritoryIsBought) {
    player.Click("ClanTerritory");
    ASSERT_TRUE(
        RunUntil([&] { return player.Read("Card_territory/ButtonBuy/Label") == L::T("clan.terr_buy", 500000); }));
    // Prices and the treasury are grouped in thousands, as amounts are everywhere else.
    EXPECT_EQ(player.Read("Card_territory/ButtonBuy/Label"), "Купить · 500\u202F000");
    EXPECT_TRUE(player.Sees("Казна: 1\u202F000\u202F000 золота"));
    // The button is shut, so the request is sent as by code, with no press of the player's: the refusal is the
    // world's notice, which waits while the windows cover the screen and shows once they are closed.
    ClanTerritoryUI::Instance->EnterOrExit();
    RunFor(1s);
    EXPECT_EQ(LastCommand(), "terr_enter");
    EXPECT_EQ(Scenes::Active().BuildIndex(), home);
    player.Press(KeyCode::Escape).Press(KeyCode::Escape);
    EXPECT_TRUE(RunUntil([&] { return player.Sees("Сначала купите территорию"); }, 2s));
}

}  // namespace
}  // namespace cinder
