#pragma once

#include <array>
#include <string_view>

namespace cinder::standin {

/// Which of the twelve seasonal events run, for the whole world, by month; a restart keeps them running.
struct SeasonalEvents {
    static constexpr std::string_view kSavedAs = "seasonalEvents";
    std::array<bool, 13> on{};

    static void Fields(auto& field, auto& self) { field("on", self.on); }
};

}  // namespace cinder::standin
