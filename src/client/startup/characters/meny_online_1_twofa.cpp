// Two-factor sign-in of a login account, switched on or off from the account panel with a code sent by e-mail.
#include <chrono>

#include "base/json.h"
#include "base/text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

namespace {

/// What the answer says: a text of ours for a failure on this side, said in the player's language at each change of
/// it, or else the server's own, which stays as it came.
std::function<std::string()> StatusText(const MenyOnline_1::TwoFaSettingsResponse& r) {
    // The key is copied into the function, because the response it came from may be gone when the
    // text is next made.
    if (!r.messageKey.empty()) return [key = r.messageKey] { return L::T(key); };
    return [text = r.message] { return text; };
}

}  // namespace
namespace {

using namespace std::chrono_literals;

// The requests that make the server send a code get this longer wait; reading the status and
// confirming a code use the shorter one.
constexpr Seconds kCodeRequestTimeout = 30s;
constexpr Seconds kTimeout = 10s;
constexpr int kDefaultResendSeconds = 120;
constexpr int kCodeLength = 6;
constexpr std::string_view kEnable = "enable";
constexpr std::string_view kDisable = "disable";

/// The wait that the server named, or the usual one.
int ResendWait(const MenyOnline_1::TwoFaSettingsResponse& r) {
    // A retry_after of 0 or below means no wait was named and gives 120 seconds; 45 gives 45.
    return r.retry_after < 1 ? kDefaultResendSeconds : r.retry_after;
}

}  // namespace

void MenyOnline_1::DescribeTwoFa(TypeBuilder<MenyOnline_1>& type) {
    type.Field("twoFaSettingsBlock", &MenyOnline_1::_twoFaSettingsBlock);
    type.Field("panelTwoFa", &MenyOnline_1::_panelTwoFa);
    type.Field("textTwoFaStatus", &MenyOnline_1::_textTwoFaStatus);
    type.Field("buttonTwoFaToggle", &MenyOnline_1::_buttonTwoFaToggle);
    type.Field("textTwoFaToggleLabel", &MenyOnline_1::_textTwoFaToggleLabel);
    type.Field("panelTwoFaDisableCode", &MenyOnline_1::_panelTwoFaDisableCode);
    type.Field("inputTwoFaDisableCode", &MenyOnline_1::_inputTwoFaDisableCode);
    type.Field("buttonTwoFaConfirm", &MenyOnline_1::_buttonTwoFaConfirm);
    type.Field("buttonTwoFaExit", &MenyOnline_1::_buttonTwoFaExit);
    type.Field("buttonTwoFaResend", &MenyOnline_1::_buttonTwoFaResend);
    type.Field("textTwoFaResendLabel", &MenyOnline_1::_textTwoFaResendLabel);

    type.Method("OpenTwoFaPanel", &MenyOnline_1::OpenTwoFaPanel);
    type.Method("CloseTwoFaPanel", &MenyOnline_1::CloseTwoFaPanel);
    type.Method("TwoFaDisableConfirm", &MenyOnline_1::TwoFaDisableConfirm);
}

// May be called again without harm to the clicks: each button drops this object's subscription
// before taking it anew, so one press runs its action once.
void MenyOnline_1::WireTwoFaButton() {
    const auto wire = [this](const Ref<Button>& button, void (MenyOnline_1::*action)()) {
        if (!button) return;
        button->OnClick.Unsubscribe(*this);
        button->OnClick.Subscribe(*this, [this, action] { (this->*action)(); });
    };
    wire(_buttonTwoFaToggle, &MenyOnline_1::TwoFaToggle);
    wire(_buttonTwoFaConfirm, &MenyOnline_1::TwoFaConfirmCode);
    wire(_buttonTwoFaExit, &MenyOnline_1::TwoFaExitCode);
    wire(_buttonTwoFaResend, &MenyOnline_1::TwoFaResendCode);
}

void MenyOnline_1::OpenTwoFaPanel() {
    SetShown(_panelTwoFa, true);
    RefreshTwoFaState();
}

void MenyOnline_1::CloseTwoFaPanel() {
    // Hides the panel and nothing more. A pending action or running countdown stays until
    // RefreshTwoFaState clears it at the next opening.
    SetShown(_panelTwoFa, false);
}

void MenyOnline_1::SetTwoFaStatus(std::function<std::string()> make, std::optional<UIThemeColor> colour) {
    if (!_textTwoFaStatus) return;
    // Without a colour the text keeps the one it had.
    if (colour) UIThemeCatalog::SetColor(*_textTwoFaStatus, *colour);
    LocalizedText::Show(*_textTwoFaStatus, [make = std::move(make)] { return L::SrvWithNames(make()); });
}

// Every outcome comes back as a response, so callers need to look at status alone. Failures found
// on this side carry a messageKey, which StatusText puts before the server's message.
RoutineOf<MenyOnline_1::TwoFaSettingsResponse> MenyOnline_1::TwoFaRequestCoroutine(std::string action,
                                                                                   std::string code) {
    const std::string token = SceneLoader::SavedToken();
    // Marked "error" and not "network_error": nothing was sent, so callers must not suppose that a
    // code may be on its way.
    if (IsBlank(token)) co_return TwoFaSettingsResponse{.status = "error", .messageKey = "account.no_session_token"};
    Form form{{"authToken", token}, {"action", action}};
    // Requests without a code leave the field out altogether.
    if (!code.empty()) form.push_back({"code", code});
    const bool asksForCode = action == "enable_request" || action == "disable_request";
    const HttpResponse response = co_await Fetch({
        .url = BuildSessionsUrl("TwoFactorSettings.php"),
        .form = std::move(form),
        .timeout = asksForCode ? kCodeRequestTimeout : kTimeout,
    });
    if (response.outcome == HttpOutcome::CertificateRefused) {
        co_return TwoFaSettingsResponse{.status = "network_error", .messageKey = "account.ssl_error"};
    }
    // Parsed before the HTTP status is judged, since a refusal may carry a readable answer in its
    // body.
    auto reply = FromJson<TwoFaSettingsResponse>(response.Text());
    if (!response.IsSuccess()) {
        // A refusal with an error status may still carry the server's answer.
        if (response.outcome == HttpOutcome::ErrorStatus && reply) co_return *std::move(reply);
        co_return TwoFaSettingsResponse{.status = "network_error", .messageKey = "account.connection_error"};
    }
    // The request itself went through, but its answer is blank or does not read, which gets a text
    // of its own.
    if (IsBlank(response.Text()) || !reply) {
        co_return TwoFaSettingsResponse{.status = "network_error", .messageKey = "account.processing_error"};
    }
    co_return *std::move(reply);
}

void MenyOnline_1::RefreshTwoFaState() {
    // Whatever was left of an unfinished attempt is dropped before the state is asked for: the
    // action, the countdown and the code panel.
    twoFaPendingAction.clear();
    StopTwoFaResendCooldown();
    SetShown(_panelTwoFaDisableCode, false);
    SetTwoFaStatus([] { return L::T("account.twofa_loading_status"); }, std::nullopt);
    StartRoutine([this]() -> Routine { OnTwoFaStatusLoaded(co_await TwoFaRequestCoroutine("status", "")); });
}

void MenyOnline_1::OnTwoFaStatusLoaded(const TwoFaSettingsResponse& r) {
    // On a failure twoFaEnabled and the mask keep their last known values, and the toggle is not
    // redrawn.
    if (r.status != "success") {
        SetTwoFaStatus(StatusText(r), std::nullopt);
        return;
    }
    // The flags arrive as numbers, and anything but 1 counts as off.
    twoFaEnabled = r.twofa_enabled == 1;
    twoFaEmailMask = r.email_mask;
    UpdateTwoFaUi(r.email_confirmed == 1);
}

// Whether the e-mail is confirmed matters only while the protection is off; when it is on, the
// argument is not used.
void MenyOnline_1::UpdateTwoFaUi(bool emailConfirmed) {
    ApplyTwoFaButtonVisual();
    if (twoFaEnabled) {
        SetTwoFaStatus([] { return L::T("account.twofa_enabled_status"); }, UIThemeColor::SuccessText);
    } else {
        SetTwoFaStatus(
            [emailConfirmed] {
                return L::T(emailConfirmed ? "account.twofa_disabled_status" : "account.twofa_email_not_confirmed");
            },
            UIThemeColor::DangerText);
    }
}

void MenyOnline_1::ApplyTwoFaButtonVisual() {
    if (_textTwoFaToggleLabel) {
        // The label names what a press will do, so it is the opposite of the present state, while
        // the colour below shows the state itself.
        LocalizedText::Bind(*_textTwoFaToggleLabel,
                            twoFaEnabled ? "account.twofa_toggle_off_label" : "account.twofa_toggle_on_label");
    }
    if (!_buttonTwoFaToggle) return;
    Graphic* graphic = _buttonTwoFaToggle->TargetGraphic();
    // A target that is missing or is not an Image gives way to the Image on the button's own
    // object. If there is none either, the colour is left alone.
    if (!dynamic_cast<Image*>(graphic)) graphic = _buttonTwoFaToggle->Owner().Get<Image>();
    if (graphic) UIThemeCatalog::SetColor(*graphic, twoFaEnabled ? ThemeTwoFaEnabledColor : ThemeTwoFaDisabledColor);
}

std::function<std::string()> MenyOnline_1::BuildCodeSentText() const {
    // Action and mask are copied at the call, so the text stays true when it is made again after
    // twoFaPendingAction has been cleared.
    return [enable = twoFaPendingAction == kEnable, mask = twoFaEmailMask] {
        const std::string action = L::T(enable ? "account.twofa_action_enable" : "account.twofa_action_disable");
        const std::string address = mask.empty() ? std::string() : " (" + mask + ")";
        return L::T("account.twofa_code_sent", action, address);
    };
}

void MenyOnline_1::TwoFaToggle() {
    // The action to confirm is the opposite of the present state. It is kept because confirming
    // and resending happen later, from other buttons.
    twoFaPendingAction = std::string(twoFaEnabled ? kDisable : kEnable);
    if (_inputTwoFaDisableCode) _inputTwoFaDisableCode->SetText("");
    SetShown(_panelTwoFaDisableCode, true);
    SetTwoFaStatus([] { return L::T("account.twofa_sending_code"); }, UIThemeColor::DangerText);
    // Started before the request, so a resend is blocked while the first answer is awaited; the
    // answer then restarts it with the server's wait.
    StartTwoFaResendCooldown(kDefaultResendSeconds);
    const std::string action = twoFaEnabled ? "disable_request" : "enable_request";
    StartRoutine([this, action]() -> Routine {
        const TwoFaSettingsResponse r = co_await TwoFaRequestCoroutine(action, "");
        if (r.status == "success") {
            SetTwoFaStatus(BuildCodeSentText(), UIThemeColor::SuccessText);
            StartTwoFaResendCooldown(ResendWait(r));
        } else if (r.status != "network_error" && r.retry_after < 1) {
            StopTwoFaResendCooldown();
            SetShown(_panelTwoFaDisableCode, false);
            SetTwoFaStatus(StatusText(r), UIThemeColor::DangerText);
        } else {
            // The code may have been sent all the same.
            SetTwoFaStatus(r.status == "network_error" ? BuildCodeSentText() : StatusText(r), UIThemeColor::DangerText);
            // A refusal with retry_after 45 lands here: its text is shown, the code panel stays
            // open and the countdown starts from 45.
            StartTwoFaResendCooldown(ResendWait(r));
        }
    });
}

void MenyOnline_1::TwoFaConfirmCode() {
    const std::string code = Trim(TextOf(_inputTwoFaDisableCode));
    // The length alone is checked, in UTF-16 units after trimming. "12345" is stopped here, while
    // six letters go on to the server.
    if (Utf16Length(code) != kCodeLength) {
        SetTwoFaStatus([] { return L::T("account.twofa_enter_6_digits"); }, UIThemeColor::DangerText);
        return;
    }
    SetTwoFaStatus([] { return L::T("account.twofa_checking_code"); }, UIThemeColor::DangerText);
    // Follows the action begun by TwoFaToggle and not the present state, so the confirmation fits
    // the code that was asked for.
    const std::string action = twoFaPendingAction == kEnable ? "enable_confirm" : "disable_confirm";
    StartRoutine(
        [this, action, code]() -> Routine { OnTwoFaToggleDone(co_await TwoFaRequestCoroutine(action, code)); });
}

void MenyOnline_1::TwoFaDisableConfirm() {
    // A second name for the same step, registered in DescribeTwoFa, and it confirms switching on
    // as well as off.
    TwoFaConfirmCode();
}

void MenyOnline_1::OnTwoFaToggleDone(const TwoFaSettingsResponse& r) {
    // A wrong code leaves the pending action, the panel and the countdown in place, so another can
    // be typed or asked for.
    if (r.status != "success") {
        SetTwoFaStatus(StatusText(r), UIThemeColor::DangerText);
        return;
    }
    twoFaPendingAction.clear();
    StopTwoFaResendCooldown();
    // The new state is taken from the reply and not assumed from the action.
    twoFaEnabled = r.twofa_enabled == 1;
    // A reply without a mask keeps the one already known, which later texts still need.
    if (!r.email_mask.empty()) twoFaEmailMask = r.email_mask;
    SetShown(_panelTwoFaDisableCode, false);
    // Passing true makes a switch-off show the plain "disabled" text and not the one about an
    // unconfirmed e-mail.
    UpdateTwoFaUi(true);
}

void MenyOnline_1::TwoFaResendCode() {
    // With nothing begun, or after an exit, there is no code to send again.
    if (twoFaPendingAction.empty()) return;
    SetTwoFaStatus([] { return L::T("account.twofa_resending_code"); }, UIThemeColor::DangerText);
    StartTwoFaResendCooldown(kDefaultResendSeconds);
    const std::string action = twoFaPendingAction == kEnable ? "enable_request" : "disable_request";
    StartRoutine([this, action]() -> Routine {
        const TwoFaSettingsResponse r = co_await TwoFaRequestCoroutine(action, "");
        if (r.status == "success") {
            SetTwoFaStatus(BuildCodeSentText(), UIThemeColor::SuccessText);
            StartTwoFaResendCooldown(ResendWait(r));
        } else if (r.status == "network_error") {
            // The answer was lost, but the code may have gone out, so the text still points the
            // player to the mail.
            SetTwoFaStatus(BuildCodeSentText(), UIThemeColor::DangerText);
            StartTwoFaResendCooldown(kDefaultResendSeconds);
        } else {
            SetTwoFaStatus(StatusText(r), UIThemeColor::DangerText);
            // Unlike in TwoFaToggle, a refusal keeps the code panel open. If it names no wait, the
            // 120 seconds started above simply go on running.
            if (r.retry_after >= 1) StartTwoFaResendCooldown(r.retry_after);
        }
    });
}

void MenyOnline_1::TwoFaExitCode() {
    // Leaving tells the server nothing; it only forgets the action here, after which
    // TwoFaResendCode does nothing until the next toggle.
    twoFaPendingAction.clear();
    StopTwoFaResendCooldown();
    SetShown(_panelTwoFaDisableCode, false);
}

void MenyOnline_1::StartTwoFaResendCooldown(int seconds) {
    // The earlier countdown has to end first, or two of them would write different numbers to the
    // same label.
    twoFaResendCooldownCoroutine.Stop();
    twoFaResendCooldownCoroutine = StartRoutine(TwoFaResendCooldown(seconds));
}

void MenyOnline_1::StopTwoFaResendCooldown() {
    twoFaResendCooldownCoroutine.Stop();
    twoFaResendCooldownCoroutine = {};
    // A stopped countdown does not reach its own ending, so the button and label are put back
    // here.
    if (_buttonTwoFaResend) _buttonTwoFaResend->SetInteractable(true);
    if (_textTwoFaResendLabel) LocalizedText::Bind(*_textTwoFaResendLabel, "account.twofa_resend_label");
}

Routine MenyOnline_1::TwoFaResendCooldown(int seconds) {
    // Without the button there is nothing to block, so the countdown ends at once.
    if (!_buttonTwoFaResend) {
        twoFaResendCooldownCoroutine = {};
        co_return;
    }
    // From 3 the label shows 3, 2 and 1, a second apart, and at 0 the button is freed. A start of
    // 0 or below frees it without waiting.
    for (int left = seconds;; --left) {
        if (left <= 0) {
            _buttonTwoFaResend->SetInteractable(true);
            if (_textTwoFaResendLabel) LocalizedText::Bind(*_textTwoFaResendLabel, "account.twofa_resend_label");
            // Clears the handle to a countdown that has run out, as StopTwoFaResendCooldown does
            // for one cut short.
            twoFaResendCooldownCoroutine = {};
            co_return;
        }
        _buttonTwoFaResend->SetInteractable(false);
        if (_textTwoFaResendLabel)
            LocalizedText::Bind(*_textTwoFaResendLabel, "account.twofa_resend_countdown").SetArgs(left);
        co_await Delay(1s);
    }
}

}  // namespace cinder
