#include "client/outlets/notification_outlet.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/reputation_client.h"
#include "client/shell/localization/l.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/rank_reputation.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

struct Notices final : NotificationOutlet {
    void ShowNotification(std::string_view text) override { shown.emplace_back(text); }
    std::vector<std::string> shown;
};

using Strings = std::vector<std::string>;

TEST_F(Play, ReputationOpensWarehouseSlotsAndAnnouncesOnlyWhatIsNew) {
    RunFrames();
    auto& notices = ProvideService<NotificationOutlet, Notices>();
    const uint8_t birch = ReputationCatalog::Regions()[0].Id;
    const uint8_t oak = ReputationCatalog::Regions()[1].Id;

    // Before any snapshot every slot is closed, and a rise of tier is not announced, only the gain.
    EXPECT_FALSE(Service<ProgressionOutlet>().IsWarehouseSlotUnlocked(0));
    ReputationClient::OnUpdate({.regionId = birch, .points = 600, .delta = 600, .reason = 1});
    EXPECT_EQ(notices.shown,
              Strings{L::T("reputation.gain", 600, ReputationClient::RegionName(ReputationCatalog::Get(birch)))});

    ReputationClient::OnSnapshot({.regionIds = {birch, oak}, .points = {2000}});
    EXPECT_TRUE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(oak), 0);
    EXPECT_EQ(ReputationClient::ProgressToNext(2000), 0.0f);
    EXPECT_EQ(ReputationClient::ProgressToNext(1'000'000), 1.0f);
    EXPECT_EQ(ReputationClient::UnlockedWarehouseSlots(0), 25);
    EXPECT_TRUE(ReputationClient::IsWarehouseSlotUnlocked(24));
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(25));
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(50));  // Local slot 0 of the second shelf.
    EXPECT_FALSE(ReputationClient::IsWarehouseSlotUnlocked(-1));
    EXPECT_EQ(ReputationClient::UnlockedWarehouseSlots(std::ssize(ReputationCatalog::Regions())), 0);

    notices.shown.clear();
    ReputationClient::OnUpdate({.regionId = oak, .points = 10, .delta = 10, .reason = 0});
    ReputationClient::OnUpdate({.regionId = oak, .points = 600, .delta = 590, .reason = 1});
    ReputationClient::OnUpdate({.regionId = birch, .points = 2100, .delta = 0, .reason = 4});
    ReputationClient::OnUpdate({.regionId = birch, .points = 2200, .delta = 0, .reason = 4});
    ReputationClient::OnUpdate({.regionId = 200, .points = 5, .delta = 5, .reason = 1});
    const std::string oakName = ReputationClient::RegionName(ReputationCatalog::Get(oak));
    EXPECT_EQ(notices.shown, (Strings{L::T("reputation.tier_up", oakName, "Знакомый"), L::T("reputation.backfill")}));
    EXPECT_EQ(ReputationClient::Points(200), 5);

    ReputationClient::Reset();
    EXPECT_FALSE(ReputationClient::HasSnapshot());
    EXPECT_EQ(ReputationClient::Points(birch), 0);
}

TEST_F(Play, TheCampDiscountAppliesOnlyInACampWithPerks) {
    EXPECT_EQ(ReputationClient::BuyTotalHere(10), 10);  // The start menu is no camp.
    EXPECT_EQ(ReputationClient::CampTierIndexHere(), -1);
    EXPECT_EQ(ReputationCatalog::DiscountedTotal(10, 15), 9);
}

}  // namespace
}  // namespace cinder
