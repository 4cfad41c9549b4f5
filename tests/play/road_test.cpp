#include "client/net/tcp_game_client.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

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

}  // namespace
}  // namespace cinder
