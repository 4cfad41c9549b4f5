#pragma once

namespace cinder {

/// What the core game asks of clans, chat, groups, friends, achievements and reports. The defaults are a game without
/// that.
struct SocialOutlet {
    virtual ~SocialOutlet() = default;
};

}  // namespace cinder
