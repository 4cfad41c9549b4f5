#pragma once

namespace cinder {

/// What the core game asks of shops, cases, the auction, barter and trade. The defaults are a game without that.
struct EconomyOutlet {
    virtual ~EconomyOutlet() = default;
};

}  // namespace cinder
