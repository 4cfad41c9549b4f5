/*
 * Keeps server-given values current by adding the local real time that has passed since they
 * arrived. CaptureServerTimeSync stores the starting point, GetApproxServerUtcNow extrapolates
 * from it, and both the time difference display and the ticket day key are built on that result.
 * The boss countdown keeps its own receipt time. Ticket counts are brought up to date for the
 * current day before they are read or spent.
 */
#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/text.h"
#include "client/outlets/building_outlet.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/localization/l.h"
#include "client/startup/local_boss_notifier.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

// The registry's small services of time and daily limits: the server's clock, the world boss's countdown and the
// defense allowances. None of them asks the server.

namespace cinder {
namespace {

constexpr int32_t kLowestFloor = 1;
constexpr int32_t kHighestFloor = 17;
constexpr auto kMoscow = std::chrono::hours(3);

// Blank and unreadable text both give no value, which lets the callers fall back to another
// source.
std::optional<DateTime> ParseServerTime(std::string_view text) {
    if (IsBlank(text)) return std::nullopt;
    return DateTime::Parse(Trim(text));
}

}  // namespace

void PlayerClientRegistry::CaptureServerTimeSync(std::string_view serverNow) {
    // Only the first call counts, even if its text can't be parsed; GetApproxServerUtcNow then
    // uses its fallbacks.
    if (_serverTimeCaptured) return;
    _serverTimeCaptured = true;
    _serverTimeStartRaw = std::string(serverNow);
    _serverTimeStartRealtime = Time::RealNow();
    const auto parsed = ParseServerTime(serverNow);
    _serverTimeStartParsed = parsed.has_value();
    if (parsed) _serverTimeStart = *parsed;
}

DateTime PlayerClientRegistry::GetApproxServerUtcNow() const {
    if (_serverTimeCaptured && _serverTimeStartParsed)
        return _serverTimeStart.AddSeconds(static_cast<float>(Time::RealNow() - _serverTimeStartRealtime));
    // Without a usable sync, the last server_now text is taken as it stands, with no elapsed time
    // added. The device's clock is the last resort.
    if (const auto latest = ParseServerTime(server_now)) return *latest;
    return DateTime(Time::UtcNow());
}

std::string PlayerClientRegistry::GetServerClientTimeDiffDisplay() const {
    if (!_serverTimeCaptured || !_serverTimeStartParsed) return "—";
    // Compares wall clocks, the server's at UTC+3 and the device's in its own zone. With exact
    // clocks and a device at UTC+5:30 the difference is -150 minutes, shown as "-", 2 hours and 30
    // minutes.
    const DateTime server = GetApproxServerUtcNow() + kMoscow;
    const DateTime device = DateTime(Time::UtcNow()) + Time::LocalOffset();
    const double minutes = std::nearbyint(TotalSeconds(server - device) / 60);  // Halves to even.
    const std::string sign = minutes < 0 ? "-" : "+";
    const auto whole = static_cast<int64_t>(std::abs(minutes));
    if (whole % 60 == 0) return L::T("player.time_diff_hours", sign, whole / 60);
    return L::T("player.time_diff_hours_minutes", sign, whole / 60, whole % 60);
}

void PlayerClientRegistry::ApplyWorldBossStatus(bool alive, std::string_view locationName, int32_t secondsUntilSpawn,
                                                int32_t kind) {
    _worldBossAlive = alive;
    _worldBossLocationName = std::string(locationName);
    // The remaining seconds are stored with their time of receipt, so the countdown can run
    // without further messages. A negative value becomes 0.
    _worldBossSecondsAtReceipt = std::max(0, secondsUntilSpawn);
    _worldBossReceivedRealtime = Time::RealNow();
    _worldBossKind = alive ? kind : 0;
    LocalBossNotifier::OnWorldBossStatus(alive, _worldBossSecondsAtReceipt);
}

int32_t PlayerClientRegistry::WorldBossSecondsUntilSpawn() const {
    if (_worldBossAlive || !WorldBossStatusReceived()) return 0;
    // Only whole elapsed seconds count: 90 seconds received 12.7 seconds ago leave 90 - 12 = 78.
    // The result stops at 0.
    const auto elapsed = static_cast<int32_t>(std::max(0.0, std::floor(Time::RealNow() - _worldBossReceivedRealtime)));
    return std::max(0, _worldBossSecondsAtReceipt - elapsed);
}

std::string PlayerClientRegistry::GetDefenseTicketDayKeyLocal() const {
    // The day changes at midnight of the fixed reset offset, whatever time zone the device is in.
    return (GetApproxServerUtcNow() + std::chrono::hours(DefenseTicketResetUtcOffsetHours)).ToString("yyyy-MM-dd");
}

// Any change of the day key starts a fresh count. The clamp then keeps the used count within the
// daily limit, so the remaining number can't be negative.
void PlayerClientRegistry::NormalizeDefenseParticipationTicketsLocal() {
    const std::string today = GetDefenseTicketDayKeyLocal();
    if (defenseParticipationTicketsDate != today) {
        defenseParticipationTicketsDate = today;
        defenseParticipationTicketsUsedToday = 0;
    }
    defenseParticipationTicketsUsedToday =
        std::clamp(defenseParticipationTicketsUsedToday, 0, DefenseDailyParticipationTickets);
}

int32_t PlayerClientRegistry::GetDefenseParticipationTicketsRemaining() {
    NormalizeDefenseParticipationTicketsLocal();
    return DefenseDailyParticipationTickets - defenseParticipationTicketsUsedToday;
}

void PlayerClientRegistry::ConsumeDefenseParticipationTicketLocal() {
    // Must come before the increment: on a new day yesterday's count would otherwise be raised and
    // then wiped by the next read.
    NormalizeDefenseParticipationTicketsLocal();
    defenseParticipationTicketsUsedToday =
        std::max(0, std::min(defenseParticipationTicketsUsedToday + 1, DefenseDailyParticipationTickets));
    Service<ModesOutlet>().RefreshDefenseTickets();
    Service<BuildingOutlet>().RefreshDefenseTicketsText();
}

// Clamps on reading as well, so a stored 0 reads as floor 1 and a stored 20 as floor 17.
int32_t PlayerClientRegistry::GetDefenseUnlockedFloor() const {
    return std::clamp(defenseUnlockedFloor, kLowestFloor, kHighestFloor);
}

void PlayerClientRegistry::SetDefenseUnlockedFloor(int32_t value) {
    defenseUnlockedFloor = std::clamp(value, kLowestFloor, kHighestFloor);
    Service<ModesOutlet>().RefreshDefenseFloors();
}

}  // namespace cinder
