#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/result.h"
#include "client/net/net_task.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {

struct ClientParts;

/// Logs a character in without showing its session token: that travels encrypted, with a nonce from the server.
class Login {
public:
    struct Verdict {
        int32_t revision = 0;
        bool ok = false;
        std::string info;
    };

    explicit Login(ClientParts& parts) : _parts(parts) {}

    NetTask Begin(std::string name, std::string token);
    void OnChallenge(AuthChallengeResponse response);
    void OnVerdict(int32_t code, const std::string& info);
    void OnConfirmation(const LoginOk& confirmation);

    const std::string& CharacterName() const { return _characterName; }
    void Rename(std::string name);
    /// That of the last attempt, or else the saved one.
    std::string SessionToken() const;
    /// Whether there is a character to log in again, and a token to do it with.
    bool CanRepeat() const;

    const Verdict& LastVerdict() const { return _verdict; }
    int32_t ParcelRevision() const { return _parcelRevision; }

private:
    Routine Attempt(std::string name, std::string token, NetTask::Source outcome);
    /// Nothing after a time-out, or when a newer attempt has taken over.
    RoutineOf<std::optional<AuthChallengeResponse>> AwaitChallenge();
    Result<std::string> EncryptLoginToken(const std::string& name, const std::string& token,
                                          const std::string& nonce) const;
    Routine RefreshGroupStateAfterLogin();

    ClientParts& _parts;
    std::string _characterName;
    std::string _sessionToken;
    /// Where the answer goes, for the newest attempt only.
    std::shared_ptr<std::optional<AuthChallengeResponse>> _pendingAuthChallenge;
    Verdict _verdict;
    int32_t _parcelRevision = 0;
};

}  // namespace cinder
