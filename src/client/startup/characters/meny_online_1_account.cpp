// The account panel of the character menu, and logout.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "base/log.h"
#include "base/math.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/push_manager.h"
#include "client/startup/web_quick_start.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kLogoutScript = "authorization/logout.php";
constexpr Seconds kLogoutTimeout = 5s;
/// The logout question's own authored text, for a permanent account.
constexpr std::string_view kLogoutQuestionKey = "ui.menu_online_1.canvas_n14_n4_n0_n0";
constexpr size_t kShortestMaskedLocalPart = 3;

bool IsGuestAccount() {
    return LocalEntrance::Instatnce && LocalEntrance::Instatnce->is_guest == 1;
}

}  // namespace

void MenyOnline_1::DescribeAccount(TypeBuilder<MenyOnline_1>& type) {
    type.Field("buttonAccountImage", &MenyOnline_1::_buttonAccountImage);
    type.Field("buttonAccountBlinkSpeed", &MenyOnline_1::_buttonAccountBlinkSpeed);
    type.Field("panelPostoilec", &MenyOnline_1::_panelPostoilec);
    type.Field("panelMail", &MenyOnline_1::_panelMail);
    type.Field("textDescriptionMail", &MenyOnline_1::_textDescriptionMail);
    type.Field("panelPassword", &MenyOnline_1::_panelPassword);
    type.Field("panelVkId", &MenyOnline_1::_panelVkId);
    type.Field("textDescriptionVkId", &MenyOnline_1::_textDescriptionVkId);
    type.Field("panelGost", &MenyOnline_1::_panelGost);
    type.Field("textWarningBezopasnost", &MenyOnline_1::_textWarningBezopasnost);

    type.Method("PanelAccountEn", &MenyOnline_1::PanelAccountEn);
    type.Method("PanelAccountEx", &MenyOnline_1::PanelAccountEx);
    type.Method("ExetAccountInformationPanelEn", &MenyOnline_1::ExetAccountInformationPanelEn);
    type.Method("ExetAccount", &MenyOnline_1::ExetAccount);
}

Color MenyOnline_1::ThemeButtonAccountGuestColor() {
    return JournalPalette::Danger();
}

Color MenyOnline_1::ThemeButtonAccountNormalColor() {
    return JournalPalette::Button();
}

void MenyOnline_1::RefreshAccountButtonColor() {
    if (!_buttonAccountImage) return;
    if (IsGuestAccount()) {
        if (!_accountBlinkCoroutine.IsRunning()) _accountBlinkCoroutine = StartRoutine(AccountButtonBlinkCoroutine());
        return;
    }
    _accountBlinkCoroutine.Stop();
    _buttonAccountImage->SetColor(ThemeButtonAccountNormalColor());
}

Routine MenyOnline_1::AccountButtonBlinkCoroutine() {
    while (_buttonAccountImage) {
        // A triangle wave from the guest colour to the normal one and back, once every 2 / speed seconds.
        const double t = Time::Now() * _buttonAccountBlinkSpeed;
        const float a = Clamp01(1.0f - std::abs(static_cast<float>(std::fmod(t, 2.0)) - 1.0f));
        _buttonAccountImage->SetColor(Lerp(ThemeButtonAccountGuestColor(), ThemeButtonAccountNormalColor(), a));
        co_await NextFrame();
    }
}

void MenyOnline_1::PanelAccountEn() {
    PanelExAll();
    SetShown(_panelAccount, true);
    const auto& entrance = LocalEntrance::Instatnce;
    if (IsGuestAccount()) {
        SetShown(_panelGost, true);
        SetShown(_panelPostoilec, false);
        SetShown(_textWarningBezopasnost, false);
        return;
    }
    SetShown(_panelGost, false);
    SetShown(_panelPostoilec, true);
    // A guest bound in this session has had it hidden.
    SetShown(_textWarningBezopasnost, true);

    const std::string email = entrance ? entrance->email : std::string();
    if (_textDescriptionMail) {
        LocalizedText::Show(*_textDescriptionMail, [masked = email.empty() ? std::string() : MaskEmail(email)] {
            return masked.empty() ? L::T("account.mail_none") : L::T("account.mail_label", masked);
        });
    }
    const std::string vkId = entrance ? entrance->vkId : std::string();
    if (!vkId.empty()) {
        SetShown(_panelPassword, false);
        SetShown(_panelMail, false);
        SetShown(_panelVkId, true);
        if (_textDescriptionVkId) LocalizedText::Bind(*_textDescriptionVkId, "account.vkid_label").SetArgs(vkId);
        SetShown(_twoFaSettingsBlock, false);
        SetShown(_panelTwoFa, false);
    } else {
        SetShown(_panelPassword, true);
        SetShown(_panelMail, true);
        SetShown(_panelVkId, false);
        if (_textDescriptionVkId) LocalizedText::Clear(*_textDescriptionVkId);
        SetShown(_twoFaSettingsBlock, true);
        RefreshTwoFaState();
    }
    if (_textSessionsList) {
        SetSessionsListText([] { return L::T("account.loading_sessions"); });
        if (_textSessionsCount) LocalizedText::Clear(*_textSessionsCount);
        StartRoutine(LoadSessionsCoroutine());
    }
    SetShown(_panelRevokeConfirm, false);
    if (_textRevokeStatus) LocalizedText::Clear(*_textRevokeStatus);
}

void MenyOnline_1::PanelAccountEx() {
    SetShown(_panelAccount, false);
    // Opening the account hid the card beneath it; the character is still the chosen one.
    if (_hasSelectedCharacter) SetShown(_panelPlayer, true);
}

std::string MenyOnline_1::MaskEmail(std::string_view email) {
    const size_t at = email.find('@');
    if (at == std::string_view::npos || at == 0) return std::string(email);
    const std::string_view local = email.substr(0, at);
    const std::string_view rest = email.substr(at);
    // By characters, so that a local part in Cyrillic is not cut inside a letter.
    const std::u32string letters = ToUtf32(local);
    if (letters.size() < kShortestMaskedLocalPart) return std::string(letters.size(), '*') + std::string(rest);
    return ToUtf8(letters.substr(0, 2)) + "***" + ToUtf8(letters.substr(letters.size() - 1)) + std::string(rest);
}

// Logout.

void MenyOnline_1::ExetAccountInformationPanelEn() {
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "account.logout",
         .textKey = std::string(IsGuestAccount() ? "account.logout_confirm_guest" : kLogoutQuestionKey),
         .confirmKey = "account.logout",
         .cancelKey = "common.cancel",
         .isDangerous = true,
         .backdropAnswersNo = true},
        [this] { ExetAccount(); }, [this] { ExetAccountInformationPanelEx(); });
}

void MenyOnline_1::ExetAccountInformationPanelEx() {
    ConfirmationBox::CloseFor(*this);
}

void MenyOnline_1::ExetAccount() {
    const std::string token = SceneLoader::SavedToken();
    if (IsBlank(token)) return DoLocalLogout();
    StartRoutine(LogoutCoroutine(token));
}

std::string MenyOnline_1::BuildLogoutUrl() {
    return TcpGameClient::ScriptUrl(kLogoutScript);
}

Routine MenyOnline_1::LogoutCoroutine(std::string token) {
    // Whatever the outcome, the device forgets the account.
    const HttpResponse response = co_await Fetch(
        {.url = BuildLogoutUrl(), .form = Form{{"authorizationToken", token}}, .timeout = kLogoutTimeout});
    if (!response.IsSuccess()) Log::Warning("[Logout] Сервер не подтвердил выход: {}", response.errorText);
    DoLocalLogout();
}

void MenyOnline_1::DoLocalLogout() {
    WebQuickStart::OpenLoginAfterLogout = true;
    PushManager::Unregister();  // It needs the token, so it goes first.
    if (auto& loader = SceneLoader::Instatnce) {
        loader->DeleteToken();
        loader->LoadSceneEx();
    }
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->Disconnect();
}

}  // namespace cinder
