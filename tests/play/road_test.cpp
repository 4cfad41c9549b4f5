#include "client/net/tcp_game_client.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "tests/support/play/play.h"
#include "tools/standin/features/pending_registrations.h"

namespace cinder {
namespace {

/// The main road, as far as it is built: from the start menu, through the agreements and the sign-in, to a character
/// logged in on the server of its scene.
class Road : public Play {
protected:
    bool IsActive(std::string_view scene) { return Scenes::Active().Name() == scene; }
};

TEST_F(Road, AReturningPlayerGoesFromTheStartMenuToALoggedInCharacter) {
    ASSERT_TRUE(ReachCharacterMenu());
    ASSERT_EQ(LocalEntrance::Instatnce->charactersList.size(), 1u);

    player.Click("Путник").Click("PlayButton");
    TcpGameClient& client = *TcpGameClient::Instatnce;
    ASSERT_TRUE(RunUntil([&] { return client.CurrentConnectionId() > 0; }, 30s));
    EXPECT_EQ(client.CurrentCharacterName(), "Путник");
    EXPECT_FALSE(server.web.Received("/api/route/scene/3").empty());

    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    EXPECT_EQ(Scenes::Active().BuildIndex(), 3);
    // The menu goes a frame or two after the location has come up.
    EXPECT_TRUE(RunUntil([] { return !Scenes::Find("Menu_Online_1"); }, 5s));
    const Vec2 start = server.Client().character->position;
    player.Hold(KeyCode::W, 1s);
    EXPECT_NE(server.Client().character->position, start);
}

TEST_F(Road, ANewcomerBecomesAGuestAndReachesTheCharacterMenu) {
    RunFrames(2);
    AcceptTerms();
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online"); }, 30s));

    player.Click("GuestButton").Click("GuestPlay");
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online_1"); }, 30s));
    EXPECT_EQ(LocalEntrance::Instatnce->is_guest, 1);
    EXPECT_TRUE(TokenStore::Load());
}

/// A newcomer who makes an account of his own rather than play as a guest, on a large screen by the mouse: the code
/// from the e-mail confirms it, he signs in with the new password, makes his first character and comes into the world;
/// the next start takes him back to that character without asking for the password.
TEST_F(Road, ARegisteredAccountSignsInWithItsPasswordMakesACharacterAndComesBackToItAtTheNextStart) {
    player.Resize(1920, 1080);
    RunFrames(2);
    AcceptTerms();
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online"); }, 30s));

    player.Click("PanelViborVoiti/AccountButton").Click("RegisterOpen").WaitFor("RegistrationWindow");
    player.Fill("register_login/Input", "kedr01")
        .Fill("register_password/Input", "sosna123")
        .Fill("register_email/Input", "kedr@example.org")
        .Click("registerButton")
        .WaitFor("CodeWindow");
    const std::string code = server.State<standin::PendingRegistrations>().byId.rbegin()->second.code;
    player.Fill("verefication_cod", code).Click("VerifyButton").WaitFor("DoneWindow").Click("DoneButton");
    EXPECT_EQ(player.Read("voiti_login/Input"), "kedr01");
    player.Fill("voiti_password", "sosna123").Click("SignInButton");
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online_1"); }, 30s));
    EXPECT_EQ(LocalEntrance::Instatnce->is_guest, 0);
    player.WaitFor("Создать персонажа (0/3)");

    Service<Preferences>().SetInt("hint_pc_move_done_Кедр", 1);
    Service<Preferences>().SetInt("tutorial_done_Кедр", 1);
    player.Click("Лимит персонажей").Fill("appearancePanel/NameInput", "Кедр").Click("appearancePanel/ConfirmButton");
    player.Click("CreateConfirm/Confirm").WaitFor("Персонаж «Кедр» создан.").Click("Information/Ok");
    player.Click("Кедр").Click("PlayButton");
    ASSERT_TRUE(RunUntil(HasLocalPlayer, 30s));
    EXPECT_EQ(TcpGameClient::Instatnce->CurrentCharacterName(), "Кедр");
    EXPECT_EQ(server.accounts.FindAccount("kedr01")->email, "kedr@example.org");

    session.Restart();
    player.Resize(1920, 1080);
    player.Click("MainMenu/PlayButton");
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online_1"); }, 30s));
    EXPECT_EQ(LocalEntrance::Instatnce->is_guest, 0);
    player.WaitFor("Кедр", 30s);
}

}  // namespace
}  // namespace cinder
