// What the stand-in's donation shop keeps over its own restart: the chips, the VIP and the parcel with its nonce.

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "base/clock.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/common/temporary_folder.h"
#include "tools/standin/accounts.h"
#include "tools/standin/features/battle_pass.h"
#include "tools/standin/features/donations.h"
#include "tools/standin/features/location_ground.h"
#include "tools/standin/features/seasonal_events.h"
#include "tools/standin/stand_in.h"

namespace cinder {
namespace {

// The location where the buyer stands. It goes to both AddBot and EntryOf, so the bot is placed at
// that location's own entry.
constexpr int32_t kForest = 3;
// One nonce used on both sides of the restart, which is what makes the second send a retry of the
// first purchase and not a new one.
constexpr std::string_view kNonce = "0123456789abcdef0123456789abcdef";

class DonationsStandIn : public testing::Test {
protected:
    DonationsStandIn() { Service<AssetLibrary>().MountShipped(AssetLibrary::kMainPack); }

    void Start() {
        server.reset();
        server.emplace(standin::Options{.clock = clock, .dataFolder = folder.Path()});
    }
    standin::Peer& Buyer() {
        // The name is the same on every call, so after a restart the bot comes back as the
        // character saved under it, with that character's wallet.
        standin::Peer& player = server->AddBot("Покупатель", kForest, standin::EntryOf(*server, kForest));
        // The tap sees what the server sends this peer and keeps the purchase replies in order of
        // arrival. The list is not emptied by a restart, so later checks read its last entry.
        player.tap = [this](MessageId id, PayloadView payload) {
            if (id == DonationPurchaseResponse::kId)
                replies.push_back(MessageCodec::Unpack<DonationPurchaseResponse>(payload).response);
        };
        return player;
    }

    /// What the web shop's page answers to the browser's form, answered as the stand-in's loop would.
    std::string Shop(httplib::Params form) {
        // The post blocks until the page answers, and the page is answered from Poll, so the two
        // need separate threads. The origin is copied into the task, which therefore does not
        // touch the server object from the other thread. A failed request gives an empty string.
        auto answer = std::async(std::launch::async, [origin = server->web.Origin(), form] {
            httplib::Client client(origin);
            const auto result = client.Post("/php/shop.php", form);
            return result ? result->body : std::string();
        });
        while (answer.wait_for(1ms) != std::future_status::ready) server->Poll();
        return answer.get();
    }

    Application app;
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    const TemporaryFolder folder;
    // Declared after the clock and the folder, so it is destroyed before them and the folder still
    // exists while the server goes down.
    std::optional<standin::StandIn> server;
    std::vector<DonationResponse> replies;
};

TEST_F(DonationsStandIn, ChipsVipAndTheParcelOutliveARestartAndARetryIsChargedOnce) {
    Start();
    server->State<standin::SeasonalEvents>().on.at(12) = true;
    standin::Peer& buyer = Buyer();
    standin::WalletOf(*buyer.character).balance = 1000;
    const int32_t seasonXp = standin::SeasonXp(*server, *buyer.character);
    server->Deliver(buyer, DonationPurchaseRequest{.purchaseId = 7});
    server->Deliver(buyer, DonationPurchaseRequest{.purchaseId = 2002, .purchaseNonce = std::string(kNonce)});
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].success && replies[1].success);
    EXPECT_FALSE(replies[0].vip_end.empty());
    EXPECT_EQ(standin::SeasonXp(*server, *buyer.character), seasonXp + 1000) << "the parcel's pass experience";
    // One turn of the loop follows the purchases. What has to survive must be in the folder by
    // now, since the reset below writes nothing more.
    server->Poll();

    server.reset();  // As a kill would, with no last save.
    Start();
    standin::Peer& again = Buyer();
    // A reference to the live wallet, so the check after the retry reads the balance as it is
    // then: 1000 - 300 - 250 = 450, with no second 250 taken.
    const standin::DonationWallet& wallet = standin::WalletOf(*again.character);
    EXPECT_EQ(wallet.balance, 1000 - 300 - 250);
    EXPECT_FALSE(standin::VipEndOf(*server, *again.character).empty());
    server->Deliver(again, DonationPurchaseRequest{.purchaseId = 2002, .purchaseNonce = std::string(kNonce)});
    EXPECT_TRUE(replies.back().success) << "the same purchase again";
    EXPECT_EQ(wallet.balance, 450);
    EXPECT_EQ(standin::SeasonXp(*server, *again.character), seasonXp + 1000) << "kept, and added once";
    // A new nonce means a new purchase, and this character already has the parcel, so it is
    // refused where the retry succeeded.
    server->Deliver(again, DonationPurchaseRequest{.purchaseId = 2002, .purchaseNonce = "another"});
    EXPECT_EQ(replies.back().error, "December parcel already purchased");
}

TEST_F(DonationsStandIn, TheWebShopsPageAddsAPackOfChipsAndNoOtherAmount) {
    Start();
    standin::Peer& buyer = Buyer();
    const std::string id = std::to_string(buyer.character->id);
    EXPECT_NE(Shop({{"player_id", id}, {"pack", "500"}}).find("500"), std::string::npos);
    EXPECT_EQ(standin::WalletOf(*buyer.character).balance, 500);
    // 7777 is not a pack on sale, so the balance stays at the 500 added before.
    Shop({{"player_id", id}, {"pack", "7777"}});
    EXPECT_EQ(standin::WalletOf(*buyer.character).balance, 500);
    // No character has this id, so the page must not answer with the sum as it does for a real
    // credit.
    EXPECT_EQ(Shop({{"player_id", "999"}, {"pack", "500"}}).find("500"), std::string::npos) << "nobody to credit";
}

}  // namespace
}  // namespace cinder
