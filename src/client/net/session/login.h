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
    explicit Login(ClientParts& parts) : _parts(parts) {}

    NetTask Begin(std::string name, std::string token);
    void OnChallenge(AuthChallengeResponse response);
    /// A received verdict: `code` 0 refuses.
    void OnVerdict(int32_t code, const std::string& info);
    /// A verdict reached on this side, which counts like one of the server's.
    void SetLocalLoginUserResult(bool ok, const std::string& info);
    void OnConfirmation(const LoginOk& confirmation);

    const std::string& CharacterName() const { return currentCharacterName; }
    void Rename(std::string name);
    /// That of the last attempt, or else the saved one.
    std::string SessionToken() const;
    /// Whether there is a character to log in again, and a token to do it with.
    bool CanRepeat() const;

    /// Grows with each verdict.
    int32_t LoginUserResponseRevision() const { return loginUserResponseRevision; }
    bool LastLoginUserResponseOk() const { return lastLoginUserResponseOk; }
    const std::string& LastLoginUserResponseInfo() const { return lastLoginUserResponseInfo; }
    int32_t ParcelRevision() const { return _parcelRevision; }

private:
    Routine SendLoginUserSecureAsync(std::string nameUser, std::string token, NetTask::Source outcome);
    /// Fails when the request could not be sent; holds nothing after a time-out, or when a newer attempt took over.
    RoutineOf<Result<std::optional<AuthChallengeResponse>>> RequestAuthChallengeAsync(std::string nameUser,
                                                                                      int32_t clientVersion);
    Result<std::string> EncryptLoginToken(const std::string& name, const std::string& token,
                                          const std::string& nonce) const;
    Routine RefreshGroupStateAfterLogin();

    ClientParts& _parts;
    std::string currentCharacterName;
    std::string currentSessionToken;
    /// Where the answer goes, for the newest attempt only.
    std::shared_ptr<std::optional<AuthChallengeResponse>> _pendingAuthChallenge;
    int32_t loginUserResponseRevision = 0;
    bool lastLoginUserResponseOk = false;
    std::string lastLoginUserResponseInfo;
    int32_t _parcelRevision = 0;
};

}  // namespace cinder
