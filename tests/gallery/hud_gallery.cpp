#include "base/json.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/players_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/admin/admin_event_teleport_tool.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/hud/ping_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/settings/settings.h"
#include "client/shell/settings/settings_menu_ui.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/platform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/templates/template.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/progression/mission.h"
#include "shared/protocol/messages/session/administration.h"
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
    hud.imageHpBike->SetFillAmount(0.7f);
    hud.imageCooldownCompanion->SetFillAmount(0.4f);
    hud.button_vzaimodeistvie->SetActive(true);
    hud.button_zabrat_postroiku->SetActive(true);
    hud.ShowNotification(GetParam() == "ru" ? "Вы подобрали аптечку" : "You picked up a medkit");
    hud.ShowNotificationRead(GetParam() == "ru" ? "Сервер перезапустится через 5 минут" : "Restart in 5 minutes");
    Picture();
    hud.YvedCanvasPanelEn(GetParam() == "ru" ? "Вы вошли в безопасную зону." : "You are in a safe zone.");
    Picture("information");
}

TEST_P(Gallery, HudNoticesOverTheJournal) {
    JournalFakes fakes;
    player.Open("CanvasOnline");
    MenuGameOnline& hud = *MenuGameOnline::Instance;
    const bool ru = GetParam() == "ru";
    hud.ShowNotification(ru ? "Сервер работает в обычном режиме." : "The server is running normally.");
    hud.ShowNotificationRead(ru ? "Перезапуск сервера — каждый день в 05:00."
                                : "The server restarts every day at 05:00.");
    Scenes::FindComponent<SettingsMenuUi>()->OpenSettings();
    RunFrames(3);
    Picture();
}

TEST_P(Gallery, HudLayoutEditor) {
    player.Open("CanvasOnline");
    HudLayoutEditor::Open();
    RunFrames();
    Picture();
    Object& minimap = *Scenes::FindObject("CanvasOnline")->FindDeep("MiniMap");
    for (const HudLayoutEditor::Card& card : HudLayoutEditor::Instance()->Cards()) {
        if (&card.Element->Owner() == &minimap) player.Click(card.Rect->Owner()).Click(card.Rect->Owner().Part("Hide"));
    }
    Picture("minimap");
    player.Click("HudLayoutEditor/BarToggle");
    RunFor(1s);
    Picture("collapsed");
}

TEST_P(Gallery, HudLayoutEditorPhone) {
    Service<Platform>().isMobile = true;
    player.Open("CanvasOnline");
    for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{1920, 1080}}) {
        player.Resize(size.x, size.y);
        HudLayoutEditor::Open();
        RunFor(1s);
        Picture(fmt::format("{}x{}", size.x, size.y));
        HudLayoutEditor::Instance()->Close(false);
        RunFrames();
    }
}

TEST_P(Gallery, HudAdministratorPanel) {
    player.Open("CanvasOnline");
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    Picture();
}

TEST_P(Gallery, HudAdministratorEvents) {
    player.Open("CanvasOnline");
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    player.Click("AdminEventsTab").Click("EventSelect3");
    AdminEventTeleportTool::ApplyChristmasState(true);
    RunFrames();
    Picture();
}

TEST_P(Gallery, HudAdministratorStoryTest) {
    struct World final : PlayersOutlet {
        bool Exists() const override { return true; }
    };
    ProvideService<PlayersOutlet, World>();
    JournalFakes fakes;
    fakes.character.administratorLevel = 1;
    player.Open("CanvasOnline");
    Scenes::FindObject("Menu")->SetActive(false);  // The tool stands over a location, not over the start menu.
    Instantiate(TcpGameClient::kRootTemplate);
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.Connect(client.networkAddress, client.port, 3s);
    ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
    MenuGameOnline::Instance->PanelAdministratorEn();
    RunFrames();
    Picture("panel");
    player.Click("AdminStory").Click("ChainPrevious").Click("Select");
    server.Client().Send(
        AdminActionResultMsg{.actionId = AdminActionId::StoryTestSelectChain,
                             .state = 1,
                             .message = "storytest:" + ToJson(StoryTestState{.month = 12,
                                                                             .missionId = 13101,
                                                                             .taken = true,
                                                                             .missionName = "Дорога к последнему огню",
                                                                             .status = "Цепочка выбрана.",
                                                                             .npcKey = "ChristmasGatekeeper",
                                                                             .npcSceneId = 62})});
    RunFrames(3);
    Picture();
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

TEST_P(Gallery, HudAfterTheRoad) {
    TokenStore::Save(server.TokenFor("Путник"));
    RunFrames(2);
    player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "Menu_Online_1"; }, 30s));
    player.Click("Путник").Click("PlayButton");
    ASSERT_TRUE(RunUntil(
        [] {
            return MenuGameOnline::Instance && PlayerClientRegistry::Instance &&
                   PlayerClientRegistry::Instance->LocalView();
        },
        60s));
    RunFor(500ms);
    Picture();
    RunFor(1s);
    Picture("later");
}

TEST_P(Gallery, HudModeratorOnlineCounter) {
    JournalFakes fakes;
    fakes.character.administratorLevel = 1;
    player.Open("CanvasOnline");
    Scenes::FindObject("Menu")->SetActive(false);  // The tool stands over a location, not over the start menu.
    MenuGameOnline::Instance->SetGlobalOnline(1234);
    JournalUI::Instance->ButtonPanelModerator();
    Picture();
}

struct WoundedPlayer final : PlayersOutlet {
    Object* LocalPlayer() const override { return view.Get(); }
    Ref<Object> view;
};

TEST_P(Gallery, HudWounded) {
    JournalFakes fakes;
    fakes.character.level = 12;
    fakes.character.health = 24;
    fakes.character.maxHealth = 200;
    player.Open("CanvasOnline");
    ProvideService<PlayersOutlet, WoundedPlayer>().view = Object::Create("Игрок");
    RunFor(1s);
    Picture();
}

}  // namespace
}  // namespace cinder
