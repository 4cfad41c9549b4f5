/*
 * Emits the codecs of the donation, skill and reward messages, and defines the one custom text
 * form they need. The form must be complete before the instantiation of
 * `Codec<DonationPurchaseRequest>`, whose layout uses it.
 */
#include "shared/protocol/messages/progression/donation_skill_reward.h"

#include <utility>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// A text that is left out when empty and otherwise ends the payload exactly.
struct form::PurchaseNonce {
    static constexpr size_t kMaxSize = 64;

    static void Write(auto& wire, const std::string& nonce) {
        if (!nonce.empty()) wire(nonce);
    }

    static void Read(PacketBinary::Reader& wire, std::string& nonce) {
        const size_t left = wire.BytesLeft();
        // An absent nonce is valid and leaves the text as it was.
        if (left == 0) return;
        // The length prefix takes 4 bytes, so 4 to 68 bytes may remain: 3 cannot hold the prefix,
        // and 69 would mean a nonce over 64.
        if (left < sizeof(int32_t) || left > sizeof(int32_t) + kMaxSize) {
            CodecError::ThrowInvalidData("Invalid purchase nonce length");
        }
        const int32_t size = wire.ReadInt();
        // The prefix must cover exactly what is left: with 20 bytes at the start, only 16 passes.
        // `std::cmp_not_equal` compares by value, so a negative size cannot turn into a large
        // unsigned one and match.
        if (std::cmp_not_equal(size, wire.BytesLeft())) CodecError::ThrowInvalidData("Invalid purchase nonce");
        nonce = wire.ReadText(size);
    }
};

template struct Codec<DonationBalanceRequest>;
template struct Codec<DonationBalanceResponse>;
template struct Codec<DonationPurchaseRequest>;
template struct Codec<DonationPurchaseResponse>;
template struct Codec<GetPlayerSkillsRequest>;
template struct Codec<GetPlayerSkillsResponse>;
template struct Codec<UpgradeSkillRequest>;
template struct Codec<UpgradeSkillResponse>;
template struct Codec<ResetSkillsRequest>;
template struct Codec<ResetSkillsResponse>;
template struct Codec<PlayerRenameNotify>;
template struct Codec<GetRewardsMsg>;
template struct Codec<GetRewardsResponse>;
template struct Codec<ClaimRewardMsg>;
template struct Codec<ClaimRewardResponse>;
template struct Codec<DailyDoubleRewardMsg>;
template struct Codec<DailyDoubleRewardResponse>;
template struct Codec<SkillTreeStateResponse>;
template struct Codec<UpgradeSkillNodeRequest>;
template struct Codec<UpgradeSkillNodeResponse>;

}  // namespace cinder
