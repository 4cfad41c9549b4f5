// Character creation: the look editor with a name, a confirmation, and the game server's answer.
#include <chrono>

#include <fmt/format.h>

#include "base/json.h"
#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/player/look/editor/character_look_editor.h"
#include "client/player/look/editor/player_look_creator.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/characters/server_register_response.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "client/startup/services/error_reporter.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr int kNameLimit = 10;
constexpr float kCreatingProgress = 0.2f;

}  // namespace

void MenyOnline_1::CreateUserToogle() {
    for (const auto* panel : {&_panelAccount, &_panelNews, &_panelCreateNawUser}) {
        if (*panel) (*panel)->SetActive(false);
    }
    OpenCreateCharacterWindow(std::nullopt);
}

void MenyOnline_1::OpenCreateCharacterWindow(std::optional<NoticeText> message) {
    CharacterLookEditor::Options options{
        .title = "characters.create_title",
        .okLabel = "characters.create",
        .askName = true,
        .name = _newCharacterName,
        .namePlaceholder = "characters.name_hint",
        .nameLimit = kNameLimit,
        .message = message,
        .done =
            [this](std::optional<CharacterLook> look, std::string name) {
                _newCharacterLook = std::move(look);
                _newCharacterName = std::move(name);
                if (_nameUsersNew) _nameUsersNew->SetText(_newCharacterName);
                RegisterUserWaithEn();
            },
    };
    PlayerLookCreator::Open(std::move(options), _newCharacterLook, _appearancePanel.Get());
    // Without the editor the name is typed into the confirmation itself, which its failure has opened.
    if (!PlayerLookCreator::IsOpen() && _nameUsersNew && _nameUsersNew->Owner().IsActive()) {
        _nameUsersNew->BeginEditing();
    }
    // The words of a refusal also come as a notice, over the editor that repeats them.
    if (message && !IsBlank(message->Make())) SceneLoader::Inform(*message);
}

void MenyOnline_1::RegisterUserWaithEn() {
    const std::string name = TextOf(_nameUsersNew);
    if (_textInformationWaitCreateUser)
        LocalizedText::Bind(*_textInformationWaitCreateUser, "menu.confirm_create_character").SetArgs(name);
    SetShown(_panelWaitCreateUser, true);
}

void MenyOnline_1::RegisterUserWaithEx() {
    SetShown(_panelWaitCreateUser, false);
    if (_textInformationWaitCreateUser) LocalizedText::Clear(*_textInformationWaitCreateUser);
}

void MenyOnline_1::RegisterUser() {
    RegisterUserWaithEx();
    TcpGameClient* client = TcpGameClient::Connected();
    auto* loader = SceneLoader::Instatnce.Get();
    if (!client) {
        if (loader) loader->InformationPanel(NoticeText::Of("menu.no_connection"));
        return;
    }
    if (loader) loader->StartLoadingInfo(NoticeText::Of("menu.creating_character"), kCreatingProgress);

    const std::string name = TextOf(_nameUsersNew);
    _newCharacterName = name;  // The next attempt starts from it, wherever it was typed.
    const std::string look = _newCharacterLook ? _newCharacterLook->ToNetString() : std::string();
    _registerPending = true;
    _registerTimeout.Stop();
    _registerTimeout =
        After(std::chrono::duration<double>(RegisterResponseTimeoutSeconds), [this] { OnRegisterResponseTimeout(); });
    client->SendRegisterUser(name, loader ? loader->LoadToken() : std::string(), look);
}

void MenyOnline_1::OnRegisterResponseTimeout() {
    if (!_registerPending) return;
    _registerPending = false;
    SceneLoader::Inform(NoticeText::Of("menu.create_character_timeout"));
    ErrorReporter::Report(
        "hang", fmt::format("Создание персонажа: нет ответа сервера за {:.0f} с", RegisterResponseTimeoutSeconds));
}

void MenyOnline_1::Refuse(std::string message) {
    SceneLoader::StopBusy();
    OpenCreateCharacterWindow(NoticeText(message));
}

void MenyOnline_1::RegisterUserInfoClient(const std::string& jsonResponse) {
    // A reply after the time-out still counts.
    _registerPending = false;
    _registerTimeout.Stop();

    const auto reply = FromJson<ServerRegisterResponse>(jsonResponse);
    const bool applicable = reply && (!reply->success || reply->character);
    if (!applicable) {
        const std::string trimmed = Trim(jsonResponse);
        if (trimmed.empty() || trimmed.starts_with('{')) {
            SceneLoader::Inform(NoticeText::Of("menu.server_error"));
            Log::Error("Ошибка: {}\nОтвет сервера: {}", reply ? "the reply names no character" : reply.error(),
                       jsonResponse);
            return;
        }
        // A plain text is the server's refusal.
        return Refuse(trimmed);
    }
    if (!reply->success) return Refuse(reply->message);

    const CharacterData record = NewCharacterRecord(*reply->character);
    if (auto& entrance = LocalEntrance::Instatnce) {
        entrance->ClearCharacterDeletionState(record.player_id);
        entrance->charactersList.push_back(record);
        entrance->characterLooks[record.player_id] = _newCharacterLook ? _newCharacterLook->ToNetString() : "";
    }
    CreateCharacterButton(record);
    RefreshCharacterLimitCell();
    // The new character is the one chosen, ready to play.
    OnButtonClicked(record);

    SetShown(_panelCreateNawUser, false);
    _newCharacterLook.reset();
    _newCharacterName.clear();
    if (auto* loader = SceneLoader::Instatnce.Get()) {
        loader->StopLoadingInfo();
        loader->InformationPanel(reply->message);
    }
}

}  // namespace cinder
