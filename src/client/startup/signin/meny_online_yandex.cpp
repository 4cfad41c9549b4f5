// Sign-in in the system browser with Yandex ID, and its button, made beside the authored VK ID button.

#include "base/json.h"
#include "base/text.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/agreement_consent.h"
#include "client/startup/menu/external_link.h"
#include "client/startup/signin/external_sign_in.h"
#include "client/startup/signin/meny_online.h"
#include "engine/platform/web/http.h"
#include "engine/platform/web/url.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"

namespace cinder {

using namespace external_sign_in;

namespace {

constexpr Seconds kYandexFirstPollDelay = 1s;
constexpr std::string_view kVkButtonMethod = "PanelInfoVkVoitiEn";
constexpr std::string_view kYandexButtonName = "YandexIdLogin";
constexpr float kButtonGap = 12;
// At exactly 300 the halves come out at (300 - 12) / 2 = 144 units each; below that no second
// button is made.
constexpr float kNarrowestVkButton = 300;

/// The button under `panel` whose authored press signs in with VK ID on `menu`, or null.
Button* VkButtonUnder(const Object& panel, const MenyOnline& menu) {
    // Inactive buttons are searched too, since the panel may be hidden when this runs. The first
    // match wins.
    for (Button* button : panel.FindAllInChildren<Button>(Include::Inactive)) {
        Button* vk = nullptr;
        for (const AuthoredHandler& handler : button->OnClick.authored.list) {
            // The method name alone is not enough: the handler must also point at this very
            // `menu`, or a button wired to another object could be taken.
            if (handler.method == kVkButtonMethod && handler.Target(button->Owner()) == &menu) vk = button;
        }
        if (vk) return vk;
    }
    return nullptr;
}

/// What one answer to the poll of a Yandex ID sign-in tells.
enum class YandexPoll { SignedIn, AskAgain, Failed };

// Sorts the answer by transport outcome first and by body second. A success status whose body
// cannot be read is Failed, while a request that got no answer is asked again.
YandexPoll ReadYandexPoll(const HttpResponse& response, const Result<SignInReplies::SimpleServerResponse>& reply) {
    if (response.IsSuccess()) {
        // A "success" whose token has the wrong form falls through to the next return and ends as
        // Failed, because its status is not "pending".
        if (reply && reply->status == "success" && MenyOnline::IsOAuthSessionToken(reply->token)) {
            return YandexPoll::SignedIn;
        }
        return reply && reply->status == "pending" ? YandexPoll::AskAgain : YandexPoll::Failed;
    }
    if (response.outcome == HttpOutcome::ErrorStatus) {
        // Both parts must hold: a 400 with any other code, or "unknown_state" under another
        // status, ends the sign-in.
        const bool unknownYet = response.status == 400 && reply && reply->code == "unknown_state";
        return unknownYet ? YandexPoll::AskAgain : YandexPoll::Failed;
    }
    // No answer at all: the server may be back in a moment.
    return YandexPoll::AskAgain;
}

}  // namespace

void MenyOnline::ShowYandexLoginError() {
    SceneLoader::Inform(NoticeText::Of("signin.yandex_failed"));
}

void MenyOnline::LoginWithYandex() {
    if (externalOAuthInProgress) return;
    if (!AgreementConsent::IsAcknowledgedOnDevice()) {
        SceneLoader::Inform(NoticeText::Of("signin.accept_agreements_first"));
        return;
    }
    BeginExternalOAuth([this](int32_t attempt) { return StartYandexAuthorization(attempt); });
}

// The browser is given `state` and only a hash of `proof`. The polls then name the same `state`
// and show `proof` itself, which ties the result to the client that opened the page.
Routine MenyOnline::StartYandexAuthorization(int32_t attempt) {
    const std::string state = GenerateVkRandomString(kStateBytes);
    const std::string proof = GenerateVkRandomString(kVerifierBytes);
    const std::string query =
        "state=" + EscapeUrl(state) + "&code_challenge=" + EscapeUrl(CreateVkCodeChallenge(proof)) +
        "&version_license_agreement=" + LicenseVersion() + "&version_privacy_policy=" + PrivacyVersion();
    const std::string resultAddress = OAuthRootUrl("oauth/yandex/result") + "?state=" + EscapeUrl(state);
    ExternalLink::Open(OAuthRootUrl("oauth/yandex/start") + "?" + query);
    // Taken before the first wait, so that wait counts towards the poll limit.
    const double start = Time::RealNow();
    co_await RealDelay(kYandexFirstPollDelay);

    while (true) {
        // Other code runs during each wait, and the attempt may have been ended or replaced
        // meanwhile; an outdated one leaves without a message.
        if (!IsCurrentOAuth(attempt)) co_return;
        // Looked at only before a request, so one sent just inside the limit may finish after it
        // and its answer still counts.
        if (Time::RealNow() - start >= kPollLimitSeconds) {
            ShowYandexLoginError();
            co_return;
        }
        const HttpResponse response = co_await Fetch({
            .url = resultAddress,
            .timeout = kRequestTimeout,
            .headers = {{"X-Cbr-Poll-Proof", proof}},
        });
        // Asked again after the request, so that an outdated attempt neither saves a token nor
        // shows an error.
        if (!IsCurrentOAuth(attempt)) co_return;
        const auto reply = FromJson<SimpleServerResponse>(response.Text());
        switch (ReadYandexPoll(response, reply)) {
            // `reply` can be dereferenced here, since SignedIn is returned only when the body was
            // read.
            case YandexPoll::SignedIn: SaveOAuthToken(reply->token, attempt); co_return;
            // The break leaves the switch and not the loop, so the next round checks the attempt
            // and the limit again.
            case YandexPoll::AskAgain: co_await RealDelay(kPollPeriod); break;
            case YandexPoll::Failed: ShowYandexLoginError(); co_return;
        }
    }
}

// All the checks come before the clone is made, so each early return leaves the authored button's
// size and place as they were. A second call stops at the first line once the button exists.
void MenyOnline::InstallYandexLoginButton() {
    if (!_panelViborVoiti || yandexLoginButton) return;
    Button* vk = VkButtonUnder(*_panelViborVoiti, *this);
    if (!vk) return;
    vkLoginButton = *vk;

    Object* parent = vk->Owner().Parent();
    bool underChoice = false;
    // The walk starts at the parent, so a button that sits on the panel object itself does not
    // count as being under it.
    for (const Object* at = parent; at; at = at->Parent()) underChoice = underChoice || at == _panelViborVoiti.Get();
    // A layout group arranges its children itself and would override the widths and positions set
    // below.
    if (!parent || !underChoice || parent->Get<LayoutGroup>()) return;
    for (const Object& child : parent->Children()) {
        if (child.Name() == kYandexButtonName) return;
    }

    // Brings pending layout up to date, so that the width read below is the current one.
    Layout::Flush();
    auto& rect = vk->Owner().Require<UiRect>();
    // With anchors apart the width depends on the parent's size, and halving it here would not
    // hold.
    if (!NearlyEqual(rect.AnchorMax(), rect.AnchorMin())) return;
    if (rect.Width() < kNarrowestVkButton) return;

    // For a button 412 wide each half is 200, and the clone is placed 212 to the right, which
    // leaves the gap of 12.
    const float width = (rect.Width() - kButtonGap) / 2;
    Object& clone = vk->Owner().Clone(parent);
    clone.SetName(std::string(kYandexButtonName));
    auto& yandex = clone.Require<Button>();
    yandexLoginButton = yandex;
    // The clone brings the VK ID handler along. It is cleared before subscribing, or one press
    // would start both sign-ins.
    yandex.OnClick.Reset();
    yandex.OnClick.Subscribe(*this, [this] { LoginWithYandex(); });
    // The copied localized texts would otherwise put the VK ID caption back on the clone.
    for (LocalizedText* text : clone.FindAllInChildren<LocalizedText>(Include::Inactive)) text->SetEnabled(false);
    if (Label* label = clone.FindInChildren<Label>(Include::Inactive)) yandexLoginLabel = *label;

    rect.SetWidth(width);
    auto& cloneRect = clone.Require<UiRect>();
    cloneRect.SetWidth(width);
    cloneRect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(width + kButtonGap, 0));
    clone.SetSiblingIndex(vk->Owner().SiblingIndex() + 1);
    clone.SetActive(true);

    // Enabled explicitly, since the localized text on this label may be one that was switched off
    // above.
    if (yandexLoginLabel) LocalizedText::Bind(*yandexLoginLabel, "signin.yandex_id").SetEnabled(true);
}

}  // namespace cinder
