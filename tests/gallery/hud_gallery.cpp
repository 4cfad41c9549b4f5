#include "client/shell/hud/menu_game_online.h"
#include "client/shell/hud/ping_ui.h"
#include "client/shell/settings/settings.h"
#include "shared/protocol/messages/world/radio_weather.h"
#include "tests/gallery/gallery.h"
#include "tests/support/play/journal_fakes.h"

namespace cinder {
namespace {

TEST_P(Gallery, HudInTheWorld) {
    JournalFakes fakes;
    fakes.character.level = 12;
    fakes.character.health = 156;
    fakes.character.maxHealth = 200;
    player.Open("CanvasOnline");
    MenuGameOnline& hud = *MenuGameOnline::Instance;
    hud.HandleTimeOfDaySnapshot({.gameSeconds = 42, .gameHours = 17});
    hud.SetAmmoText("30/30 (90)");
    hud.SetAmmoLayers(std::array{AmmoLayer{.count = 20, .type = 0}, AmmoLayer{.count = 10, .type = 1}}, 30);
    hud.button_vzaimodeistvie->SetActive(true);
    hud.button_zabrat_postroiku->SetActive(true);
    hud.ShowNotification(GetParam() == "ru" ? "Вы подобрали аптечку" : "You picked up a medkit");
    hud.ShowNotificationRead(GetParam() == "ru" ? "Сервер перезапустится через 5 минут" : "Restart in 5 minutes");
    Picture();
    hud.YvedCanvasPanelEn(GetParam() == "ru" ? "Вы вошли в безопасную зону." : "You are in a safe zone.");
    Picture("information");
}

TEST_P(Gallery, HudNetworkLabels) {
    Settings::kShowDebugInfo.Store(true);
    JournalFakes fakes;
    fakes.character.serverVersion = 57;
    fakes.character.channelRange = "10-20";
    player.Open("CanvasOnline");
    PingUI::Instance->SetPing("Ping: 42 ms");
    PingUI::Instance->ShowWarning(GetParam() == "ru" ? "Слабый сигнал" : "Weak signal");
    RunFor(1s);
    Picture();
}

}  // namespace
}  // namespace cinder
