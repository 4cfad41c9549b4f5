// The busiest message, a delta of 200 players, against hand-written routines that check nothing.

#include <algorithm>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "shared/protocol/messages/player/player_state.h"

namespace cinder {
namespace {

constexpr int kPlayers = 200;

PlayerDeltaMsg MakeDelta() {
    PlayerDeltaMsg delta{.serverTime = 1234.5};
    auto& players = delta.items.emplace();
    for (int id = 0; id < kPlayers; ++id) {
        players.push_back({.connectionId = id,
                           .x = id * 0.5F,
                           .y = 3,
                           .speed = 4,
                           .alive = true,
                           .viewPrefabName = "PlayerView",
                           .legs = 1,
                           .body = 2,
                           .facingSign = -1});
    }
    return delta;
}

template <class... T>
void Get(const uint8_t*& next, T&... values) {
    ((std::memcpy(&values, next, sizeof(T)), next += sizeof(T)), ...);
}

template <class... T>
void Put(uint8_t*& next, T... values) {
    ((std::memcpy(next, &values, sizeof(T)), next += sizeof(T)), ...);
}

PlayerDeltaMsg DecodeByHand(PayloadView payload) {
    const uint8_t* next = payload.data();
    PlayerDeltaMsg delta;
    int32_t count = 0;
    Get(next, count, delta.serverTime);
    auto& players = delta.items.emplace();
    players.reserve(count);
    for (; count > 0; --count) {
        PlayerStateNet& player = players.emplace_back();
        int32_t nameSize = 0;
        Get(next, player.connectionId, player.x, player.y, player.speed, player.alive, nameSize);
        if (nameSize >= 0) {
            player.viewPrefabName.emplace(reinterpret_cast<const char*>(next), nameSize);
            next += nameSize;
        }
        Get(next, player.legs, player.body, player.facingSign, player.matchIdPlayer);
    }
    return delta;
}

Payload EncodeByHand(const PlayerDeltaMsg& delta) {
    constexpr size_t kHeaderSize = 12;
    constexpr size_t kPlayerSize = 28;
    size_t size = kHeaderSize;
    for (const auto& player : *delta.items)
        size += kPlayerSize + (player.viewPrefabName ? player.viewPrefabName->size() : 0);

    Payload payload(size);
    uint8_t* next = payload.data();
    Put(next, static_cast<int32_t>(delta.items->size()), delta.serverTime);
    for (const auto& player : *delta.items) {
        const auto& name = player.viewPrefabName;
        Put(next, player.connectionId, player.x, player.y, player.speed, player.alive,
            name ? static_cast<int32_t>(name->size()) : -1);
        if (name) next = std::copy(name->begin(), name->end(), next);
        Put(next, player.legs, player.body, player.facingSign, player.matchIdPlayer);
    }
    return payload;
}

void Decode(benchmark::State& state, PlayerDeltaMsg (*decode)(PayloadView)) {
    const Payload payload = MessageCodec::Pack(MakeDelta());
    if (MessageCodec::Pack(decode(payload)) != payload) state.SkipWithError("The records differ.");
    for (auto _ : state) benchmark::DoNotOptimize(decode(payload));
}

void Encode(benchmark::State& state, Payload (*encode)(const PlayerDeltaMsg&)) {
    const PlayerDeltaMsg delta = MakeDelta();
    if (encode(delta) != MessageCodec::Pack(delta)) state.SkipWithError("The bytes differ.");
    for (auto _ : state) benchmark::DoNotOptimize(encode(delta));
}

BENCHMARK_CAPTURE(Decode, ours, MessageCodec::UnpackPlayerDelta);
BENCHMARK_CAPTURE(Decode, limit, DecodeByHand);
BENCHMARK_CAPTURE(Encode, ours, MessageCodec::Pack<PlayerDeltaMsg>);
BENCHMARK_CAPTURE(Encode, limit, EncodeByHand);

}  // namespace
}  // namespace cinder
