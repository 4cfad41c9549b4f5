/*
 * Runs two timed messages on the HUD's one notification line: the spawn-protection countdown and
 * the stuck rescue, which sends the player to another scene if he stands still long enough. Each
 * is a routine whose handle tells whether it is running, and each stops the other and the plain
 * notification's routine before it writes. Whichever way a routine ends, it empties its handle, so
 * that a new one can start.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "base/math.h"
#include "client/items/death/death_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/localization/l.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

bool LocalPlayerIsDead() {
    // Without a registry, the death panel being shown stands in for the answer.
    const PlayerClientRegistry* players = PlayerClientRegistry::Instance.Get();
    return players ? players->IsLocalPlayerDead() : DeathUi::IsShown();
}

}  // namespace

// The spawn-protection countdown

void MenuGameOnline::ShowSpawnProtectionCountdown(int32_t seconds) {
    // Zero or less ends a running countdown early; when none runs, nothing is announced.
    if (seconds < 1) {
        if (!spawnProtectionCoroutine.IsRunning()) return;
        spawnProtectionCoroutine.Stop();
        spawnProtectionCoroutine = {};
        if (SettingsMenuUi::ShouldHideNotifications()) {
            HideLine();
        } else {
            ShowNotification(NoticeText::Of("game.damage_vulnerable"));
            _lineAnswers = false;
        }
        return;
    }
    // The dead are safe from nothing: the countdown would stand behind the death panel.
    if (LocalPlayerIsDead()) return;
    // This stands before the check of the setting, so protection ends a rescue even for a player
    // who hides notifications.
    CancelStuckRescue(std::nullopt);
    if (SettingsMenuUi::ShouldHideNotifications()) return;
    notificationCoroutine.Stop();
    notificationCoroutine = {};
    spawnProtectionCoroutine.Stop();
    // The countdown is the world's, whatever the player was doing in a window as it began.
    _lineAnswers = false;
    spawnProtectionCoroutine = StartRoutine(ShowSpawnProtectionCountdownCoroutine(seconds));
}

Routine MenuGameOnline::ShowSpawnProtectionCountdownCoroutine(int32_t seconds) {
    // The loop has no condition of its own: from 3 it shows 3, 2 and 1 for a second each, and at 0
    // announces the end and returns.
    for (int32_t remaining = seconds;; --remaining) {
        if (remaining < 1) {
            spawnProtectionCoroutine = {};
            ShowNotification(NoticeText::Of("game.damage_vulnerable"));
            _lineAnswers = false;
            co_return;
        }
        // Asked again at every count, so hiding notifications midway ends the countdown within
        // about a second.
        if (SettingsMenuUi::ShouldHideNotifications()) {
            HideLine();
            spawnProtectionCoroutine = {};
            co_return;
        }
        if (VsplivTextYved) ShowLineText(NoticeText::Of("game.damage_immune", remaining));
        // A death ends it at once, and without the word that he is vulnerable again.
        if (co_await Until(LocalPlayerIsDead, Seconds(1))) {
            spawnProtectionCoroutine = {};
            if (!RestoreStickyNotice()) HideLine();
            co_return;
        }
    }
}

// The stuck rescue

void MenuGameOnline::StartStuckRescue() {
    // A second request during a rescue is ignored and does not restart the wait.
    if (stuckRescueCoroutine.IsRunning()) return;
    stuckRescueCoroutine = StartRoutine(StuckRescueCoroutine());
}

Routine MenuGameOnline::StuckRescueCoroutine() {
    notificationCoroutine.Stop();
    notificationCoroutine = {};
    spawnProtectionCoroutine.Stop();
    spawnProtectionCoroutine = {};

    // Stays empty until the player's object is first found, so the distance is measured from
    // there.
    std::optional<Vec3> start;
    const int startScene = Scenes::Active().BuildIndex();
    // A setting of zero or less still gives a wait of one second.
    float remaining = static_cast<float>(std::max(1, stuckRescueSeconds));
    const float cancelDistanceSquared = stuckRescueCancelMoveDist * stuckRescueCancelMoveDist;
    int lastShown = -1;

    while (remaining > 0) {
        // Checked before the position, so a place in a new scene is never measured against the
        // start in the old one. The rescue ends here without a message.
        if (Scenes::Active().BuildIndex() != startScene) {
            stuckRescueCoroutine = {};
            HideStuckRescueText(std::nullopt);
            co_return;
        }
        if (Object* player = GetLocalPlayerTransform()) {
            const Vec3 position = player->Position();
            if (!start) start = position;
            // Measured from the start and not from the last frame, so small steps add up. Both
            // sides are squared: with a limit of 2, a move of 1.5 gives 2.25 against 4 and passes.
            if (LengthSquared(position - *start) > cancelDistanceSquared) {
                stuckRescueCoroutine = {};
                HideStuckRescueText(NoticeText::Of("game.evac_cancelled_moved"));
                co_return;
            }
        }
        // Rounded up, so 4.2 seconds left reads as 5 and the line never shows 0. It is written
        // again only when the number changes.
        const int shown = CeilToInt(remaining);
        if (shown != lastShown && VsplivTextYved) {
            ShowLineText(NoticeText::Of("game.evac_dont_move", shown));
            lastShown = shown;
        }
        // Unscaled time, so slowing or pausing the game's clock does not stretch the wait.
        remaining -= Time::UnscaledDelta();
        co_await NextFrame();
    }

    stuckRescueCoroutine = {};
    if (TcpGameClient* client = TcpGameClient::Connected()) {
        client->SendMapScene(stuckRescueScene);
        HideStuckRescueText(NoticeText::Of("game.evac_arrived"));
    } else {
        // Nothing was asked of the server, so nothing can be announced as done.
        HideStuckRescueText(NoticeText::Of("ping.disconnected"));
    }
}

void MenuGameOnline::CancelStuckRescue(const std::optional<NoticeText>& message) {
    // With no rescue running the message is dropped too, so this can be called without asking
    // first.
    if (!stuckRescueCoroutine.IsRunning()) return;
    stuckRescueCoroutine.Stop();
    stuckRescueCoroutine = {};
    HideStuckRescueText(message);
}

void MenuGameOnline::HideStuckRescueText(const std::optional<NoticeText>& message) {
    // A missing or empty message, or hidden notifications, leads to clearing the line instead,
    // where a sticky notice takes precedence over hiding it.
    if (message && !message->IsEmpty() && !SettingsMenuUi::ShouldHideNotifications()) {
        ShowNotification(*message);
        return;
    }
    notificationCoroutine.Stop();
    notificationCoroutine = {};
    if (VsplivTextYved && !RestoreStickyNotice()) HideLine();
}

// A null player does not cancel the rescue: its loop skips the distance check for that frame while
// the time runs on.
Object* MenuGameOnline::GetLocalPlayerTransform() const {
    return Service<PlayersOutlet>().LocalPlayer();
}

}  // namespace cinder
