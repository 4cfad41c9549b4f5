/*
 * Runs the menu of actions on one player. `Show` keeps the name and opens the panel; an item's
 * handler then calls `TakeTarget`, which hands out the name and closes the menu, and passes the
 * name to the profile, the game client or the social outlet. Since taking the name also forgets
 * it, one opening serves one action. The profile and the client are looked up at the click; where
 * there is none, the menu has closed and nothing more happens.
 */
#include "client/progression/profile/player_context_menu_ui.h"

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/social_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Finds the label even while it is switched off, so a hidden item gets its caption too.
void SetCaption(Button* button, std::string_view key) {
    if (!button) return;
    if (Label* caption = button->Owner().FindInChildren<Label>(Include::Inactive)) LocalizedText::Bind(*caption, key);
}

// Null when the library gives no such control or the control carries no button; the callers test
// the reference afterwards.
Button* AuthoredButton(std::string_view key, const Object& owner) {
    Object* control = UiPrefabLibrary::Control(key, owner);
    return control ? control->Get<Button>() : nullptr;
}

}  // namespace

void PlayerContextMenuUI::Describe(TypeBuilder<PlayerContextMenuUI>& type) {
    type.Field("panel", &PlayerContextMenuUI::panel);
    type.Field("btnProfile", &PlayerContextMenuUI::btnProfile);
    type.Field("btnDuel", &PlayerContextMenuUI::btnDuel);
    type.Field("btnTrade", &PlayerContextMenuUI::btnTrade);
    type.Field("btnMessage", &PlayerContextMenuUI::btnMessage);
    type.Field("btnBlock", &PlayerContextMenuUI::btnBlock);
    type.Field("btnReport", &PlayerContextMenuUI::btnReport);
    type.Field("btnAntiBot", &PlayerContextMenuUI::btnAntiBot);
    type.Field("playerNameText", &PlayerContextMenuUI::playerNameText);
    type.Method("Hide", &PlayerContextMenuUI::Hide);
}

void PlayerContextMenuUI::OnCreate() {
    // The last one made wins.
    Instance = *this;
    // Has to come before `OnEnable`, whose binding passes over a button that is still empty.
    EnsureReportButton();
    Hide();
}

void PlayerContextMenuUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

void PlayerContextMenuUI::EnsureReportButton() {
    // A button set in the layout is kept; only an empty reference is filled from the library, so a
    // repeated call leaves a found button alone.
    if (!btnReport) btnReport = AuthoredButton("ContextReport", Owner());
    if (!btnAntiBot) btnAntiBot = AuthoredButton("ContextAntiBot", Owner());
    // The anti-bot button is not switched on here, because `Show` decides that by the local
    // player's level.
    if (btnReport) btnReport->Owner().SetActive(true);
}

void PlayerContextMenuUI::OnEnable() {
    // Listening ends when the menu is switched off, so a second enabling binds each item once.
    const auto bind = [this](const Ref<Button>& button, void (PlayerContextMenuUI::*handler)()) {
        if (button) Listen(button->OnClick, [this, handler] { (this->*handler)(); });
    };
    bind(btnProfile, &PlayerContextMenuUI::OnProfileClick);
    bind(btnDuel, &PlayerContextMenuUI::OnDuelClick);
    bind(btnTrade, &PlayerContextMenuUI::OnTradeClick);
    bind(btnMessage, &PlayerContextMenuUI::OnMessageClick);
    bind(btnBlock, &PlayerContextMenuUI::OnBlockClick);
    bind(btnReport, &PlayerContextMenuUI::OnReportClick);
    bind(btnAntiBot, &PlayerContextMenuUI::OnAntiBotClick);
}

bool PlayerContextMenuUI::IsLocalModerator() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    // Without a registry, or at any level other than 1, the answer is no.
    return registry && registry->PlayerAdministrator() == 1;
}

void PlayerContextMenuUI::Show(std::string_view playerName) {
    _targetPlayerName = std::string(playerName);
    // A player's name, which no translation of fixed texts may touch.
    if (playerNameText) playerNameText->SetText(playerName);
    SetCaption(btnReport.Get(), "report.button");
    if (btnAntiBot) {
        // Decided at each opening, so a change of level shows when the menu next opens.
        btnAntiBot->Owner().SetActive(IsLocalModerator());
        SetCaption(btnAntiBot.Get(), "antibot.mod_button");
    }
    SetShown(panel, true);
}

void PlayerContextMenuUI::Hide() {
    SetShown(panel, false);
    // Forgotten together with the panel, so a late click finds no target in `TakeTarget`.
    _targetPlayerName.reset();
}

bool PlayerContextMenuUI::IsShown() const {
    return panel && panel->IsActiveSelf();
}

std::optional<std::string> PlayerContextMenuUI::TakeTarget() {
    if (!_targetPlayerName || IsBlank(*_targetPlayerName)) return std::nullopt;
    // Copied before `Hide`, which resets the field that the name is read from.
    std::string name = *_targetPlayerName;
    Hide();
    return name;
}

void PlayerContextMenuUI::OnProfileClick() {
    const std::optional<std::string> name = TakeTarget();
    if (!name) return;
    // The journal is opened before its profile panel, and the request goes out last, only when
    // there is a `ProfileUi` to show the reply.
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ButtonJournalEn();
    if (ProfileUi* profile = ProfileUi::Instance.Get()) {
        profile->ButtonPanelProfilInformationEn();
        ProfileUi::FetchPlayerInfo(*name);
    }
}

void PlayerContextMenuUI::OnDuelClick() {
    const std::optional<std::string> name = TakeTarget();
    if (!name) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendDuelInvite(*name);
}

void PlayerContextMenuUI::OnTradeClick() {
    const std::optional<std::string> name = TakeTarget();
    if (!name) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendTradeInvite(*name);
}

void PlayerContextMenuUI::OnMessageClick() {
    if (const std::optional<std::string> name = TakeTarget()) Service<SocialOutlet>().OpenConversationWith(*name);
}

void PlayerContextMenuUI::OnBlockClick() {
    const std::optional<std::string> name = TakeTarget();
    if (!name) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendBlockPlayer(*name);
}

void PlayerContextMenuUI::OnReportClick() {
    if (const std::optional<std::string> name = TakeTarget()) Service<SocialOutlet>().OpenReport(*name);
}

void PlayerContextMenuUI::OnAntiBotClick() {
    const std::optional<std::string> name = TakeTarget();
    if (!name) return;
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->SendAdminAntiBotCheck(*name);
}

}  // namespace cinder
