/*
 * Answers pings and takes a peer from an unknown connection to a character in the world. A
 * challenge request leaves a fresh nonce in the peer's state, and the login request that follows
 * must bring it back inside an encrypted proof, with the name, the client version and the
 * account's token. A login without a challenge before it is refused.
 */
#include <cstring>
#include <utility>

#include "base/text.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "shared/protocol/messages/session/handshake.h"
#include "tools/standin/stand_in.h"

namespace cinder::standin {
namespace {

// An empty nonce means that no challenge is waiting for an answer.
struct Challenge {
    std::string nonce;
};

int64_t NewUdpToken() {
    int64_t token = 0;
    std::memcpy(&token, SecureRandomBytes(sizeof token).data(), sizeof token);
    // Setting the lowest bit turns 6 into 7 and leaves 7 alone.
    return token | 1;  // 0 would mean none.
}

Result<Character*> Authenticate(StandIn& server, Peer& peer, const LoginUserRequest& request) {
    // Taken out before any check, so a failed attempt spends the nonce too and the client must ask
    // for another.
    const std::string nonce = std::exchange(peer.State<Challenge>().nonce, {});
    // A token that can't be decoded or decrypted becomes an empty proof, which never starts with
    // the opening's line breaks.
    const Bytes proof = server.Key().Decrypt(FromBase64(request.Token).value_or(Bytes())).value_or(Bytes());
    const std::string opening = fmt::format("{}\n{}\n{}\n", request.NameUser, request.ClientVersion, nonce);
    // Without the test for an empty nonce, a proof with a blank third line would pass when no
    // challenge was given.
    if (nonce.empty() || !AsText(proof).starts_with(opening)) return Fail("Не удалось проверить вход.");

    const Account* account = server.accounts.FindByToken(AsText(proof).substr(opening.size()));
    if (!account) return Fail("Недействительный токен.");
    Character* character = server.accounts.FindCharacter(request.NameUser);
    if (!character || character->accountId != account->id) return Fail("Персонаж не найден.");
    return character;
}

void LogIn(StandIn& server, Peer& peer, const LoginUserRequest& request) {
    const auto character = Authenticate(server, peer, request);
    if (!character) return peer.Send(LoginUserResponse{.Ok = 0, .Info = character.error()});

    peer.clientVersion = request.ClientVersion;
    peer.udpToken = NewUdpToken();
    peer.Send(LoginUserResponse{.Ok = 1});
    peer.Send(LoginOk{.MyConnectionId = peer.Id(),
                      .IdScene = SceneSeen((*character)->scene),
                      .ServerVersion = StandIn::kVersion,
                      .UdpToken = peer.udpToken});
    // Listeners of OnLoggedIn run after the peer has entered with his character.
    server.Enter(peer, **character);
    server.OnLoggedIn.Raise(peer);
}

}  // namespace

void InstallLogin(StandIn& server) {
    server.OnAnyPeer(MessageId::Ping, [](Peer& peer, PayloadView stamp) { peer.Send(MessageId::Pong, stamp); });
    server.OnAnyPeer<AuthChallengeRequest>([](Peer& peer, const auto&) {
        // The inner assignment stores the very value that is sent, replacing any earlier nonce.
        peer.Send(AuthChallengeResponse{.Ok = 1, .Nonce = peer.State<Challenge>().nonce = NewUniqueId()});
    });
    server.OnAnyPeer<LoginUserRequest>([&](Peer& peer, const auto& request) { LogIn(server, peer, request); });
}

}  // namespace cinder::standin
