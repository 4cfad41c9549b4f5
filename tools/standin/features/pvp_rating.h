#pragma once

#include <cstdint>
#include <string_view>

namespace cinder::standin {

/// The arena's scene, where the ranked matches are fought and so every player there is open to attack.
inline constexpr int32_t kArenaScene = 18;

/// A character's standing in ranked matches, kept over a restart.
struct PvpRecord {
    static constexpr std::string_view kSavedAs = "pvp";
    static constexpr int32_t kStartingRating = 1000;
    int32_t rating = kStartingRating;
    int32_t wins = 0;
    int32_t losses = 0;

    static void Fields(auto& field, auto& self) {
        field("rating", self.rating);
        field("wins", self.wins);
        field("losses", self.losses);
    }
};

}  // namespace cinder::standin
