/*
 * Wires the HUD into the application in a single call: it makes the component types known, offers
 * the HUD as the notification outlet, routes server messages to it and passes on measured pings.
 * No HUD is created here, so the outlet looks up the live one at each call. A notice given to the
 * outlet while there is none is dropped, not kept for later.
 */
#include "client/shell/hud/install.h"

#include "client/net/message_routes.h"
#include "client/net/session_news.h"
#include "client/outlets/notification_outlet.h"
#include "client/shell/hud/gives_way_to_windows.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_drag_card.h"
#include "client/shell/hud/hud_keep_clear.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_player_card.h"
#include "client/shell/hud/low_hp_screen_vignette.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/hud/notices_keep_off.h"
#include "client/shell/hud/ping_ui.h"
#include "client/shell/hud/stays_below.h"
#include "client/shell/localization/l.h"
#include "engine/scene/application.h"
#include "engine/scene/service.h"
#include "shared/protocol/messages/player/owner_state.h"
#include "shared/protocol/messages/session/administration.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {
namespace {

/// Notices from below the HUD reach it while it exists.
struct HudNotifications final : NotificationOutlet {
    void ShowNotification(const NoticeText& text) override {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->ShowNotification(text);
    }
    void YvedCanvasPanelEn(const NoticeText& text) override {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->YvedCanvasPanelEn(text);
    }
    void ShowSpawnProtectionCountdown(int32_t seconds) override {
        if (MenuGameOnline::Instance) MenuGameOnline::Instance->ShowSpawnProtectionCountdown(seconds);
    }
};

}  // namespace

void InstallHud(Application& app) {
    app.RegisterComponents<NoticesKeepOff, GivesWayToWindows, HudCustomizable, HudDragCard, HudKeepClear,
                           HudLayoutEditor, HudPlayerCard, LowHpScreenVignette, MenuGameOnline, NoticePlacement, PingUI,
                           StaysBelow>();
    ProvideService<NotificationOutlet, HudNotifications>();

    auto& routes = Service<MessageRoutes>();
    // This route names its message id, `NotificationRead`, while the two below go by message type
    // alone. It feeds the read line, not the ordinary notification line.
    routes.To<NotificationMsg>(
        MenuGameOnline::Instance,
        [](MenuGameOnline& hud, const NotificationMsg& notice) {
            // The text is optional in the message; `value_or` keeps a notice that lacks one from
            // failing here.
            hud.ShowNotificationRead(NoticeText::FromServer(notice.text.value_or("")));
        },
        MessageId::NotificationRead);
    routes.To<AdminActionResultMsg>(MenuGameOnline::Instance, &MenuGameOnline::ApplyAdminActionResult);
    routes.To<ModeratorOnlineMsg>(MenuGameOnline::Instance, [](MenuGameOnline& hud, const ModeratorOnlineMsg& online) {
        hud.SetGlobalOnline(online.count);
    });
    // Pings can be measured while no `PingUI` exists, so the instance is tested at each event, not
    // once at installation.
    Service<SessionNews>().OnPingMeasured.Subscribe([](int64_t milliseconds) {
        if (PingUI::Instance) PingUI::Instance->SetPing(milliseconds);
    });

    // Only hands over the function; the vignette's object is made when that phase runs.
    app.AddStartupStep(StartupPhase::AfterFirstScene, LowHpScreenVignette::Bootstrap);
}

}  // namespace cinder
