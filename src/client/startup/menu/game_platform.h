#pragma once

namespace cinder {

/// Where this build is distributed. Portals allow no links that lead away from them.
enum class GamePlatformKind { Native = 0, Site = 1, Vk = 2, Yandex = 3 };

struct GamePlatform {
    /// Nothing in the client changes it.
    static inline GamePlatformKind Current = GamePlatformKind::Native;

    static bool IsPortal() { return Current == GamePlatformKind::Vk || Current == GamePlatformKind::Yandex; }
    static bool AllowsExternalLinks() { return !IsPortal(); }
};

}  // namespace cinder
