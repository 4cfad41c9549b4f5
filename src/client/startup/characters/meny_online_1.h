#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "client/outlets/notice_text.h"
#include "client/player/view/doll/doll.h"
#include "client/shell/theme/ui_theme_color.h"
#include "client/startup/connection/character_deletion_state.h"
#include "engine/scene/component.h"
#include "shared/catalogs/characters/character_look.h"
#include "shared/protocol/messages/session/handshake.h"

namespace cinder {

class Animator;
class Button;
class CharacterLookEditorView;
class Image;
class CharacterMenuRowView;
class InputField;
class Label;

/// Which game server is the test server, from the deployment file. The menu warns when that is the one in use.
struct TestServerSetting {
    std::string testServerAddress;

    static void Fields(auto& field, auto& self) { field("testServerAddress", self.testServerAddress); }
};

/// The character menu, scene "Menu_Online_1" ("меню онлайн 1"): the account's characters with a limit cell that
/// creates new ones, the panel of the chosen one with its figure, the way into the world and the connection's quality.
/// Field names are those of the authored scene; the handlers are bound to its controls.
class MenyOnline_1 final : public Component {
public:
    static constexpr std::string_view kSceneName = "Menu_Online_1";
    /// The binding that waits for its e-mail code.
    static constexpr std::string_view kPendingBindingKey = "PendingBindingID";

    /// The web API's answer about two-factor sign-in.
    struct TwoFaSettingsResponse {
        std::string status;  ///< "success"; the client itself uses "network_error" and "error".
        std::string message;
        int32_t twofa_enabled = 0;
        int32_t email_confirmed = 0;
        std::string email_mask;
        int32_t retry_after = 0;  ///< Seconds until a new code may be asked for.
        /// In place of `message`, the key of a text of ours for a failure on this side; not part of the answer.
        std::string messageKey;

        static void Fields(auto& field, auto& self) {
            field("status", self.status);
            field("message", self.message);
            field("twofa_enabled", self.twofa_enabled);
            field("email_confirmed", self.email_confirmed);
            field("email_mask", self.email_mask);
            field("retry_after", self.retry_after);
        }
    };

    /// The web API's answer to binding a guest account and to its code.
    struct BindingResponse {
        std::string status;
        std::string message;
        int32_t pending_id = 0;

        static void Fields(auto& field, auto& self) {
            field("status", self.status);
            field("message", self.message);
            field("pending_id", self.pending_id);
        }
    };
    static constexpr double RegisterResponseTimeoutSeconds = 20.0;

    // The figure's pose, as the doll's animation controller knows them.
    static constexpr int PreviewLegsIdleAnim = 0;
    static constexpr int PreviewBodyIdleAnim = 0;
    static constexpr int PreviewBodyRangedHoldAnim = 3;
    static constexpr int32_t MainWeaponSlotId = 4;
    static constexpr int32_t SecondWeaponSlotId = 6;

    /// Null while the scene is not loaded.
    static inline Ref<MenyOnline_1> Instatnce;

    static void Describe(TypeBuilder<MenyOnline_1>& type);

    // Bound to the scene's buttons.
    void GameStart();
    void CopyIdPlayer();
    void NewsToogle();
    void OfferNewsLinks();
    void ExetGame();
    void YvedPanelInformationEx();
    void OpenWebsite();
    void OpenTelegramPage();
    void OpenTelegramPage_1();
    void OpenVkPage();
    void OpenSharedMaps();
    void OpenSingleplayer();
    void RegisterUserWaithEn();
    void RegisterUserWaithEx();
    void RegisterUser();

    /// After every answer to a ping.
    void RefreshConnectionInfo();
    /// The game server's answer to a creation request.
    void RegisterUserInfoClient(const std::string& jsonResponse);

    void PanelExAll();
    void YvedPanelInformationEn(const NoticeText& text);
    void CreateCharacterButton(const CharacterData& character);
    void RefreshCharacterLimitCell();
    /// The last cell of the list, which tells how many characters there are of how many and whose press begins a new
    /// one.
    void CreateCharacterLimitCell();
    void UpdateDeleteCountdownUi(bool sameMoment = false);
    std::string BuildCharacterDescription(const CharacterData& character) const;
    std::string BuildCharacterButtonLabel(const CharacterData& character) const;

    // Character creation.
    void CreateUserToogle();
    void OpenCreateCharacterWindow(std::optional<NoticeText> message);
    void OnRegisterResponseTimeout();

    // The figure of the chosen character.
    void ClearAmmounition();
    void Ammunition(const AmmunitionsData& item);
    void ApplyPreviewCombatPose(bool hasMainWeapon);

    /// The colour of a poor connection.
    static Color ConnectionBadColor();

    // The account panel, and logout.
    void PanelAccountEn();
    /// Closes the account over the character menu, whose chosen character's card shows again.
    void PanelAccountEx();
    void ExetAccountInformationPanelEn();
    void ExetAccountInformationPanelEx();
    void ExetAccount();
    /// A guest's account button blinks until the account is bound.
    void RefreshAccountButtonColor();
    /// The e-mail address with most of its local part hidden.
    static std::string MaskEmail(std::string_view email);
    /// Forgets the account on this device and goes back to the start menu, which goes on to sign-in.
    void DoLocalLogout();
    static Color ThemeButtonAccountGuestColor();
    static Color ThemeButtonAccountNormalColor();

    // The account's sessions, and ending all the others.
    void PanelSessionsEn();
    void PanelSessionsEx();
    void RevokeSessionsRequest();
    void RevokeSessionsConfirm();
    void PanelRevokeConfirmEx();
    Routine LoadSessionsCoroutine();
    void SetSessionsListText(std::function<std::string()> make);
    /// Where VK ID sends the browser back after a confirmation.
    static std::string RevokeVkRedirectUri();
    /// The game's application at VK ID, and its authorization page: settings of the deployment.
    static std::string RevokeVkClientId();
    static std::string RevokeVkAuthUrl();
    /// The address of the VK ID confirmation, with a new verifier and state.
    std::string BuildRevokeVkAuthUrl();
    static std::string GenerateRevokeVkRandomString(int byteLength);
    static std::string CreateRevokeVkCodeChallenge(std::string_view verifier);

    // Two-factor sign-in, switched with a code from the e-mail. The switch warns while it would turn the guard off.
    static constexpr UIThemeColor ThemeTwoFaEnabledColor = UIThemeColor::Danger;
    static constexpr UIThemeColor ThemeTwoFaDisabledColor = UIThemeColor::Success;
    void OpenTwoFaPanel();
    void CloseTwoFaPanel();
    void RefreshTwoFaState();
    void TwoFaToggle();
    void TwoFaConfirmCode();
    void TwoFaDisableConfirm();
    void TwoFaExitCode();
    void TwoFaResendCode();

    // A guest account bound to a login, a password and an e-mail.
    void ButtonPanelPrivEn();
    void ButtonPanelPrivEx();
    void PrivizkaUp();
    void VerificationCodUp();

    // Character deletion, which the server carries out after a wait, and which can be cancelled until then.
    void PanelDeleteEn();
    void PanelDeleteEx();
    void DeletePlayerEn();
    void ConfirmRestoreDeleteYes();
    void ConfirmRestoreDeleteNo();
    void PanelRestoreDeleteConfirmEx();
    void UpdateDeleteActionButtonText(const CharacterData& character);
    /// The server's answer to a deletion request.
    void informationDeletPlayer(const std::string& reply);
    static Color ThemeDeleteActionNormalColor();
    static Color ThemeDeleteActionRestoreColor();

    const std::string& nameUser() const { return _nameUser; }
    std::optional<int32_t> SelectedPlayerId() const;
    /// The scene of the chosen character, where it enters the world.
    int32_t selectedSceneId = 0;

private:
    static void DescribeAccount(TypeBuilder<MenyOnline_1>& type);
    static void DescribeDeletion(TypeBuilder<MenyOnline_1>& type);

    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDestroy() override;

    void OnButtonClicked(const CharacterData& character);
    void ShowPendingDisconnectInfo();
    void CheckPing();
    void OnLoginUserResult(int32_t ok, const std::string& info);
    void DrawPreview(const CharacterData& character);
    void WireSharedMapsButton();
    void WireSingleplayerButton();
    /// The selected character, else the first of the account, else null.
    const CharacterData* MapHero() const;
    /// Reopens the editor with the server's reason.
    void Refuse(std::string message);

    Routine AccountButtonBlinkCoroutine();
    Routine LogoutCoroutine(std::string token);
    static std::string BuildLogoutUrl();

    static void DescribeSessions(TypeBuilder<MenyOnline_1>& type);
    static void DescribeTwoFa(TypeBuilder<MenyOnline_1>& type);
    static void DescribeBinding(TypeBuilder<MenyOnline_1>& type);

    void WireTwoFaButton();
    void SetTwoFaStatus(std::function<std::string()> make, std::optional<UIThemeColor> colour);
    RoutineOf<TwoFaSettingsResponse> TwoFaRequestCoroutine(std::string action, std::string code);
    void OnTwoFaStatusLoaded(const TwoFaSettingsResponse& r);
    void OnTwoFaToggleDone(const TwoFaSettingsResponse& r);
    void UpdateTwoFaUi(bool emailConfirmed);
    void ApplyTwoFaButtonVisual();
    std::function<std::string()> BuildCodeSentText() const;
    void StartTwoFaResendCooldown(int seconds);
    void StopTwoFaResendCooldown();
    Routine TwoFaResendCooldown(int seconds);

    Routine BindAccount(std::string token, std::string login, std::string password, std::string email);
    Routine VerifyBinding(std::string code);
    void ShowVerificationUI();
    void ShowVerificationUIEx();
    Routine RevokeRequestCoroutine();
    Routine RevokeConfirmCoroutine(std::string code, std::string vkAuthToken);
    Routine RevokeSessionsVkConfirmCoroutine(std::string code);
    Routine RebuildSessionsLayoutNextFrame();
    void ScheduleSessionsLayoutRebuild();
    void RebuildSessionsLayoutNow();
    static std::string BuildSessionsUrl(std::string_view script);
    void SetRevokeStatus(std::function<std::string()> make);

    void ShowRestoreDeleteConfirm(const CharacterData& character, const CharacterDeletionState& state);
    static std::vector<std::string> GetDeletePlayerUrls();
    Routine DeletePlayerCoroutine(std::string playerId, std::string token, std::string action);
    void StartDeletePlayer(std::string action);
    void RemoveButtonById(int32_t playerId);
    void ClearSelection();

    Ref<CharacterLookEditorView> _appearancePanel;  ///< Where a new character is given its look.
    std::map<int32_t, Ref<Label>> _characterButtonTexts;
    std::map<int32_t, Ref<CharacterMenuRowView>> _characterRows;
    CharacterData _selectedCharacter;
    bool _hasSelectedCharacter = false;

    UtcTime _countdownMoment{};  ///< Of the deletion times shown.
    Ref<Label> _pingAndPlayer;
    bool _pingInFlight = false;
    std::optional<Color> _pingTextDefaultColor;

    std::string _nameUser;
    Ref<Object> _panelPlayer;
    Ref<Label> _descriptionPlayer;
    Ref<Label> _textIdPlayer;
    Ref<Doll> _doll;              ///< The chosen character, beside the card.
    Doll::Paints _previewPaints;  ///< The paint of what the chosen character wears.
    Ref<Animator> _animPreview;

    /// Asks for a choice among the rows, or, with none yet, for the first character.
    Ref<Label> _chooseHint;
    Ref<Object> _characterLimitCell;
    Ref<Label> _characterLimitText;
    Ref<Button> _characterLimitButton;
    Ref<Object> _buttonPrefab;
    Ref<Object> _buttonContainer;

    Ref<Object> _panelCreateNawUser;
    Ref<InputField> _nameUsersNew;
    Ref<Object> _panelWaitCreateUser;
    Ref<Label> _textInformationWaitCreateUser;
    std::optional<CharacterLook> _newCharacterLook;
    std::string _newCharacterName;
    bool _registerPending = false;
    RoutineHandle _registerTimeout;

    /// The news window and its links, each offered only with an address to open.
    Ref<Object> _newsButton;
    Ref<Object> _newsChannelButton;
    Ref<Object> _communityButton;
    Ref<Object> _vkButton;
    Ref<Button> _buttonSharedMaps;
    Ref<Button> _buttonSingleplayer;
    Ref<Object> _panelNews;
    Ref<Object> _panelAccount;
    Ref<Image> _buttonAccountImage;
    float _buttonAccountBlinkSpeed = 1.5f;
    RoutineHandle _accountBlinkCoroutine;
    Ref<Object> _panelPostoilec;  ///< "Постоянный": the part for a permanent account.
    Ref<Object> _panelMail;
    Ref<Label> _textDescriptionMail;
    Ref<Object> _panelPassword;
    Ref<Object> _panelVkId;
    Ref<Label> _textDescriptionVkId;
    Ref<Object> _panelGost;               ///< "Гость": the part for a guest account.
    Ref<Object> _textWarningBezopasnost;  ///< "Безопасность": the security warning.

    Ref<Object> _panelSessions;
    Ref<Label> _textSessionsList;
    Ref<Label> _textSessionsCount;
    Ref<Object> _panelRevokeConfirm;
    Ref<InputField> _revokeCodeInput;
    Ref<Label> _textRevokeStatus;
    std::string revokeVkCodeVerifier;
    std::string revokeVkState;
    bool revokeRequiresVk = false;
    bool revokeRequiresEmailCode = false;
    RoutineHandle sessionsLayoutRebuildCoroutine;

    Ref<Object> _twoFaSettingsBlock;
    Ref<Object> _panelTwoFa;
    Ref<Label> _textTwoFaStatus;
    Ref<Button> _buttonTwoFaToggle;
    Ref<Label> _textTwoFaToggleLabel;
    Ref<Object> _panelTwoFaDisableCode;
    Ref<InputField> _inputTwoFaDisableCode;
    Ref<Button> _buttonTwoFaConfirm;
    Ref<Button> _buttonTwoFaExit;
    Ref<Button> _buttonTwoFaResend;
    Ref<Label> _textTwoFaResendLabel;
    bool twoFaEnabled = false;
    std::string twoFaPendingAction;  ///< "enable", "disable" or empty.
    std::string twoFaEmailMask;
    RoutineHandle twoFaResendCooldownCoroutine;

    Ref<InputField> _loginInput;
    Ref<InputField> _passvordInput;
    Ref<InputField> _emailInput1;
    Ref<Object> _panelPrivizka;         ///< "Привязка": the binding form.
    Ref<Object> _panelCodVerefication;  ///< The binding's e-mail code.
    Ref<InputField> _vereficationCod;

    Ref<InputField> _idPlayerOnDelete;
    Ref<Object> _panelDeletPersonag;
    Ref<Label> _deleteActionButtonText;
    Ref<Image> _deleteActionButtonImage;
    Ref<Object> _panelYvedMeny;
    Ref<Label> _textYvedInformationMeny;
};

}  // namespace cinder
