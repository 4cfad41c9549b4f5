#include "shared/protocol/messages/session/handshake.h"
#include "shared/protocol/messages/session/scene_change.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(Net, TravelSwapsTheScenesAndThePanelClosesAtTheLatestAfter35Seconds) {
    LogIn();
    client->SendMapScene(4);
    EXPECT_FLOAT_EQ(panel.progress, 0.12f);
    ASSERT_TRUE(RunUntil([&] { return players.changedScenes == 1; }));
    EXPECT_THAT(LoadedScenes(), ElementsAre(4));
    EXPECT_EQ(Scenes::Active().BuildIndex(), 4);
    EXPECT_FALSE(client->IsSceneTransitionInProgress());
    RunFor(34.9s);
    EXPECT_TRUE(panel.IsShown());
    RunFor(0.2s);
    EXPECT_FALSE(panel.IsShown());
}

TEST_F(Net, TravelThatCannotHappenLeavesThePlayerWhereItWas) {
    client->SendChangeScene(4);
    EXPECT_FALSE(panel.IsShown()) << "while disconnected";

    LogIn();
    client->SendProvodnikScene(1);
    RunFrames();
    EXPECT_FALSE(panel.IsShown()) << "after a refusal";

    client->SendChangeScene(99);
    RunFrames(5);
    EXPECT_EQ(panel.information, "login.location_load_failed");
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("99")));
    EXPECT_THAT(LoadedScenes(), ElementsAre(3));
    EXPECT_FALSE(client->IsSceneTransitionInProgress());
}

TEST_F(Net, OrderForTheSceneBeingChangedToIsSkippedAndOneForAnotherRunsBesideIt) {
    LogIn();
    server.Client().Send(ChangeSceneMsgClient{.idScene = 4});
    server.Client().Send(ChangeSceneMsgClient{.idScene = 4});
    ASSERT_TRUE(RunUntil([&] { return players.changedScenes == 1; }));
    RunFrames(5);
    EXPECT_EQ(players.changedScenes, 1);
    EXPECT_THAT(log.Everything(), HasSubstr("ПРОПУЩЕНО — смена на сцену 4 уже в процессе"));

    server.Client().Send(ChangeSceneMsgClient{.idScene = 5});
    server.Client().Send(ChangeSceneMsgClient{.idScene = 4});
    ASSERT_TRUE(RunUntil([&] { return players.changedScenes == 3; }));
    EXPECT_THAT(log.TakeWarnings(), testing::Contains(HasSubstr("уже идёт смена на сцену 5, но пришёл запрос на 4")));
    EXPECT_FALSE(client->IsSceneTransitionInProgress());
}

// Departs from the handling of a scene change, which stops at a change to the scene already being changed to: the
// server's last order is carried out once more when a login load that ended after the change left the player elsewhere.
TEST_F(Net, OrderThatArrivesDuringTheLoginLoadIsCarriedOutWhenTheLoadEnds) {
    ASSERT_TRUE(Connect());
    client->SendLoginUser(kName, token);
    ASSERT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
    players.loginLoadRunning = true;
    server.Client().Send(ChangeSceneMsgClient{.idScene = 4});
    server.Client().Send(ChangeSceneMsgClient{.idScene = 4});
    ASSERT_TRUE(RunUntil([&] { return players.changedScenes == 1; }));
    EXPECT_THAT(log.Everything(), HasSubstr("ПРОПУЩЕНО — смена на сцену 4 уже в процессе"));

    // The login load comes up after the change, in the scene of the login.
    Scenes::Load(3, LoadMode::Single);
    RunFrames(3);
    EXPECT_EQ(Scenes::Active().BuildIndex(), 3);
    players.loginLoadRunning = false;
    ASSERT_TRUE(RunUntil([&] { return players.changedScenes == 2; }));
    EXPECT_EQ(Scenes::Active().BuildIndex(), 4);
    EXPECT_THAT(LoadedScenes(), ElementsAre(4));
    EXPECT_THAT(log.TakeWarnings(), ElementsAre(HasSubstr("не в сцене 4")));

    // Once there, nothing more is done of that order.
    Scenes::Load(5, LoadMode::Single);
    RunFrames(5);
    EXPECT_EQ(players.changedScenes, 2);
}

TEST_F(Net, TransferLogsInOnTheOtherServerAndReconnectsThere) {
    const uint16_t remote = server.AddGameServer({5}).Port();
    LogIn();
    client->SendMapScene(5);
    RunFor(1s);
    EXPECT_TRUE(client->WasLastLoginFromInterServerTransfer());
    EXPECT_EQ(server.Client().ServerPort(), remote);
    EXPECT_EQ(server.Client().character->scene, 5);
    EXPECT_EQ(client->ParcelLoginRevision(), 1) << "a transfer's login is not a new one for the parcel offer";

    server.Client().Close();
    RunFor(1s);
    EXPECT_EQ(server.Received(MessageId::LoginUserRequest).at(2).serverPort, remote);
    EXPECT_FALSE(client->WasLastLoginFromInterServerTransfer());
}

// Departs from the transfer, which on a failed connect shows the reason and ends, leaving the location standing with
// its old server's connection closed and nothing to restore it: the player goes back to the start menu with it.
TEST_F(Net, TransferToADeadServerSaysWhyInTheStartMenu) {
    server.AddGameServer({5}).Stop();
    LogIn();
    client->SendMapScene(5);
    RunFor(1s);
    EXPECT_EQ(panel.information, "login.connect_target_failed_detail");
    EXPECT_FALSE(panel.IsShown());
    // The old server's connection is gone too: no location is left standing without a server.
    EXPECT_FALSE(client);
    EXPECT_EQ(Scenes::Active().BuildIndex(), 0);
}

// Departs from the transfer's wait for the login's verdict, which lasts up to 90 s however the new connection fares:
// one lost before the verdict ends the wait and is reconnected as any other lost connection.
TEST_F(Net, TransferWhoseNewConnectionIsLostBeforeTheVerdictReconnects) {
    LogIn();
    server.Replace(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{});  // Blank: the same server again.
    RunFor(1s);
    ASSERT_TRUE(client->IsSceneTransitionInProgress());
    server.Restore(MessageId::LoginUserRequest);
    server.Client().Close();
    RunFor(10s);
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->IsSceneTransitionInProgress());
    EXPECT_TRUE(IsLoggedIn());
    EXPECT_NE(panel.information, "login.server_not_responding_relogin");
}

TEST_F(Net, TransferEndsWhenTheOtherServerIsSilentOrRefuses) {
    LogIn();
    server.Replace(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{});  // Blank: the same server again.
    RunFor(89s);
    EXPECT_TRUE(client->IsSceneTransitionInProgress());
    RunFor(2s);
    EXPECT_EQ(panel.information, "login.server_not_responding_relogin");

    server.Replace(MessageId::LoginUserRequest, [](auto& peer, auto) { peer.Send(LoginUserResponse{}); });
    server.Client().Send(InterServerTransferMsg{});
    RunFor(1s);
    EXPECT_EQ(panel.information, "login.login_target_failed_default");
    EXPECT_FALSE(client);
}

TEST_F(Net, TransferWhoseChallengeGoesUnansweredEndsAsARefusalWithThatText) {
    LogIn();
    server.Replace(MessageId::AuthChallengeRequest);
    server.Client().Send(InterServerTransferMsg{});
    RunFor(7.5s);
    EXPECT_TRUE(client->IsSceneTransitionInProgress());
    RunFor(1s);
    EXPECT_EQ(panel.information, "login.secure_login_no_response");
    EXPECT_FALSE(panel.IsShown());
    EXPECT_FALSE(client) << "the refusal row ends in the start menu";
}

TEST_F(Net, ServerTextDuringATransferNeitherSendsThePlayerAwayNorClosesThePanel) {
    LogIn();
    server.Replace(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{});
    RunFor(1s);
    server.Client().Send(ClientInformation{.info = "Вы заблокированы"});
    RunFor(1s);
    ASSERT_TRUE(client);
    EXPECT_TRUE(client->IsSceneTransitionInProgress());
    EXPECT_EQ(panel.text, "login.waiting_login_confirm");
}

TEST_F(Net, OrderDuringTheWaitForTheVerdictTakesOver) {
    const uint16_t remote = server.AddGameServer().Port();
    LogIn();
    server.Replace(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{});
    RunFor(1s);
    server.Restore(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{.gamePort = remote});
    RunFor(1s);
    EXPECT_EQ(server.Client().ServerPort(), remote);
    EXPECT_TRUE(client->WasLastLoginFromInterServerTransfer());
}

TEST_F(Net, OrderBetweenTheVerdictAndTheConfirmationStartsAfterIt) {
    const uint16_t remote = server.AddGameServer().Port();
    LogIn();
    server.Replace(MessageId::LoginUserRequest, [](auto& peer, auto) { peer.Send(LoginUserResponse{.Ok = 1}); });
    server.Client().Send(InterServerTransferMsg{});
    RunFor(1s);
    server.Restore(MessageId::LoginUserRequest);
    server.Client().Send(InterServerTransferMsg{.gamePort = remote});
    RunFor(1s);
    EXPECT_NE(client->port, remote);

    server.Client().Send(LoginOk{.MyConnectionId = server.Client().Id()});
    RunFor(1s);
    EXPECT_EQ(server.Client().ServerPort(), remote);
    EXPECT_TRUE(IsLoggedIn());
}

}  // namespace
}  // namespace cinder
