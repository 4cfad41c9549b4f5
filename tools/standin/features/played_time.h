#pragma once

#include <string_view>

namespace cinder::standin {

/// How long a character has been in the world, which the character list shows.
struct PlayedTime {
    static constexpr std::string_view kSavedAs = "played";
    double seconds = 0;

    static void Fields(auto& field, auto& self) { field("seconds", self.seconds); }
};

}  // namespace cinder::standin
