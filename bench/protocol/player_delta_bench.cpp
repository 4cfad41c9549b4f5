// The busiest message, a delta of 200 players: decoded against a hand-written routine that checks nothing, and encoded
// against copying the bytes that it makes.

#include <algorithm>
#include <cstring>
#include <string>

#include <benchmark/benchmark.h>

#include "shared/protocol/messages/player/player_state.h"

namespace cinder {
namespace {

constexpr int kPlayers = 200;

// Player 3, for example, gets connectionId 3 and x 1.5; matchIdPlayer keeps its default.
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

// Copies the values out one after another, in the order of the arguments, and moves `next` past
// each. The types of the arguments set how many bytes are read, so they must match the payload's;
// memcpy is used because a value may lie at any alignment.
template <class... T>
void Get(const uint8_t*& next, T&... values) {
    ((std::memcpy(&values, next, sizeof(T)), next += sizeof(T)), ...);
}

template <class... T>
void Put(uint8_t*& next, T... values) {
    ((std::memcpy(next, &values, sizeof(T)), next += sizeof(T)), ...);
}

// Reads the fields in the order in which they lie in the payload, with no check of the count, the
// sizes or the end, so it is only for payloads that Pack has made.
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
        // A negative size stands for an absent name and leaves the field unset, while zero gives
        // an empty string. For "PlayerView" the size is 10, and `next` moves on by 10 bytes.
        if (nameSize >= 0) {
            player.viewPrefabName.emplace(reinterpret_cast<const char*>(next), nameSize);
            next += nameSize;
        }
        Get(next, player.legs, player.body, player.facingSign, player.matchIdPlayer);
    }
    return delta;
}

void Decode(benchmark::State& state, PlayerDeltaMsg (*decode)(PayloadView)) {
    const Payload payload = MessageCodec::Pack(MakeDelta());
    // Packing the decoded message again must give the same bytes, which shows up a field that a
    // decoder skips or misreads. This runs once, before the timing.
    if (MessageCodec::Pack(decode(payload)) != payload) state.SkipWithError("The records differ.");
    for (auto _ : state) benchmark::DoNotOptimize(decode(payload));
}

void Encode(benchmark::State& state) {
    const PlayerDeltaMsg delta = MakeDelta();
    for (auto _ : state) benchmark::DoNotOptimize(MessageCodec::Pack(delta));
}

/// No encoder makes its bytes faster than they are copied.
void CopyPayload(benchmark::State& state) {
    const Payload payload = MessageCodec::Pack(MakeDelta());
    for (auto _ : state) {
        Payload copy = payload;
        benchmark::DoNotOptimize(copy.data());
    }
}

BENCHMARK_CAPTURE(Decode, ours, MessageCodec::UnpackPlayerDelta);
BENCHMARK_CAPTURE(Decode, limit, DecodeByHand);
BENCHMARK(Encode)->Name("Encode/ours");
BENCHMARK(CopyPayload)->Name("Encode/limit");

}  // namespace
}  // namespace cinder
