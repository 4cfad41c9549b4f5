#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.h"
#include "client/startup/signin/sign_in_replies.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Button;
class Image;
class InputField;
class Label;
class Sprite;
class Toggle;

/// The sign-in scene "Menu_Online" ("меню онлайн"): panels for every way into an account, each ending in a sign-in
/// through `LocalEntrance`. Field names are those of the authored scene; the handlers are bound to its controls.
class MenyOnline final : public Component {
public:
    using GuestResponse = SignInReplies::GuestResponse;
    using SimpleServerResponse = SignInReplies::SimpleServerResponse;
    using RegistrationResponse = SignInReplies::RegistrationResponse;
    using VerifyResponse = SignInReplies::VerifyResponse;

    static constexpr std::string_view kSceneName = "Menu_Online";
    /// The registration that waits for its e-mail code.
    static constexpr std::string_view kPendingRegistrationKey = "PendingRegID";

    /// Set when created, and never cleared.
    static inline Ref<MenyOnline> Instatnce;

    static void Describe(TypeBuilder<MenyOnline>& type);

    // The choice of a way in, and the sign-in form.
    void VhodAccayntEn();
    void VhodAccayntEx();
    void AccountAuthentication();
    void conf_passford();
    void license_agreement();
    void privacy_Policy();
    void OpenUpGameVersion();
    void ex_online_game();

    /// Ends every guest sign-in: stores the token and signs in with it.
    void SaveToken(const std::string& token);

    // Registration with an e-mail code.
    void ButtonpanelRegEn();
    void ButtonpanelRegEx();
    void CheckToggles(bool on);
    /// Bound as "register".
    void Register();
    void VerificationCodUp();
    void ShowVerificationUI();
    void ShowVerificationUIEx();
    void end_register_and_vhod();
    /// The answer to the e-mail code.
    void register_1(const std::string& reply);

    // Guest accounts.
    void GostevoiAccauntPanelInfoEn();
    void RegisterAsGuestEn();
    void RegisterAsGuestEx();

    /// Shows a server's text, or a note that it said nothing.
    static void ShowServerMessage(std::string_view message);

    // Password recovery in three steps: a code by e-mail, the code for a reset token, the token for a new password.
    void PasswordRecoveryButtonToogle();
    void PasswordRecovery();
    void VerifyCodePassword();
    void SendPasswordChangeRequest();
    /// Ends step 3 with the text that the server answered.
    void SendPasswordChangeRequest_client(const std::string& result);
    /// Notes in the log whose recovery is under way; changes nothing.
    void ChangePassword();

    // The prompt for the code of a two-factor sign-in.
    void ShowTwoFaPanel(const std::optional<std::string>& message, const std::string& emailMask, int retryAfterSeconds);
    void TwoFaConfirm();
    void TwoFaResend();
    void TwoFaCancel();
    bool IsTwoFaResendCoolingDown() const { return twofaCooldownCoroutine.IsRunning(); }

    // Sign-in in the system browser with VK ID or Yandex ID: the game's web server receives the service's answer and
    // hands out a session token to the client that polls it with the attempt's state.

    /// The application's id at VK ID and its authorization page, from the deployment file.
    static std::string CLIENT_ID();
    static std::string AUTH_URL();
    static constexpr std::string_view RESPONSE_TYPE = "code";
    /// A page of the browser sign-in: on the site for a local backend or without configured service endpoints, else
    /// at the API's origin.
    static std::string OAuthRootUrl(std::string_view path);
    /// Where VK ID sends the browser back.
    static std::string REDIRECT_URI();

    /// `n` bytes from a secure source, in base64url: 43 characters for 32 bytes, 86 for 64.
    static std::string GenerateVkRandomString(int n);
    /// RFC 4648 base64url, without padding.
    static std::string Base64UrlEncode(ByteView bytes);
    /// The S256 proof-key challenge of a verifier (RFC 7636).
    static std::string CreateVkCodeChallenge(std::string_view verifier);
    /// A session token of the game: 64 lower-case hexadecimal digits.
    static bool IsOAuthSessionToken(std::string_view token);

    void PanelInfoVkVoitiEn();
    void PanelInfoVkVoitiEx();
    void LoginWithVK();
    void LoginWithYandex();
    /// Signs in with a redirect address that the player pasted, while a VK ID attempt runs.
    void TestUrl();

    /// Ends the running attempt, if any: a reply that arrives for it later is ignored.
    void CancelExternalOAuth();
    bool IsExternalOAuthInProgress() const { return externalOAuthInProgress; }

private:
    static void DescribeRecovery(TypeBuilder<MenyOnline>& type);
    static void DescribeExternal(TypeBuilder<MenyOnline>& type);

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    void BeginExternalOAuth(std::function<Routine(int32_t)> operation);
    Routine RunExternalOAuth(Routine flow, int32_t attempt);
    bool IsCurrentOAuth(int32_t attempt) const;
    void RestoreOAuthButtons();
    void SetOAuthButtonsUsable(bool usable);
    void SaveOAuthToken(const std::string& token, int32_t attempt);

    std::string BuildVkAuthUrl(const std::string& redirectUri);
    Routine StartVkAuthorization(int32_t attempt);
    Routine PollVkAuthorizationResult(std::string state, int32_t attempt);
    Routine StartYandexAuthorization(int32_t attempt);
    static void ShowYandexLoginError();
    void ExtractAndLogCodeFromUrl(const std::string& url);
    Routine LoginWithVK(std::string code, std::string deviceId);

    void InstallYandexLoginButton();

    Routine RegisterAccount(std::string login, std::string password, std::string email);
    Routine VerifyEmail(std::string verificationCode);
    Routine CyrRegisterAsGuest();
    Routine RequestRecoveryCode(std::string email);
    Routine ExchangeRecoveryCode(std::string email, std::string code);
    Routine SetNewPassword(std::string email, std::string password, std::string token);
    Routine TwoFaResendCooldown(int seconds);

    void ShowRegistrationNote(Label* label, std::string_view key, bool isProblem);

    Ref<Object> _panelViborVoiti;
    Ref<Object> _panelVhodAccaynt;

    Ref<Object> _panelVoiti;
    Ref<InputField> _voitiLogin;
    Ref<InputField> _voitiPassword;
    Ref<Image> _even;
    Asset<Sprite> _evenEn;  ///< While the password can be read.
    Asset<Sprite> _evenEx;  ///< While it is masked.

    Ref<Object> _panelReg;
    Ref<InputField> _registerLogin;
    Ref<InputField> _registerPassword;
    Ref<InputField> _registerEmail;
    Ref<Toggle> _licenseagreement;
    Ref<Toggle> _privacyPolicy;
    Ref<Button> _registerButton;
    Ref<Label> _loginInfoReg;
    Ref<Label> _passInfoReg;
    Ref<Object> _panelCodVerefication;
    Ref<InputField> _vereficationCod;
    Ref<Object> _panelGoodRegiser;
    Ref<Object> _panelGostAccaunt;

    Ref<Object> _panelPasswordRecovery;
    Ref<Object> _panelPasswordRecovery1;
    Ref<Object> _panelPasswordRecovery2;
    Ref<Object> _panelPasswordRecovery3;
    Ref<InputField> _loginPasswordRecovery;
    Ref<InputField> _codPasswordRecovery;
    Ref<InputField> _newPassword;
    /// The reset token between steps 2 and 3, in memory only.
    std::string Token;

    Ref<Object> _panelTwofa;
    Ref<InputField> _twofaCodeInput;
    Ref<Label> _infoTwofa;
    Ref<Button> _twofaConfirmButton;
    Ref<Button> _twofaResendButton;
    Ref<Label> _twofaResendText;
    RoutineHandle twofaCooldownCoroutine;

    Ref<Object> _panelInfoVkVoiti;
    Ref<InputField> _inpudfild;  ///< "INPUDFILD": a pasted VK ID redirect address.
    Ref<Button> vkLoginButton;
    Ref<Button> yandexLoginButton;
    Ref<Label> yandexLoginLabel;
    bool externalOAuthInProgress = false;
    int32_t externalOAuthGeneration = 0;
    RoutineHandle externalOAuthCoroutine;
    // The VK ID attempt's secrets, in memory only while it runs.
    std::string currentVkCodeVerifier;
    std::string currentVkState;
    std::string currentVkRedirectUri;
};

}  // namespace cinder
