#include "client/startup/signin/meny_online.h"

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/menu/external_link.h"
#include "engine/assets/asset_field.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr std::string_view kStartScene = "Menu_Offline";
constexpr float kCheckingAccountProgress = 0.3f;

}  // namespace

void MenyOnline::Describe(TypeBuilder<MenyOnline>& type) {
    type.Field("PanelViborVoiti", &MenyOnline::_panelViborVoiti);
    type.Field("panelVhodAccaynt", &MenyOnline::_panelVhodAccaynt);
    type.Field("panel_voiti", &MenyOnline::_panelVoiti);
    type.Field("voiti_login", &MenyOnline::_voitiLogin);
    type.Field("voiti_password", &MenyOnline::_voitiPassword);
    type.Field("even", &MenyOnline::_even);
    type.Field("even_en", &MenyOnline::_evenEn);
    type.Field("even_ex", &MenyOnline::_evenEx);
    type.Field("panel_reg", &MenyOnline::_panelReg);
    type.Field("register_login", &MenyOnline::_registerLogin);
    type.Field("register_password", &MenyOnline::_registerPassword);
    type.Field("register_email", &MenyOnline::_registerEmail);
    type.Field("licenseagreement", &MenyOnline::_licenseagreement);
    type.Field("privacyPolicy", &MenyOnline::_privacyPolicy);
    type.Field("registerButton", &MenyOnline::_registerButton);
    type.Field("login_info_reg", &MenyOnline::_loginInfoReg);
    type.Field("pass_info_reg", &MenyOnline::_passInfoReg);
    type.Field("panelCodVerefication", &MenyOnline::_panelCodVerefication);
    type.Field("verefication_cod", &MenyOnline::_vereficationCod);
    type.Field("panel_good_regiser", &MenyOnline::_panelGoodRegiser);
    type.Field("panelGostAccaunt", &MenyOnline::_panelGostAccaunt);

    type.Method("VhodAccayntEn", &MenyOnline::VhodAccayntEn);
    type.Method("VhodAccayntEx", &MenyOnline::VhodAccayntEx);
    type.Method("AccountAuthentication", &MenyOnline::AccountAuthentication);
    type.Method("conf_passford", &MenyOnline::conf_passford);
    type.Method("license_agreement", &MenyOnline::license_agreement);
    type.Method("privacy_Policy", &MenyOnline::privacy_Policy);
    type.Method("OpenUpGameVersion", &MenyOnline::OpenUpGameVersion);
    type.Method("ex_online_game", &MenyOnline::ex_online_game);
    type.Method("ButtonpanelRegEn", &MenyOnline::ButtonpanelRegEn);
    type.Method("ButtonpanelRegEx", &MenyOnline::ButtonpanelRegEx);
    type.Method("CheckToggles", &MenyOnline::CheckToggles);
    type.Method("register", &MenyOnline::Register);
    type.Method("VerificationCodUp", &MenyOnline::VerificationCodUp);
    type.Method("ShowVerificationUI", &MenyOnline::ShowVerificationUI);
    type.Method("ShowVerificationUIEx", &MenyOnline::ShowVerificationUIEx);
    type.Method("end_register_and_vhod", &MenyOnline::end_register_and_vhod);
    type.Method("GostevoiAccauntPanelInfoEn", &MenyOnline::GostevoiAccauntPanelInfoEn);
    type.Method("RegisterAsGuestEn", &MenyOnline::RegisterAsGuestEn);
    type.Method("RegisterAsGuestEx", &MenyOnline::RegisterAsGuestEx);
    DescribeRecovery(type);
    DescribeExternal(type);
}

void MenyOnline::OnCreate() {
    Instatnce = *this;
}

void MenyOnline::OnStart() {
    if (_voitiPassword) _voitiPassword->SetContentType(ContentType::Password);
    SceneLoader::HideLoading();
    InstallYandexLoginButton();
}

void MenyOnline::VhodAccayntEn() {
    CancelExternalOAuth();
    SetShown(_panelVhodAccaynt, true);
    SetShown(_panelViborVoiti, false);
}

void MenyOnline::VhodAccayntEx() {
    CancelExternalOAuth();
    SetShown(_panelVhodAccaynt, false);
    SetShown(_panelViborVoiti, true);
}

void MenyOnline::AccountAuthentication() {
    CancelExternalOAuth();
    Log::Info("[Auth UI] Нажата кнопка «Войти».");
    auto& loader = SceneLoader::Instatnce;
    if (!TcpGameClient::Instatnce || !loader) {
        Scenes::Load(kStartScene, LoadMode::Single);
        return;
    }
    LocalEntrance& entrance =
        LocalEntrance::Instatnce ? *LocalEntrance::Instatnce : TcpGameClient::Instatnce->Owner().Add<LocalEntrance>();

    // Neither text is trimmed: a password of spaces is a password.
    const std::string login = TextOf(_voitiLogin);
    const std::string password = TextOf(_voitiPassword);
    if (IsBlank(login)) {
        Log::Info("Введите логин");
        return;
    }
    if (password.empty()) {
        Log::Info("Введите пароль");
        return;
    }

    // The loading panel itself, with no new tip and the busy panel left alone.
    SetShown(loader->loadingPanel, true);
    if (loader->textDiscription) LocalizedText::Bind(*loader->textDiscription, "login.checking_account_access");
    if (loader->progressBar) loader->progressBar->SetValue(kCheckingAccountProgress);

    // False when a sign-in, a change of scene or a return to this scene is under way already.
    if (!entrance.AccountAuthentication(login, password, "") && loader->loadingPanel) {
        loader->loadingPanel->SetActive(false);
    }
}

void MenyOnline::SaveToken(const std::string& token) {
    CancelExternalOAuth();
    if (SceneLoader::Instatnce) SceneLoader::Instatnce->SaveToken(token);
    if (LocalEntrance::Instatnce) LocalEntrance::Instatnce->AccountAuthentication("", "", token);
}

void MenyOnline::conf_passford() {
    if (!_voitiPassword) return;
    const bool masked = _voitiPassword->GetContentType() != ContentType::Plain;
    _voitiPassword->SetContentType(masked ? ContentType::Plain : ContentType::Password);
    if (_even) _even->SetSprite(masked ? _evenEn : _evenEx);
}

void MenyOnline::license_agreement() {
    if (TcpGameClient::Instatnce) ExternalLink::OpenLegal(TcpGameClient::Instatnce->SiteUrl("License_Agreement.html"));
}

void MenyOnline::privacy_Policy() {
    if (TcpGameClient::Instatnce) ExternalLink::OpenLegal(TcpGameClient::Instatnce->SiteUrl("Privacy_Policy.html"));
}

void MenyOnline::OpenUpGameVersion() {
    if (SceneLoader::Instatnce) SceneLoader::Instatnce->OpenUpGameVersion();
}

void MenyOnline::ex_online_game() {
    CancelExternalOAuth();
    if (TcpGameClient::Instatnce) TcpGameClient::Instatnce->Disconnect();
}

void MenyOnline::ShowServerMessage(std::string_view message) {
    if (!SceneLoader::Instatnce) return;
    SceneLoader::Instatnce->InformationPanel(IsBlank(message) ? NoticeText::Of("login.empty_server_response")
                                                              : NoticeText(message));
}

}  // namespace cinder
