/*
 * Takes a new name from an input field, posts it to a web script and, once the reply says success,
 * carries the new name through the client. Show stores the item's slot and resets the panel,
 * OnConfirm checks the text and starts the request, and the routine does the rest when the reply
 * arrives. A failed request leaves the panel open with a status text and the button usable again.
 * Preferences whose keys contain the character's name are moved to keys with the new one.
 */
#include "client/startup/rename_player_panel.h"

#include <chrono>

#include <fmt/format.h>

#include "base/log.h"
#include "base/text.h"
#include "client/items/inventory/inventory_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/localization/l.h"
#include "client/startup/loading/token_store.h"
#include "engine/platform/storage/preferences.h"
#include "engine/platform/web/http.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

using namespace std::chrono_literals;

constexpr Seconds kRenameTimeout = 10s;
constexpr std::string_view kRenameScript = "player/rename_player.php";

// The character's name is part of the key, so a value stays behind under the old name unless it is
// moved: "Anna" and "inv" give "SortLock_Anna_inv".
std::string SortLockKey(std::string_view name, std::string_view where) {
    return fmt::format("SortLock_{}_{}", name, where);
}

std::string WarehousePageKey(std::string_view name, int page) {
    return fmt::format("sklad_page_name_{}_{}", name, page);
}

std::string TutorialKey(std::string_view name) {
    return fmt::format("EducationAnswered_{}", name);
}

}  // namespace

void RenamePlayerPanel::Describe(TypeBuilder<RenamePlayerPanel>& type) {
    type.Field("panel", &RenamePlayerPanel::_panel);
    type.Field("inputField", &RenamePlayerPanel::_inputField);
    type.Field("confirmButton", &RenamePlayerPanel::_confirmButton);
    type.Field("cancelButton", &RenamePlayerPanel::_cancelButton);
    type.Field("descriptionText", &RenamePlayerPanel::_descriptionText);
    type.Field("statusText", &RenamePlayerPanel::_statusText);
    type.Method("Hide", &RenamePlayerPanel::Hide);
    type.Method("OnConfirm", &RenamePlayerPanel::OnConfirm);
}

void RenamePlayerPanel::OnCreate() {
    // A second panel stops here, so its buttons get no handlers.
    if (!ClaimInstance(Instance, *this)) return;
    if (_confirmButton) _confirmButton->OnClick.Subscribe(*this, [this] { OnConfirm(); });
    if (_cancelButton) _cancelButton->OnClick.Subscribe(*this, [this] { Hide(); });
}

// Remembers the slot for the item request that follows a successful rename, and clears what the
// last opening left. The button has to be made usable here, because a successful rename hides the
// panel with the button still disabled.
void RenamePlayerPanel::Show(SlotType slotType, int32_t slotId, int32_t amount) {
    _slotType = slotType;
    _slotId = slotId;
    _amount = amount;
    if (_inputField) _inputField->SetText("");
    if (_descriptionText) LocalizedText::Bind(*_descriptionText, "rename.prompt");
    if (_statusText) LocalizedText::Clear(*_statusText);
    SetConfirmUsable(true);
    SetShown(_panel, true);
}

void RenamePlayerPanel::Hide() {
    SetShown(_panel, false);
}

void RenamePlayerPanel::SetConfirmUsable(bool usable) {
    if (_confirmButton) _confirmButton->SetInteractable(usable);
}

// Without a status label the text is made once and goes to the log, so the message is not lost.
void RenamePlayerPanel::ShowStatus(std::function<std::string()> make) {
    if (_statusText) {
        LocalizedText::Show(*_statusText, std::move(make));
    } else {
        Log::Warning("[RenamePlayerPanel] {}", make());
    }
}

void RenamePlayerPanel::OnConfirm() {
    // Spaces around the name do not count: " Anna " is sent as "Anna", and a field holding only
    // spaces is treated as empty and sends nothing.
    const std::string name = Trim(TextOf(_inputField));
    if (name.empty()) {
        ShowStatus([] { return L::T("rename.enter_name"); });
        return;
    }
    // Disabled before the request starts, so that a second press cannot send another one while the
    // first is waiting.
    SetConfirmUsable(false);
    StartRoutine(SendRenameRequest(name));
}

std::string RenamePlayerPanel::GetUrl() {
    return TcpGameClient::ScriptUrl(kRenameScript);
}

// Takes the name by value: the routine goes on after OnConfirm has returned and its local string
// is gone.
Routine RenamePlayerPanel::SendRenameRequest(std::string newName) {
    const std::string token = TokenStore::Load().value_or("");
    // Read before the wait, while the registry still has the old name. With no registry it is
    // empty, and MigrateNickPrefs then moves nothing.
    const std::string currentName = PlayerClientRegistry::Instance ? PlayerClientRegistry::Instance->NickName() : "";
    const auto reply = co_await PostForm<RenameResponse>(
        GetUrl(), Form{{"authToken", token}, {"currentName", currentName}, {"newName", newName}}, kRenameTimeout);
    // A reply that came but could not be read gets its own text; every other failure counts as a
    // connection error.
    if (!reply) {
        const bool unreadable = reply.error().outcome == HttpOutcome::InvalidReply;
        ShowStatus([unreadable] { return L::T(unreadable ? "rename.bad_response" : "rename.conn_error"); });
        SetConfirmUsable(true);
        co_return;
    }
    if (reply->status != "success") {
        ShowStatus(
            [message = reply->message] { return message.empty() ? L::T("rename.unknown_error") : L::Srv(message); });
        SetConfirmUsable(true);
        co_return;
    }

    // From here on the name in the reply is used, not the one typed, so every place takes the name
    // the server settled on.
    MigrateNickPrefs(currentName, reply->newName);
    if (PlayerClientRegistry::Instance) PlayerClientRegistry::Instance->SetName(reply->newName);
    if (auto& client = TcpGameClient::Instatnce) {
        client->UpdateCharacterName(reply->newName);
        client->Send(PlayerRenameNotify{.newName = reply->newName});
    }
    // Reached only after a successful reply, so a refused or failed rename does not use up the
    // item.
    if (InventoryUI::Instance)
        InventoryUI::Instance->SendUseItemRequest1(_slotType, _slotId, _amount, false, false, 0, -1, 0);
    Hide();
    Service<NotificationOutlet>().Say("rename.changed", reply->newName);
}

void RenamePlayerPanel::MigrateNickPrefs(std::string_view oldNick, std::string_view newNick) {
    // Equal names must stop here: MoveString would write the value and then remove that same key,
    // losing it.
    if (oldNick.empty() || newNick.empty() || oldNick == newNick) return;
    MoveString(SortLockKey(oldNick, "inv"), SortLockKey(newNick, "inv"));
    MoveString(SortLockKey(oldNick, "sklad"), SortLockKey(newNick, "sklad"));
    // Covers pages 0 to 31. Pages without a stored name are skipped by MoveString.
    for (int page = 0; page < MaxSkladPagesToMigrate; ++page) {
        MoveString(WarehousePageKey(oldNick, page), WarehousePageKey(newNick, page));
    }
    auto& prefs = Service<Preferences>();
    // This value is an integer, so it is moved here and not through MoveString, which reads and
    // writes strings.
    if (const std::string oldKey = TutorialKey(oldNick); prefs.Has(oldKey)) {
        prefs.SetInt(TutorialKey(newNick), prefs.GetInt(oldKey));
        prefs.Remove(oldKey);
    }
}

// Writes the new key before removing the old one. A value already under the new key is replaced,
// but only if the old key exists.
void RenamePlayerPanel::MoveString(const std::string& oldKey, const std::string& newKey) {
    auto& prefs = Service<Preferences>();
    if (!prefs.Has(oldKey)) return;
    prefs.SetString(newKey, prefs.GetString(oldKey));
    prefs.Remove(oldKey);
}

}  // namespace cinder
