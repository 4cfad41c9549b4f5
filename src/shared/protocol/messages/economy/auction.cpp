/*
 * Compiles the auction codecs and defines the two special forms that their layouts name.
 * LotPaintsTail runs at the end of the lot list, over lots already read, and PriceStatsNames
 * limits a list while reading it. Both have to be defined above the instantiations, which need
 * their bodies.
 */
#include "shared/protocol/messages/economy/auction.h"

#include <algorithm>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// The paint and upgrade level of every lot, or of none. Unlike a storage's paints, these are not filtered.
struct form::LotPaintsTail {
    static void Layout(auto& wire, auto& lots) {
        // Three lots need 3 * 2 * 4 = 24 bytes. If they are not there, no lot is touched and newly
        // read ones keep paint and level 0.
        if (!wire.HasTail(lots.size() * 2 * sizeof(int32_t))) return;
        for (auto& lot : lots) wire(lot.paintColor, lot.upgradeLevel);
    }
};

/// A list of which the reader takes only the first names.
struct form::PriceStatsNames {
    static constexpr int32_t kMaxNames = 64;

    static void Write(auto& wire, const std::vector<std::string>& names) { wire(names); }

    static void Read(PacketBinary::Reader& wire, std::vector<std::string>& names) {
        // A count of 100 reads 64 names and leaves 36 in the payload, which works only while this
        // list is the last field of its message. Write has no such limit and sends them all.
        wire.ReadElements(names, std::min(wire.ReadCount(), kMaxNames));
    }
};

template struct Codec<AuctionListRequestMsg>;
template struct Codec<AuctionListResponseMsg>;
template struct Codec<AuctionCreateRequestMsg>;
template struct Codec<AuctionCreateResponseMsg>;
template struct Codec<AuctionBuyRequestMsg>;
template struct Codec<AuctionBuyResponseMsg>;
template struct Codec<AuctionCancelRequestMsg>;
template struct Codec<AuctionCancelResponseMsg>;
template struct Codec<AuctionCollectRequestMsg>;
template struct Codec<AuctionCollectResponseMsg>;
template struct Codec<BuyOrderListRequestMsg>;
template struct Codec<BuyOrderListResponseMsg>;
template struct Codec<BuyOrderCreateRequestMsg>;
template struct Codec<BuyOrderCreateResponseMsg>;
template struct Codec<BuyOrderFulfillRequestMsg>;
template struct Codec<BuyOrderFulfillResponseMsg>;
template struct Codec<BuyOrderCancelRequestMsg>;
template struct Codec<BuyOrderCancelResponseMsg>;
template struct Codec<BuyOrderCollectRequestMsg>;
template struct Codec<BuyOrderCollectResponseMsg>;
template struct Codec<AuctionPriceStatsRequestMsg>;
template struct Codec<AuctionPriceStatsResponseMsg>;

}  // namespace cinder
