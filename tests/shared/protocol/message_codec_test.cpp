/*
 * Checks the codec against fixed bytes, against itself and against damaged input. Literal samples
 * pin the exact bytes, filled samples take each listed record through packing, reading and packing
 * again, and both sets together feed the damage tests. Samples are compared by their packed bytes,
 * so a field that is not sent cannot make them differ. Two tests watch allocations through
 * sanitizer hooks and are built only with the address sanitizer.
 */
#include "shared/protocol/message_codec.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <set>

#include <gtest/gtest.h>
#include <sanitizer/allocator_interface.h>

#include "shared/protocol/codec_error.h"
#include "shared/protocol/game_codec.h"
#include "shared/protocol/messages/building/bush_bonfire_build.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/player/player_state.h"
#include "shared/protocol/messages/progression/battle_pass.h"
#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/world/npc.h"
#include "tests/shared/protocol/bytes.h"
#include "tests/shared/protocol/samples.h"

namespace cinder {
namespace {

std::vector<Sample> AllSamples() {
    auto samples = FilledSamples();
    for (const auto& literal : LiteralSamples()) samples.push_back(literal.sample);
    return samples;
}

/// Any other way of failing fails the test, by exception or through the sanitizers.
void DecodeOrRefuse(const Sample& sample, const Payload& payload) {
    try {
        // The result is dropped, because damaged bytes may still form a readable record and either
        // outcome is accepted.
        sample.reencode(payload);
    } catch (const CodecError&) {
        SUCCEED();
    }
}

TEST(MessageIdTest, HasDistinctAscendingNumbersWithNames) {
    const auto ids = AllMessageIds();
    EXPECT_EQ(ids.size(), 573U);
    // greater_equal finds neighbours that are equal or descending, so reaching the end means
    // strictly ascending and thus free of duplicates.
    EXPECT_EQ(std::ranges::adjacent_find(ids, std::greater_equal()), ids.end());
    EXPECT_EQ(ids.front(), MessageId{1});
    EXPECT_EQ(ids.back(), MessageId{10094});
    EXPECT_EQ(ToString(MessageId{3009}), "GetLeaderReatingClanCaptureResponse");
    EXPECT_EQ(ToString(MessageId{3}), "3");
}

TEST(MessageCodecTest, WritesAndReadsTheServersBytes) {
    for (const auto& [sample, expected] : LiteralSamples()) {
        SCOPED_TRACE(ToString(sample.id));
        EXPECT_EQ(sample.payload, expected);
        // Reading the fixed bytes and packing them again must lose nothing that the message sends.
        EXPECT_EQ(sample.reencode(expected), expected);
    }
}

TEST(MessageCodecTest, EveryRecordHasItsOwnIdAndRoundTrips) {
    std::set<MessageId> ids;
    for (const Sample& sample : FilledSamples()) {
        EXPECT_TRUE(ids.insert(sample.id).second) << ToString(sample.id);
        EXPECT_EQ(sample.reencode(sample.payload), sample.payload) << ToString(sample.id);
    }
    // Twenty fewer than the 573 ids above: not every id has a record in the list.
    EXPECT_EQ(ids.size(), 553U);
}

TEST(MessageCodecTest, PackingIntoABufferReplacesItsBytesInItsOwnMemory) {
    // Both messages fit into 64 bytes, so the buffer has no need to move. The second text is
    // shorter than the first, so leftover bytes would show.
    Payload buffer(64, 0xEE);
    const uint8_t* memory = buffer.data();
    for (const auto& record : {ClientInformation{.info = "длинное сообщение"}, ClientInformation{.info = "к"}}) {
        MessageCodec::PackInto(record, buffer);
        EXPECT_EQ(buffer, MessageCodec::Pack(record));
        EXPECT_EQ(buffer.data(), memory);
    }
}

TEST(MessageCodecTest, ReadingIntoTheLastRecordGivesWhatAFreshOneWould) {
    const NpcState wolf{.id = 7, .displayName = "Очень голодный серый волк", .alive = true, .hp = 30};
    const NpcState damaged{.id = 9, .kind = 1, .displayName = "Волк\xFF с изъяном"};
    // The list shrinks, vanishes, empties and grows again, so places are reused after other
    // contents. In the last delta the nameless creature of kind 1 lands at index 1, where damaged,
    // also of kind 1, stood before; a name left over from it would show.
    const std::vector<NpcDeltaMsg> deltas{
        {.serverTime = 1, .items = std::vector{wolf, wolf, wolf}},
        {.serverTime = 2, .items = std::vector{NpcState{.id = 8}}},
        {.serverTime = 3, .items = std::nullopt},
        {.serverTime = 4, .items = std::vector<NpcState>{}},
        {.serverTime = 5, .items = std::vector{wolf, damaged}},
        {.serverTime = 6, .items = std::vector{damaged, NpcState{.kind = 1}, wolf}},
    };
    NpcDeltaMsg kept;
    for (const NpcDeltaMsg& delta : deltas) {
        const Payload payload = MessageCodec::Pack(delta);
        MessageCodec::UnpackInto(payload, kept);
        EXPECT_EQ(MessageCodec::Pack(kept), MessageCodec::Pack(Codec<NpcDeltaMsg>::Unpack(payload)))
            << delta.serverTime;
    }
    PlayerDeltaMsg players;
    const PlayerStateNet named{.connectionId = 4, .alive = true, .viewPrefabName = "Игрок"};
    for (const auto& items : {std::optional(std::vector{named, named}), std::optional(std::vector<PlayerStateNet>(3)),
                              std::optional<std::vector<PlayerStateNet>>()}) {
        const Payload payload = MessageCodec::Pack(PlayerDeltaMsg{.items = items, .serverTime = 9});
        MessageCodec::UnpackInto(payload, players);
        EXPECT_EQ(MessageCodec::Pack(players), payload);
    }
}

TEST(MessageCodecTest, IgnoresBytesAfterTheLastField) {
    for (const Sample& sample : FilledSamples()) {
        if (sample.id == MessageId::DonationPurchaseRequest) continue;  // Its nonce must end the payload.
        Payload longer = sample.payload;
        // Filled samples carry their tails, so the five added bytes cannot pass for a tail that
        // was left out.
        longer.resize(longer.size() + 5, 0xEE);
        EXPECT_EQ(sample.reencode(longer), sample.payload) << ToString(sample.id);
    }
}

TEST(MessageCodecTest, SurvivesEveryPrefixAndCorruption) {
    // The fixed seed gives the same damage on each run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const Sample& sample : AllSamples()) {
        const Payload& whole = sample.payload;
        // Covers each length from zero to one byte short of the whole. An empty payload skips the
        // loop, so the modulo below never divides by zero.
        for (auto end = whole.begin(); end != whole.end(); ++end) {
            // The copy is exactly as long as the prefix, which lets the address sanitizer notice a
            // read past its end.
            DecodeOrRefuse(sample, Payload(whole.begin(), end));
            Payload corrupt = whole;
            corrupt[end - whole.begin()] = static_cast<uint8_t>(random());
            // The second position may hit the first, and a random byte may equal the old one, so
            // some rounds change one byte or none.
            corrupt[random() % corrupt.size()] = static_cast<uint8_t>(random());
            DecodeOrRefuse(sample, corrupt);
        }
    }
}

#if __has_feature(address_sanitizer)
TEST(MessageCodecTest, HugeCountAllocatesLittle) {
    // Static because the hook is a plain function pointer, so its lambda can capture nothing.
    static std::atomic<size_t> largest;
    const auto samples = AllSamples();
    const Payload hugeCount = Bytes("#2147483647");
    __sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, size_t size) { largest = std::max<size_t>(largest, size); },
        [](const volatile void*) {});

    for (const Sample& sample : samples) {
        largest = 0;
        // Adding on the left avoids the unsigned wrap that a subtraction would give for a payload
        // shorter than the count.
        for (size_t offset = 0; offset + hugeCount.size() <= sample.payload.size(); ++offset) {
            Payload payload = sample.payload;
            std::ranges::copy(hugeCount, &payload[offset]);
            DecodeOrRefuse(sample, payload);
        }
        // The limit of 1 MiB applies to the largest single allocation, not to their sum.
        EXPECT_LT(largest, 1U << 20) << ToString(sample.id);
    }
}

TEST(MessageCodecTest, ReadingTheNextDeltaIntoTheLastRecordTakesNoMemory) {
    static std::atomic<int> allocations;
    __sanitizer_install_malloc_and_free_hooks([](const volatile void*, size_t) { ++allocations; },
                                              [](const volatile void*) {});
    std::vector<NpcState> creatures;
    std::vector<PlayerStateNet> walkers;
    for (int32_t id = 0; id < 20; ++id) {
        // One name from the catalog, one of its own, each too long to be kept inside the text itself.
        creatures.push_back(
            {.id = id, .kind = 68, .displayName = id % 2 ? "Оживший снеговик" : "Снеговик с морковкой"});
        walkers.push_back({.connectionId = id, .alive = true, .viewPrefabName = "Prefabs/Игрок/Игрок"});
    }
    NpcDeltaMsg keptCreatures;
    PlayerDeltaMsg keptWalkers;
    const Payload creatureDelta = MessageCodec::Pack(NpcDeltaMsg{.serverTime = 1, .items = creatures});
    const Payload walkerDelta = MessageCodec::Pack(PlayerDeltaMsg{.items = walkers, .serverTime = 1});
    // These first reads may allocate; they give the kept records the capacity that the counted
    // reads reuse.
    MessageCodec::UnpackInto(creatureDelta, keptCreatures);
    MessageCodec::UnpackInto(walkerDelta, keptWalkers);
    // Changes the data but no list or name length, so the kept capacity still suffices.
    for (NpcState& creature : creatures) creature.pos.x += 1;
    const Payload nextCreatureDelta = MessageCodec::Pack(NpcDeltaMsg{.serverTime = 2, .items = creatures});

    // Packing is finished by now, so only the two reads below are counted.
    allocations = 0;
    MessageCodec::UnpackInto(nextCreatureDelta, keptCreatures);
    MessageCodec::UnpackInto(walkerDelta, keptWalkers);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(MessageCodec::Pack(keptCreatures), nextCreatureDelta);
    EXPECT_EQ(MessageCodec::Pack(keptWalkers), walkerDelta);
}
#endif

TEST(MessageCodecTest, RepairsDamagedUtf8WhereverItStands) {
    EXPECT_EQ(MessageCodec::PackInfo("abc"), Bytes("#3 'abc"));
    for (const size_t size : {3, 8, 27}) {
        for (size_t damaged = 0; damaged < size; ++damaged) {
            std::string text(size, 'a');
            text[damaged] = '\xFF';
            const Payload payload = MessageCodec::PackInfo(text);
            // U+FFFD takes three bytes in UTF-8 where one stood, so a text of 3 bytes grows to 5.
            text.replace(damaged, 1, "\uFFFD");
            EXPECT_EQ(MessageCodec::UnpackInfo(payload), text);
            EXPECT_EQ(MessageCodec::UnpackNotification(payload).text, text);
        }
    }
}

TEST(GameCodecTest, MatchesMessageCodec) {
    const LoginUserRequest login{"name", "token", 57};
    EXPECT_EQ(GameCodec::Pack(login), MessageCodec::Pack(login));
    EXPECT_EQ(GameCodec::Unpack<LoginUserRequest>(MessageCodec::Pack(login)).Token, "token");
    const BattlePassClaimRequestMessage claim{3, true, 5};
    EXPECT_EQ(GameCodec::Pack(claim), MessageCodec::PackBattlePassClaimRequest(claim));
    EXPECT_EQ(GameCodec::Pack("text"), MessageCodec::PackInfo("text"));
    // Checked at compile time: if GameCodec could read this message, the build would stop.
    static_assert(!GameCodec::kCanUnpack<BushDeltaMsg>);
}

}  // namespace
}  // namespace cinder
