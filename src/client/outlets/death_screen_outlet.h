#pragma once

#include <cstdint>
#include <string_view>

namespace cinder {

/// What the connection asks of the death screen. The defaults hold while there is none.
struct DeathScreenOutlet {
    virtual ~DeathScreenOutlet() = default;

    /// The reward of the defense match that it shows.
    virtual int32_t DefenseReward() const { return 0; }
    virtual void SetDefenseRewardText(std::string_view /*text*/) {}
};

}  // namespace cinder
