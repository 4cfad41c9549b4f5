#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "shared/protocol/message_id.h"

namespace cinder {

class Button;
class ClanRosterView;
class ConfirmationBox;
class Image;
class InputField;
class Label;
struct ClanDonationResponse;
struct ClanInfoResponse;
struct ClanInviteDecisionResponse;
struct ClanInviteNotification;
struct ClanInviteResponse;
struct ClanKickResponse;
struct ClanPrivilegeResponse;
struct ClanRequestDecisionResponse;
struct CreateClanResponse;
struct DeleteClanResponse;
struct LeaveClanResponse;

/// The journal's clan section: the list of clans, the form that founds one, and a clan's page with its tabs
/// (information, members, research, missions, donations, settings, territory), the notice overlay that most replies
/// use and the rank buttons. Which buttons the page offers follows the viewer's role in the shown clan. The server
/// decides everything; most of its replies are Russian texts that the section compares or splits.
///
/// Its parts are set in the authored window; any may be missing unless a step needs it.
class ClansUI final : public Component {
public:
    /// The object name of the applications button among the members panel's ("кладн" is the authors' spelling).
    static constexpr std::string_view ApplicationsButtonName = "Кнопка заявки в кладн";

    static inline Ref<ClansUI> Instance;

    static void Describe(TypeBuilder<ClansUI>& type);

    /// The localization key of a rank's name.
    static std::string_view RankLocKey(std::string_view code);
    /// Shows or hides an object that may be missing, only when its own flag differs.
    static void SetActiveSafe(Object* object, bool shown);
    static void SetActiveSafe(const Ref<Object>& object, bool shown) { SetActiveSafe(object.Get(), shown); }
    /// The first button below `root`, inactive ones included, whose object is named so.
    static Button* FindChildButton(const Object* root, std::string_view name);

    // The skeleton.
    /// Opens a clan's page and asks for it; a blank name leaves the section without a page.
    void ClanInfo(std::string_view name);
    void ClanInfo_1(std::string_view text);
    void OnClanInfoResponse(const ClanInfoResponse& reply);
    /// The journal's clan tab: the player's own clan, or the section without one.
    void ShowOwnClan(std::string_view ownClan);
    /// Hides the whole section, as the journal does when it shows another tab.
    void CloseSection();
    void SetCurrentClanName(std::string_view name) { currentClanName = name; }
    /// Role 0 visitor, 1 member, 2 leader.
    void ApplyClanButtonsByRole(int role);
    void ApplyRosterSummary(int64_t count, const std::optional<std::string>& leader,
                            const std::optional<std::string>& viewerRank);
    /// Clears the tab marks and hides every sub-panel of the page.
    void panel_ex_clan();
    void panel_infor_clan();
    void ShowClanTerritory();
    void ShowClanParticipation();
    void PanelDonationsEn();
    void panel_settings_clan();
    /// The time until the leadership passes on, in the player's language; empty below a second.
    static std::string FormatTransferRemaining(int64_t seconds);
    /// Shows a text in the notice overlay.
    void ShowClanNotice(const NoticeText& text);
    /// Routes the replies of the clan services by their prefix; the rest is a research upgrade's reply.
    void OnClanSkillUpResponse(std::string_view info);
    /// The shown clan's name.
    std::string ShownClanName() const;
    const Ref<ClanRosterView>& Roster() const { return roster; }

    // Membership.
    void clans_create();
    void ClanCreat();
    void OnCreateClanResponse(const CreateClanResponse& reply);
    void panel_delet_clan();
    void DeleteClan();
    void OnDeleteClanResponse(const DeleteClanResponse& reply);
    void JoinClan();
    void OnJoinClanResponse(std::string_view info);
    void leave_the_clan_podtver();
    void panel_info_clan_ex();
    void leave_the_clan();
    void OnLeaveClanResponse(const LeaveClanResponse& reply);
    void clans_spisok();
    void OnClansListResponse(std::string_view info);
    void InvitePlayerToClanFromProfile();
    void InvitePlayerToClan(std::string_view inviteeName);
    void OnClanInviteResponse(const ClanInviteResponse& reply);
    void OnClanInviteNotification(const ClanInviteNotification& notification);
    void RespondToClanInvite(std::string_view clanName, bool accept);
    void clan_invite_close(std::string_view clanName);
    void OnClanInviteDecisionResponse(const ClanInviteDecisionResponse& reply);
    void KickPlayerFromClanFromProfile();
    void KickPlayerFromClan(std::string_view memberName);
    void OnClanKickResponse(const ClanKickResponse& reply);

    // The treasury, research and missions.
    void clan_donations();
    void clan_donations_1();
    void clan_donations_2(std::string_view text);
    /// The treasury that a clan service window was told, on the card while it shows his own clan.
    void ShowOwnTreasury(int32_t gold);
    void OnClanDonationResponse(std::string_view text) { clan_donations_2(text); }
    /// The donation question's no.
    void clan_donations_ex();
    void panel_information_ex();
    void panel_research_clan_en();
    void OnClanResearchResponse(std::string_view info);
    void vibor_navok_healch_clan() { SelectSkill(0); }
    void vibor_navok_damag_clan() { SelectSkill(1); }
    void vibor_navok_regen_clan() { SelectSkill(2); }
    void vibor_navok_player_max_clan() { SelectSkill(3); }
    void Panel_yved_navok_up();
    void up_navok_clan_en();
    void up_navok_clan_ex();
    void up_navok_clan_en_1(std::string_view text);
    void UpClanSkill(std::string_view displayName);
    void panel_mission_clan();
    void OnClanMissionListResponse(std::string_view info);

    // Ranks.
    void panel_privilege_en();
    void panel_privilege_ex();
    void assign_privilege(std::string_view privilege);
    void SendAssignPrivilege(std::string_view playerName, std::string_view privilege);
    void OnClanPrivilegeResponse(const ClanPrivilegeResponse& reply);
    void ShowRanksHelp();
    /// The profile's rank button: the rank panel, for the player the profile shows.
    void ChangeRankFromProfile();

    // The lists without a roster.
    void ClanReitingMembers();
    /// By donations ("Сlans" begins with a Cyrillic С, as the authored buttons call it).
    void СlansReitingDonations();
    void ClanReitingEx();
    void GetRequestsPlayersClan();
    void OnClanMembersResponse(std::string_view info);
    void OnClanDonationsListResponse(std::string_view info);
    void OnClanExpListResponse(std::string_view info);
    void OnClanRequestsResponse(std::string_view info);
    void OnClanRequestDecisionResponse(const ClanRequestDecisionResponse& reply);
    void SendClanRequestResponse(std::string_view name, bool accept);
    /// An application row's buttons: the decision goes out and the row goes at once.
    void AcceptPlayerClan(const std::string& name, Object& row);
    void RejectPlayerClan(const std::string& name, Object& row);

    // The section.
    Ref<Object> panel_clans;
    Ref<Object> panel_reiting;
    Ref<Object> panel_my_clan;
    Ref<Object> panel_create_clan;
    Ref<Object> panel_spisok_clan;
    /// Says what a player without a clan can do, while neither the list, the form nor a page is shown.
    Ref<Object> noClanHint;
    /// The section's buttons that open the list of clans and the founding form, chosen while theirs is shown.
    Ref<Image> clanListButton;
    Ref<Image> clanCreateButton;
    // The page's sub-panels.
    Ref<Object> panel_info_clan;
    Ref<Object> panel_clan_player;
    Ref<Object> panel_clan_delet;
    Ref<Object> panel_clan_mission;
    Ref<Object> panel_clan_research;
    Ref<Object> panel_clan_donations;
    Ref<Object> panel_clan_settings;
    Ref<Object> panel_privilege;
    Ref<Object> clanTerritorySummary;
    Ref<Object> clanParticipation;
    // Tabs and the buttons of each role.
    Ref<Object> btnClanInfo;
    Ref<Object> btnClanMembers;
    Ref<Object> btnClanDonate;
    Ref<Object> btnClanResearch;
    Ref<Object> btnClanBuffs;
    Ref<Object> btnClanTerritory;
    Ref<Object> btnClanSettings;
    Ref<Object> btnClanJoin;
    Ref<Object> btnClanLeave;
    Ref<Object> clanParticipationButton;
    Ref<Object> clanTerritoryTab;
    /// The older layout's groups: the leader's ("lider"), the member's and the visitor's ("posetitel").
    Ref<Object> button_clan_lider;
    Ref<Object> button_clan_player;
    Ref<Object> button_clan_posetitel;
    // The page's texts.
    Ref<Label> name_text_clan;
    Ref<Label> lider_text_clan;
    Ref<Label> data_registratino_text_clan;
    Ref<Label> lvl_text_clan;
    Ref<Label> col_player_text_clan;
    /// The treasury: the section keeps no number of its own and reads the amount back from here.
    Ref<Label> col_gold_text_clan;
    Ref<Label> ochkiTextClan;
    Ref<Label> missionsTextClan;
    Ref<Label> clanLevelBadge;
    Ref<Object> clanExperienceFill;
    Ref<Object> clanTransferWarningPanel;
    Ref<Label> clanTransferWarningText;
    // The notice overlay. The questions before a donation, a leave and a skill's upgrade are ConfirmationBox's.
    Ref<Object> panelInformationClanAll;
    Ref<Object> panelInformationClan;
    Ref<Label> text_information_clan;
    Ref<Object> button_info_clan;
    /// The members tab in its newer form; without it the tab shows the lists below.
    Ref<ClanRosterView> roster;
    // Membership.
    Ref<InputField> clanNameInputField;
    Ref<Label> information_create_clan;
    Ref<Object> buttonParent2;
    Ref<Object> buttonPrefabClanList;
    Ref<InputField> name_clan_delet;
    Ref<Object> panel_clan_application_player;
    Ref<Object> panel_delete_clan;
    Ref<Object> buttonDinamickPrefabMassageClan;
    Ref<Object> buttonDinamickParentMassageClan;
    Ref<Object> buttonPrefabMassageClan;
    Ref<Object> buttonParentMassageClan;
    // The treasury and research.
    Ref<InputField> donations_clan;
    Ref<Label> ButtonNavokHealch;
    Ref<Label> ButtonNavokDamag;
    Ref<Label> ButtonNavokRegen;
    Ref<Label> ButtonNavokPlayer;
    Ref<Label> name_navok_clan;
    Ref<Label> opisanie_navok_clan;
    Ref<Object> button_navok_clan_up;
    Ref<Object> mission_clan_panel;
    Ref<Object> mission_prefab_clan;
    // Ranks: six ready buttons in the order of the ranks, else three of the older layout in the panel.
    std::vector<Ref<Object>> profileRankButtons;
    // The lists without a roster.
    Ref<Label> name_player_sptsok;
    Ref<Object> buttonParent4;
    Ref<Object> buttonPrefab4;
    Ref<Object> buttonPrefab5;
    Ref<Object> buttonPrefab6;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SelectClanTab(const Object* selected);
    void RefreshSection();
    void HookBuffsButton();
    void EnsureTerritoryButton();
    Button* GetApplicationsButton();
    void ApplyClanTransferWarning(int32_t seconds);
    void WriteTreasuryText(const std::string& amount);
    struct InviteTemplate {
        Object* prefab = nullptr;
        Object* parent = nullptr;
        explicit operator bool() const { return prefab || parent; }
    };
    /// The group window's invitation item and where it goes, which a clan's invitation uses when it has none.
    static InviteTemplate GroupInviteTemplate();
    void FindHudInviteStack();
    void ShowCreateFailure(std::string_view text);
    void OpenJournalClanTab();
    Object* CreateClanInviteButton(Object* prefab, Object* parent, std::string_view inviter, std::string_view clan);
    void RemoveClanInviteByName(std::string_view clan);
    void SelectSkill(int index);
    std::optional<int32_t> ReadTreasury() const;
    void WriteTreasury(int64_t amount);
    void EnsureRankButtons();
    void RefreshRankButtons();
    void EnsureRanksHelp();
    /// Empties the copied control's texts and gives it the key's label.
    static void SetClonedLabel(Object& root, std::string_view key);
    void ClearListRows();
    Object& AddListRow(Object& prefab, std::function<std::string()> text);
    /// The rows of a reply that lists a number for each member, under the text `labelKey` with the name and number.
    void ShowRecordRows(std::string_view info, std::string_view labelKey);
    void OpenListTab(std::string_view titleKey, MessageId request);

    std::optional<std::string> requestedClan;
    std::string currentClanName;
    int32_t rosterCapacity = 0;
    bool _viewingAsVisitor = false;
    bool _buffsButtonHooked = false;
    bool _territoryButtonHooked = false;
    Ref<Object> _applicationsButton;
    bool _applicationsButtonSearched = false;

    std::map<std::string, Ref<Object>> _activeDynamicClanInvites;
    std::map<std::string, Ref<Object>> _activePanelClanInvites;

    int32_t pendingDonationAmount = 0;
    bool _donationOkCloses = false;
    /// Taken away by the notice of the reply, as the questions of the others are not.
    Ref<ConfirmationBox> _donationQuestion;
    void CloseDonationQuestion();
    // The four clan skills' levels, 1 until the first research reply.
    int32_t lvl_navok_healch = 1;
    int32_t lvl_navok_damag = 1;
    int32_t lvl_navok_regen = 1;
    int32_t lvl_navok_player_max = 1;
    int32_t& SkillLevelRef(int index);
    int32_t lvlNavok = 0;
    std::string _selectedClanSkillKey;
    int32_t price = 0;

    std::map<std::string, Ref<Object>, std::less<>> _rankButtons;
    Ref<Object> _ranksHelpPanel;
};

}  // namespace cinder
