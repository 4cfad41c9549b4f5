/*
 * Reads and writes the lists of player states whose form a plain field list cannot express, and
 * instantiates the codecs of the player state messages. A message's Layout hands its list to one
 * of the form types, whose Write and Read must mirror each other step by step. Player input that
 * is too short is caught before it reaches its codec.
 */
#include "shared/protocol/messages/player/player_state.h"

#include <utility>

#include "shared/protocol/wire/codec_definition.h"

namespace cinder {

/// The server's time stands between the count and the states.
struct form::PlayerStateList {
    static void Write(auto& wire, const auto& message) {
        // Written for a missing list too, and the time always follows, so Read can take the time
        // before any elements.
        wire.WriteCount(message.items);
        wire(message.serverTime);
        if (message.items) wire.WriteElements(*message.items);
    }

    static void Read(PacketBinary::Reader& wire, auto& message) {
        const int32_t count = wire.ReadCount();
        wire(message.serverTime);
        wire.ReadMaybeElements(message.items, count);
    }
};

/// The list, then a tail of its looks and a tail of its paints. An absent or damaged tail is no error.
struct form::AppearanceList {
    using State = PlayerPublicAppearanceState;
    using Text = std::optional<std::string> State::*;
    static constexpr Text kTails[] = {&State::look, &State::equipmentPaints};

    static void Write(auto& wire, const std::optional<std::vector<State>>& items) {
        wire(items);
        if (!items) return;
        for (const Text text : kTails) {
            wire.WriteCount(*items);
            for (const State& item : *items) wire(SentAs<TolerantText>(item.*text));
        }
    }

    static void Read(PacketBinary::Reader& wire, std::optional<std::vector<State>>& items) {
        wire(items);
        if (!items) return;
        for (const Text text : kTails) {
            // A tail is applied only if its count equals the list's: 2 texts for 3 players are not
            // handed out to the wrong ones. The comparison is by value, so a count of -1 cannot
            // pass as a large unsigned number.
            if (!wire.HasTail(sizeof(int32_t)) || std::cmp_not_equal(wire.ReadInt(), items->size())) continue;
            for (State& item : *items) {
                item.*text = wire.TryReadTailString();
                // The first text that comes back without a value ends this tail; players before it
                // keep theirs.
                if (!(item.*text)) break;
            }
        }
    }
};

PlayerInputMsg MessageCodec::UnpackPlayerInput(PayloadView payload) {
    // Two floats take 8 bytes; with 7 or fewer the result is the default (0, 0) and Unpack is not
    // called.
    return payload.size() < 2 * sizeof(float) ? PlayerInputMsg{} : Unpack<PlayerInputMsg>(payload);
}

template struct Codec<PlayerSnapshotRequestMsg>;
template struct Codec<PlayerInputMsg>;
template struct Codec<PlayerDeltaMsg>;
// A function template of its own, which instantiating the codec does not cover.
template void MessageCodec::UnpackInto(PayloadView, PlayerDeltaMsg&);
template struct Codec<PlayerFullSnapshotMsg>;
template struct Codec<PlayerPublicInfoSnapshotMsg>;
template struct Codec<PlayerPublicVitalsSnapshotMsg>;
template struct Codec<PlayerPublicAppearanceSnapshotMsg>;
template struct Codec<PlayerPublicInfoDeltaMsg>;
template struct Codec<PlayerPublicVitalsDeltaMsg>;
template struct Codec<PlayerPublicAppearanceDeltaMsg>;
template struct Codec<PlayerLightDeltaMsg>;
template struct Codec<HeadMessageMsg>;

}  // namespace cinder
