/*
 * Maps emotes to the body states and animator values that show them, and finds the emote that an
 * item stands for. One constant table serves the lookups in both directions, and it also decides
 * which emote numbers are valid for items. A new emote needs a row here before any of these
 * functions know it.
 */
#include "shared/catalogs/characters/emote_animations.h"

#include <utility>

#include "shared/catalogs/items/item_def.h"
#include "shared/catalogs/tables/lookup.h"

namespace cinder {
namespace {

// Kinds and body states must each stay unique, because both serve as lookup keys. The animator
// values need not be: two rows share 21 and 27, so an emote cannot be told from them. Both columns
// skip 20, so they cannot be computed from the kind either.
constexpr EmoteAnimation kAnimations[] = {
    {EmoteKind::Handstand, BodyState::EmoteHandstand, 5, 11},
    {EmoteKind::Squat, BodyState::EmoteSquat, 6, 12},
    {EmoteKind::Jump, BodyState::EmoteJump, 7, 13},
    {EmoteKind::Shush, BodyState::EmoteShush, 8, 14},
    {EmoteKind::FollowMe, BodyState::EmoteFollowMe, 9, 15},
    {EmoteKind::Surrender, BodyState::EmoteSurrender, 10, 16},
    {EmoteKind::Zombie, BodyState::EmoteZombie, 11, 17},
    {EmoteKind::Robot, BodyState::EmoteRobot, 12, 18},
    {EmoteKind::Shuffle, BodyState::EmoteShuffle, 13, 19},
    {EmoteKind::ShadowBoxing, BodyState::EmoteShadowBoxing, 14, 21},
    {EmoteKind::AirGuitar, BodyState::EmoteAirGuitar, 15, 22},
    {EmoteKind::Breakdance, BodyState::EmoteBreakdance, 16, 23},
    {EmoteKind::Kazachok, BodyState::EmoteKazachok, 17, 24},
    {EmoteKind::Capoeira, BodyState::EmoteCapoeira, 18, 25},
    {EmoteKind::Backflip, BodyState::EmoteBackflip, 19, 26},
    {EmoteKind::Levitation, BodyState::EmoteLevitation, 21, 27},
    {EmoteKind::HeroLanding, BodyState::EmoteHeroLanding, 22, 28},
    {EmoteKind::Whirlwind, BodyState::EmoteWhirlwind, 23, 29},
    {EmoteKind::ChristmasStar, BodyState::EmoteChristmasStar, 21, 27},  // Moves as Levitation does.
};

}  // namespace

std::span<const EmoteAnimation> EmoteAnimations::All() {
    return kAnimations;
}

const EmoteAnimation* EmoteAnimations::TryGet(EmoteKind kind) {
    return FindRecord(kAnimations, &EmoteAnimation::Kind, kind);
}

// A state that is no emote, such as `Walk`, has no row and gives null.
const EmoteAnimation* EmoteAnimations::TryGet(BodyState body) {
    return FindRecord(kAnimations, &EmoteAnimation::Body, body);
}

std::optional<EmoteKind> EmoteTokenRules::TryGetEmote(const ItemDef& item) {
    // The range is tested before the cast, since 261 squeezed into a byte would become 5 and pass
    // for another emote.
    if (item.itemType != ItemTypeOnline::EmoteToken || !std::in_range<uint8_t>(item.emoteId)) return std::nullopt;
    const auto kind = static_cast<EmoteKind>(item.emoteId);
    // Fitting into a byte is not enough: the number must also have a row.
    return EmoteAnimations::TryGet(kind) ? std::optional(kind) : std::nullopt;
}

}  // namespace cinder
