#include "client/net/tcp_game_client.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/entry/world_entry.h"
#include "client/startup/loading/token_store.h"
#include "engine/scene/scenes.h"
#include "tests/support/play/play.h"

namespace cinder {
namespace {

/// The main road, as far as it is built: from the start menu, through the agreements and the saved sign-in, to a
/// character logged in on the server of its scene.
class Road : public Play {
protected:
    void SetUp() override {
        // Until the game has the sign-in scene and the character menu, empty scenes stand in for them.
        for (const std::string_view name : {"Menu_Online", "Menu_Online_1"}) {
            if (!Scenes::FindDefinition(name)) {
                Scenes::Define({std::string(name), Scene::kNoIndex, [](Object&, float&) -> Routine { co_return; }});
            }
        }
    }

    bool IsActive(std::string_view scene) { return Scenes::Active().Name() == scene; }
};

TEST_F(Road, AReturningPlayerGoesFromTheStartMenuToALoggedInCharacter) {
    TokenStore::Save(server.TokenFor("Путник"));
    RunFrames(2);

    player.Click("Agreements/License").Click("Agreements/Privacy").Click("Agreements/Accept");
    ASSERT_TRUE(RunUntil([&] { return IsActive("Menu_Online_1"); }, 30s));
    const LocalEntrance& account = *LocalEntrance::Instatnce;
    ASSERT_EQ(account.charactersList.size(), 1u);

    // TODO(MenyOnline_1): press the character menu's play button instead.
    const CharacterData& character = account.charactersList.front();
    TcpGameClient& client = *TcpGameClient::Instatnce;
    client.StartRoutine(
        WorldEntry::EnterWorld(*character.name, TokenStore::Load().value(), WorldEntry::ExtractSceneId(&character)));
    ASSERT_TRUE(RunUntil([&] { return client.CurrentConnectionId() > 0; }, 30s));
    EXPECT_EQ(client.CurrentCharacterName(), "Путник");
    EXPECT_FALSE(server.web.Received("/api/route/scene/3").empty());
}

}  // namespace
}  // namespace cinder
