/*
 * Gives the clan windows their access to the journal, the HUD, the player registry and the open
 * profile. Each function looks its object up anew at every call and keeps nothing in between. If
 * the object does not exist, an action does nothing and a getter returns an empty string. Callers
 * therefore need no null check, but cannot tell a missing object from an empty name.
 */
#include "client/social/clans/clans_ui_parts.h"

#include "base/text.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"

namespace cinder::ClanParts {

void ShowLoading() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ShowLoading();
}

void HideLoading() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->HideLoading();
}

void HideJournalNeighbours() {
    JournalUI* journal = JournalUI::Instance.Get();
    if (!journal) return;
    for (const JournalTab tab : {JournalTab::Profile, JournalTab::Friend, JournalTab::Group}) {
        journal->Sheet().Page(tab).SetActive(false);
    }
}

void ShowJournalInformation(const NoticeText& text) {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->PanelYvedJournalEn(text);
}

void HudNotice(const NoticeText& text) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->YvedCanvasPanelEn(text);
}

void HudNotification(const NoticeText& text) {
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->ShowNotification(text);
}

std::string RegistryClanName() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry ? registry->clan_name : std::string();
}

// Changes only the client's copy; nothing is sent from here, so callers set it after the server's
// reply.
void SetRegistryClanName(std::string_view name) {
    if (PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get()) registry->clan_name = name;
}

std::string ProfileShownName() {
    const ProfileUi* profile = ProfileUi::Instance.Get();
    return profile ? profile->ShownName() : std::string();
}

}  // namespace cinder::ClanParts
