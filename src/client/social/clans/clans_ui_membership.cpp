// Founding, deleting, joining and leaving a clan, the list of clans, invitations and expulsions.

#include <array>

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/social/clans/clan_name_clickable.h"
#include "client/social/clans/clans_ui.h"
#include "client/social/clans/clans_ui_parts.h"
#include "engine/scene/object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/social/clan.h"

namespace cinder {
namespace {

// Spellings under which a card's accept button may be found, tried in this order. They are matched
// exactly, so each must stay as the object in the prefab is named, odd spelling included.
constexpr std::array<std::string_view, 4> kAcceptNames = {"Кнокпа принять", "Кнопка принять", "Accept", "ButtonAccept"};
// The counterpart for refusing. A name standing in both lists would tie accepting and rejecting to
// the same button.
constexpr std::array<std::string_view, 4> kRejectNames = {"Кнокпа отклонить", "Кнопка отклонить", "Reject",
                                                          "ButtonReject"};

/// What the founding form says of the server's refusals it knows.
std::string CreateFailureText(std::string_view text) {
    // Refusals are matched by their whole text, numbers included. If the server's wording differs
    // by one character, the entry no longer matches and the player reads the server's own text in
    // place of the translated one.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kKnown = {{
        {"Вы уже состоите в клане", "clan.already_in_clan"},
        {"Имя клана должно содержать от 5 до 15 символов и не должно содержать пробелов", "clan.invalid_name"},
        {"Клан с таким именем уже существует", "clan.name_taken"},
        {"Для создания клана требуется 5000 золота", "clan.need_gold_to_create"},
        {"Уровень для создания клана должен быть не ниже 10", "clan.need_level_to_create"},
    }};
    for (const auto& [server, key] : kKnown) {
        if (text == server) return std::string(key);
    }
    // An empty key means the refusal is unknown; ShowCreateFailure then falls back to the text
    // itself.
    return {};
}

// Searches in two passes. The first asks for each name in turn, so the order of the list decides
// which button wins. The second walks the whole tree, inactive objects included, and accepts any
// of the names. Returns null when neither pass meets a named object that carries a Button.
Button* FindInviteButton(const Object& item, const std::array<std::string_view, 4>& names) {
    for (const std::string_view name : names) {
        if (const Object* child = item.Find(name)) {
            if (Button* button = child->Get<Button>()) return button;
        }
    }
    Button* found = nullptr;
    item.VisitTree(Include::Inactive, [&](const Object& object) {
        // A matching name without a Button leaves found null and answers false, just as a foreign
        // name does, so it does not count as a hit.
        if (std::ranges::find(names, object.Name()) == names.end()) return false;
        found = object.Get<Button>();
        return found != nullptr;
    });
    return found;
}

// The object's own label takes precedence over those below it. The result is null when there is
// none, so callers have to check it.
Label* FirstText(const Object& item) {
    if (Label* own = item.Get<Label>()) return own;
    return item.FindInChildren<Label>(Include::Inactive);
}

// A field that is not set reads as an empty text, which DeleteClan treats the same as nothing
// typed.
std::string InputText(const Ref<InputField>& input) {
    return input ? input->Text() : std::string();
}

}  // namespace

// Founding ------------------------------------------------------------------------------------------------------

void ClansUI::clans_create() {
    // The form takes the place of the page or the list, which would otherwise stand below it, their lower buttons
    // pushed out of the journal.
    SetActiveSafe(panel_my_clan, false);
    SetActiveSafe(panel_spisok_clan, false);
    SetActiveSafe(panel_create_clan, true);
    RefreshSection();
}

// Sends the name exactly as typed, without trimming or a length check; the rules on names are the
// server's, and its refusal comes back through OnCreateClanResponse.
void ClansUI::ClanCreat() {
    TcpGameClient* client = TcpGameClient::Connected();
    // The text is translated here because ShowCreateFailure expects a finished text or a server's
    // refusal. A bare key would match no known refusal and be handed on as if the server had
    // written it.
    if (!client) return ShowCreateFailure(L::T("clan.net_unavailable"));
    client->Send(CreateClanMsg{.Name = InputText(clanNameInputField)});
}

void ClansUI::OnCreateClanResponse(const CreateClanResponse& reply) {
    if (!reply.Ok) return ShowCreateFailure(reply.Error.empty() ? L::T("clan.create_error") : reply.Error);
    // The name is stored in both places before the journal tab is opened; opened earlier, the tab
    // would come up while both still held the old value.
    currentClanName = reply.Name;
    ClanParts::SetRegistryClanName(reply.Name);
    // The field and the message line are emptied along with the success, so that the form does not
    // keep the last name or refusal for its next opening.
    if (clanNameInputField) clanNameInputField->SetText("");
    ClanParts::SetPlain(information_create_clan, "");
    SetActiveSafe(panel_create_clan, false);
    SetActiveSafe(panel_spisok_clan, false);
    OpenJournalClanTab();
    ClanParts::HudNotice(NoticeText::Of("clan.created_toast", reply.Name));
}

// Turns a known refusal into a localization key and binds the label to it. For example, "Клан с
// таким именем уже существует" becomes clan.name_taken. Any other text goes to the label through
// ShowFromServer.
void ClansUI::ShowCreateFailure(std::string_view text) {
    const std::string key = CreateFailureText(text);
    if (key.empty()) {
        if (information_create_clan) {
            LocalizedText::ShowFromServer(*information_create_clan, std::string(text));
        }
    } else {
        ClanParts::Say(information_create_clan, key);
    }
}

// Deleting -------------------------------------------------------------------------------------------------------

void ClansUI::panel_delet_clan() {
    // The deletion question and the applications panel exclude each other: this shows the first
    // and hides the second, and OnClanRequestsResponse does the reverse.
    SetActiveSafe(panel_clan_delet, true);
    SetActiveSafe(panel_clan_application_player, false);
}

// Asks the player to type the clan's name before the request goes out. Both names are trimmed, so
// for a clan "Wolves" the input " Wolves " passes while "wolves" is refused. DeleteClanMsg carries
// no name, so the typed text goes no further than this comparison.
void ClansUI::DeleteClan() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    const std::string typed = Trim(InputText(name_clan_delet));
    const std::string own = Trim(ClanParts::RegistryClanName());
    // Has to come before the comparison: RegistryClanName is empty without a registry or a clan,
    // and an empty input would then count as equal and send the request.
    if (typed.empty()) return ClanParts::HudNotice(NoticeText::Of("clan.confirm_delete_name"));
    // Letter for letter: a name in other letters is not the clan's.
    if (typed != own) return ClanParts::HudNotice(NoticeText::Of("clan.wrong_delete_name"));
    client->Send(DeleteClanMsg{});
}

void ClansUI::OnDeleteClanResponse(const DeleteClanResponse& reply) {
    // A refusal leaves the stored names and the open panels as they are, so the player can try
    // again from the same place.
    if (!reply.Ok) {
        ClanParts::ShowJournalInformation(reply.Error.empty() ? NoticeText::Of("clan.delete_error")
                                                              : NoticeText::FromServer(reply.Error));
        return;
    }
    // Both copies of the name are cleared before the tab is reopened, the same order as after
    // founding.
    currentClanName.clear();
    ClanParts::SetRegistryClanName("");
    for (const Ref<Object>& panel : {panel_my_clan, panel_info_clan, panel_clan_player, panel_clan_delet,
                                     panel_delete_clan, panelInformationClanAll}) {
        SetActiveSafe(panel, false);
    }
    OpenJournalClanTab();
    ClanParts::HudNotice(NoticeText::Of("clan.deleted_toast"));
}

// Joining and leaving --------------------------------------------------------------------------------------------

void ClansUI::JoinClan() {
    // Asks for the clan that ShownClanName gives, not for currentClanName, which is the name
    // stored when the player founds a clan or accepts an invitation.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(JoinClanMsg{.Name = ShownClanName()});
}

// Only shows the answer. Neither currentClanName nor the registry changes here, so an answer to a
// request to join does not by itself make the player a member on this side.
void ClansUI::OnJoinClanResponse(std::string_view info) {
    ShowClanNotice(NoticeText::FromServer(info));
}

// Leaving takes three steps: the question here, the request in leave_the_clan, and the closing in
// OnLeaveClanResponse. The box is asked for under this object, the same owner that CloseFor is
// given later; with another owner the two would not refer to the same box.
void ClansUI::leave_the_clan_podtver() {
    // A yes only sends: the question stays until the server lets the player go.
    ConfirmationBox::Ask(
        *this,
        {.textKey = "clan.leave_confirm",
         .confirmKey = "clan.leave_button",
         .cancelKey = "clan.buff_no",
         .isDangerous = true,
         .yesCloses = false},
        [this] { leave_the_clan(); }, [this] { panel_info_clan_ex(); });
}

void ClansUI::panel_info_clan_ex() {
    SetActiveSafe(panelInformationClanAll, false);
}

void ClansUI::leave_the_clan() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(LeaveClanMsg{});
}

void ClansUI::OnLeaveClanResponse(const LeaveClanResponse& reply) {
    // On a refusal the question stays open, so the player can press yes again or cancel.
    if (!reply.Ok) return;
    // The box was opened with yesCloses off, so it has to be closed here once the server has
    // agreed.
    ConfirmationBox::CloseFor(*this);
    SetActiveSafe(panelInformationClanAll, false);
    SetActiveSafe(panel_clans, false);
    // The registry learns the clan that the player is left without from the owner's state.
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->OpenTab(JournalTab::Profile);
}

// The list of clans ----------------------------------------------------------------------------------------------

void ClansUI::clans_spisok() {
    // Opens the list and asks for its rows. Old rows are removed when asking, so a previous list
    // does not stand there as if it were current while the reply is on its way.
    SetActiveSafe(panel_spisok_clan, true);
    SetActiveSafe(panel_my_clan, false);
    SetActiveSafe(panel_create_clan, false);
    RefreshSection();
    if (buttonParent2) {
        // Counting down keeps the indexes still to be visited valid even if a destroyed child
        // leaves its parent at once.
        for (int index = buttonParent2->ChildCount() - 1; index >= 0; --index) {
            Object& child = buttonParent2->Child(index);
            // The template may lie among the rows under the same parent. It has to survive, since
            // OnClansListResponse clones it for each name.
            if (&child != buttonPrefabClanList.Get()) child.Destroy();
        }
    }
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(ClansListMsg{});
}

// The reply is a list of names parted by commas: "Alpha,Bravo" gives two rows, and pressing the
// first calls ClanInfo with "Alpha". An empty reply leaves the list empty.
void ClansUI::OnClansListResponse(std::string_view info) {
    if (!buttonParent2 || !buttonPrefabClanList) return;
    // Each reply stands for the whole list, so that two asks before the first reply list no clan twice.
    for (int index = buttonParent2->ChildCount() - 1; index >= 0; --index) {
        Object& child = buttonParent2->Child(index);
        if (&child != buttonPrefabClanList.Get()) child.Destroy();
    }
    if (info.empty()) {
        Log::Info("Кланов нету");
        return;
    }
    for (const std::string& name : Split(info, ',')) {
        Object& row = buttonPrefabClanList->Clone(buttonParent2.Get());
        row.SetName("Row");
        // Switched on explicitly, so that the row shows whether or not the template itself is
        // active.
        row.SetActive(true);
        if (Label* text = FirstText(row)) text->SetText(name);
        // The name is captured by value: the loop's string is gone after its pass, while the press
        // comes later.
        if (Button* button = row.Get<Button>()) button->OnClick.Subscribe(row, [this, name] { ClanInfo(name); });
    }
}

// Invitations ----------------------------------------------------------------------------------------------------

void ClansUI::InvitePlayerToClanFromProfile() {
    const std::string name = ClanParts::ProfileShownName();
    // The loading sign is shown only under the conditions on which InvitePlayerToClan really
    // sends. OnClanInviteResponse is what hides it, so without a request nothing would take it
    // away.
    if (!IsBlank(name) && TcpGameClient::Connected()) ClanParts::ShowLoading();
    InvitePlayerToClan(name);
}

void ClansUI::InvitePlayerToClan(std::string_view inviteeName) {
    if (IsBlank(inviteeName)) return;
    if (TcpGameClient* client = TcpGameClient::Connected())
        client->Send(ClanInviteRequest{.InviteeName = std::string(inviteeName)});
}

void ClansUI::OnClanInviteResponse(const ClanInviteResponse& reply) {
    // Hidden before the text is looked at, so that a reply without one still ends the loading
    // sign.
    ClanParts::HideLoading();
    if (!IsBlank(reply.Info)) ShowClanNotice(NoticeText::FromServer(reply.Info));
}

// Shows an invitation as up to two cards, one in the HUD's stack and one in the clan panel, each
// kept in its own map under the clan's name. While either card is live, another invitation from
// the same clan is ignored, even if a different member sent it.
void ClansUI::OnClanInviteNotification(const ClanInviteNotification& notification) {
    const std::string& clan = notification.ClanName;
    // An entry alone is not enough: its Ref must still be set. An entry whose object is gone lets
    // the new invitation through and is overwritten below.
    const auto live = [&](const std::map<std::string, Ref<Object>>& items) {
        const auto found = items.find(clan);
        return found != items.end() && found->second;
    };
    if (live(_activeDynamicClanInvites) || live(_activePanelClanInvites)) return;

    FindHudInviteStack();
    Object* prefab = buttonDinamickPrefabMassageClan.Get();
    Object* parent = buttonDinamickParentMassageClan.Get();
    // Prefab and parent fall back separately, so the clan's own prefab can be placed under the
    // group invitations' parent, or the other way round.
    if (!prefab || !parent) {
        if (const InviteTemplate shared = GroupInviteTemplate()) {
            if (!prefab) prefab = shared.prefab;
            if (!parent) parent = shared.parent;
        }
    }
    if (Object* item = CreateClanInviteButton(prefab, parent, notification.InviterName, clan))
        _activeDynamicClanInvites[clan] = *item;
    // The parent is compared after the fallback. If both places turn out to be the same one, the
    // second card is left out, as it would repeat the first in the same stack.
    if (buttonPrefabMassageClan && buttonParentMassageClan && buttonParentMassageClan.Get() != parent) {
        if (Object* item = CreateClanInviteButton(buttonPrefabMassageClan.Get(), buttonParentMassageClan.Get(),
                                                  notification.InviterName, clan))
            _activePanelClanInvites[clan] = *item;
    }
}

// Clones a card, fills in its text and ties its buttons to RespondToClanInvite. The caller stores
// the result in one of the two maps, as RemoveClanInviteByName finds the cards only there. Null
// when the prefab or the parent is missing.
Object* ClansUI::CreateClanInviteButton(Object* prefab, Object* parent, std::string_view inviter,
                                        std::string_view clan) {
    if (!prefab || !parent) return nullptr;
    Object& item = prefab->Clone(parent);
    item.SetActive(true);
    if (Label* text = FirstText(item)) {
        LocalizedText::Bind(*text, "clan.invite_text").SetArgs(std::string(inviter), std::string(clan));
    }
    Button* accept = FindInviteButton(item, kAcceptNames);
    Button* reject = FindInviteButton(item, kRejectNames);
    // A copy for the handlers, which run after the caller's string may be gone.
    const std::string name(clan);
    if (accept) {
        // Handlers that came along with the prefab are reset first, so that a press answers this
        // clan's invitation and does nothing else. The reject button below is treated likewise.
        accept->OnClick.Reset();
        accept->OnClick.Subscribe(item, [this, name] { RespondToClanInvite(name, true); });
    }
    if (reject) {
        reject->OnClick.Reset();
        reject->OnClick.Subscribe(item, [this, name] { RespondToClanInvite(name, false); });
    }
    // The card's own button works only when neither accept nor reject was found. If even one of
    // them exists, the card as a whole does not react to a press.
    if (Button* own = item.Get<Button>()) own->SetInteractable(!accept && !reject);
    return &item;
}

// Takes the card away at once instead of waiting for the server. OnClanInviteDecisionResponse
// later removes by the same name again, which is harmless because a missing entry is skipped.
void ClansUI::RespondToClanInvite(std::string_view clanName, bool accept) {
    if (!IsBlank(clanName)) {
        if (TcpGameClient* client = TcpGameClient::Connected())
            client->Send(ClanInviteDecisionMsg{.ClanName = std::string(clanName), .Accept = accept});
    }
    RemoveClanInviteByName(clanName);
}

void ClansUI::clan_invite_close(std::string_view clanName) {
    RemoveClanInviteByName(clanName);
}

// Removes the clan's card from both maps, matching the name letter for letter. An absent entry or
// an object already gone is no error, so it may be called repeatedly for one clan.
void ClansUI::RemoveClanInviteByName(std::string_view clan) {
    for (auto* items : {&_activeDynamicClanInvites, &_activePanelClanInvites}) {
        const auto found = items->find(std::string(clan));
        if (found == items->end()) continue;
        // Destroyed before the entry is erased, since the entry holds the Ref through which the
        // card is reached.
        if (found->second) found->second->Destroy();
        items->erase(found);
    }
}

void ClansUI::OnClanInviteDecisionResponse(const ClanInviteDecisionResponse& reply) {
    if (!IsBlank(reply.Info)) {
        // The card he answered lies over the world: while the clan page is out of sight the answer comes over the
        // world too, where it waited unseen on the page and was gone by the time he opened it.
        const NoticeText notice = NoticeText::FromServer(reply.Info);
        if (panel_clans && panel_clans->IsActive()) {
            ShowClanNotice(notice);
        } else {
            ClanParts::HudNotice(notice);
        }
    }
    // Without a clan's name there is no card to look up and no clan to enter, so only the notice
    // above is shown.
    if (IsBlank(reply.ClanName)) return;
    RemoveClanInviteByName(reply.ClanName);
    // For a declined invitation the work ends with the card. What follows enters the clan: the
    // name is stored first, then the page is shown and its data asked for.
    if (!reply.Accept) return;
    currentClanName = reply.ClanName;
    ClanParts::SetRegistryClanName(reply.ClanName);
    SetActiveSafe(panel_my_clan, true);
    RefreshSection();
    Log::Info("[ClansUI] Принято приглашение в клан {}", reply.ClanName);
    ClanInfo(reply.ClanName);
}

// Expulsion ------------------------------------------------------------------------------------------------------

void ClansUI::KickPlayerFromClanFromProfile() {
    const std::string name = ClanParts::ProfileShownName();
    // The same pairing as for invitations: the loading sign appears only if KickPlayerFromClan
    // will send, because OnClanKickResponse is what hides it.
    if (!IsBlank(name) && TcpGameClient::Connected()) ClanParts::ShowLoading();
    KickPlayerFromClan(name);
}

void ClansUI::KickPlayerFromClan(std::string_view memberName) {
    if (IsBlank(memberName)) return;
    if (TcpGameClient* client = TcpGameClient::Connected())
        client->Send(ClanKickMsg{.MemberName = std::string(memberName)});
}

void ClansUI::OnClanKickResponse(const ClanKickResponse& reply) {
    ClanParts::HideLoading();
    if (!IsBlank(reply.Info)) ShowClanNotice(NoticeText::FromServer(reply.Info));
    if (!reply.Ok) return;
    // An open member list is loaded anew so that the expelled player drops out of it; a closed one
    // is left alone.
    if (panel_clan_player && panel_clan_player->IsActiveSelf()) ClanReitingMembers();
    ProfileUi* profile = ProfileUi::Instance.Get();
    if (!profile) return;
    // Another profile may have been opened since the expulsion was asked for: that one keeps its clan line.
    const std::string shown = Trim(profile->ShownName());
    // Compared without outer spaces and regardless of case, so "Raven " matches a shown "raven". A
    // reply that names nobody is taken to mean the shown profile.
    if (!IsBlank(reply.MemberName) && !EqualsIgnoreCase(Trim(reply.MemberName), shown)) return;
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get(); hud && hud->clan_text_profil) {
        Label& clan = *hud->clan_text_profil;
        // The line's text and its click target change together; otherwise the line would say that
        // there is no clan while still leading to the old one.
        LocalizedText::Bind(clan, "clan.profile_none");
        ClanNameClickable::SetupOn(clan, "");
    }
    // Runs even when the HUD or its clan line is missing, as the buttons belong to the profile and
    // not to the HUD.
    profile->HideClanButtons();
}

}  // namespace cinder
