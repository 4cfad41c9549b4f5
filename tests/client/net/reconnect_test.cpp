/*
 * Breaks an established session in different ways and checks whether the client logs in again,
 * stays closed or returns to the start menu. Each test logs in first, causes the loss, and then
 * runs simulated time past the moment where the outcome is due. Losses are retried with growing
 * waits for about a minute, whereas a kick or a refused return from a demo ends in scene 0, after
 * which the client no longer exists. The reason for a kick or for giving up outlives it in a
 * static that can be read once.
 */
#include "client/net/local_input_lock.h"
#include "client/net/transport/link.h"
#include "engine/platform/platform.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/common/resident_memory.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;

TEST_F(Net, LostConnectionIsRetriedWithGrowingWaitsForAMinute) {
    LogIn();
    const double lostAt = Time::RealNow();
    std::vector<int> failures;
    client->OnDisconnected.Subscribe([&] { failures.push_back(static_cast<int>(Time::RealNow() - lostAt)); });
    server.MainServer().Stop();
    RunFor(59s);
    EXPECT_EQ(panel.text, "login.reconnecting_restoring");
    RunFor(30s);
    // The waits before the attempts are 0, 1, 2, 4 and then 8 seconds each. The next attempt would
    // fall at 63 s, past the minute, so 55 is the last.
    EXPECT_THAT(failures, ElementsAre(0, 0, 1, 3, 7, 15, 23, 31, 39, 47, 55));  // The first is the loss itself.
    EXPECT_FALSE(panel.IsShown());
}

// The location went with the server, so he does not stay in it alone: the start menu tells him what happened.
TEST_F(Net, AMinuteWithoutTheServerEndsInTheStartMenuWithAMessage) {
    LogIn();
    server.MainServer().Stop();
    RunFor(90s);
    EXPECT_FALSE(client);
    EXPECT_THAT(LoadedScenes(), ElementsAre(0));
    EXPECT_EQ(TcpGameClient::ConsumePendingDisconnectInfo(), "login.reconnect_gave_up");
}

// Departs from the rule that an accepted login ends the attempts: a server that accepts each login and cuts it at once
// would have them go on for good. Such a login counts for nothing, and the minute ends in the start menu.
TEST_F(Net, AServerThatCutsEachLoginAtOnceEndsInTheStartMenuWithAMessage) {
    LogIn();
    int logins = 0;
    int cutAt = -1;
    const double lostAt = Time::RealNow();
    server.Client().Close();
    while (client && Time::RealNow() - lostAt < 90) {
        // A closed login can still look alive for some frames. Remembering the disconnect count at
        // the last cut keeps one login from being counted and cut repeatedly.
        if (IsLoggedIn() && cutAt != disconnects) {
            ++logins;
            cutAt = disconnects;
            server.Client().Close();
        }
        RunFrames();
    }
    EXPECT_FALSE(client);
    EXPECT_EQ(TcpGameClient::ConsumePendingDisconnectInfo(), "login.reconnect_gave_up");
    EXPECT_GE(logins, 5);
    // Ten attempts fit in the minute with waits of 0, 1, 2, 4 and then 8 s. The login from before
    // the loop, which can still look alive when it starts, makes eleven.
    EXPECT_LE(logins, 11) << "with the waits growing as after any loss";
}

TEST_F(Net, CharacterIsLoggedInAgainWhenTheServerIsBack) {
    LogIn();
    server.MainServer().Stop();
    RunFor(5s);
    server.MainServer().Resume();
    EXPECT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
    EXPECT_EQ(client->ParcelLoginRevision(), 1);
}

TEST_F(Net, OversizedFrameEndsTheConnectionAndStartsAReconnect) {
    LogIn();
    // Read low byte first, this is a length of 1,048,577, one over 1 MiB. Nothing follows it, so
    // the length alone has to end the connection.
    server.Client().SendRaw(Bytes{0x01, 0x00, 0x10, 0x00});
    RunFor(1s);
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(IsLoggedIn());
}

// Each of these fails to decode, and one that throws ends the frame's handling: they come far faster than they go. The
// memory that the inbox takes stays within a few times its bound (the sanitizer's own share included).
TEST_F(Net, AFloodOfBadMessagesFillsTheInboxToItsBoundAndEndsTheConnection) {
    LogIn();
    Bytes flood;
    for (int count = 0; count < 65'536; ++count) AppendFrame(flood, MessageId::NpcFullSnapshotMsg, Payload(10));
    const size_t before = ResidentBytes();
    size_t highest = before;
    EXPECT_TRUE(RunUntil([&] {
        // Sending stops at the first disconnect, so the connection made afterwards is not flooded
        // and can log in.
        if (disconnects == 0) server.Client().SendRaw(flood);
        highest = std::max(highest, ResidentBytes());
        return disconnects == 1;
    }));
    RecordProperty("residentGrowthMB", static_cast<int>((highest - before) >> 20));
    // Both sizes are unsigned. The peak starts at the value from before, so the difference cannot
    // wrap below zero.
    EXPECT_LT(highest - before, 4 * kMaxInboxBytes);
    EXPECT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
    log.TakeErrors();
}

TEST_F(Net, CloseOfOurOwnDoesNotHideTheNextLoss) {
    LogIn();
    client->DisconnectForReconnect();
    // Ending an overlay that was not begun must not bring the closed connection back.
    client->EndRewardedAdOverlay();
    RunFor(2s);
    EXPECT_FALSE(client->IsConnected());

    LogIn();
    server.Client().Close();
    RunFor(1s);
    // One disconnect is the client's own close, the other the server's. Only the second is
    // followed by a new login.
    EXPECT_EQ(disconnects, 2);
    EXPECT_TRUE(IsLoggedIn());
}

// The parameter tells whether the server also closes the connection right after its message or
// leaves that to the client.
class Kick : public Net, public testing::WithParamInterface<bool> {};

TEST_P(Kick, ReturnsToTheStartMenuWithTheReason) {
    LogIn();
    server.Client().Tell("Вы были ОТКЛЮЧЕНЫ");
    if (GetParam()) server.Client().Close();
    RunFor(5s);
    EXPECT_FALSE(client);
    EXPECT_THAT(LoadedScenes(), ElementsAre(0));
    // The single challenge is that of the first login, so the kick led to no new attempt.
    EXPECT_EQ(server.Received(MessageId::AuthChallengeRequest).size(), 1);
    EXPECT_EQ(TcpGameClient::ConsumePendingDisconnectInfo(), "Вы были ОТКЛЮЧЕНЫ");
    // Reading the reason clears it, so a second read gives an empty string.
    EXPECT_EQ(TcpGameClient::ConsumePendingDisconnectInfo(), "");
}

INSTANTIATE_TEST_SUITE_P(ClosedAtOnce, Kick, testing::Bool());

TEST_F(Net, PhoneClosesInTheBackgroundAndLogsInOnItsReturn) {
    Service<Platform>().isMobile = true;
    LogIn();
    app.SetPaused(true);
    RunFor(5s);
    EXPECT_FALSE(client->IsConnected());
    app.SetPaused(false);
    EXPECT_TRUE(RunUntil([&] { return IsLoggedIn(); }));

    app.SetFocus(false);
    // Lost focus alone is tolerated for about thirty seconds: still connected at 29, closed at 31.
    // A pause, as above, closes within five.
    RunFor(29s);
    EXPECT_TRUE(client->IsConnected());
    RunFor(2s);
    EXPECT_FALSE(client->IsConnected());
    app.SetFocus(true);
    EXPECT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
}

TEST_F(Net, AdvertKeepsAPausedPhoneConnected) {
    Service<Platform>().isMobile = true;
    LogIn();
    client->BeginRewardedAdOverlay();
    client->BeginRewardedAdOverlay();
    app.SetPaused(true);
    // Two begins need two ends: after the first end the overlay still holds the connection through
    // 40 s of pause.
    client->EndRewardedAdOverlay();
    RunFor(40s);
    EXPECT_TRUE(client->IsRewardedAdOverlayActive());
    client->EndRewardedAdOverlay();
    // The overlay may stay active briefly after its last end, but no longer than this.
    RunFor(2.1s);
    EXPECT_FALSE(client->IsRewardedAdOverlayActive());
    EXPECT_EQ(disconnects, 0);
    EXPECT_EQ(server.Received(MessageId::AdOverlayEnd).size(), 2);
}

TEST_F(Net, DemoSendsNothingAndReturnsToTheGame) {
    LogIn();
    client->BeginDemoPlayback();
    // Recorded messages must not touch the live session: neither the other connection id nor the
    // ban notice may end it.
    client->DemoDispatch(LoginOk::kId, MessageCodec::Pack(LoginOk{.MyConnectionId = 9}));
    client->DemoDispatch(ClientInformation::kId, MessageCodec::Pack(ClientInformation{"Вы заблокированы"}));
    // Drops the login's own traffic, so that anything received from here on was sent during the
    // demo.
    server.ForgetReceived();
    client->SendPing();
    RunFor(10s);
    EXPECT_TRUE(client->IsConnected() && LocalInputLock::Active());
    EXPECT_TRUE(server.AllReceived().empty());
    EXPECT_EQ(disconnects, 0);

    client->EndDemoPlaybackAndReturnToGame();
    RunFor(1s);
    EXPECT_TRUE(IsLoggedIn());
}

TEST_F(Net, DemoLeftForAGameThatRefusesTheLoginEndsInTheStartMenu) {
    LogIn();
    client->BeginDemoPlayback();
    // Replaced only after the first login, which needs the normal answer. The refusal then meets
    // the login that follows the demo.
    server.Replace(MessageId::AuthChallengeRequest,
                   [](auto& peer, auto) { peer.Send(AuthChallengeResponse{.Info = "Сервер полон"}); });
    client->EndDemoPlaybackAndReturnToGame();
    RunFor(3s);
    EXPECT_FALSE(client);
    EXPECT_THAT(LoadedScenes(), ElementsAre(0));
}

}  // namespace
}  // namespace cinder
