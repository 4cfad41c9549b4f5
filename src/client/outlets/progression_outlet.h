#pragma once

namespace cinder {

/// What the core game asks of ratings, reputation, rewards, mail, skills and profiles. The defaults are a game without
/// that.
struct ProgressionOutlet {
    virtual ~ProgressionOutlet() = default;

    /// The local player's look has changed.
    virtual void RefreshLocalAppearancePreviews() {}
};

}  // namespace cinder
