#include "client/net/tcp_game_client.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/theme/journal_palette.h"
#include "engine/scene/object.h"
#include "engine/templates/template.h"
#include "engine/ui/graphics/image.h"
#include "shared/protocol/messages/session/administration.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

class AdminPanel : public Play {
protected:
    void SetUp() override {
        session.Start();
        Instantiate("CanvasOnline");
        Instantiate(TcpGameClient::kRootTemplate);
        TcpGameClient& client = *TcpGameClient::Instatnce;
        client.Connect(client.networkAddress, client.port, 3s);
        ASSERT_TRUE(RunUntil([&] { return client.IsConnected(); }));
        Hud().PanelAdministratorEn();
        RunFrames();
    }
    static MenuGameOnline& Hud() { return *MenuGameOnline::Instance; }
    std::vector<AdminActionRequestMsg> Sent() { return server.Received<AdminActionRequestMsg>(); }
    std::vector<std::string> Checked() {
        std::vector<std::string> nicks;
        for (const auto& check : server.Received<AdminAntiBotCheckRequestMsg>()) nicks.push_back(check.playerName);
        return nicks;
    }
    static Color ColourOf(const Ref<Image>& image) { return image->GetColor(); }
};

TEST_F(AdminPanel, ACommandIsOneRequestAndItsResultColoursTheToggle) {
    player.Click("Бессмертие");
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].actionId, AdminActionId::ToggleGodmode);

    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleGodmode, .state = 1, .message = "Вкл"});
    RunFrames(2);
    EXPECT_TRUE(player.Sees("Вкл"));
    EXPECT_EQ(ColourOf(Hud().adminGodmodeToggleImage), JournalPalette::Success());
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleGodmode, .state = 0});
    RunFrames(2);
    EXPECT_EQ(ColourOf(Hud().adminGodmodeToggleImage), JournalPalette::Button());
}

TEST_F(AdminPanel, InfiniteAmmunitionEndsWithTheConnection) {
    server.Client().Send(AdminActionResultMsg{.actionId = AdminActionId::ToggleInfiniteAmmo, .state = 1});
    RunFrames(2);
    EXPECT_EQ(ColourOf(Hud().adminInfiniteAmmoToggleImage), JournalPalette::Success());
    EXPECT_FALSE(Hud().AdminInfiniteAmmoEnabled()) << "not an administrator";
    server.Client().Close();
    RunFrames(3);
    EXPECT_EQ(ColourOf(Hud().adminInfiniteAmmoToggleImage), JournalPalette::Button());
}

TEST_F(AdminPanel, CheckingEveryoneTakesASecondPressWithinFiveSeconds) {
    Hud().AdminAntiBotCheckAll();
    EXPECT_TRUE(player.Sees("Капча ВСЕМ онлайн: нажмите ещё раз в течение 5 секунд для подтверждения."));
    RunFor(6s);
    Hud().AdminAntiBotCheckAll();
    RunFrames(2);
    EXPECT_TRUE(Checked().empty());
    RunFor(2s);
    Hud().AdminAntiBotCheckAll();
    RunFrames(2);
    EXPECT_EQ(Checked(), std::vector<std::string>{"*"});
}

TEST_F(AdminPanel, ANickIsNeededAndTrimmed) {
    Hud().AdminSpectatePlayer("   ");
    EXPECT_TRUE(player.Sees("Введите ник игрока."));
    player.Fill("AdminNick", "  Волк ");
    player.Click("Капча");
    EXPECT_EQ(Checked(), std::vector<std::string>{"Волк"});
}

TEST_F(AdminPanel, EveryTabOpensTheThirdPage) {
    for (const char* tab : {"AdminTab1", "AdminTab2", "AdminTab4"}) {
        Hud().PanelAdministratorOpen3();
        player.Click(tab);
        EXPECT_TRUE(Hud().panelAdministrator[2]->IsActive()) << tab;
        EXPECT_EQ(Hud().button[2]->Require<Image>().GetColor(), JournalPalette::Selected());
    }
    player.Click("Демки");
    EXPECT_FALSE(Hud().panelAdministratorGlobal->IsActive());
}

}  // namespace
}  // namespace cinder
