/*
 * Numbers the states of a player's body for the wire.
 */
#pragma once

#include <cstdint>

namespace cinder {

/// What a player's body is doing, as it travels in player states.
enum class BodyState : uint8_t {
    // Both ends must agree on these numbers, so a new state needs a fresh one and existing ones
    // must stay.
    Idle = 0,
    Walk = 1,
    Sit = 9,
    Shoot = 10,
    Reload = 11,
    Eat = 12,
    Collect = 13,
    Hurt = 14,
    Melee = 15,
    Fishing = 16,
    EmoteHandstand = 17,
    EmoteSquat = 18,
    EmoteJump = 19,
    // Stands between two emotes, so a range test from the first emote to the last would take it
    // for one.
    Downed = 20,
    EmoteShush = 21,
    EmoteFollowMe = 22,
    EmoteSurrender = 23,
    EmoteZombie = 24,
    EmoteRobot = 25,
    EmoteShuffle = 26,
    EmoteShadowBoxing = 27,
    EmoteAirGuitar = 28,
    EmoteBreakdance = 29,
    EmoteKazachok = 30,
    EmoteCapoeira = 31,
    EmoteBackflip = 32,
    EmoteLevitation = 33,
    EmoteHeroLanding = 34,
    EmoteWhirlwind = 35,
    EmoteChristmasStar = 36,
};

}  // namespace cinder
