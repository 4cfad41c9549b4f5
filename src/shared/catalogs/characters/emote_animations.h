#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shared/catalogs/characters/body_state.h"
#include "shared/records/emote_kind.h"

namespace cinder {

struct ItemDef;

/// Links an emote to the body state that announces it and to the animator values that play it.
struct EmoteAnimation {
    EmoteKind Kind = EmoteKind::None;
    BodyState Body = BodyState::Idle;
    int32_t LegsParameter = 0;
    int32_t BodyParameter = 0;
};

namespace EmoteAnimations {
std::span<const EmoteAnimation> All();
/// Null when there is no such emote.
const EmoteAnimation* TryGet(EmoteKind kind);
const EmoteAnimation* TryGet(BodyState body);
}  // namespace EmoteAnimations

namespace EmoteTokenRules {
/// The emote that using this item unlocks.
std::optional<EmoteKind> TryGetEmote(const ItemDef& item);
}  // namespace EmoteTokenRules

}  // namespace cinder
