#pragma once

#include <cstdint>

namespace cinder {

/// The tabs of the journal. Their buttons, pages and folders of content bear these names.
enum class JournalTab : int32_t {
    None,
    Profile,
    Mission,
    Navok,  ///< Skills.
    Rewards,
    Friend,
    Group,
    Reiting,  ///< Rating.
    Clans,
    Maile,   ///< Mail.
    Svodca,  ///< Summary.
    ExGame,  ///< Exit.
    Settings,
    Help,
    Shop,
    Moderator,
    Auction,
};

}  // namespace cinder
