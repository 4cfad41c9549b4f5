// A guest account made permanent: a login, a password and an e-mail, confirmed by a code sent to that address.
#include <chrono>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/localization/l.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/signin/sign_in_replies.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr Seconds kTimeout = 10s;
constexpr std::string_view kBindScript = "registration/BindAccount.php";
constexpr std::string_view kVerifyScript = "registration/VerifyBinding.php";
/// The one answer that makes the account permanent.
constexpr std::string_view kBoundMessage = "Аккаунт успешно привязан";

/// What came back, for the log. The form is not logged, and a token in the reply is hidden.
void LogExchange(const std::string& url, const HttpResponse& response) {
    Log::Info("URL: {}", url);
    Log::Info("Result: {} | Code: {} | Error: {}", static_cast<int>(response.outcome), response.status,
              response.errorText);
    Log::Info("Text: {}", SignInReplies::MaskTokens(response.Text()));
}

}  // namespace

void MenyOnline_1::DescribeBinding(TypeBuilder<MenyOnline_1>& type) {
    type.Field("loginInput", &MenyOnline_1::_loginInput);
    type.Field("passvordInput", &MenyOnline_1::_passvordInput);
    type.Field("emailInput1", &MenyOnline_1::_emailInput1);
    type.Field("panelPrivizka", &MenyOnline_1::_panelPrivizka);
    type.Field("panelCodVerefication", &MenyOnline_1::_panelCodVerefication);
    type.Field("verefication_cod", &MenyOnline_1::_vereficationCod);

    type.Method("ButtonPanelPrivEn", &MenyOnline_1::ButtonPanelPrivEn);
    type.Method("ButtonPanelPrivEx", &MenyOnline_1::ButtonPanelPrivEx);
    type.Method("PrivizkaUp", &MenyOnline_1::PrivizkaUp);
    type.Method("VerificationCodUp", &MenyOnline_1::VerificationCodUp);
    type.Method("ShowVerificationUIEx", &MenyOnline_1::ShowVerificationUIEx);
}

void MenyOnline_1::ButtonPanelPrivEn() {
    SetShown(_panelPrivizka, true);
}

void MenyOnline_1::ButtonPanelPrivEx() {
    SetShown(_panelPrivizka, false);
}

void MenyOnline_1::ShowVerificationUI() {
    SetShown(_panelCodVerefication, true);
    SetShown(_panelPrivizka, false);
}

void MenyOnline_1::ShowVerificationUIEx() {
    SetShown(_panelCodVerefication, false);
}

void MenyOnline_1::PrivizkaUp() {
    // As typed: checking them is the server's.
    const std::string token = SceneLoader::SavedToken();
    StartRoutine(BindAccount(token, TextOf(_loginInput), TextOf(_passvordInput), TextOf(_emailInput1)));
}

Routine MenyOnline_1::BindAccount(std::string token, std::string login, std::string password, std::string email) {
    const std::string url = TcpGameClient::ScriptUrl(kBindScript);
    const HttpResponse response = co_await Fetch({
        .url = url,
        .form = Form{{"token", token}, {"login", login}, {"password", password}, {"email", email}},
        .timeout = kTimeout,
    });
    LogExchange(url, response);
    const auto reply = FromJson<BindingResponse>(response.Text());
    if (!reply) {
        Log::Error("Ошибка парсинга: {}\nТекст: {}", reply.error(), SignInReplies::MaskTokens(response.Text()));
        YvedPanelInformationEn(NoticeText::Of("account.processing_error"));
        co_return;
    }
    if (reply->status != "success") {
        YvedPanelInformationEn(reply->message);
        co_return;
    }
    Service<Preferences>().SetInt(kPendingBindingKey, reply->pending_id);
    ShowVerificationUI();
}

void MenyOnline_1::VerificationCodUp() {
    const std::string code = TextOf(_vereficationCod);
    if (code.empty()) {
        YvedPanelInformationEn(NoticeText::Of("account.enter_code"));
        return;
    }
    StartRoutine(VerifyBinding(code));
}

Routine MenyOnline_1::VerifyBinding(std::string code) {
    const std::string url = TcpGameClient::ScriptUrl(kVerifyScript);
    const HttpResponse response = co_await Fetch({.url = url, .form = Form{{"code", code}}, .timeout = kTimeout});
    LogExchange(url, response);
    if (!response.IsSuccess()) {
        YvedPanelInformationEn(NoticeText::Of("account.connection_error_retry"));
        co_return;
    }
    const auto reply = FromJson<BindingResponse>(response.Text());
    if (!reply) {
        Log::Error("Ошибка парсинга: {}\nТекст: {}", reply.error(), SignInReplies::MaskTokens(response.Text()));
        YvedPanelInformationEn(NoticeText::Of("account.processing_error"));
        co_return;
    }
    if (reply->status == "success" && reply->message == kBoundMessage) {
        if (auto& entrance = LocalEntrance::Instatnce) {
            entrance->email = TextOf(_emailInput1);
            entrance->is_guest = 0;
        }
        RefreshAccountButtonColor();
        PanelAccountEn();
        ShowVerificationUIEx();
    }
    YvedPanelInformationEn(reply->message);
}

}  // namespace cinder
