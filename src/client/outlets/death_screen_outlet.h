#pragma once

#include <cstdint>

#include "client/outlets/notice_text.h"

namespace cinder {

/// What the connection asks of the death screen. The defaults hold while there is none.
struct DeathScreenOutlet {
    virtual ~DeathScreenOutlet() = default;

    /// Whether the death panel stands, from the death until the respawn goes out.
    virtual bool IsShown() const { return false; }
    /// The reward of the defense match that it shows.
    virtual int32_t DefenseReward() const { return 0; }
    /// Writes its reward line, which follows the language from then on.
    virtual void SetDefenseRewardText(const NoticeText& /*text*/) {}
};

}  // namespace cinder
