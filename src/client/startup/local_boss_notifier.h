#pragma once

#include <chrono>

#include "base/date_time.h"

namespace cinder {

/// Reminds the player on the device, five minutes before each of the world boss's next seven daily appearances, even
/// while the game is closed. Follows the push settings' master switch and boss category.
class LocalBossNotifier {
public:
    static constexpr auto LeadTime = std::chrono::minutes(5);
    static constexpr std::string_view PrefIds = "push_local_boss_ids";
    static constexpr std::string_view PrefNextUtc = "push_local_boss_next_utc";
    static constexpr std::string_view ChannelId = "cbr_boss_local";

    /// Every world boss status that the server sends, with the seconds until it appears, 0 or more.
    static void OnWorldBossStatus(bool alive, int secondsUntilSpawn);
    static bool Enabled();
    /// After a change of the push settings.
    static void Refresh();
    static void CancelAll();
    static void Schedule(DateTime nextSpawnUtc);

private:
    /// The device's own language, not the game's.
    static bool IsRu();
};

}  // namespace cinder
