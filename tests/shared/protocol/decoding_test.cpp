// Payloads that our encoder never writes: those of older peers, and damaged ones.

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/json.h"
#include "shared/protocol/codec_error.h"
#include "shared/protocol/messages/all.h"
#include "tests/shared/protocol/bytes.h"
#include "tests/shared/protocol/samples.h"

namespace cinder {
namespace {

using enum CodecError::Kind;
using std::vector;

/// Records are compared through their encoding, which the literal samples vouch for.
template <Message Record>
void ExpectReads(const std::string& bytes, const Record& expected) {
    EXPECT_EQ(Reencode<Record>(Bytes(bytes)), MessageCodec::Pack(expected)) << ToString(Record::kId) << ": " << bytes;
}

// Passes only if decoding throws a CodecError of this kind. The text is compared when one is
// given; otherwise the kind alone decides.
template <Message Record>
void ExpectRefuses(const std::string& bytes, CodecError::Kind kind, const std::string& text = "") {
    SCOPED_TRACE(ToString(Record::kId) + ": " + bytes);
    try {
        MessageCodec::Unpack<Record>(Bytes(bytes));
        // Reached only when Unpack returned normally.
        ADD_FAILURE() << "It was decoded.";
    } catch (const CodecError& error) {
        EXPECT_EQ(error.ErrorKind(), kind);
        if (!text.empty()) EXPECT_EQ(error.what(), text);
    }
}

// Departs from decoding every number as it came: a position, direction, speed or time that is infinite or not a number
// cannot be shown or moved by. An element of a list that holds one is left out; one outside a list drops the message.
TEST(DecodingTest, ARecordWithANumberThatIsNotFiniteIsLeftOut) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The two damaged elements stand next to each other, so leaving one out must not make the
    // decoder skip over or keep the other.
    NpcFullSnapshotMsg snapshot{.serverTime = 5, .items = vector<NpcState>{{.id = 1}, {.id = 2}, {.id = 3}, {.id = 4}}};
    (*snapshot.items)[1].pos.x = nan;
    (*snapshot.items)[2].rot = -infinity;
    const auto read = MessageCodec::Unpack<NpcFullSnapshotMsg>(MessageCodec::Pack(snapshot));
    // The list is optional, so its presence and size are asserted before it is read.
    ASSERT_TRUE(read.items);
    ASSERT_EQ(read.items->size(), 2u);
    EXPECT_EQ(read.items->front().id, 1);
    EXPECT_EQ(read.items->back().id, 4);

    // Read over a list that is there already, as the player registry does.
    PlayerDeltaMsg delta{.items = vector<PlayerStateNet>{{.connectionId = 7, .x = 1}, {.connectionId = 8, .x = 2}}};
    // The payload is complete before delta is written over, so the same record can be both source
    // and target. This first pass has finite numbers; the second must shrink the list and not keep
    // the old entry of player 7.
    MessageCodec::UnpackInto(MessageCodec::Pack(delta), delta);
    (*delta.items)[0].y = nan;
    MessageCodec::UnpackInto(MessageCodec::Pack(delta), delta);
    ASSERT_EQ(delta.items->size(), 1u);
    EXPECT_EQ(delta.items->front().connectionId, 8);

    // Turns a refusal into its kind. Without an exception it returns OutOfRange, which differs
    // from the expected NotFinite and so fails the comparison.
    const auto refusal = [](const Payload& payload, auto decode) {
        try {
            decode(payload);
        } catch (const CodecError& error) {
            return error.ErrorKind();
        }
        return OutOfRange;
    };
    EXPECT_EQ(refusal(MessageCodec::Pack(NpcFullSnapshotMsg{.serverTime = infinity}),
                      [](const Payload& payload) { MessageCodec::Unpack<NpcFullSnapshotMsg>(payload); }),
              NotFinite);
    EXPECT_EQ(refusal(MessageCodec::Pack(PlayerDeltaMsg{.serverTime = nan}),
                      [&](const Payload& payload) { MessageCodec::UnpackInto(payload, delta); }),
              NotFinite);
}

TEST(DecodingTest, TrailingFieldsAreReadWhenTheirWidthFits) {
    // The first three int32 are required, and 11 bytes are one short of them.
    ExpectRefuses<LoginOk>("00*11", OutOfRange);
    ExpectReads("#1 #2 #3", LoginOk{1, 2, 3});
    // The sixth field is eight bytes wide: four bytes are too few and leave it 0, while #6 #0 in
    // the next line make up a little-endian 6.
    ExpectReads("#1 #2 #3 #4 #5 #6", LoginOk{1, 2, 3, 4, 5, 0});
    ExpectReads("#1 #2 #3 #4 #5 #6 #0", LoginOk{1, 2, 3, 4, 5, 6});
    ExpectReads("#1 'a 09 09", BarterRequest{"a", 1, 0});
    ExpectReads("#0*9", DefenseMatchStartedMsg{.floor = 1});
    // An absent tail takes the record's defaults, which need not be zero.
    ExpectReads("#0 #0", CompanionLootFilterStateMsg{.behaviorMode = 2, .followDistance = 10});
    ExpectReads("00*41 09 09 09", InventorySlotStateMessage{});
    ExpectRefuses<InventorySlotStateMessage>("00*41 #1", OutOfRange);
}

TEST(DecodingTest, LeftoverByteBecomesALaterFlag) {
    // A single byte left over is taken as the flag, and any value but zero, here 02, means true.
    ExpectReads("#0*6 02", DefenseMatchEndedMsg{.floor = 1, .floorCompleted = true, .unlockedFloor = 1});
    ExpectReads("#0*3 00 #0*2 #7 #12 01 00",
                BattlePassSnapshotMessage{.secondsRemaining = 7, .seasonMonth = 12, .christmasEventActive = true});
    // Three bytes cannot hold the leading int32, so it stays 0 and 02 is read as the length of the
    // text.
    ExpectReads("02 'ab", AchievementSnapshotRequestMessage{0, "ab"});
}

TEST(DecodingTest, SomeTrailingFieldsMustBeWholeOnceBegun) {
    ExpectReads("#1 #2", PvpQueueStatusMsg{1, 2, PvpQueueMode::Duel1v1, 2, 1});
    // Unlike the fields of the tests above, this tail may be absent but not begun: one byte of it
    // is enough for a refusal.
    ExpectRefuses<PvpQueueStatusMsg>("#1 #2 03", OutOfRange);
    ExpectReads("", DefenseStartSoloRequestMsg{1});
    ExpectReads("01 #2", AdminActionRequestMsg{AdminActionId::GiveMillion, 2, 0});
    ExpectReads("01 #2 #3", AdminActionRequestMsg{AdminActionId::GiveMillion, 2, 3});
    // The required part is 1 + 4 bytes and the optional int32 makes 9, so 6, 7 and 8 bytes are a
    // number cut short.
    for (const char* bytes : {"00*6", "00*7", "00*8"}) ExpectRefuses<AdminActionRequestMsg>(bytes, OutOfRange);
    ExpectReads("#0", PlayerGravesMsg{});
    ExpectRefuses<PlayerGravesMsg>("#0 00", OutOfRange);
    ExpectReads("#0*5", DungeonLayoutMsg{});
    ExpectRefuses<DungeonLayoutMsg>("#0*5 #0", OutOfRange);
}

TEST(DecodingTest, GroupsAreReadWholeOrNotAtAll) {
    // The group is two int32 and a flag, 9 bytes in all. With 8 left none of it is read, not even
    // the numbers that would fit.
    ExpectReads("#1 #2 01*8", DismountRequestMessage{1, 2});
    ExpectReads("#1 #2 #0 #0 01", DismountRequestMessage{1, 2, 0, 0, true});
    ExpectReads("#0*4 01*9", BackpackUseRequestMsg{});
    ExpectReads("#0*3 01*3", WeaponAmmoDeltaMsg{});
    // Two entries of five int32 come first, then a group of 12 bytes for each. The first gets 1, 2
    // and 3; the second has only 11 bytes and keeps zeros.
    ExpectReads("#2 #0*10 #1 #2 #3 01*11", DungeonProgressMsg{{{0, 0, 0, {}, {}, 1, 2, 3}, {}}});
    // The three pairs are (5, 1), (2, 3) and (5, 9). A repeated key takes the later value and
    // keeps its first place.
    ExpectReads("#1 #0*4 #3 #5 #1 #2 #3 #5 #9 #0*3", DungeonProgressMsg{{{.keyChestCountPerFloor = {{5, 9}, {2, 3}}}}});
    ExpectReads("#1 00*36 00*17 01*7", AuctionListResponseMsg{{{}}});
}

TEST(DecodingTest, NegativeCountMeansWhatEachListSays) {
    ExpectReads("00*8 #-5", BikeDeltaMsg{});
    ExpectReads("00*8 #-5", NpcBossMapSnapshotMsg{});
    ExpectReads("#1 #-7", PeacefulNpcSnapshotMsg{1, {}});
    ExpectReads("#-1", ReputationSnapshotMessage{});
    ExpectReads("#0 #0 #-1 #0", AdminDemoListResponseMsg{});
    ExpectReads("#1 #-2", HeadMessageMsg{1, std::nullopt});
    // The lists above take a negative count for an empty or a missing list; from here on the same
    // count refuses the message.
    ExpectRefuses<DungeonLayoutMsg>("#0*3 #-1 #-1", OutOfRange);
    ExpectRefuses<DungeonProgressMsg>("#1 #0*4 #-1", OutOfRange);
    ExpectRefuses<DungeonChestOpenResponse>("00 00 #0*3 #-1", OutOfRange);
    ExpectRefuses<CapturePointsSnapshotMsg>("#0 #-1", OutOfRange);
    ExpectRefuses<FishingPondsResponseMsg>("#0 #-1", OutOfRange);
    ExpectRefuses<AuctionListResponseMsg>("#-1 00*17", OutOfRange);
    ExpectRefuses<BuyOrderListResponseMsg>("#-1 00*17", OutOfRange);
    ExpectRefuses<CaseOpenResponseMsg>("00 #0 #-1 #0*4", OutOfRange);
    ExpectRefuses<CaseListResponseMsg>("#-1", OutOfRange);
    ExpectRefuses<ClientInformation>("#-1", OutOfRange);
}

TEST(DecodingTest, SomeCountsAreTrustedUntilTheBytesRunOut) {
    // The inner count of -3 is read as an empty list, and the second case is still found right
    // after it.
    ExpectReads("#2  #1 #0 #0 #-3  #2 #0 #0 #0", CaseListResponseMsg{{{.id = 1}, {.id = 2}}});
    // The inner count of 50 is not checked beforehand; reading goes on until the bytes run out,
    // hence OutOfRange. The outer count in the last line is compared with the bytes left first,
    // hence InvalidData.
    ExpectRefuses<CaseListResponseMsg>("#1  #1 #0 #0 #50 #0", OutOfRange);
    ExpectRefuses<AdminDemoListResponseMsg>("#0 #0 #0 #5 #0", OutOfRange);
    ExpectRefuses<CaseListResponseMsg>("#5 #0", InvalidData, "Bad element count 5: only 4 bytes left");
}

TEST(DecodingTest, RefusalsHaveTheirTexts) {
    ExpectRefuses<ReputationSnapshotMessage>("#6 00*5", InvalidData, "Bad element count 6: only 5 bytes left");
    // A count equal to the bytes left passes the first check, which assumes at least one byte per
    // element, and fails only while the elements are read.
    ExpectRefuses<ReputationSnapshotMessage>("#5 00*5", OutOfRange);
    ExpectRefuses<PlayerDeltaMsg>("#9 00*8", InvalidData, "Bad element count 9: only 8 bytes left");
    ExpectRefuses<NpcBossMapSnapshotMsg>("00*8 #2147483647", OutOfRange);
    ExpectRefuses<DungeonFloorContentMsg>("#0*3 #-2", InvalidData, "Bad byte array length -2");
    ExpectRefuses<CharacterData>("#0*6 #1025", InvalidData, "Bad ammunitions count: 1025");
    ExpectRefuses<MissionListMessage>("#-1", InvalidData, "Bad missions count: -1");
    // This count is still allowed, so the failure is the missing bytes and not the count.
    ExpectRefuses<MissionListMessage>("#100000", EndOfData);
    ExpectRefuses<MissionRewardResultMessage>("#0*3 #10001", InvalidData, "Bad items count: 10001");
    ExpectRefuses<AchievementSnapshotMessage>("#100001", InvalidData, "Bad achievement counters count: 100001");
    ExpectRefuses<AchievementSnapshotMessage>("#0 #-1", InvalidData, "Bad achievement claimed count: -1");
    ExpectRefuses<BattlePassSnapshotMessage>("00*13 #1001", InvalidData, "Bad battlepass claimed count: 1001");
    ExpectRefuses<BattlePassSnapshotMessage>("00*17 #-1", InvalidData, "Bad battlepass premium claimed count: -1");
    // Enough bytes follow for 256 emotes, so it is the length itself that is refused.
    ExpectRefuses<EmoteUnlocksMsg>("#0 00 #256 00*260", InvalidData, "Invalid emote collection length");
    ExpectRefuses<DonationPurchaseRequest>("#1 00", InvalidData, "Invalid purchase nonce length");
    // All 65 letters are there, so the refusal comes from the length limit.
    ExpectRefuses<DonationPurchaseRequest>("#1 #65 'a*65", InvalidData, "Invalid purchase nonce length");
    // The nonce must fill the rest of the payload exactly; here one letter is left over.
    ExpectRefuses<DonationPurchaseRequest>("#1 #5 'a*6", InvalidData, "Invalid purchase nonce");
}

TEST(DecodingTest, StreamTextIsCappedButMayBeCutShort) {
    // 1048576 is the longest length allowed. Only two letters follow, and the text is simply what
    // is there.
    ExpectReads("#1 #1048576 'ab", MissionRefuseRequestMessage{1, "ab"});
    ExpectRefuses<MissionRefuseRequestMessage>("#1 #1048577", InvalidData, "Bad string length: 1048577");
    ExpectRefuses<MissionRefuseResultMessage>("#1 #9 'ab", EndOfData);
    ExpectRefuses<PvpForfeitMsg>("", EndOfData);
    ExpectRefuses<AchievementSnapshotRequestMessage>("#0 03 'ab", EndOfData);
    // The length is spelled in groups of seven bits, and a sixth byte is too many.
    ExpectRefuses<AchievementSnapshotRequestMessage>("#0 80*5 00", InvalidData);
    // The fifth byte is shifted by 28 bits, so 08 stands for 2^31, which an int32 cannot hold.
    ExpectRefuses<AchievementSnapshotRequestMessage>("#0 80*4 08", InvalidData);
    // Here the high bits of 70 fall outside 32 bits and are lost, which leaves a length of 1.
    ExpectReads("#0 81 80 80 80 70 'a", AchievementSnapshotRequestMessage{0, "a"});
}

TEST(DecodingTest, NumbersAreNarrowedSafely) {
    ExpectReads("#257", PvpFindMatchRequestMsg{PvpQueueMode::Duel1v1});
    ExpectReads("02", LeaveClanResponse{true});
    // Builds a response with one order whose expiry is an eight-byte floating-point number, low
    // byte first, and returns it as the decoder converted it. A plain cast of NaN or infinity to
    // an integer is undefined in C++, so the decoder has to settle those values itself.
    const auto expiry = [](const std::string& number) {
        return MessageCodec::UnpackBuyOrderListResponse(Bytes("#1 #0*6 " + number + " #0*2 00*17")).orders[0].expiresAt;
    };
    EXPECT_EQ(expiry("00*6 F8 BF"), -1);         // -1.5
    EXPECT_EQ(expiry("00*6 F8 7F"), 0);          // NaN
    EXPECT_EQ(expiry("00*6 F0 7F"), INT64_MAX);  // Infinity
}

TEST(DecodingTest, SomeListsAreCutShort) {
    // The list is read with 70 entries and only the first 64 are kept.
    ExpectReads("#70 #0*70", AuctionPriceStatsRequestMsg{vector<std::string>(64)});
    // Departs from the anti-bot layout, which reads no more than 16 options and so takes a 17th for the time-out:
    // a count of 20 is read whole and cut to 16, so the time-out and the attempts are the server's.
    ExpectReads("#0*3 14 #7*16 #8*4 #4 05", AntiBotChallengeMsg{0, 0, 0, vector(16, 7), 4, 5});
    ExpectReads("#0*3 10 #7*16 #4 05", AntiBotChallengeMsg{0, 0, 0, vector(16, 7), 4, 5});
    // Five bytes are promised and two are there, so the list holds those two; a negative count in
    // the next line leaves it empty.
    ExpectReads("#0 #0 01 #3 #5 07 08", CompanionLootFilterStateMsg{{}, {}, 1, 3, {7, 8}});
    ExpectReads("#0 #0 01 #3 #-1 07", CompanionLootFilterStateMsg{{}, {}, 1, 3, {}});
}

TEST(DecodingTest, SlotIdsArriveMissingUnlessTheyMakeSense) {
    // No tail, no slots, a negative count, fewer slots than promised and one more than 1024 all
    // leave the list missing. Too long a list is dropped whole, not cut as in the test above.
    for (const char* tail : {"", "#0", "#-1", "#2 #7", "#1025 #7*1025"}) {
        ExpectReads(std::string("00 #0*3 ") + tail, InventorySortRequest{});
    }
    ExpectReads("00 #0*3 #1024 #7*1024", InventorySortRequest{.lockedSlots = vector(1024, 7)});
    EXPECT_FALSE(MessageCodec::UnpackDungeonChestTakeResponse(Bytes("00 #0 #0 #0")).remainingItems);
}

TEST(DecodingTest, PaintsTailKeepsOnlyColoursOfExistingSlots) {
    const auto painted = [](int first, int second) {
        return StorageContentsMsg{0, vector<StorageSlot>{{.paintColor = first}, {.paintColor = second}}};
    };
    const std::string twoSlots = "#0 #2 #0*6 ";
    ExpectReads(twoSlots, painted(0, 0));
    // After the -1 for no pins come three colours: 9 is not accepted and leaves 0, 8 goes to the
    // second slot, and 1 has no third slot to go to.
    ExpectReads(twoSlots + "#-1 #3 #9 #8 #1", painted(0, 8));
    ExpectReads(twoSlots + "#-1 #1 #1", painted(1, 0));
    // Two colours are promised and one is there, so none is applied, not even the one that was
    // read.
    ExpectReads(twoSlots + "#-1 #2 #1", painted(0, 0));
    ExpectReads(twoSlots + "#1025 #1 #5", painted(5, 0));  // The refused count of pins stays consumed.
    ExpectReads("#0 #-1 #-1 #1 #5", StorageContentsMsg{});
    ExpectReads("#0*4 #0 #1 #0*3 #0*3 #-1 #1 #4", TradeStateMsg{.partnerItems = {{.paintColor = 4}}});
}

TEST(DecodingTest, MagazineTailSkipsStrayEntries) {
    const InventoryFullStateMessage expected{.inventory = {{.ammoUnder = "a"}}};
    // Of the four entries, the first names a list that is not there and the second a negative
    // slot. The third sets "a" on the first item, and the fourth has 11 bytes where its three
    // int32 need 12.
    ExpectReads("#1 00*41 #0 #0  #4  #3 #0 #1 'x  #0 #-1 #1 'y  #0 #0 #1 'a  00*11", expected);
    ExpectReads("#-1 #0 #0", InventoryFullStateMessage{});
}

TEST(DecodingTest, DamagedTextTailsLeaveTheirFieldsMissing) {
    // Two players of 13 zero int32 each, followed by the tails under test.
    const auto players = [](const std::string& tails) {
        return *MessageCodec::UnpackPlayerPublicAppearanceSnapshot(Bytes("#2 #0*26 " + tails)).items;
    };
    EXPECT_FALSE(players("")[0].look);

    // The second text promises nine letters and has one, so it is left missing while the first is
    // kept.
    const auto cut = players("#2 #1 'a #9 'b");
    EXPECT_EQ(cut[0].look, "a");
    EXPECT_FALSE(cut[1].look);

    // A count of 7 does not match the two players, so the looks are passed over with only their
    // count consumed, and the paints that follow are still read.
    const auto miscounted = players("#7  #2 #0 #1 'p");
    EXPECT_FALSE(miscounted[0].look);
    EXPECT_EQ(miscounted[1].equipmentPaints, "p");

    for (const char* bytes : {"#0 #0", "#0 #0 #-1", "#0 #0 #10 'a*9"}) {
        EXPECT_FALSE(MessageCodec::UnpackRegisterUserRequestMsg(Bytes(bytes)).look);
    }
}

TEST(DecodingTest, DatagramDecodersNeverFail) {
    const Payload cut = Bytes("01*7");
    // The overload is what decides: a Payload that is one byte short throws, while a PayloadView
    // of the same bytes gives the defaults.
    EXPECT_THROW(MessageCodec::UnpackPlayerInput(cut), CodecError);
    EXPECT_EQ(MessageCodec::UnpackPlayerInput(PayloadView(cut)).moveDir, Vec2(0, 0));
    // The view looks into a temporary that lives until the end of the full expression, so it must
    // not be stored for later use.
    EXPECT_EQ(MessageCodec::UnpackPlayerInput(PayloadView(Bytes("00 00 00 3F 00 00 80 BF"))).moveDir, Vec2(0.5F, -1));
    EXPECT_EQ(MessageCodec::UnpackBuildActionRequest(PayloadView(cut).first(3)).duration, 0);
    // A surplus byte after the number is ignored.
    EXPECT_EQ(MessageCodec::UnpackBuildActionRequest(PayloadView(Bytes("00 00 C0 3F FF"))).duration, 1.5F);
}

TEST(DecodingTest, TheStatisticsDocumentHoldsTheCountersBesideTheName) {
    const auto document = FromJson<PlayerDataVoiti>(
        R"({"PlayerStatistics": {"name": "Вася", "wolf": 3, "Deatch": 2, "vip_bonus_items": 1, "counters": {"wolf": 9}},
            "statCounters": [{"k": "fish", "v": 5}]})");
    ASSERT_TRUE(document && document->PlayerStatistics);
    const PlayerStatistics& statistics = *document->PlayerStatistics;
    EXPECT_EQ(statistics.name, "Вася");
    // The value beside the name is used, 3, and not the 9 in the nested object, although the C++
    // struct does nest its counters.
    EXPECT_EQ(statistics.counters.wolf, 3);
    EXPECT_EQ(statistics.counters.Deatch, 2);
    EXPECT_EQ(statistics.counters.vip_bonus_items, 1);
    // A counter that the document does not mention is zero.
    EXPECT_EQ(statistics.counters.bear, 0);
    ASSERT_EQ(document->statCounters.size(), 1U);
    EXPECT_EQ(document->statCounters[0].v, 5);
}

}  // namespace
}  // namespace cinder
