#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "client/economy/donations/donations_ui.h"
#include "client/economy/parcel/december_parcel_view.h"
#include "client/economy/parcel/offer/december_parcel_login_offer.h"
#include "client/net/tcp_game_client.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/economy/case_fishing_emote.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/seasonal_events.h"

namespace cinder {
namespace {

constexpr std::string_view kOffer = "ChristmasParcelLoginOffer/DecemberParcelConfirmation";

TEST(DecemberParcelView, TheFrameFitsTheShopAndTheLastNameStandsForTheRest) {
    EXPECT_NEAR(DecemberParcelView::FrameScale(600, 400, false), 0.8162f, 1e-4f);
    EXPECT_FLOAT_EQ(DecemberParcelView::FrameScale(30, 20, true), 0.1f);
    EXPECT_FLOAT_EQ(DecemberParcelView::FrameScale(2000, 1500, true), 1);
    EXPECT_EQ(DecemberParcelView::ItemName(3), "Мировой призыватель");
    EXPECT_EQ(DecemberParcelView::ItemName(9), "Мировой призыватель");
    EXPECT_EQ(DecemberParcelLoginOffer::HideKey(202712, 12, "Путник"), "ChristmasParcel.LoginOffer.202712.Путник");
    // A hostile server's season and month at the ends of 32 bits.
    EXPECT_EQ(DecemberParcelLoginOffer::HideKey(INT32_MAX, INT32_MIN, "Путник"),
              "ChristmasParcel.LoginOffer.4294967307.Путник");
}

/// The Christmas event runs on the stand-in, which tells of it in the battle pass snapshot at each login.
class ParcelOffer : public Play {
protected:
    void SetUp() override { server.State<standin::SeasonalEvents>().on.at(12) = true; }

    static DecemberParcelLoginOffer* Offer() {
        return TcpGameClient::Instatnce ? TcpGameClient::Instatnce->Owner().Get<DecemberParcelLoginOffer>() : nullptr;
    }
    void Snapshot(int32_t seasonId, bool active = true) {
        server.Client().Send(
            BattlePassSnapshotMessage{.seasonId = seasonId, .seasonMonth = 12, .christmasEventActive = active});
    }
};

TEST_F(ParcelOffer, ItShowsOnceALoginAndANewSeasonShowsItAgain) {
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor(std::string(kOffer), 30s);
    Snapshot(202712);  // A season of our own, whatever the stand-in's clock says.
    RunFor(1s);
    player.WaitFor(std::string(kOffer));
    EXPECT_TRUE(player.Sees("Рождественская посылка"));
    EXPECT_TRUE(player.Sees("Больше не показывать при входе"));
    player.Click("Позже");
    EXPECT_FALSE(player.Finds(std::string(kOffer)));

    // Another snapshot of the same season and login keeps it closed.
    Snapshot(202712);
    Snapshot(202712);
    RunFor(3s);

    EXPECT_FALSE(player.Finds(std::string(kOffer)));

    Snapshot(202812);
    player.WaitFor(std::string(kOffer));
    // The event's end takes it away.
    Snapshot(202812, false);
    ASSERT_TRUE(RunUntil([&] { return !player.Finds(std::string(kOffer)); }));
}

TEST_F(ParcelOffer, TheBoxHidesItForThisSeasonAndCharacterAndBuyingAsksTheShop) {
    ASSERT_TRUE(EnterTheWorld());
    player.WaitFor(std::string(kOffer), 30s);
    const int32_t season = 202612;  // Whatever the stand-in said, a new season's key is this one.
    Snapshot(season);
    player.WaitFor(std::string(kOffer));
    player.Click("Hide login offer");
    const std::string key = DecemberParcelLoginOffer::HideKey(season, 12, "Путник");
    EXPECT_EQ(Service<Preferences>().GetInt(key), 1);
    player.Click("Hide login offer");
    EXPECT_FALSE(Service<Preferences>().Has(key)) << "unticking forgets it";
    player.Click("Hide login offer");

    server.ForgetReceived();
    player.Click("Купить за 250 чипов");
    ASSERT_TRUE(RunUntil([&] { return !server.Received<DonationPurchaseRequest>().empty(); }));
    EXPECT_EQ(server.Received<DonationPurchaseRequest>().back().purchaseId, 2002);
    EXPECT_FALSE(player.Finds(std::string(kOffer)));

    // Hidden for this season: a new login does not show it.
    ASSERT_TRUE(CutAndReconnect());
    Service<Preferences>().SetInt(key, 1);
    Snapshot(season);
    RunFor(3s);
    EXPECT_FALSE(player.Finds(std::string(kOffer)));
}

TEST_F(ParcelOffer, WithoutTheEventThereIsNoOffer) {
    server.State<standin::SeasonalEvents>().on.at(12) = false;
    ASSERT_TRUE(EnterTheWorld());
    RunFor(5s);
    EXPECT_FALSE(player.Finds(std::string(kOffer)));
    EXPECT_EQ(Offer(), nullptr);
}

}  // namespace
}  // namespace cinder
