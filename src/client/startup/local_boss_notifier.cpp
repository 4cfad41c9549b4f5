/*
 * Turns the server's world boss countdown into reminders scheduled on the device. Each status is
 * compared with the appearance recorded in the preferences, and only a different one leads to a
 * new schedule. The preferences hold the reminder ids and the appearance time: the ids make
 * cancelling possible after a restart, the time spares needless rescheduling.
 */
#include "client/startup/local_boss_notifier.h"

#include <charconv>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "base/text.h"
#include "client/startup/push_manager.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"

namespace cinder {
namespace {

constexpr int kDays = 7;
/// Reminders for an appearance this close to the stored one are already in place.
constexpr auto kSameAppearance = std::chrono::seconds(60);
/// A reminder must lie at least this far ahead to be worth scheduling.
constexpr auto kSoonest = std::chrono::seconds(30);

Preferences& Prefs() {
    return Service<Preferences>();
}

DateTime UtcNow() {
    return DateTime(Time::UtcNow());
}

template <class Number>
std::optional<Number> ReadNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool LocalBossNotifier::IsRu() {
    return Service<Platform>().language == "ru";
}

bool LocalBossNotifier::Enabled() {
    return PushManager::MasterEnabled() && PushManager::GetCategory(PushManager::KindBoss);
}

void LocalBossNotifier::OnWorldBossStatus(bool alive, int secondsUntilSpawn) {
    // While the boss is alive, or with no countdown, there is no new appearance to plan for, and
    // the reminders in place stay.
    if (alive || secondsUntilSpawn < 1) return;
    if (!Enabled()) {
        CancelAll();
        return;
    }
    const DateTime next = UtcNow() + std::chrono::seconds(secondsUntilSpawn);
    const auto stored = ReadNumber<int64_t>(Prefs().GetString(PrefNextUtc));
    if (stored && !IsBlank(Prefs().GetString(PrefIds))) {
        const auto apart = DateTime::FromTicks(*stored) - next;
        // The computed time drifts a little from one status to the next. Stored 18:00:00 against a
        // new 18:00:40 is the same appearance; a gap of exactly 60 seconds or more, such as the
        // next day's, schedules the seven days afresh.
        if (apart > -kSameAppearance && apart < kSameAppearance) return;
    }
    Schedule(next);
}

void LocalBossNotifier::Schedule(DateTime nextSpawnUtc) {
    // Must come first: the ids are overwritten below, and without them the earlier reminders could
    // no longer be cancelled.
    CancelAll();
    try {
        LocalNotifications& device = Service<LocalNotifications>();
        const bool ru = IsRu();
        device.RegisterChannel(
            ChannelId, ru ? "Мировой босс (напоминания)" : "World boss (reminders)",
            ru ? "Напоминание перед появлением мирового босса" : "Reminder before the world boss appears",
            LocalNotifications::ImportanceHigh);
        const DateTime now = UtcNow();
        std::vector<std::string> ids;
        for (int day = 0; day < kDays; ++day) {
            const DateTime fire = nextSpawnUtc + std::chrono::days(day) - LeadTime;
            // For a boss due in 4 minutes the first reminder would lie a minute in the past, so it
            // is skipped and the other six are sent.
            if (fire <= now + kSoonest) continue;
            const int id = device.Send(
                ChannelId, ru ? "Мировой босс скоро появится" : "World boss is about to appear",
                ru ? "Через 5 минут в мире появится босс — заходите!" : "The boss appears in 5 minutes — join in!",
                fire + Time::LocalOffset());
            ids.push_back(std::to_string(id));
        }
        Prefs().SetString(PrefIds, Join(ids, ","));
        Prefs().SetString(PrefNextUtc, std::to_string(nextSpawnUtc.Ticks()));
    } catch (const std::exception& failure) {
        Log::Warning("[Push] Локальные уведомления не поставлены: {}", failure.what());
    }
}

void LocalBossNotifier::CancelAll() {
    try {
        const std::string stored = Prefs().GetString(PrefIds);
        for (const std::string& piece : Split(stored, ',', {.dropEmpty = true})) {
            // A piece that is not a number is passed over, so the remaining ids are still
            // cancelled.
            if (const auto id = ReadNumber<int>(piece)) Service<LocalNotifications>().Cancel(*id);
        }
        Prefs().Remove(PrefIds);
        Prefs().Remove(PrefNextUtc);
    } catch (const std::exception& failure) {
        Log::Warning("[Push] Не удалось снять локальные уведомления: {}", failure.what());
    }
}

void LocalBossNotifier::Refresh() {
    if (Enabled()) {
        // Forgetting only the time makes the next status schedule again, while the ids stay behind
        // so that Schedule can cancel the old reminders first.
        Prefs().Remove(PrefNextUtc);
    } else {
        CancelAll();
    }
}

}  // namespace cinder
