/*
 * Drives the client's connect and login against a test server in simulated time, then checks both
 * what the server received and what the client reports. A login first asks for a challenge and
 * then sends the encrypted token. Its task tells whether that request went out, while the server's
 * verdict arrives separately through the response info, revision and events. Tests that change the
 * server's answer replace the handler before the client sends the request.
 */
#include "engine/platform/crypto/encoding.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tests/support/net/net_test.h"

namespace cinder {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

TEST_F(Net, LoginProvesTheTokenWithoutShowingIt) {
    ASSERT_TRUE(Connect());
    // Input sent before the login is expected outside a datagram (size 0 below). The one sent
    // after it goes as a datagram, with sequence 1.
    client->SendPacket(MessageId::PlayerInput);
    client->SendLoginUser(kName, token);
    ASSERT_TRUE(RunUntil([&] { return IsLoggedIn(); }));
    const double confirmedAt = Time::RealNow();
    client->SendPacket(MessageId::PlayerInput);
    RunFor(20s);

    const std::string sent = server.Received<LoginUserRequest>().at(0).Token;
    // 344 Base64 characters carry 256 bytes: 85 groups of three and one byte over make 86 groups
    // of four characters.
    EXPECT_EQ(sent.size(), 344);
    const Bytes plain = server.Key().Decrypt(FromBase64(sent).value()).value();
    EXPECT_THAT(Split(AsText(plain), '\n'), ElementsAre(kName, "57", testing::SizeIs(32), token));
    for (const auto& arrival : server.AllReceived()) EXPECT_FALSE(Contains(AsText(arrival.payload), token));

    EXPECT_EQ(server.Received(MessageId::UdpHello).at(0).datagramSize, 16);
    const auto inputs = server.Received(MessageId::PlayerInput);
    EXPECT_EQ(inputs.at(0).datagramSize, 0);
    EXPECT_EQ(inputs.at(1).sequence, 1);

    std::vector<double> refreshes;
    for (const auto& one : server.Received(MessageId::GroupToggleRequest)) {
        refreshes.push_back(one.time.count() - confirmedAt);
    }
    // Times count from the confirmed login. The 20 seconds run above also show that no third
    // refresh follows the one at 8 s.
    EXPECT_THAT(refreshes, ElementsAre(testing::DoubleNear(2.5, 0.1), testing::DoubleNear(8, 0.1)));
    // Snapshots of other players follow it.
    EXPECT_EQ(players.enqueued.at(0), MessageId::LoginOk);
    EXPECT_EQ(panel.text, "login.loading_new_location");
}

TEST_F(Net, RefusedChallengeIsReportedAndNothingMoreIsSent) {
    server.Replace(MessageId::AuthChallengeRequest,
                   [](auto& peer, auto) { peer.Send(AuthChallengeResponse{.Info = "Сервер полон"}); });
    ASSERT_TRUE(Connect());
    EXPECT_FALSE(Finish(client->SendLoginUser(kName, token)));
    RunFrames(2);
    EXPECT_EQ(client->LastLoginUserResponseInfo(), "Сервер полон");
    EXPECT_THAT(server.Received(MessageId::LoginUserRequest), IsEmpty());
}

TEST_F(Net, VerdictKeepsTheServersCodeAndTakesAnyButZeroForAcceptance) {
    std::vector<std::pair<int32_t, std::string>> results;
    client->OnLoginUserResult.Subscribe(
        [&](int32_t code, const std::string& info) { results.emplace_back(code, info); });
    ASSERT_TRUE(Connect());
    // The task succeeds for code 0 too, because it covers the sending and not the verdict. The
    // revision is read before the request so that the wait ends on this answer and not on the
    // previous one.
    for (const int32_t code : {5, 0}) {
        server.Replace(MessageId::LoginUserRequest,
                       [code](auto& peer, auto) { peer.Send(LoginUserResponse{.Ok = code, .Info = "Ответ"}); });
        const int32_t revision = client->LoginUserResponseRevision();
        EXPECT_TRUE(Finish(client->SendLoginUser(kName, token)));
        ASSERT_TRUE(RunUntil([&] { return client->LoginUserResponseRevision() == revision + 1; }));
        EXPECT_EQ(results.back(), std::pair(code, std::string("Ответ")));
    }
}

TEST_F(Net, OlderTokenAndVersionChecksGoOutAsGivenAndTheirAnswerIsRaised) {
    std::vector<std::pair<int32_t, std::string>> answers;
    client->OnAuthResult.Subscribe([&](int32_t code, const std::string& info) { answers.emplace_back(code, info); });
    server.Replace(MessageId::AuthTokenRequest,
                   [](auto& peer, auto) { peer.Send(AuthTokenResponse{.Ok = 3, .Info = "Принят"}); });
    ASSERT_TRUE(Connect());
    client->SendAuthToken(token);
    client->SendCheckVersion(57);
    ASSERT_TRUE(RunUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(server.Received<AuthTokenRequest>().at(0).Token, token);
    EXPECT_EQ(server.Received<CheckVersionRequest>().at(0).Version, 57);
    EXPECT_THAT(answers, ElementsAre(std::pair(3, std::string("Принят"))));
}

TEST_F(Net, ChallengeWaitEndsAfterEightSecondsOrWithANewerAttempt) {
    // Without a handler the request stays unanswered, so the client has to end the wait itself.
    server.Replace(MessageId::AuthChallengeRequest);
    ASSERT_TRUE(Connect());
    const NetTask first = client->SendLoginUser(kName, token);
    const NetTask second = client->SendLoginUser(kName, token);
    RunFrames();
    // The second attempt ends the first within a few frames, with the same error that a timeout
    // gives.
    EXPECT_EQ(first.Error(), "login.secure_login_no_response");
    // 7.9 s and then 0.2 s put the two checks on either side of the eight seconds.
    RunFor(7.9s);
    EXPECT_FALSE(second.IsDone());
    RunFor(0.2s);
    EXPECT_EQ(second.Error(), "login.secure_login_no_response");
    // Both failed attempts raise the revision, the superseded one included.
    EXPECT_EQ(client->LoginUserResponseRevision(), 2);
}

TEST_F(Net, LoginFailsForATokenThatIsWrongOrTooLongToEncrypt) {
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(Finish(client->SendLoginUser(kName, "чужой")));
    RunFrames();
    EXPECT_EQ(client->LastLoginUserResponseInfo(), "Недействительный токен.");

    // The name's 12 bytes, "57", the nonce's 32 and three line feeds leave 165 of the 214 bytes for the token.
    EXPECT_TRUE(Finish(client->SendLoginUser(kName, std::string(165, 'x'))));
    RunFrames();
    EXPECT_EQ(server.Received(MessageId::LoginUserRequest).size(), 2);
    // One byte more makes 215, so encryption fails and nothing is sent: the server's count stays
    // at two and the failure is logged once.
    EXPECT_FALSE(Finish(client->SendLoginUser(kName, std::string(166, 'x'))));
    EXPECT_EQ(client->LastLoginUserResponseInfo(), "login.secure_login_prepare_failed");
    EXPECT_EQ(log.TakeErrors().size(), 1);
    RunFrames();
    EXPECT_EQ(server.Received(MessageId::LoginUserRequest).size(), 2);
    EXPECT_FALSE(IsLoggedIn());
}

TEST_F(Net, FailedConnectDisconnectsOnceAndTellsEveryHandler) {
    int later = 0;
    // The throwing handler is subscribed ahead of the counting one, so the count shows that an
    // exception does not keep later handlers from being told.
    client->OnDisconnected.Subscribe([] { throw std::runtime_error("A registry failed"); });
    client->OnDisconnected.Subscribe([&] { ++later; });
    server.MainServer().Stop();
    EXPECT_FALSE(Connect());
    // Time for retries, each of which would add a disconnect when it failed. The count of one
    // shows that a failed first connect is left alone.
    RunFor(5s);
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(later, 1);
}

TEST_F(Net, LocalClientRefusesOtherHosts) {
    EXPECT_FALSE(Finish(client->Connect("192.0.2.1", 7777, 3s)));
    // The refusal is logged with host and port but does not count as a disconnect.
    EXPECT_THAT(log.TakeErrors(), ElementsAre(HasSubstr("192.0.2.1:7777")));
    EXPECT_EQ(disconnects, 0);
    // The mixed case shows that the local host's name is matched regardless of case.
    EXPECT_TRUE(Finish(client->Connect("LocalHost", client->port, 3s)));
}

}  // namespace
}  // namespace cinder
