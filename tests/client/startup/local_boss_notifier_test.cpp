/*
 * Checks the reminders that LocalBossNotifier schedules on the device ahead of a world boss. A
 * test feeds OnWorldBossStatus whether the boss lives and the seconds until it appears, then
 * compares what the fake device holds and which preferences are stored. The fake takes the place
 * of the LocalNotifications service, so PushManager's switches reach it too. Order matters within
 * a test, since a later status is judged against what an earlier one scheduled.
 */
#include "client/startup/local_boss_notifier.h"

#include <gmock/gmock.h>

#include "base/text.h"
#include "client/startup/push_manager.h"
#include "engine/platform/local_notifications.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

using testing::ElementsAre;

/// A device that keeps its scheduled reminders, and can be told to refuse.
struct FakeDevice final : LocalNotifications {
    struct Reminder {
        int id;
        std::string title;
        DateTime fireTime;
    };
    void RegisterChannel(std::string_view id, std::string_view name, std::string_view, int importance) override {
        channel = fmt::format("{} {} {}", id, name, importance);
    }
    // Ids start at 1 and are not reused after Cancel, so lastId also counts the reminders accepted
    // so far. A refusal throws before anything is stored.
    int Send(std::string_view, std::string_view title, std::string_view, DateTime fireTime) override {
        if (refuse) throw PlatformServiceUnavailable("LocalNotifications");
        scheduled.push_back({++lastId, std::string(title), fireTime});
        return lastId;
    }
    void Cancel(int id) override {
        std::erase_if(scheduled, [&](const Reminder& r) { return r.id == id; });
    }

    std::vector<int64_t> SecondsAhead(DateTime from) const {
        std::vector<int64_t> seconds;
        for (const auto& reminder : scheduled)
            seconds.push_back(std::chrono::duration_cast<std::chrono::seconds>(reminder.fireTime - from).count());
        return seconds;
    }

    std::vector<Reminder> scheduled;
    std::string channel;
    int lastId = 0;
    bool refuse = false;
};

class BossReminders : public Play {
protected:
    BossReminders() { Service<Platform>().language = "ru"; }
    /// The device's local time now.
    static DateTime LocalNow() { return DateTime(Time::UtcNow()) + Time::LocalOffset(); }

    FakeDevice& device = ProvideService<LocalNotifications, FakeDevice>();
    Preferences& prefs = Service<Preferences>();
};

constexpr int64_t kDay = 24 * 3600;

TEST_F(BossReminders, SevenDailyRemindersFiveSecondsAheadSkippingThoseAlreadyPast) {
    LocalBossNotifier::OnWorldBossStatus(false, 400);
    EXPECT_EQ(device.channel, "cbr_boss_local Мировой босс (напоминания) 4");
    EXPECT_EQ(device.scheduled.front().title, "Мировой босс скоро появится");
    // A reminder goes out 300 s before the boss: 400 - 300 = 100 s from now, then at the same
    // moment on each of the next six days.
    EXPECT_THAT(device.SecondsAhead(LocalNow()), ElementsAre(100, 100 + kDay, 100 + 2 * kDay, 100 + 3 * kDay,
                                                             100 + 4 * kDay, 100 + 5 * kDay, 100 + 6 * kDay));
    EXPECT_EQ(prefs.GetString(LocalBossNotifier::PrefIds), "1,2,3,4,5,6,7");

    // 30 - 300 = -270, so today's moment has passed and the first one left is at 86400 - 270 =
    // 86130 s. A count of six also shows that the seven earlier reminders were cancelled.
    LocalBossNotifier::OnWorldBossStatus(false, 30);
    EXPECT_EQ(device.scheduled.size(), 6u) << "today's would fire in the past";
    EXPECT_EQ(device.SecondsAhead(LocalNow()).front(), kDay - 270);
}

TEST_F(BossReminders, TheSameAppearanceIsScheduledOnce) {
    LocalBossNotifier::OnWorldBossStatus(false, 3600);
    RunFor(20s);
    // After 20 s, 3580 s left points to the same moment as 3600 did, so no new ids are used.
    // Adding 90 s moves the appearance, and seven more ids bring lastId to 14.
    LocalBossNotifier::OnWorldBossStatus(false, 3580);
    EXPECT_EQ(device.lastId, 7);
    LocalBossNotifier::OnWorldBossStatus(false, 3580 + 90);
    EXPECT_EQ(device.lastId, 14) << "a new appearance replaces the reminders";
    EXPECT_EQ(device.scheduled.size(), 7u);
    LocalBossNotifier::OnWorldBossStatus(true, 0);
    EXPECT_EQ(device.scheduled.size(), 7u) << "a living boss leaves them alone";
}

TEST_F(BossReminders, SwitchingTheBossCategoryOffCancelsAndOnSchedulesAtTheNextStatus) {
    LocalBossNotifier::OnWorldBossStatus(false, 3600);
    PushManager::SetCategory(PushManager::KindBoss, false);
    EXPECT_TRUE(device.scheduled.empty());
    EXPECT_FALSE(prefs.Has(LocalBossNotifier::PrefIds));
    EXPECT_FALSE(prefs.Has(LocalBossNotifier::PrefNextUtc));
    LocalBossNotifier::OnWorldBossStatus(false, 3600);
    EXPECT_TRUE(device.scheduled.empty());

    PushManager::SetCategory(PushManager::KindBoss, true);
    // Scheduling works again for the same 3600 s, which needs the stored appearance to have been
    // forgotten when the category went off.
    LocalBossNotifier::OnWorldBossStatus(false, 3600);
    EXPECT_EQ(device.scheduled.size(), 7u);
    PushManager::SetMasterEnabled(false);
    EXPECT_TRUE(device.scheduled.empty());
}

TEST_F(BossReminders, AFailingDeviceIsAWarningAndStoresNothing) {
    device.refuse = true;
    // The exception from Send has to be caught inside the notifier, or it would end this test
    // here.
    LocalBossNotifier::OnWorldBossStatus(false, 3600);
    EXPECT_FALSE(prefs.Has(LocalBossNotifier::PrefIds));
    EXPECT_THAT(log.TakeWarnings(),
                testing::Contains(testing::StartsWith("[Push] Локальные уведомления не поставлены: ")));
}

}  // namespace
}  // namespace cinder
