// Sign-in in the system browser with VK ID or Yandex ID (whose own steps are beside this file). Each attempt binds the
// browser to this client with a random state and a proof key (RFC 7636, S256), and carries the value of a counter: a
// cancelled or superseded attempt never signs the player in.
#include <algorithm>
#include <chrono>
#include <utility>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/net/web/game_service_endpoints.h"
#include "client/outlets/notice_text.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/signin/external_sign_in.h"
#include "client/startup/signin/meny_online.h"
#include "client/startup/vk_id_settings.h"
#include "engine/platform/crypto/crypto.h"
#include "engine/platform/crypto/encoding.h"
#include "engine/platform/deployment.h"
#include "engine/platform/web/http.h"
#include "engine/platform/web/url.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"

namespace cinder {
namespace external_sign_in {

// Empty when there is no client yet. It goes out with the VK start request and the code exchange,
// so the server receives the version of the text that this client holds.
std::string LicenseVersion() {
    return TcpGameClient::Instatnce ? TcpGameClient::Instatnce->version_license_agreement : std::string();
}

std::string PrivacyVersion() {
    return TcpGameClient::Instatnce ? TcpGameClient::Instatnce->version_privacy_policy : std::string();
}

}  // namespace external_sign_in

using namespace external_sign_in;

namespace {

// 64 hexadecimal digits, which is 32 bytes written out as text.
constexpr size_t kSessionTokenLength = 64;
// Two scopes in one value, parted by a space, which is why BuildVkAuthUrl has to escape it.
constexpr std::string_view kVkScope = "vkid.personal_info email";
constexpr float kAuthorizingProgress = 0.3f;

/// The server's text of a refused poll: its error, else its message; the body itself when that is a bare null.
std::string RefusalText(std::string_view body, const Json& json) {
    // Tested before the conversion, so that a bare null is returned as its own text.
    if (json.IsNull()) return std::string(body);
    const auto reply = FromJsonValue<MenyOnline::SimpleServerResponse>(json);
    // JSON of another shape yields an empty text, for which the polling routine shows its general
    // notice.
    if (!reply) return {};
    return !reply->error.empty() ? reply->error : reply->message;
}

/// The values of "code=", "device_id=" and "state=" in a redirect address's query and fragment.
struct RedirectParameters {
    std::optional<std::string> code;
    std::optional<std::string> deviceId;
    std::optional<std::string> state;
};

// Parameters may sit in the query, the fragment or both. With "code=a&state=b" in the query and
// "device_id=c" in the fragment, the joined text is "code=a&state=b&device_id=c". On a repeated
// name the later value wins, so the fragment overrides the query.
RedirectParameters ReadRedirect(const Url& url) {
    std::string joined = url.query.value_or("");
    if (url.fragment) joined += "&" + *url.fragment;
    RedirectParameters found;
    for (const std::string_view part : Split(joined, '&')) {
        const auto take = [&](std::string_view prefix, std::optional<std::string>& into) {
            // The name must open the part: "error_code=5" does not count as "code=". Unescaping
            // comes after the split, so an escaped "&" inside a value does not cut it in two.
            if (part.starts_with(prefix)) into = UnescapeUrl(part.substr(prefix.size()));
        };
        take("code=", found.code);
        take("device_id=", found.deviceId);
        take("state=", found.state);
    }
    return found;
}

}  // namespace

void MenyOnline::DescribeExternal(TypeBuilder<MenyOnline>& type) {
    type.Field("panelInfoVkVoiti", &MenyOnline::_panelInfoVkVoiti);
    type.Field("INPUDFILD", &MenyOnline::_inpudfild);
    type.Method("PanelInfoVkVoitiEn", &MenyOnline::PanelInfoVkVoitiEn);
    type.Method("PanelInfoVkVoitiEx", &MenyOnline::PanelInfoVkVoitiEx);
    // The cast picks the overload without arguments; the other LoginWithVK is the routine that
    // exchanges a pasted code.
    type.Method("LoginWithVK", static_cast<void (MenyOnline::*)()>(&MenyOnline::LoginWithVK));
    type.Method("LoginWithYandex", &MenyOnline::LoginWithYandex);
    type.Method("TestUrl", &MenyOnline::TestUrl);
}

// Addresses and secrets.

std::string MenyOnline::CLIENT_ID() {
    return Service<Deployment>().Read<VkIdSettings>().vkClientId;
}

std::string MenyOnline::AUTH_URL() {
    return Service<Deployment>().Read<VkIdSettings>().vkAuthUrl;
}

// Uses the client's own site when the service endpoints are off or the client is on a local
// backend, and the service address otherwise. In the first case a missing client gives an empty
// string; with the endpoints on, no client is needed.
std::string MenyOnline::OAuthRootUrl(std::string_view path) {
    const auto& client = TcpGameClient::Instatnce;
    if (!GameServiceEndpoints::Enabled() || (client && client->IsLocalBackend())) {
        return client ? client->SiteUrl(path) : std::string();
    }
    return GameServiceEndpoints::ApiUrl(path);
}

// Built by the same rule as the script addresses, so the page that VK returns to is on the host
// that is polled for the result.
std::string MenyOnline::REDIRECT_URI() {
    return OAuthRootUrl("callback.html");
}

// `n` counts random bytes, not characters: 32 bytes carry 256 bits and take 43 Base64url
// characters before any padding.
std::string MenyOnline::GenerateVkRandomString(int n) {
    return Base64UrlEncode(SecureRandomBytes(static_cast<size_t>(n)));
}

std::string MenyOnline::Base64UrlEncode(ByteView bytes) {
    return ToBase64Url(bytes);
}

// Hashes the verifier's text as it is sent, not the random bytes it was encoded from. The server
// repeats this over the text it receives, so hashing the raw bytes would never match.
std::string MenyOnline::CreateVkCodeChallenge(std::string_view verifier) {
    return Base64UrlEncode(Sha256(AsBytes(verifier)));
}

// Accepts exactly 64 characters from 0-9 and a-f. Upper-case digits, spaces and an empty string
// fail.
bool MenyOnline::IsOAuthSessionToken(std::string_view token) {
    return token.size() == kSessionTokenLength &&
           std::ranges::all_of(token, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The attempt guard.

void MenyOnline::CancelExternalOAuth() {
    // Also called when no attempt is running, for example from other sign-in and registration
    // buttons. It then just moves the counter on and enables the buttons.
    externalOAuthInProgress = false;
    currentVkRedirectUri.clear();
    currentVkCodeVerifier.clear();
    currentVkState.clear();
    // Stop reaches just the routine held in externalOAuthCoroutine. The exchange of a pasted code
    // runs outside it and is ended by this counter: if it began as attempt 4, the counter is now 5
    // and its next IsCurrentOAuth(4) is false.
    ++externalOAuthGeneration;
    externalOAuthCoroutine.Stop();
    externalOAuthCoroutine = {};
    RestoreOAuthButtons();
}

void MenyOnline::BeginExternalOAuth(std::function<Routine(int32_t)> operation) {
    CancelExternalOAuth();
    // Read after the cancel, which has just raised the counter. Read before it, the number would
    // be out of date and the new attempt would count as cancelled.
    const int32_t attempt = externalOAuthGeneration;
    externalOAuthInProgress = true;
    externalOAuthCoroutine = StartRoutine(RunExternalOAuth(operation(attempt), attempt));
}

Routine MenyOnline::RunExternalOAuth(Routine flow, int32_t attempt) {
    externalOAuthInProgress = true;
    SetOAuthButtonsUsable(false);
    co_await std::move(flow);
    // After a cancel or a newer attempt, the flag, the handle and the buttons belong to someone
    // else, so an outdated routine leaves them alone.
    if (attempt == externalOAuthGeneration) {
        externalOAuthInProgress = false;
        externalOAuthCoroutine = {};
        RestoreOAuthButtons();
    }
}

bool MenyOnline::IsCurrentOAuth(int32_t attempt) const {
    // Both halves matter. The flag alone would let an old routine pass once a new attempt has set
    // it again; the counter alone would still match after an attempt has ended normally, since
    // ending does not raise it.
    return externalOAuthInProgress && attempt == externalOAuthGeneration;
}

void MenyOnline::SetOAuthButtonsUsable(bool usable) {
    if (yandexLoginButton) yandexLoginButton->SetInteractable(usable);
    if (vkLoginButton) vkLoginButton->SetInteractable(usable);
}

void MenyOnline::RestoreOAuthButtons() {
    SetOAuthButtonsUsable(true);
}

void MenyOnline::SaveOAuthToken(const std::string& token, int32_t attempt) {
    // The last gate for the browser flows shown here: a late reply or a malformed token is dropped
    // without a notice.
    if (!IsCurrentOAuth(attempt) || !IsOAuthSessionToken(token)) return;
    // The hand-over cancels the attempt, which must not stop the routine that is running it.
    externalOAuthCoroutine = {};
    SaveToken(token);
}

void MenyOnline::OnFrame() {
    // Hiding the sign-in choice panel abandons the attempt, and a missing panel counts as hidden.
    if (externalOAuthInProgress && !(_panelViborVoiti && _panelViborVoiti->IsActive())) {
        CancelExternalOAuth();
    }
}

void MenyOnline::OnDisable() {
    CancelExternalOAuth();
}

void MenyOnline::OnDestroy() {
    CancelExternalOAuth();
}

// The VK ID panel.

void MenyOnline::PanelInfoVkVoitiEn() {
    SetShown(_panelInfoVkVoiti, true);
}

void MenyOnline::PanelInfoVkVoitiEx() {
    // Closing the panel gives up the attempt, so a login finished later in the browser has no
    // effect here.
    CancelExternalOAuth();
    SetShown(_panelInfoVkVoiti, false);
}

// VK ID.

std::string MenyOnline::BuildVkAuthUrl(const std::string& redirectUri) {
    // Fresh values for each attempt. They stay in fields because the start request and the
    // exchange of a pasted code must send the same verifier, state and redirect address that this
    // URL was built from. The URL carries just the hash of the verifier.
    currentVkCodeVerifier = GenerateVkRandomString(kVerifierBytes);
    currentVkState = GenerateVkRandomString(kStateBytes);
    currentVkRedirectUri = redirectUri;
    return fmt::format(
        "{}?client_id={}&redirect_uri={}&response_type={}&scope={}&state={}&code_challenge={}"
        "&code_challenge_method=S256",
        AUTH_URL(), CLIENT_ID(), EscapeUrl(redirectUri), RESPONSE_TYPE, EscapeUrl(kVkScope), EscapeUrl(currentVkState),
        EscapeUrl(CreateVkCodeChallenge(currentVkCodeVerifier)));
}

void MenyOnline::LoginWithVK() {
    // A second press during an attempt is ignored. It does not restart the attempt, so the page
    // already open in the browser keeps its valid state.
    if (externalOAuthInProgress) return;
    // The lambda is not a coroutine itself: it returns the member's routine, which holds its own
    // copy of `attempt`. A coroutine lambda here would lose its captures when BeginExternalOAuth
    // returns.
    BeginExternalOAuth([this](int32_t attempt) { return StartVkAuthorization(attempt); });
}

Routine MenyOnline::StartVkAuthorization(int32_t attempt) {
    // Must come first, since it fills currentVkState and currentVkCodeVerifier, which are read
    // below.
    const std::string authUrl = BuildVkAuthUrl(REDIRECT_URI());
    // A local copy, because a cancel clears the field while the request is under way.
    const std::string state = currentVkState;
    // The server gets the state and the verifier before the browser opens, so it has them by the
    // time the player finishes there. If this fails, no browser page is opened.
    const HttpResponse started = co_await Fetch({
        .url = OAuthRootUrl("vk_pkce_start.php"),
        .form = Form{{"state", state},
                     {"code_verifier", currentVkCodeVerifier},
                     {"version_license_agreement", LicenseVersion()},
                     {"version_privacy_policy", PrivacyVersion()}},
        .timeout = kRequestTimeout,
    });
    // Checked after each wait on the network: an attempt cancelled meanwhile ends without a notice
    // or a browser window.
    if (!IsCurrentOAuth(attempt)) co_return;
    if (!started.IsSuccess()) {
        Log::Info("VK PKCE start error: {}. Response: {}", started.errorText,
                  SignInReplies::MaskTokens(started.Text()));
        SceneLoader::Inform(NoticeText::Of("login.vk_auth_prepare_failed"));
        co_return;
    }
    ExternalLink::Open(authUrl);
    co_await PollVkAuthorizationResult(state, attempt);
}

Routine MenyOnline::PollVkAuthorizationResult(std::string state, int32_t attempt) {
    const std::string address = OAuthRootUrl("vk_pkce_result.php") + "?state=" + EscapeUrl(state);
    const double start = Time::RealNow();
    // The limit is tested between requests, so one sent just before it may still finish and be
    // used.
    while (IsCurrentOAuth(attempt) && Time::RealNow() - start < kPollLimitSeconds) {
        const HttpResponse response = co_await Fetch({.url = address, .timeout = kRequestTimeout});
        if (!IsCurrentOAuth(attempt)) co_return;
        // A failed request does not end the attempt. It is logged and tried again after the usual
        // pause, until the time limit.
        if (!response.IsSuccess()) {
            Log::Info("VK authorization polling error: {}. Response: {}", response.errorText,
                      SignInReplies::MaskTokens(response.Text()));
            co_await RealDelay(kPollPeriod);
            continue;
        }
        const std::string body = response.Text();
        const auto json = Json::Parse(body);
        if (!json) {
            // A body that is not JSON at all ends the attempt with the general text.
            Log::Info("VK authorization error: {}", json.error());
            SceneLoader::Inform(NoticeText::Of("login.vk_auth_error_default"));
            co_return;
        }
        const auto reply = FromJsonValue<SimpleServerResponse>(*json);
        if (reply && reply->status == "pending") {
            co_await RealDelay(kPollPeriod);
            continue;
        }
        // A "success" with a malformed token does not pass here; it falls through and is reported
        // as an error.
        if (reply && reply->status == "success" && IsOAuthSessionToken(reply->token)) {
            SaveOAuthToken(reply->token, attempt);
            co_return;
        }
        const std::string text = RefusalText(body, *json);
        Log::Info("VK authorization error: {}", SignInReplies::MaskTokens(text));
        SceneLoader::Inform(IsBlank(text) ? NoticeText::Of("login.vk_auth_error_default") : NoticeText(text));
        co_return;
    }
    // Reached when the time ran out or the attempt was cancelled between polls; the cancelled one
    // stays silent.
    if (IsCurrentOAuth(attempt)) {
        Log::Info("VK authorization polling timeout");
        SceneLoader::Inform(NoticeText::Of("login.vk_auth_timeout"));
    }
}

// A redirect address pasted by hand.

void MenyOnline::TestUrl() {
    // Outside an attempt there is no state or verifier to match a pasted address against.
    if (!externalOAuthInProgress) return;
    ExtractAndLogCodeFromUrl(TextOf(_inpudfild));
}

void MenyOnline::ExtractAndLogCodeFromUrl(const std::string& url) {
    if (url.empty()) {
        Log::Error("Ничего не передано");
        return;
    }
    const auto parsed = Url::Parse(url);
    if (!parsed) {
        Log::Info("Error extracting code from URL: not an absolute address");
        return;
    }
    // The checks below run in order: code, then state, then device_id. The first that fails is
    // logged, and the attempt keeps polling.
    const RedirectParameters found = ReadRedirect(*parsed);
    if (!found.code) {
        Log::Info("Нету кода");
    } else if (found.state != currentVkState) {
        Log::Info("Некорректный state от VK ID");
    } else if (!found.deviceId) {
        Log::Info("VK ID не вернул device_id");
    } else {
        if (SceneLoader::Instatnce)
            SceneLoader::Instatnce->LoadSceneEn(NoticeText::Of("login.authorizing"), kAuthorizingProgress);
        // Runs beside the polling and is not kept in externalOAuthCoroutine. Whichever gets a
        // token first hands it over.
        StartRoutine(LoginWithVK(*found.code, *found.deviceId));
    }
}

Routine MenyOnline::LoginWithVK(std::string code, std::string deviceId) {
    if (!externalOAuthInProgress) co_return;
    // Joins the attempt already running, so it takes the present number and does not start a new
    // one.
    const int32_t attempt = externalOAuthGeneration;
    const std::string url = TcpGameClient::ScriptUrl("authorization/VKAuth.php");
    // The fields are copied into the form before the wait, so a cancel that clears them cannot
    // change what is sent.
    Form form{{"authorization_code", code},
              {"code_verifier", currentVkCodeVerifier},
              {"device_id", deviceId},
              {"state", currentVkState},
              {"redirect_uri", currentVkRedirectUri},
              {"version_license_agreement", LicenseVersion()},
              {"version_privacy_policy", PrivacyVersion()}};
    const auto reply = co_await PostForm<SimpleServerResponse>(url, std::move(form), kRequestTimeout);
    if (!IsCurrentOAuth(attempt)) co_return;
    if (!reply) {
        const HttpResponse& failed = reply.error();
        // InvalidReply means that an answer came but could not be read; other outcomes are
        // failures of the request itself.
        if (failed.outcome == HttpOutcome::InvalidReply) {
            Log::Info("Ошибка обработки ответа: {}", failed.errorText);
        } else {
            Log::Info("Ошибка отправки запроса: {}", failed.errorText);
        }
    } else if (!reply->error.empty()) {
        Log::Info("Ошибка от сервера: {}", reply->error);
    } else if (reply->message == "ID пользователя найден" ||
               reply->message == "Аккаунт успешно зарегистрирован с использованием ВК ID") {
        SaveOAuthToken(reply->token, attempt);
    } else {
        Log::Warning("Неожиданный ответ от сервера: {}", reply->message);
    }
}

}  // namespace cinder
