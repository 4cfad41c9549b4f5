// Registration with an e-mail code, and guest accounts.
#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/theme/journal_palette.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/services/my_tracker_bridge.h"
#include "client/startup/signin/guest_registration.h"
#include "client/startup/signin/meny_online.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Two steps: the first returns a pending id and has a code sent, the second trades the id and the
// code for an account.
constexpr std::string_view kRegisterScript = "registration/RegisterAccount.php";
constexpr std::string_view kVerifyScript = "registration/verify.php";
constexpr Seconds kRequestTimeout = 10s;

// In UTF-16 units.
constexpr int kShortestLogin = 4;
// Both limits are inclusive: logins of 4 and of 12 units pass, 3 and 13 do not.
constexpr int kLongestLogin = 12;
constexpr int kShortestPassword = 4;

// The busy panel's bar runs over the range that its template gives it.
constexpr float kRegistrationProgress = 70;
constexpr float kVerificationProgress = 50;
constexpr float kCreatingGuestProgress = 0.2f;
constexpr float kGuestCreatedProgress = 0.6f;

/// The versions of the legal texts that the player accepted.
Form WithDocumentVersions(Form form) {
    // Shared by the registration request; `form` is taken by value, extended and returned. Without
    // a client both versions go as empty strings, so the fields are still present.
    const auto& client = TcpGameClient::Instatnce;
    form.push_back({"version_license_agreement", client ? client->version_license_agreement : std::string()});
    form.push_back({"version_privacy_policy", client ? client->version_privacy_policy : std::string()});
    return form;
}

}  // namespace

void MenyOnline::ButtonpanelRegEn() {
    // A browser sign-in that finished now would pull the player out of the form.
    CancelExternalOAuth();
    for (const auto& toggle : {_licenseagreement, _privacyPolicy}) {
        if (!toggle) continue;
        toggle->OnValueChanged.Unsubscribe(*this);  // Once, however often the form is opened.
        toggle->OnValueChanged.Subscribe(*this, &MenyOnline::CheckToggles);
    }

    // If the texts were already accepted on this device, both boxes come ticked and locked and the
    // button is enabled. Otherwise they start clear and CheckToggles enables the button.
    const bool accepted = AgreementConsent::IsAcknowledgedOnDevice();
    for (const auto& toggle : {_licenseagreement, _privacyPolicy}) {
        if (!toggle) continue;
        // Set silently, so CheckToggles does not run halfway, with one box changed and the other
        // not yet. The button is therefore set by hand below.
        toggle->SetOnSilently(accepted);
        toggle->SetInteractable(!accepted);
    }
    if (_registerButton) _registerButton->SetInteractable(accepted);

    SetShown(_panelReg, true);
    SetShown(_panelVoiti, false);
}

// Goes back to the sign-in form from any stage, so the code and success windows are hidden as
// well.
void MenyOnline::ButtonpanelRegEx() {
    SetShown(_panelReg, false);
    SetShown(_panelVoiti, true);
    SetShown(_panelCodVerefication, false);
    SetShown(_panelGoodRegiser, false);
}

void MenyOnline::CheckToggles(bool /*on*/) {
    if (!_registerButton) return;
    // The argument is ignored because both boxes must be read. A missing box counts as not ticked
    // and keeps the button disabled.
    _registerButton->SetInteractable(_licenseagreement && _licenseagreement->IsOn() && _privacyPolicy &&
                                     _privacyPolicy->IsOn());
}

void MenyOnline::ShowRegistrationNote(Label* label, std::string_view key, bool isProblem) {
    // A label is optional in the layout; without it the check still stops the registration, just
    // without a note.
    if (!label) return;
    label->SetColor(isProblem ? JournalPalette::DangerText() : JournalPalette::Text());
    LocalizedText::Bind(*label, key);
}

void MenyOnline::Register() {
    // A browser attempt still running could otherwise sign the player in while the new account is
    // being made.
    CancelExternalOAuth();
    // Neither is trimmed, and lengths count UTF-16 units.
    const std::string login = TextOf(_registerLogin);
    // "Иван" is 4 units although it takes 8 bytes in UTF-8, so a byte count would let two-letter
    // Cyrillic names through. A character outside the basic plane, such as most emoji, counts as
    // 2.
    const int loginLength = Utf16Length(login);
    if (loginLength < kShortestLogin) {
        return ShowRegistrationNote(_loginInfoReg.Get(), "login.username_too_short", true);
    }
    if (loginLength > kLongestLogin) {
        return ShowRegistrationNote(_loginInfoReg.Get(), "login.username_too_long", true);
    }
    const std::string password = TextOf(_registerPassword);
    if (Utf16Length(password) < kShortestPassword) {
        ShowRegistrationNote(_passInfoReg.Get(), "login.password_too_short", true);
        // The login has passed by now, so this replaces a complaint left from an earlier press.
        ShowRegistrationNote(_loginInfoReg.Get(), "login.username_ok", false);
        return;
    }
    // The server checks the address.
    StartRoutine(RegisterAccount(login, password, TextOf(_registerEmail)));
}

// The strings are taken by value because the routine goes on after Register has returned.
Routine MenyOnline::RegisterAccount(std::string login, std::string password, std::string email) {
    if (auto* loader = SceneLoader::Instatnce.Get())
        loader->StartLoadingInfo(NoticeText::Of("login.checking_registration_data"), kRegistrationProgress);

    const auto reply = co_await PostForm<RegistrationResponse>(
        TcpGameClient::ScriptUrl(kRegisterScript),
        WithDocumentVersions({{"loginUser", login}, {"loginPass", password}, {"email", email}}), kRequestTimeout);
    if (!reply) {
        const HttpResponse& response = reply.error();
        // Parts an answer that could not be read from a request that failed. The first gets the
        // data notice and its masked body in the log, the second the advice to retry.
        const bool unreadable = response.outcome == HttpOutcome::InvalidReply;
        if (unreadable) Log::Info("{}", SignInReplies::MaskTokens(response.Text()));
        TcpGameClient::InformationServerLogInfo(
            "Сервер", (unreadable ? "Ошибка парсинга ответа: " : "Ошибка сети: ") + response.errorText);
        // The loading panel is lowered on each way out of this routine, before the notice is
        // shown.
        SceneLoader::StopBusy();
        SceneLoader::Inform(
            NoticeText::Of(unreadable ? "login.data_processing_error" : "account.connection_error_retry"));
        co_return;
    }
    SceneLoader::StopBusy();
    // A readable answer may still be a refusal, such as a rejected address; the server's own
    // message explains it and no id is stored.
    if (reply->status != "success") {
        SceneLoader::Inform(reply->message);
        co_return;
    }
    // VerifyEmail reads the id from here, so it must be stored before the code window opens. A
    // later registration overwrites it, and the code then belongs to the newer one.
    Service<Preferences>().SetInt(kPendingRegistrationKey, reply->pending_id);
    ShowVerificationUI();
}

void MenyOnline::ShowVerificationUI() {
    SetShown(_panelCodVerefication, true);
}

void MenyOnline::ShowVerificationUIEx() {
    SetShown(_panelCodVerefication, false);
    SetShown(_panelGoodRegiser, false);
}

void MenyOnline::VerificationCodUp() {
    const std::string code = TextOf(_vereficationCod);
    // Just an empty code is stopped here; its form and length are left to the server.
    if (code.empty()) return SceneLoader::Inform(NoticeText::Of("account.enter_code"));
    StartRoutine(VerifyEmail(code));
}

Routine MenyOnline::VerifyEmail(std::string verificationCode) {
    if (auto* loader = SceneLoader::Instatnce.Get())
        loader->StartLoadingInfo(NoticeText::Of("login.sending_verification_code"), kVerificationProgress);

    // A stale or missing id goes as 0, and the server decides.
    const int pendingId = Service<Preferences>().GetInt(kPendingRegistrationKey, 0);
    Log::Info("[Registration] Pending registration {}", pendingId);

    const std::string url = TcpGameClient::ScriptUrl(kVerifyScript);
    // Fetched as raw text and not as a parsed type, because register_1 needs the whole body to
    // show when it is not the expected JSON.
    const HttpResponse response = co_await Fetch({
        .url = url,
        .form = Form{{"pending_registration_id", std::to_string(pendingId)}, {"verification_code", verificationCode}},
        .timeout = kRequestTimeout,
    });
    // The code and the body, which carries the new session token, stay out of the log.
    Log::Info("URL: {}", url);
    Log::Info("Result: {} | Code: {} | Error: {}", response.IsSuccess() ? "Success" : "Failure", response.status,
              response.errorText);

    SceneLoader::StopBusy();
    if (!response.IsSuccess()) {
        SceneLoader::Inform(NoticeText::Of("account.connection_error_retry"));
        co_return;
    }
    // A successful request says nothing yet about the code: register_1 judges the answer.
    register_1(response.Text());
}

void MenyOnline::register_1(const std::string& reply) {
    const auto json = Json::Parse(reply);
    if (!json || !json->IsObject()) {
        // Shown whole, but a token must not reach the screen.
        SceneLoader::Inform(SignInReplies::MaskTokens(reply));
        return;
    }
    // An object whose fields do not fit becomes an empty answer. Its status is then not "success",
    // so it takes the refusal branch below.
    const auto answer = FromJsonValue<VerifyResponse>(*json).value_or({});
    if (answer.status != "success") {
        // The test is for the presence of "message", not for its content. Without that field the
        // body itself is shown, with tokens masked.
        SceneLoader::Inform(json->Find("message") ? answer.message : SignInReplies::MaskTokens(reply));
        return;
    }
    if (!answer.token.empty()) {
        // Saved through the loader, not through this class's SaveToken, and the method then goes
        // on to the success window.
        if (auto* loader = SceneLoader::Instatnce.Get()) loader->SaveToken(answer.token);
    }
    ShowRegistrationNote(_loginInfoReg.Get(), "login.username_ok", false);
    // The windows that led here would show round the edges of this smaller one. The sign-in window comes back after.
    SetShown(_panelVhodAccaynt, false);
    SetShown(_panelReg, false);
    SetShown(_panelCodVerefication, false);
    SetShown(_panelGoodRegiser, true);
    MyTrackerBridge::TrackRegistration(_registerLogin->Text());
}

// Undoes the hiding done in register_1: the success, registration and code windows close, and the
// sign-in window returns with its form.
void MenyOnline::end_register_and_vhod() {
    SetShown(_panelGoodRegiser, false);
    SetShown(_panelReg, false);
    SetShown(_panelCodVerefication, false);
    SetShown(_panelVhodAccaynt, true);
    SetShown(_panelVoiti, true);
    // The new account signs in next, so its login is already written in the form.
    if (_voitiLogin && _registerLogin) _voitiLogin->SetText(_registerLogin->Text());
}

void MenyOnline::GostevoiAccauntPanelInfoEn() {
    CancelExternalOAuth();
    SetShown(_panelGostAccaunt, true);
}

void MenyOnline::RegisterAsGuestEx() {
    // Leaving the guest panel also drops a browser attempt, as opening it does.
    CancelExternalOAuth();
    SetShown(_panelGostAccaunt, false);
}

void MenyOnline::RegisterAsGuestEn() {
    // Ended before the guest account is requested, so that two sign-ins do not compete to save a
    // token.
    CancelExternalOAuth();
    StartRoutine(CyrRegisterAsGuest());
}

Routine MenyOnline::CyrRegisterAsGuest() {
    // The loading panel goes up before the request and is updated after it: 0.2 while the account
    // is being created, 0.6 once it exists.
    if (auto* loader = SceneLoader::Instatnce.Get())
        loader->LoadSceneEn(NoticeText::Of("login.creating_guest_account"), kCreatingGuestProgress);
    const auto guest = co_await GuestRegistration::RegisterGuest(false);
    if (!guest) {
        // Also when the reply had no token, which would otherwise leave the loading panel up for good.
        SceneLoader::Inform(NoticeText::Of("account.connection_error_retry"));
        co_return;
    }
    if (auto* loader = SceneLoader::Instatnce.Get())
        loader->LoadSceneEn(NoticeText::Of("login.guest_account_created"), kGuestCreatedProgress);
    // Reached just with a guest account in hand, so a failed registration leaves the stored token
    // as it was.
    SaveToken(guest->token);
}

}  // namespace cinder
