// The account's sessions, and ending all but this one, confirmed by an e-mail code, by VK ID, by both or by neither.
#include <chrono>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/signin/meny_online.h"
#include "client/startup/vk_id_settings.h"
#include "engine/platform/deployment.h"
#include "engine/platform/web/http.h"
#include "engine/platform/web/url.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Lists the account's sessions and ends the others once the player has confirmed it.
// RevokeRequestCoroutine asks the server which proofs it wants and keeps the two answers in
// revokeRequiresVk and revokeRequiresEmailCode. From there the path leads through the code panel,
// through VK ID in the browser, through both, or straight on, and each one ends in
// RevokeConfirmCoroutine, which reloads the list on success. Texts are passed as functions that
// own copies of their data, so they can be made again after the coroutine has finished.
constexpr Seconds kSessionsTimeout = 10s;
constexpr Seconds kVkPollPeriod = 2s;
// Measured in real time from the opening of the browser.
constexpr double kVkConfirmLimitSeconds = 180;
// Counts random bytes, not characters. PKCE limits a verifier to 43 to 128 characters, so the
// encoded length has to stay in that range if this changes.
constexpr int kVerifierBytes = 64;
constexpr int kStateBytes = 32;
constexpr std::string_view kVkScope = "vkid.personal_info email";

struct SessionInfo {
    std::string created_at;
    std::string last_seen;
    std::string device_info;
    bool is_current = false;

    static void Fields(auto& field, auto& self) {
        field("created_at", self.created_at);
        field("last_seen", self.last_seen);
        field("device_info", self.device_info);
        field("is_current", self.is_current);
    }
};

// An absent sessions list is different from an empty one: the first is reported as a failure, the
// second as an account with no active sessions.
struct SessionsResponse {
    bool ok = false;
    std::optional<std::string> error;
    std::optional<std::vector<SessionInfo>> sessions;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("error", self.error);
        field("sessions", self.sessions);
    }
};

// The two requires_ flags choose the way of confirming; both may be set, and with neither the
// sessions are ended without a further question.
struct SimpleResponse {
    bool ok = false;
    std::optional<std::string> error;
    std::string email;  ///< Masked: where the code went.
    bool requires_vk = false;
    bool requires_email_code = false;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("error", self.error);
        field("email", self.email);
        field("requires_vk", self.requires_vk);
        field("requires_email_code", self.requires_email_code);
    }
};

struct RevokeConfirmResponse {
    bool ok = false;
    std::optional<std::string> error;
    std::string message;

    static void Fields(auto& field, auto& self) {
        field("ok", self.ok);
        field("error", self.error);
        field("message", self.message);
    }
};

// "pending" keeps the polling going and "success" with a token ends it well; whatever else arrives
// ends it as a failure.
struct VkPkcePollResponse {
    std::string status;
    std::string token;
    std::string error;
    std::string message;

    static void Fields(auto& field, auto& self) {
        field("status", self.status);
        field("token", self.token);
        field("error", self.error);
        field("message", self.message);
    }
};

/// The account's texts for a request that failed: no answer, or one that does not read.
std::string FailureText(const HttpResponse& response) {
    if (response.outcome == HttpOutcome::CertificateRefused) return L::T("account.ssl_error");
    if (response.outcome == HttpOutcome::InvalidReply) return L::T("account.processing_error");
    return L::T("account.connection_error");
}

template <class Reply>
RoutineOf<WebResult<Reply>> PostSessions(std::string url, Form form) {
    // Not a coroutine itself: it hands the caller PostForm's routine, with the address and form
    // moved into it and one timeout for these requests.
    return PostForm<Reply>(std::move(url), std::move(form), kSessionsTimeout);
}

}  // namespace

void MenyOnline_1::DescribeSessions(TypeBuilder<MenyOnline_1>& type) {
    type.Field("panelSessions", &MenyOnline_1::_panelSessions);
    type.Field("textSessionsList", &MenyOnline_1::_textSessionsList);
    type.Field("textSessionsCount", &MenyOnline_1::_textSessionsCount);
    type.Field("panelRevokeConfirm", &MenyOnline_1::_panelRevokeConfirm);
    type.Field("revokeCodeInput", &MenyOnline_1::_revokeCodeInput);
    type.Field("textRevokeStatus", &MenyOnline_1::_textRevokeStatus);

    type.Method("PanelSessionsEn", &MenyOnline_1::PanelSessionsEn);
    type.Method("PanelSessionsEx", &MenyOnline_1::PanelSessionsEx);
    type.Method("RevokeSessionsRequest", &MenyOnline_1::RevokeSessionsRequest);
    type.Method("RevokeSessionsConfirm", &MenyOnline_1::RevokeSessionsConfirm);
    type.Method("PanelRevokeConfirmEx", &MenyOnline_1::PanelRevokeConfirmEx);
}

std::string MenyOnline_1::BuildSessionsUrl(std::string_view script) {
    return TcpGameClient::ScriptUrl(fmt::format("authorization/{}", script));
}

// The list.

Routine MenyOnline_1::LoadSessionsCoroutine() {
    const std::string token = SceneLoader::SavedToken();
    // Without a saved token no request is made, and the list itself says why.
    if (IsBlank(token)) {
        SetSessionsListText([] { return L::T("account.no_session_token"); });
        co_return;
    }
    auto reply = co_await PostSessions<SessionsResponse>(BuildSessionsUrl("get_sessions.php"), {{"authToken", token}});
    if (!reply) {
        SetSessionsListText([response = reply.error()] { return FailureText(response); });
        co_return;
    }
    // An ok reply without a list is treated like a refusal; it usually has no error text, and the
    // default one is shown.
    if (!reply->ok || !reply->sessions) {
        SetSessionsListText([error = reply->error] {
            return error ? L::SrvWithNames(*error) : L::T("account.load_sessions_failed_default");
        });
        co_return;
    }

    std::vector<SessionInfo> sessions = *reply->sessions;
    // Taken before the move below, after which the vector's size can no longer be relied on.
    const size_t count = sessions.size();
    SetSessionsListText([sessions = std::move(sessions)] {
        if (sessions.empty()) return L::T("account.no_active_sessions");
        std::string text;
        for (size_t i = 0; i < sessions.size(); ++i) {
            const SessionInfo& session = sessions[i];
            const std::string marker =
                L::T(session.is_current ? "account.session_current_marker" : "account.session_other_marker");
            // With no device information the argument is an empty text, so no bare label appears
            // in the line.
            const std::string device =
                session.device_info.empty() ? std::string() : L::T("account.device_label", session.device_info);
            // Numbering starts at 1, so the first session reads "1." followed by its marker.
            text += fmt::format("{0}. {1}\n", i + 1, marker);
            text += L::T("account.login_at", session.created_at) + "\n";
            text += L::T("account.activity_at", session.last_seen, device) + "\n\n";
        }
        // Each entry ends with a blank line to part it from the next; this drops the one after the
        // last.
        return TrimEnd(text);
    });
    if (_textSessionsCount) {
        LocalizedText::Show(*_textSessionsCount, [count] {
            // A count of 0 takes the same text as a count of 1.
            return count > 1 ? L::T("account.access_multiple", count) : L::T("account.access_only_you");
        });
    }
}

// Texts for the list go through here, because a change of their length also needs the scroll
// content measured again.
void MenyOnline_1::SetSessionsListText(std::function<std::string()> make) {
    if (!_textSessionsList) return;
    LocalizedText::Show(*_textSessionsList, std::move(make));
    ScheduleSessionsLayoutRebuild();
}

void MenyOnline_1::ScheduleSessionsLayoutRebuild() {
    // An inactive or disabled component schedules no rebuild.
    if (!IsActiveAndEnabled()) return;
    // Several texts can be set before the rebuild runs, for example "loading" and then a missing
    // token. Stopping the earlier routine leaves a single rebuild waiting.
    sessionsLayoutRebuildCoroutine.Stop();
    sessionsLayoutRebuildCoroutine = StartRoutine(RebuildSessionsLayoutNextFrame());
}

Routine MenyOnline_1::RebuildSessionsLayoutNextFrame() {
    // The rebuild waits one frame, so it measures the list after the new text has been set.
    co_await NextFrame();
    RebuildSessionsLayoutNow();
}

void MenyOnline_1::RebuildSessionsLayoutNow() {
    // A long list grows its scroll view's content at once, rather than when the layout next runs.
    if (!_textSessionsList) return;
    // The rectangle has to be marked before the flush, which then lays it out at once.
    Layout::Invalidate(_textSessionsList->GetRect());
    Layout::Flush();
}

void MenyOnline_1::PanelSessionsEn() {
    PanelExAll();
    SetShown(_panelSessions, true);
    // Stands in the list until the coroutine replaces it. The count label is left alone and keeps
    // its former text until a load succeeds.
    SetSessionsListText([] { return L::T("account.loading_generic"); });
    StartRoutine(LoadSessionsCoroutine());
}

void MenyOnline_1::PanelSessionsEx() {
    SetShown(_panelSessions, false);
    SetShown(_panelRevokeConfirm, false);
}

void MenyOnline_1::PanelRevokeConfirmEx() {
    SetShown(_panelRevokeConfirm, false);
    // The status is emptied as well, so an old message does not greet the player at the next
    // attempt.
    SetRevokeStatus([] { return std::string(); });
}

void MenyOnline_1::SetRevokeStatus(std::function<std::string()> make) {
    // SrvWithNames is applied each time the text is made, so callers may return the server's words
    // or an already localized text.
    if (_textRevokeStatus)
        LocalizedText::Show(*_textRevokeStatus, [make = std::move(make)] { return L::SrvWithNames(make()); });
}

// Ending the other sessions.

void MenyOnline_1::RevokeSessionsRequest() {
    // The code panel stays hidden until the reply says that a code is needed.
    SetShown(_panelRevokeConfirm, false);
    SetRevokeStatus([] { return L::T("account.sending_request"); });
    StartRoutine(RevokeRequestCoroutine());
}

Routine MenyOnline_1::RevokeRequestCoroutine() {
    auto reply = co_await PostSessions<SimpleResponse>(BuildSessionsUrl("revoke_sessions_request.php"),
                                                       {{"authToken", SceneLoader::SavedToken()}});
    if (!reply) {
        SetRevokeStatus([response = reply.error()] { return FailureText(response); });
        co_return;
    }
    if (!reply->ok) {
        SetRevokeStatus([error = reply->error] { return error.value_or(L::T("account.request_error_default")); });
        co_return;
    }
    // Kept in members because RevokeSessionsConfirm reads them later, when the player has typed
    // the code and this coroutine is over.
    revokeRequiresVk = reply->requires_vk;
    revokeRequiresEmailCode = reply->requires_email_code;
    // E-mail is tested first: when both proofs are wanted, the code is collected now and VK ID
    // starts from RevokeSessionsConfirm with that code in hand.
    if (revokeRequiresEmailCode) {
        SetRevokeStatus([vk = revokeRequiresVk, email = reply->email] {
            return L::T(vk ? "account.code_sent_vk" : "account.code_sent_plain", email);
        });
        SetShown(_panelRevokeConfirm, true);
        // A code from an earlier attempt is wiped.
        if (_revokeCodeInput) _revokeCodeInput->SetText("");
    } else if (revokeRequiresVk) {
        SetShown(_panelRevokeConfirm, false);
        SetRevokeStatus([] { return L::T("account.confirm_via_vk"); });
        // VK ID alone is enough here, so the code travels on as an empty string.
        StartRoutine(RevokeSessionsVkConfirmCoroutine(""));
    } else {
        SetRevokeStatus([] { return L::T("account.confirm_not_required"); });
        // Neither proof is asked for, so the confirmation goes out at once with both left empty.
        StartRoutine(RevokeConfirmCoroutine("", ""));
    }
}

void MenyOnline_1::RevokeSessionsConfirm() {
    // A code is demanded only when the server asked for one; a missing input field then counts as
    // no code.
    if (revokeRequiresEmailCode && (!_revokeCodeInput || IsBlank(_revokeCodeInput->Text()))) {
        SetRevokeStatus([] { return L::T("account.enter_mail_code"); });
        return;
    }
    // Spaces around the code, which come easily with pasting, are cut off before it is sent.
    std::string code = _revokeCodeInput ? Trim(_revokeCodeInput->Text()) : std::string();
    if (revokeRequiresVk) {
        StartRoutine(RevokeSessionsVkConfirmCoroutine(std::move(code)));
    } else {
        StartRoutine(RevokeConfirmCoroutine(std::move(code), ""));
    }
}

Routine MenyOnline_1::RevokeConfirmCoroutine(std::string code, std::string vkAuthToken) {
    // The code field is posted even when empty, while vkAuthToken is added only when there is one.
    Form form{{"authToken", SceneLoader::SavedToken()}, {"code", code}};
    if (!IsBlank(vkAuthToken)) form.push_back({"vkAuthToken", vkAuthToken});
    auto reply =
        co_await PostSessions<RevokeConfirmResponse>(BuildSessionsUrl("revoke_sessions_confirm.php"), std::move(form));
    if (!reply) {
        SetRevokeStatus([response = reply.error()] { return FailureText(response); });
        co_return;
    }
    // On a refusal the code panel is left as it is, so where it was open the player can correct
    // the code.
    if (!reply->ok) {
        SetRevokeStatus([error = reply->error] { return error.value_or(L::T("account.confirm_error_default")); });
        co_return;
    }
    SetShown(_panelRevokeConfirm, false);
    SetRevokeStatus([message = reply->message] { return message; });
    // The list is loaded again so that it no longer shows the sessions that were ended.
    StartRoutine(LoadSessionsCoroutine());
}

// The confirmation through VK ID, in the system browser.

std::string MenyOnline_1::RevokeVkRedirectUri() {
    // Address and random strings come from the sign-in's own helpers in MenyOnline, so a change
    // there also reaches this confirmation.
    return MenyOnline::OAuthRootUrl("callback.html");
}

std::string MenyOnline_1::RevokeVkClientId() {
    return Service<Deployment>().Read<VkIdSettings>().vkClientId;
}

std::string MenyOnline_1::RevokeVkAuthUrl() {
    return Service<Deployment>().Read<VkIdSettings>().vkAuthUrl;
}

std::string MenyOnline_1::GenerateRevokeVkRandomString(int byteLength) {
    return MenyOnline::GenerateVkRandomString(byteLength);
}

std::string MenyOnline_1::CreateRevokeVkCodeChallenge(std::string_view verifier) {
    return MenyOnline::CreateVkCodeChallenge(verifier);
}

// Makes a new verifier and state on each call and leaves them in the members, so it has to run
// before either is read. Only the challenge goes into the address; the verifier is posted
// separately to the start script.
std::string MenyOnline_1::BuildRevokeVkAuthUrl() {
    revokeVkCodeVerifier = GenerateRevokeVkRandomString(kVerifierBytes);
    revokeVkState = GenerateRevokeVkRandomString(kStateBytes);
    return fmt::format(
        "{}?client_id={}&redirect_uri={}&response_type=code&scope={}&state={}&code_challenge={}"
        "&code_challenge_method=S256",
        RevokeVkAuthUrl(), RevokeVkClientId(), EscapeUrl(RevokeVkRedirectUri()), EscapeUrl(kVkScope),
        EscapeUrl(revokeVkState), EscapeUrl(CreateRevokeVkCodeChallenge(revokeVkCodeVerifier)));
}

Routine MenyOnline_1::RevokeSessionsVkConfirmCoroutine(std::string code) {
    // Comes first because it creates the state and verifier used below.
    const std::string authUrl = BuildRevokeVkAuthUrl();
    // A local copy, as a second confirmation started during the waits would overwrite the member,
    // and this one must go on polling for its own state.
    const std::string state = revokeVkState;
    // May be null; the two agreement versions are then sent as empty strings.
    const auto& client = TcpGameClient::Instatnce;
    const HttpResponse started = co_await Fetch({
        .url = MenyOnline::OAuthRootUrl("vk_pkce_start.php"),
        .form = Form{{"state", state},
                     {"code_verifier", revokeVkCodeVerifier},
                     {"version_license_agreement", client ? client->version_license_agreement : std::string()},
                     {"version_privacy_policy", client ? client->version_privacy_policy : std::string()}},
        .timeout = kSessionsTimeout,
    });
    // The browser opens only after the server has accepted the state and verifier. Otherwise the
    // player would sign in with nothing ready to collect the result.
    if (!started.IsSuccess()) {
        SetRevokeStatus([] { return L::T("account.vk_confirm_prepare_failed"); });
        co_return;
    }

    ExternalLink::Open(authUrl);
    SetRevokeStatus([] { return L::T("account.finish_vk_confirm"); });
    const std::string pollUrl = MenyOnline::OAuthRootUrl("vk_pkce_result.php") + "?state=" + EscapeUrl(state);
    const double start = Time::RealNow();
    while (true) {
        // Checked before each poll and not during one: a poll begun at 179 seconds may run for up
        // to 10 more, and its answer still counts.
        if (Time::RealNow() - start >= kVkConfirmLimitSeconds) {
            SetRevokeStatus([] { return L::T("account.vk_confirm_timeout"); });
            co_return;
        }
        const HttpResponse response = co_await Fetch({.url = pollUrl, .timeout = kSessionsTimeout});
        // A failed poll is not final. The player may be in the browser for minutes, so it is tried
        // again after the pause until the limit is reached.
        if (!response.IsSuccess()) {
            co_await RealDelay(kVkPollPeriod);
            continue;
        }
        // A reply that does not read is neither pending nor a success, so it falls through to the
        // error at the end.
        const auto poll = FromJson<VkPkcePollResponse>(response.Text());
        if (poll && poll->status == "pending") {
            co_await RealDelay(kVkPollPeriod);
            continue;
        }
        // "success" without a token proves nothing to the confirm script and is handled as a
        // failure.
        if (poll && poll->status == "success" && !poll->token.empty()) {
            // The e-mail code, if there was one, is sent together with the VK token, so the server
            // gets both proofs in one request.
            co_await RevokeConfirmCoroutine(code, poll->token);
            co_return;
        }
        // The error text is preferred, then the message, then the default. An unreadable reply
        // goes straight to the default.
        std::string text = poll ? poll->error : std::string();
        if (text.empty() && poll) text = poll->message;
        SetRevokeStatus([text] { return text.empty() ? L::T("account.vk_confirm_error_default") : text; });
        co_return;
    }
}

}  // namespace cinder
