// Password recovery, and the prompt for the e-mail code of a two-factor sign-in.
#include <chrono>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/signin/meny_online.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// The three steps in order: ask for a code by e-mail, exchange the code for a token, then set the
// password with that token.
constexpr std::string_view kRequestCodeScript = "registration/PasswordRecovery.php";
constexpr std::string_view kExchangeCodeScript = "registration/PasswordRecovery2.php";
constexpr std::string_view kNewPasswordScript = "registration/PasswordRecovery3.php";
// These two texts are compared with the server's answers, so they must follow its wording and are
// not for translation.
constexpr std::string_view kCodeSentText = "Код восстановления отправлен на вашу почту";
constexpr std::string_view kPasswordChangedText = "Пароль успешно обновлён";
// In UTF-16 units, as TwoFaConfirm counts them.
constexpr int kTwoFaCodeLength = 6;

// The busy panel's bar runs over the range that its template gives it.
constexpr float kSendingEmailProgress = 0.35f;
constexpr float kEmailSentProgress = 70;
constexpr float kSendingCodeProgress = 0.7f;
constexpr float kSendingPasswordProgress = 40;
constexpr float kCheckingTwoFaProgress = 0.5f;

// The address that step 1 stored after the server accepted it. Later steps use this rather than
// the input field, so editing the field in between does not change the account. Empty without a
// client.
std::string RecoveryEmail() {
    return TcpGameClient::Instatnce ? TcpGameClient::Instatnce->maill : std::string();
}

/// The plain answer of step 1, in any letter case and with or without its full stop.
bool IsCodeSentText(std::string_view body) {
    // Case is folded on both sides, and one closing full stop is dropped: the text passes with "."
    // at its end but not with "..".
    std::string text = FoldCase(body);
    if (text.ends_with('.')) text.pop_back();
    return text == FoldCase(kCodeSentText);
}

/// The trimmed body of a step's answer; null once a failed request has been shown as `friendlyKey`. No time-out of
/// their own: they end when the transport ends them.
RoutineOf<std::optional<std::string>> PostRecovery(std::string_view script, Form form, std::string_view friendlyKey) {
    // `script` and `friendlyKey` are views that this routine reads across a wait, so callers must
    // pass text that outlives it, such as the constants and literals used below.
    const HttpResponse response = co_await Fetch({.url = TcpGameClient::ScriptUrl(script), .form = std::move(form)});
    // Lowered on success and failure alike, before any notice, so the callers need not do it.
    SceneLoader::StopBusy();
    if (!response.IsSuccess()) {
        // The function owns copies of the response and the key, so the notice can still be worded
        // after this routine has ended.
        SceneLoader::Inform(NoticeText::Made([response, key = std::string(friendlyKey)] {
            return SignInReplies::BuildNetworkError(&response, L::T(key));
        }));
        co_return std::nullopt;
    }
    // Stray spaces or line ends would otherwise spoil the exact comparisons and the token check in
    // the steps.
    co_return Trim(response.Text());
}

}  // namespace

// The strings are the registered names and need not equal the C++ names. They keep their own
// spelling, as in "PasswordRecoveryButtonToogle", and whatever refers to them must use it.
void MenyOnline::DescribeRecovery(TypeBuilder<MenyOnline>& type) {
    type.Field("panel_password_recovery", &MenyOnline::_panelPasswordRecovery);
    type.Field("panel_password_recovery_1", &MenyOnline::_panelPasswordRecovery1);
    type.Field("panel_password_recovery_2", &MenyOnline::_panelPasswordRecovery2);
    type.Field("panel_password_recovery_3", &MenyOnline::_panelPasswordRecovery3);
    type.Field("login_password_recovery", &MenyOnline::_loginPasswordRecovery);
    type.Field("cod_password_recovery", &MenyOnline::_codPasswordRecovery);
    type.Field("new_password", &MenyOnline::_newPassword);
    type.Field("panel_twofa", &MenyOnline::_panelTwofa);
    type.Field("twofa_code_input", &MenyOnline::_twofaCodeInput);
    type.Field("info_twofa", &MenyOnline::_infoTwofa);
    type.Field("twofa_confirm_button", &MenyOnline::_twofaConfirmButton);
    type.Field("twofa_resend_button", &MenyOnline::_twofaResendButton);
    type.Field("twofa_resend_text", &MenyOnline::_twofaResendText);

    type.Method("PasswordRecoveryButtonToogle", &MenyOnline::PasswordRecoveryButtonToogle);
    type.Method("PasswordRecovery", &MenyOnline::PasswordRecovery);
    type.Method("VerifyCodePassword", &MenyOnline::VerifyCodePassword);
    type.Method("SendPasswordChangeRequest", &MenyOnline::SendPasswordChangeRequest);
    type.Method("ChangePassword", &MenyOnline::ChangePassword);
    type.Method("TwoFaConfirm", &MenyOnline::TwoFaConfirm);
    type.Method("TwoFaResend", &MenyOnline::TwoFaResend);
    type.Method("TwoFaCancel", &MenyOnline::TwoFaCancel);
}

// Password recovery.

void MenyOnline::PasswordRecoveryButtonToogle() {
    CancelExternalOAuth();
    // Flips the outer panel by its own active flag. The lines below return it to step 1 whether it
    // opens or closes, so no half-finished step shows the next time.
    SetShown(_panelPasswordRecovery, !(_panelPasswordRecovery && _panelPasswordRecovery->IsActiveSelf()));
    SetShown(_panelPasswordRecovery1, true);
    SetShown(_panelPasswordRecovery2, false);
    SetShown(_panelPasswordRecovery3, false);
}

void MenyOnline::PasswordRecovery() {
    SceneLoader::StartBusy(NoticeText::Of("login.sending_recovery_email"), kSendingEmailProgress);
    // The address is read at the press and passed by value, so later typing does not affect the
    // request.
    StartRoutine(RequestRecoveryCode(TextOf(_loginPasswordRecovery)));
}

Routine MenyOnline::RequestRecoveryCode(std::string email) {
    // Step 1 announces itself twice: once at the press, once the request is on its way.
    SceneLoader::StartBusy(NoticeText::Of("login.sending_recovery_email"), kEmailSentProgress);
    const auto answer = co_await PostRecovery(kRequestCodeScript, {{"email", email}}, "login.request_send_error");
    if (!answer) co_return;
    const std::string& body = *answer;
    std::optional<VerifyResponse> reply;
    const bool isApiReply = SignInReplies::TryParseApiResponse(body, reply);
    // The server may answer in JSON or in plain text. JSON is judged by its status alone, plain
    // text by the expected sentence; `reply` holds a value just in the first case.
    if (isApiReply ? reply->status == "success" : IsCodeSentText(body)) {
        // Stored after success, not before, so a refused address does not replace the one that
        // steps 2 and 3 send.
        if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->maill = email;
        SetShown(_panelPasswordRecovery2, true);
        co_return;
    }
    ShowServerMessage(isApiReply ? reply->message : body);
}

void MenyOnline::VerifyCodePassword() {
    SceneLoader::StartBusy(NoticeText::Of("login.sending_confirmation_code"), kSendingCodeProgress);
    StartRoutine(ExchangeRecoveryCode(RecoveryEmail(), _codPasswordRecovery ? _codPasswordRecovery->Text() : ""));
}

// Both forms of answer end the same way: the token is kept in Token for step 3 and the panel for
// the new password opens. Anything else is shown to the player and the step stays open.
Routine MenyOnline::ExchangeRecoveryCode(std::string email, std::string code) {
    const auto answer = co_await PostRecovery(kExchangeCodeScript, {{"email", email}, {"verification_code", code}},
                                              "login.connection_error_server");
    if (!answer) co_return;
    const std::string& body = *answer;
    std::optional<VerifyResponse> reply;
    if (SignInReplies::TryParseApiResponse(body, reply)) {
        // Step 3 cannot work without the token, so a success that lacks one is treated as a
        // refusal and its message is shown.
        if (reply->status == "success" && !reply->token.empty()) {
            Token = reply->token;
            SetShown(_panelPasswordRecovery3, true);
        } else {
            ShowServerMessage(reply->message);
        }
    } else if (SignInReplies::LooksLikeToken(body)) {
        // A plain answer has no status, so its shape has to tell a token from an error text.
        Token = body;
        SetShown(_panelPasswordRecovery3, true);
    } else {
        ShowServerMessage(body);
    }
}

void MenyOnline::SendPasswordChangeRequest() {
    SceneLoader::StartBusy(NoticeText::Of("login.sending_new_password"), kSendingPasswordProgress);
    // Token is passed by value: the request keeps its own copy even if the field changes
    // meanwhile.
    StartRoutine(SetNewPassword(RecoveryEmail(), TextOf(_newPassword), Token));
}

Routine MenyOnline::SetNewPassword(std::string email, std::string password, std::string token) {
    const auto answer =
        co_await PostRecovery(kNewPasswordScript, {{"email", email}, {"new_password", password}, {"token", token}},
                              "login.request_send_error");
    if (!answer) co_return;
    const std::string& body = *answer;
    std::optional<VerifyResponse> reply;
    const bool isApiReply = SignInReplies::TryParseApiResponse(body, reply);
    // Falls back to the body when the reply is plain text or its message is empty, so the player
    // sees some answer.
    SendPasswordChangeRequest_client(isApiReply && !reply->message.empty() ? reply->message : body);
}

void MenyOnline::SendPasswordChangeRequest_client(const std::string& result) {
    Log::Info("[Recovery] {}", SignInReplies::MaskTokens(result));
    // Success is told by this exact sentence, whichever form the answer had. The comparison is
    // stricter than in step 1: letter case and a closing full stop both count.
    if (result == kPasswordChangedText) {
        // The token has done its work. After a refusal it is kept and the panel stays open, so the
        // player can try another password without a new code.
        Token.clear();
        SetShown(_panelPasswordRecovery, false);
    }
    SceneLoader::Inform(result);
}

void MenyOnline::ChangePassword() {
    Log::Info("[Recovery] Восстановление пароля для {}", RecoveryEmail());
}

// The two-factor prompt.

void MenyOnline::ShowTwoFaPanel(const std::optional<std::string>& message, const std::string& emailMask,
                                int retryAfterSeconds) {
    // Without the panel the server's message still reaches the player as a notice, though no code
    // can be entered there.
    if (!_panelTwofa) {
        SceneLoader::Inform(message.value_or(""));
        return;
    }
    _panelTwofa->SetActive(true);
    // The panel is reused, so a code typed for an earlier prompt must not remain.
    if (_twofaCodeInput) _twofaCodeInput->SetText("");
    if (_twofaConfirmButton) _twofaConfirmButton->SetInteractable(true);
    if (_infoTwofa) {
        // The function captures copies, not the parameters, so the text can be composed again
        // after this call. The server's message comes first, or a default, with the masked address
        // on a second line when there is one.
        LocalizedText::Show(*_infoTwofa, [message, emailMask] {
            std::string text = message ? L::Srv(*message) : L::T("login.enter_code_default");
            if (!emailMask.empty()) text += "\n" + L::T("account.mail_label", emailMask);
            return text;
        });
    }
    // An earlier countdown must end first, or two would write to the same button and label in
    // turn.
    twofaCooldownCoroutine.Stop();
    twofaCooldownCoroutine = StartRoutine(TwoFaResendCooldown(retryAfterSeconds));
}

Routine MenyOnline::TwoFaResendCooldown(int seconds) {
    if (!_twofaResendButton) co_return;
    // With 3 seconds the label shows 3, 2 and 1 for a second each, and then the button is enabled.
    // With 0 or less the loop is skipped and resending is possible at once.
    for (int left = seconds; left >= 1; --left) {
        _twofaResendButton->SetInteractable(false);
        if (_twofaResendText) LocalizedText::Bind(*_twofaResendText, "account.twofa_resend_countdown").SetArgs(left);
        co_await RealDelay(1s);
    }
    _twofaResendButton->SetInteractable(true);
    if (_twofaResendText) LocalizedText::Bind(*_twofaResendText, "login.twofa_resend_label");
}

void MenyOnline::TwoFaConfirm() {
    const std::string code = _twofaCodeInput ? Trim(_twofaCodeInput->Text()) : std::string();
    // Spaces round the code are already trimmed, so " 123456 " passes and "12345" gets the hint.
    // Nothing is sent in that case.
    if (Utf16Length(code) != kTwoFaCodeLength) {
        if (_infoTwofa) LocalizedText::Bind(*_infoTwofa, "account.twofa_enter_6_digits");
        return;
    }
    if (auto* loader = SceneLoader::Instatnce.Get()) {
        // The loading panel itself, over the prompt, which stays open behind it.
        SetShown(loader->loadingPanel, true);
        if (loader->textDiscription) LocalizedText::Bind(*loader->textDiscription, "login.checking_confirmation_code");
        if (loader->progressBar) loader->progressBar->SetValue(kCheckingTwoFaProgress);
    }
    // The answer does not come back to this method; the entrance handles it.
    if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->SubmitTwoFactorCode(code);
}

// Does not restart the countdown itself: that happens when ShowTwoFaPanel is called again with a
// new delay.
void MenyOnline::TwoFaResend() {
    if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->ResendTwoFactorCode();
}

void MenyOnline::TwoFaCancel() {
    // Stops the countdown before the panel goes. The button may stay disabled, but ShowTwoFaPanel
    // starts a new countdown that sets it right.
    twofaCooldownCoroutine.Stop();
    SetShown(_panelTwofa, false);
}

}  // namespace cinder
