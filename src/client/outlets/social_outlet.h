#pragma once

namespace cinder {

/// What the core game asks of clans, chat, groups, friends, achievements and reports. The defaults are a game without
/// that.
struct SocialOutlet {
    virtual ~SocialOutlet() = default;

    /// Shows or hides the chat panel, if there is one.
    virtual void SetChatPanelVisible(bool /*visible*/) {}
};

}  // namespace cinder
