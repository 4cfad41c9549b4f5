#include <string>

#include "client/progression/reputation/reputation_client.h"
#include "client/progression/reputation/reputation_ui.h"
#include "client/shell/localization/l.h"
#include "engine/scene/scenes.h"
#include "shared/catalogs/progression/reputation_catalog.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The reputation window, opened from the player's own profile.
class ReputationWindow : public Play {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnterTheWorld());
        player.Click("JournalButton").Click("JournalTabs/Profile");
        player.Click("ProfileReputation");
        ASSERT_TRUE(ReputationUI::Instance && ReputationUI::Instance->IsShown());
        ASSERT_TRUE(RunUntil([] { return ReputationClient::HasSnapshot(); }));
    }

    static std::string RowOf(const ReputationCatalog::Region& region) {
        return "ReputationPanel/Region_" + std::to_string(region.Id);
    }
};

TEST_F(ReputationWindow, ListsEveryRegionAndRedrawsOnAnUpdate) {
    const auto regions = ReputationCatalog::Regions();
    const ReputationCatalog::Region& first = regions[0];
    const ReputationCatalog::Region& second = regions[1];
    EXPECT_EQ(player.Read(RowOf(first) + "/Name"), ReputationClient::RegionName(&first));
    const auto* firstNext = ReputationCatalog::NextTier(&ReputationCatalog::TierFor(2000));
    ASSERT_TRUE(firstNext);
    EXPECT_EQ(player.Read(RowOf(first) + "/Progress"),
              L::T("reputation.progress", 2000, firstNext->Threshold, ReputationClient::TierName(firstNext)));
    EXPECT_EQ(player.Read("ReputationPanel/Hint"), L::T("reputation.how_to", 400));
    EXPECT_TRUE(player.ScrollTo(RowOf(regions.back())).Finds(RowOf(regions.back())));

    // The greeting's second notice, a second after its first, takes the line of any notice before it: the news of the
    // update comes after it, as a loaded machine can bring the window up within that second.
    ASSERT_TRUE(RunUntil([&] { return player.Read("Notification") == "Сервер работает в обычном режиме."; }));
    server.Client().Send(ReputationUpdateMessage{.regionId = second.Id, .points = 500, .delta = 500, .reason = 1});
    const std::string tier = ReputationClient::TierName(&ReputationCatalog::TierFor(500));
    EXPECT_TRUE(RunUntil([&] { return player.Read(RowOf(second) + "/Tier") == tier; }));

    player.Press(KeyCode::Escape);
    EXPECT_FALSE(ReputationUI::Instance->IsShown());
    // The news comes from the world, not from what the player did in the window, so it waits while the windows cover
    // the screen and shows once the journal is closed too.
    player.Press(KeyCode::Escape);
    const std::string tierUp = L::T("reputation.tier_up", ReputationClient::RegionName(&second), tier);
    EXPECT_TRUE(player.WaitFor(tierUp).Sees(tierUp));
}

TEST_F(ReputationWindow, TheCurrentCampOnlyShowsItsOwnRegion) {
    ReputationUI::OpenCurrentCamp();
    RunFrames(2);
    const ReputationCatalog::Region* here = ReputationCatalog::ForScene(Scenes::Active().BuildIndex());
    ASSERT_TRUE(here);
    EXPECT_TRUE(player.Finds(RowOf(*here) + "/Here"));
    for (const auto& region : ReputationCatalog::Regions()) {
        if (&region != here) EXPECT_FALSE(player.Finds(RowOf(region))) << region.Name;
    }
}

}  // namespace
}  // namespace cinder
