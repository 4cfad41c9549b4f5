// Character deletion: scheduled on the web API, carried out by the server after a wait, and cancelled until then.
#include <algorithm>
#include <chrono>

#include "base/json.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notice_text.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/startup/characters/character_texts.h"
#include "client/startup/characters/meny_online_1.h"
#include "client/startup/connection/character_deletion_state.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/loading/scene_loader.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

// Schedules or cancels the deletion of the selected character through one web script, and brings
// the menu in line with its answer. DeletePlayerEn and the restore question both lead to
// StartDeletePlayer, which posts "schedule" or "cancel" from a coroutine; a successful reply goes
// to informationDeletPlayer. The pending state lives in LocalEntrance and is read again at each
// decision, which is why one button can offer either deletion or restoring. The reply is stored
// there first, and the countdown and button are redrawn from it afterwards.
constexpr std::string_view kDeleteScript = "DeletPlayer/delet_player.php";
constexpr Seconds kDeleteTimeout = 10s;
constexpr int kNotFound = 404;
constexpr float kDeletionProgress = 0.35f;
/// The restore question is as narrow as the list, and stands over it.
constexpr float kRestoreQuestionWidth = 340;
constexpr Vec2 kRestoreQuestionOffset{-274, 0};

/// The answer of the deletion script ("удалить игрока").
struct ApiResponseDeletPlayer {
    bool success = false;
    std::string message;
    std::string action;
    int32_t player_id = 0;
    bool delete_pending = false;
    std::string delete_requested_at_utc;
    std::string delete_scheduled_at_utc;
    int64_t delete_seconds_remaining = 0;

    static void Fields(auto& field, auto& self) {
        field("success", self.success);
        field("message", self.message);
        field("action", self.action);
        field("player_id", self.player_id);
        // The four delete_ members are not listed above; they are left to DeletionFields, which is
        // given the whole struct.
        DeletionFields(field, self);
    }
};

// A stored state whose delete_pending is false counts as no deletion, so callers may treat a value
// here as "can be restored". Without LocalEntrance the answer is also empty.
std::optional<CharacterDeletionState> PendingDeletionOf(int32_t playerId) {
    if (!LocalEntrance::Instatnce) return std::nullopt;
    auto state = LocalEntrance::Instatnce->GetCharacterDeletionState(playerId);
    return state && state->delete_pending ? state : std::nullopt;
}

}  // namespace

void MenyOnline_1::DescribeDeletion(TypeBuilder<MenyOnline_1>& type) {
    type.Field("idPlayerOnDelete", &MenyOnline_1::_idPlayerOnDelete);
    type.Field("panelDeletPersonag", &MenyOnline_1::_panelDeletPersonag);
    type.Field("deleteActionButtonText", &MenyOnline_1::_deleteActionButtonText);
    type.Field("deleteActionButtonImage", &MenyOnline_1::_deleteActionButtonImage);

    type.Method("PanelDeleteEn", &MenyOnline_1::PanelDeleteEn);
    type.Method("PanelDeleteEx", &MenyOnline_1::PanelDeleteEx);
    type.Method("DeletePlayerEn", &MenyOnline_1::DeletePlayerEn);
}

Color MenyOnline_1::ThemeDeleteActionNormalColor() {
    return JournalPalette::Danger();
}

Color MenyOnline_1::ThemeDeleteActionRestoreColor() {
    return JournalPalette::Success();
}

// Label and colour come from one reading of the pending state, so they cannot disagree. Either
// control may be missing from the scene, and the other is still updated.
void MenyOnline_1::UpdateDeleteActionButtonText(const CharacterData& character) {
    const bool pending = PendingDeletionOf(character.player_id).has_value();
    if (_deleteActionButtonText) {
        LocalizedText::Bind(*_deleteActionButtonText, pending ? "menu.restore_button" : "menu.delete_button");
    }
    if (_deleteActionButtonImage) {
        _deleteActionButtonImage->SetColor(pending ? ThemeDeleteActionRestoreColor() : ThemeDeleteActionNormalColor());
    }
}

void MenyOnline_1::PanelDeleteEn() {
    if (_hasSelectedCharacter) {
        // A character already waiting for deletion gets the restore question in place of the panel
        // that asks for its id. The two windows exclude each other: each branch closes the one it
        // does not open.
        if (const auto state = PendingDeletionOf(_selectedCharacter.player_id)) {
            SetShown(_panelDeletPersonag, false);
            ShowRestoreDeleteConfirm(_selectedCharacter, *state);
            return;
        }
    }
    SetShown(_panelDeletPersonag, true);
    PanelRestoreDeleteConfirmEx();
}

void MenyOnline_1::PanelDeleteEx() {
    SetShown(_panelDeletPersonag, false);
    PanelRestoreDeleteConfirmEx();
}

void MenyOnline_1::ShowRestoreDeleteConfirm(const CharacterData& character, const CharacterDeletionState& state) {
    // The time left is worked out once, when the question opens. The text function holds copies of
    // the name and the seconds, so it can be run again later without the character, but the time
    // it names does not count down.
    const int64_t seconds = CharacterTexts::GetRemainingDeletionSeconds(state, Time::UtcNow());
    const auto question = [name = character.name.value_or(std::string()), seconds] {
        // Zero and negative values, for a wait that has just run out, read as less than a minute;
        // from 1 second upwards the formatter decides.
        const std::string remaining =
            seconds < 1 ? L::T("menu.less_than_minute") : CharacterTexts::FormatRemainingDeletionTime(seconds);
        return L::T("menu.restore_deletion_confirm", name, remaining);
    };
    // Over the list, as the deletion's window stands, so that the character's figure stays in sight beside it.
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "menu.restore_title",
         .text = question,
         .confirmKey = "menu.restore_button",
         .cancelKey = "common.no",
         .width = kRestoreQuestionWidth,
         .offset = kRestoreQuestionOffset,
         .backdropAnswersNo = true},
        [this] { ConfirmRestoreDeleteYes(); }, [this] { ConfirmRestoreDeleteNo(); });
}

void MenyOnline_1::ConfirmRestoreDeleteYes() {
    // The selection is checked again at the answer, because ClearSelection may have run while the
    // question stood open.
    if (!_hasSelectedCharacter) return YvedPanelInformationEn(NoticeText::Of("menu.select_character_first"));
    StartDeletePlayer("cancel");
}

void MenyOnline_1::ConfirmRestoreDeleteNo() {
    PanelRestoreDeleteConfirmEx();
}

void MenyOnline_1::PanelRestoreDeleteConfirmEx() {
    ConfirmationBox::CloseFor(*this);
}

void MenyOnline_1::DeletePlayerEn() {
    if (!_hasSelectedCharacter) return YvedPanelInformationEn(NoticeText::Of("menu.select_character_first"));
    // Exactly as typed: a stray space is a different id.
    const std::string typed = TextOf(_idPlayerOnDelete);
    // The typed id is compared with the id label on the screen, as text and not as a number:
    // "0512" does not match "512". Two empty texts would match, and the blank id is then refused
    // at the start of DeletePlayerCoroutine.
    const std::string shown = _textIdPlayer ? std::string(_textIdPlayer->Text()) : std::string();
    if (typed != shown) return YvedPanelInformationEn(NoticeText::Of("menu.enter_correct_id"));
    // The id was right but the deletion is already scheduled, so restoring is offered and no
    // second "schedule" is sent.
    if (const auto state = PendingDeletionOf(_selectedCharacter.player_id)) {
        return ShowRestoreDeleteConfirm(_selectedCharacter, *state);
    }
    StartDeletePlayer("schedule");
}

void MenyOnline_1::StartDeletePlayer(std::string action) {
    // Id and token are copied before the coroutine starts and passed by value, so a change of
    // selection during the request does not alter what is posted.
    const std::string playerId = _textIdPlayer ? std::string(_textIdPlayer->Text()) : std::string();
    const std::string token = SceneLoader::SavedToken();
    StartRoutine(DeletePlayerCoroutine(playerId, token, std::move(action)));
}

std::vector<std::string> MenyOnline_1::GetDeletePlayerUrls() {
    // Without the client there is no address to ask. The empty list makes the caller's loop run
    // zero times and end with its default failure text.
    if (!TcpGameClient::Instatnce) return {};
    return {TcpGameClient::Instatnce->PhpUrl(kDeleteScript)};
}

// Tries the addresses in order and stops at the first successful HTTP answer. If none succeeds,
// the player sees the failure of the last one tried.
Routine MenyOnline_1::DeletePlayerCoroutine(std::string playerId, std::string token, std::string action) {
    // Checked before the loading display starts, so this exit has no busy state to end.
    if (IsBlank(playerId) || IsBlank(token)) {
        YvedPanelInformationEn(NoticeText::Of("menu.delete_prepare_failed"));
        co_return;
    }
    // Any action other than exactly "cancel" takes the scheduling texts.
    const bool cancelling = action == "cancel";
    if (auto& loader = SceneLoader::Instatnce) {
        loader->StartLoadingInfo(NoticeText::Of(cancelling ? "menu.cancelling_deletion" : "menu.scheduling_deletion"),
                                 kDeletionProgress);
    }
    // This text stays in place when there was no address to try; each failed request below
    // overwrites it.
    NoticeText failure = NoticeText::Of(cancelling ? "menu.cancel_deletion_failed" : "menu.schedule_deletion_failed");

    for (const std::string& url : GetDeletePlayerUrls()) {
        Log::Info("[Удаление] {}: {}", action, url);
        const HttpResponse response = co_await Fetch({
            .url = url,
            .form = Form{{"player_id", playerId}, {"authorizationToken", token}, {"action", action}},
            .timeout = kDeleteTimeout,
        });
        if (response.IsSuccess()) {
            // Both exits after StartLoadingInfo have to end the busy state, this one and the one
            // after the loop.
            SceneLoader::StopBusy();
            informationDeletPlayer(response.Text());
            co_return;
        }
        if (response.outcome == HttpOutcome::CertificateRefused) {
            failure = NoticeText::Of("login.ssl_init_failed");
        } else if (response.status == kNotFound) {
            failure = NoticeText::Of("menu.delete_script_not_found");
        } else {
            failure = NoticeText::Of("menu.delete_error", response.errorText);
        }
    }
    SceneLoader::StopBusy();
    YvedPanelInformationEn(failure);
}

// Reads a reply that HTTP already counts as successful; whether the script did the work is told by
// its own success flag and action.
void MenyOnline_1::informationDeletPlayer(const std::string& reply) {
    std::optional<ApiResponseDeletPlayer> parsed;
    // A blank reply is not parsed at all and ends in the same notice as one that does not read.
    if (!IsBlank(reply)) {
        if (auto read = FromJson<ApiResponseDeletPlayer>(reply)) parsed = *std::move(read);
    }
    if (!parsed) {
        YvedPanelInformationEn(NoticeText::Of("menu.bad_server_response"));
        SetShown(_panelDeletPersonag, false);
        return;
    }
    if (!parsed->success) {
        YvedPanelInformationEn(parsed->message);
        SetShown(_panelDeletPersonag, false);
        return;
    }

    // The reply's id comes first, then the label's. A reply without player_id leaves 0, so a label
    // of "512" gives 512, and a label that is not a number gives 0.
    int32_t id = parsed->player_id;
    if (id < 1) id = ParseInt(_textIdPlayer ? _textIdPlayer->Text() : "").value_or(0);
    auto& entrance = LocalEntrance::Instatnce;

    if (parsed->action == "deleted") {
        YvedPanelInformationEn(parsed->message);
        SetShown(_panelPlayer, false);
        SetShown(_panelDeletPersonag, false);
        // With no usable id, nothing is taken out of the list, but the selection and the panels
        // are still cleared.
        if (id > 0) {
            RemoveButtonById(id);
            if (entrance) {
                std::erase_if(entrance->charactersList,
                              [id](const CharacterData& character) { return character.player_id == id; });
                entrance->ClearCharacterDeletionState(id);
            }
            // Refreshed after the character has left charactersList, so the cell is redrawn from
            // the shortened list.
            RefreshCharacterLimitCell();
        }
        ClearSelection();
        // With the selection gone there is no character to pass to UpdateDeleteActionButtonText,
        // so the button is put back to its delete look directly.
        if (_deleteActionButtonText) LocalizedText::Bind(*_deleteActionButtonText, "menu.delete_button");
        if (_deleteActionButtonImage) _deleteActionButtonImage->SetColor(ThemeDeleteActionNormalColor());
        return;
    }
    // An action other than "scheduled" or "cancelled" changes no stored state; the panel still
    // closes and the message is still shown.
    if (entrance && parsed->action == "scheduled") {
        entrance->SetCharacterDeletionState(id, parsed->delete_pending, parsed->delete_requested_at_utc,
                                            parsed->delete_scheduled_at_utc, parsed->delete_seconds_remaining);
    } else if (entrance && parsed->action == "cancelled") {
        entrance->ClearCharacterDeletionState(id);
    }
    SetShown(_panelDeletPersonag, false);
    // Has to follow the change of state above, or the countdown would be redrawn from the old one.
    UpdateDeleteCountdownUi();
    YvedPanelInformationEn(parsed->message);
}

// Resets the data together with its flag: other methods test _hasSelectedCharacter before they use
// _selectedCharacter.
void MenyOnline_1::ClearSelection() {
    _selectedCharacter = {};
    _hasSelectedCharacter = false;
    // What entering the world and the map browsers read of the selection goes with it.
    _nameUser.clear();
    selectedSceneId = 0;
}

void MenyOnline_1::RemoveButtonById(int32_t playerId) {
    if (const auto label = _characterButtonTexts.find(playerId); label != _characterButtonTexts.end()) {
        // The map entry may hold a reference whose label is gone; the entry is erased all the
        // same.
        if (label->second) {
            Label& text = *label->second;
            // The map keeps the label, while the thing to remove is the button around it. Without
            // a button among the parents, the label's own object is destroyed.
            Button* button = text.Owner().FindInParents<Button>();
            (button ? button->Owner() : text.Owner()).Destroy();
        }
        _characterButtonTexts.erase(label);
    }
    // Done even when no label was found, so the row does not outlive its character.
    _characterRows.erase(playerId);
}

}  // namespace cinder
