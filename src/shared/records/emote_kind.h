#pragma once

#include <cstdint>

namespace cinder {

/// An emote that a character can play. Everybody owns `None`.
enum class EmoteKind : uint8_t {
    None,
    Handstand,
    Squat,
    Jump,
    Shush,
    FollowMe,
    Surrender,
    Zombie,
    Robot,
    Shuffle,
    ShadowBoxing,
    AirGuitar,
    Breakdance,
    Kazachok,
    Capoeira,
    Backflip,
    Levitation,
    HeroLanding,
    Whirlwind,
    ChristmasStar,
};

}  // namespace cinder
