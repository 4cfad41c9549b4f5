#pragma once

#include <array>

namespace cinder::standin {

/// Which of the twelve seasonal events run, for the whole world, by month.
struct SeasonalEvents {
    std::array<bool, 13> on{};
};

}  // namespace cinder::standin
