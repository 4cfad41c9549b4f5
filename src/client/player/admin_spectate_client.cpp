/*
 * Keeps a single watch state for the whole client, which only a server message applied here can
 * turn on. Starting and stopping merely send requests, so the state stays as it was until the
 * answer arrives. Asking whether a watch is on may itself change the state, since that is where a
 * lapse is noticed.
 */
#include "client/player/admin_spectate_client.h"

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "engine/scene/time.h"
#include "shared/protocol/messages/session/administration.h"

namespace cinder {
namespace {

constexpr uint8_t kNone = 0;
constexpr uint8_t kFollowing = 1;
constexpr uint8_t kStartAction = 1;
constexpr uint8_t kStopAction = 2;

}  // namespace

bool AdminSpectateClient::Active() {
    if (_state == kNone) return false;
    // At exactly 25 s the watch still holds. A lapse keeps the nick and last message, so the same
    // text arriving next does not count as new.
    if (Time::UnscaledNow() - _lastStateAt > kLapseSeconds) {
        _state = kNone;
        _targetClientId = 0;
        return false;
    }
    return true;
}

bool AdminSpectateClient::Following() {
    return Active() && _state == kFollowing && _targetClientId != 0;
}

bool AdminSpectateClient::Apply(const AdminSpectateStateMsg& msg) {
    _state = msg.state;
    _lastStateAt = Time::UnscaledNow();
    _targetClientId = msg.state == kFollowing ? msg.targetClientId : 0;
    _targetNick = msg.targetNick;
    // Compared before the stored text is replaced below; afterwards nothing would ever look new.
    const bool fresh = !msg.message.empty() && msg.message != _lastMessage;
    _lastMessage = msg.state == kNone ? std::string() : msg.message;
    return fresh;
}

void AdminSpectateClient::Start(std::string_view nick) {
    TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client || IsBlank(nick)) return;
    client->SendAdminSpectate(kStartAction, std::string(Trim(nick)));
}

void AdminSpectateClient::Stop() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendAdminSpectate(kStopAction, {});
}

}  // namespace cinder
