#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cinder::standin {

class StandIn;
class Peer;
struct Character;

/// A character's chips, his VIP and his parcel: kept over a restart.
struct DonationWallet {
    static constexpr std::string_view kSavedAs = "donations";
    int32_t balance = 0;
    int64_t vipEndsAt = 0;  ///< Unix milliseconds; 0 without VIP.
    bool parcelBought = false;
    std::vector<std::string> parcelNonces;  ///< Of parcel purchases that were answered with success.

    static void Fields(auto& field, auto& self) {
        field("balance", self.balance);
        field("vipEndsAt", self.vipEndsAt);
        field("parcelBought", self.parcelBought);
        field("parcelNonces", self.parcelNonces);
    }
};

DonationWallet& WalletOf(Character& character);
/// "yyyy-MM-dd HH:mm:ss" in UTC, as the owner's state carries it.
std::string ServerDateTime(int64_t unixMilliseconds);
/// The end of the character's VIP in that form; empty without VIP.
std::string VipEndOf(StandIn& server, Character& character);
void SendDonationBalance(Peer& player);

}  // namespace cinder::standin
