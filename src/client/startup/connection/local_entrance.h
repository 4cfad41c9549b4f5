#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/startup/connection/character_deletion_state.h"
#include "engine/scene/component.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {

struct AccountAuthResponseRaw;

/// Signs an account in through the web API, by password or by the saved token, and keeps what it learns of the account
/// for the whole run: its characters, their looks and pending deletions. Lives on the persistent client root.
class LocalEntrance final : public Component {
public:
    static constexpr std::string_view kScript = "authorization/AuthorizationAccount.php";
    static constexpr int32_t DefaultMaxCharacters = 3;

    static inline Ref<LocalEntrance> Instatnce;

    static std::string DefaultTokenFailureMessage();

    /// Starts a sign-in with a login and password, or with the token alone. False when one is blocked.
    bool AccountAuthentication(std::string login, std::string password, std::string token);
    void SubmitTwoFactorCode(std::string_view code);
    void ResendTwoFactorCode();
    /// Repeats the last request, now accepting the renewed agreements.
    void RetryAuthAcceptingAgreements();

    /// Whether a server's text means that the session token failed.
    static bool IsTokenAuthError(std::string_view message);
    /// Forgets the token, leaves the game and shows `message` in the sign-in scene.
    void RedirectToAuthorizationForTokenIssue(std::string message);

    std::optional<CharacterDeletionState> GetCharacterDeletionState(int32_t playerId) const;
    void SetCharacterDeletionState(int32_t playerId, bool deletePending, std::string deleteRequestedAtUtc,
                                   std::string deleteScheduledAtUtc, int64_t deleteSecondsRemaining);
    void ClearCharacterDeletionState(int32_t playerId);
    /// The first listed character with a name and no pending deletion.
    const CharacterData* TryFindCharacterForAutoEnter() const;

    bool NeedsAgreementReview() const { return _needsAgreementReview; }
    bool IsInvalidTokenRedirectInProgress() const { return _invalidTokenRedirectInProgress; }
    bool IsAuthInProgress() const { return _authInProgress || _sceneSwitchInProgress; }

    std::map<int32_t, std::string> characterLooks;
    std::string email;
    int32_t is_guest = 0;
    std::string vkId;
    int32_t maxCharacters = DefaultMaxCharacters;
    std::vector<CharacterData> charactersList;

private:
    struct Attempt;

    void OnCreate() override;
    void OnDestroy() override;

    void BeginAuth(std::string login, std::string password, std::string token, bool acceptAgreements,
                   std::string twofaCode, bool twofaResend);
    Routine SignIn(Attempt attempt);
    /// Keeps the account and its characters from a successful reply.
    void TakeAccount(const AccountAuthResponseRaw& answer);
    /// Tells the player why the script refused, or sends him where he can mend it.
    void AnswerRefusal(const AccountAuthResponseRaw& answer);
    Routine HandOver(std::string token);

    bool _invalidTokenRedirectInProgress = false;
    bool _authInProgress = false;
    bool _sceneSwitchInProgress = false;
    bool _authIsTokenOnly = false;
    bool _needsAgreementReview = false;
    RoutineHandle _authCoroutine;
    std::map<int32_t, CharacterDeletionState> _characterDeletionStates;
    std::string _lastAuthLogin;
    std::string _lastAuthPass;
    std::string _lastAuthToken;
};

}  // namespace cinder
