/*
 * Connects the core game to the progression windows and caches through one stateless service, then
 * installs the separate progression features. Calls that need a window look up its Instance at
 * that moment and do nothing, or return an empty answer, when there is none. Calls that need only
 * data or a request go to static functions and so work without a window.
 */
#include "client/progression/install.h"

#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/battle_pass/install.h"
#include "client/progression/mail/game_mail_ui.h"
#include "client/progression/mail/install.h"
#include "client/progression/profile/player_context_menu_ui.h"
#include "client/progression/profile/profile_ui.h"
#include "client/progression/ranks/install.h"
#include "client/progression/ranks/rank_insignia_factory.h"
#include "client/progression/rating/install.h"
#include "client/progression/rating/rating_ui.h"
#include "client/progression/reputation/install.h"
#include "client/progression/reputation/reputation_client.h"
#include "client/progression/reputation/reputation_ui.h"
#include "client/progression/rewards/daily_reward_ui.h"
#include "client/progression/rewards/install.h"
#include "client/progression/skills/install.h"
#include "client/progression/skills/manual_skill_tree.h"
#include "client/progression/skills/skill_reset_confirm_panel.h"
#include "client/progression/skills/skills_client_cache.h"
#include "client/progression/summary/bestiary_ui.h"
#include "client/progression/summary/summary_ui.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"

namespace cinder {
namespace {

/// What the core game asks of reputation, ranks and skills.
struct Progression final : ProgressionOutlet {
    // Ranks and skills.
    Asset<Sprite> RankInsignia(int32_t rankId) const override { return RankInsigniaFactory::Get(rankId); }
    SkillLevels ManualSkillLevels() const override { return SkillsClientCache::Levels(); }
    // Both weapon queries pass the item id together with the weapon class and leave the choice
    // between them to SkillsClientCache.
    float FireRateMultiplier(int32_t itemId, std::string_view weaponClass) const override {
        return SkillsClientCache::FireRateMultiplier(itemId, weaponClass);
    }
    float WeaponBonus(int32_t itemId, std::string_view weaponClass, SkillStat stat) const override {
        return SkillsClientCache::WeaponBonus(itemId, weaponClass, stat);
    }
    bool TryHandleNotification(std::string_view text) override {
        return SkillsClientCache::TryHandleNotification(text);
    }
    void OpenSkillTree() override {
        if (ManualSkillTree* tree = ManualSkillTree::Instance.Get()) tree->Open();
    }
    // Each panel is looked up and checked separately, so one that is absent does not keep the
    // others from being handled.
    void CloseJournalPanels() override {
        if (ManualSkillTree* tree = ManualSkillTree::Instance.Get()) tree->Close();
        if (RatingUI* rating = RatingUI::Instance.Get()) rating->Close();
        if (DailyRewardUI* rewards = DailyRewardUI::Instance.Get()) rewards->GetRewardsEx();
        if (GameMailUI* mail = GameMailUI::Instance.Get()) mail->Close();
    }
    void HideSummaryWarehouse() override {
        // Two things can be absent here, the summary and its warehouse panel; either one makes the
        // pointer null and the call a no-op.
        if (Object* warehouse = SummaryUi::Instance ? SummaryUi::Instance->panelWarehouse() : nullptr)
            warehouse->SetActive(false);
    }
    void ShowPlayerRating() override {
        if (RatingUI* rating = RatingUI::Instance.Get()) rating->buttonReitingPlayer();
    }
    bool ShowSkillResetConfirm(SlotType type, int32_t slotId, int32_t amount) override {
        return SkillResetConfirmPanel::Show(type, slotId, amount);
    }

    // Daily rewards.
    void ShowDailyRewards() override {
        if (DailyRewardUI* rewards = DailyRewardUI::Instance.Get()) rewards->Open();
    }
    void RequestDailyRewards() override { DailyRewardUI::GetRewardsRequest(); }
    // Reads what the window has cached and sends no request. An empty result means that there is
    // no window, which differs from a reward that is present but not claimable.
    std::optional<CachedDailyReward> DailyReward() const override {
        const DailyRewardUI* rewards = DailyRewardUI::Instance.Get();
        if (!rewards) return std::nullopt;
        return CachedDailyReward{.day = rewards->CachedRewardDay, .isClaimable = rewards->IsCachedRewardClaimable};
    }

    // Mail.
    void ShowMailFolders() override {
        if (GameMailUI* mail = GameMailUI::Instance.Get()) mail->ShowFolders();
    }
    void RequestMailCounts() override { GameMailUI::RequestMailCounts(); }

    // Reputation.
    bool IsWarehouseSlotUnlocked(int slotId) const override {
        return ReputationClient::IsWarehouseSlotUnlocked(slotId);
    }
    int RequiredWarehouseReputationLevel(int localIndex) const override {
        return ReputationClient::RequiredWarehouseReputationLevel(localIndex);
    }
    int UnlockedWarehouseSlots(int shelfIndex) const override {
        return ReputationClient::UnlockedWarehouseSlots(shelfIndex);
    }
    void RequestReputationSnapshot() override { ReputationClient::RequestSnapshot(); }
    void OpenCurrentCampReputation() override { ReputationUI::OpenCurrentCamp(); }
    void CloseReputation() override {
        if (ReputationUI* reputation = ReputationUI::Instance.Get()) reputation->Close();
    }
    // Hands out the address of the client's own signal, so subscribers share that one signal and
    // must not delete it.
    Signal<>* ReputationChanged() override { return &ReputationClient::Changed(); }

    // The profile and the menu of a tapped player.
    void ShowOwnProfile(std::string_view nickName) override {
        if (ProfileUi* profile = ProfileUi::Instance.Get()) {
            // The page is switched first and the request follows, so the window is already on the
            // player's own page when the information is asked for.
            profile->ex_button_profil();
            ProfileUi::FetchPlayerInfo(nickName);
        }
    }
    void ShowPlayerProfile(std::string_view nickName) override {
        if (ProfileUi* profile = ProfileUi::Instance.Get()) {
            // Same order as for the own profile, but with the page that shows information on
            // another player.
            profile->ButtonPanelProfilInformationEn();
            ProfileUi::FetchPlayerInfo(nickName);
        }
    }
    void FetchPlayerInfo(std::string_view nickName) override { ProfileUi::FetchPlayerInfo(nickName); }
    bool ShowPlayerContextMenu(std::string_view nickName) override {
        PlayerContextMenuUI* menu = PlayerContextMenuUI::Instance.Get();
        // False tells the caller that no menu was shown. True means only that Show was called,
        // since its outcome is not checked.
        if (!menu) return false;
        menu->Show(nickName);
        return true;
    }
    void HidePlayerContextMenu() override {
        if (PlayerContextMenuUI* menu = PlayerContextMenuUI::Instance.Get()) menu->Hide();
    }
    // With a profile window the change goes to it along with its slot. Without one the previews
    // are still refreshed through the static function, so a change of equipment reaches them in
    // both cases.
    void OnLocalEquipmentChanged(int slotId) override {
        if (ProfileUi* profile = ProfileUi::Instance.Get()) {
            profile->OnLocalEquipmentChanged(slotId);
        } else {
            ProfileUi::RefreshLocalAppearancePreviews();
        }
    }
    void RefreshLocalAppearancePreviews() override { ProfileUi::RefreshLocalAppearancePreviews(); }

    // The journal's summary.
    std::optional<BestiaryNpcIcon> NpcIcon(int32_t kind) const override {
        // The type needs its namespace here, because inside this struct the plain name NpcIcon
        // finds the method.
        const cinder::NpcIcon* icon = BestiaryUI::FindNpcIcon(kind);
        // A kind without an entry and an entry without a sprite give the same empty result, so the
        // key below is read only from a sprite that is set.
        if (!icon || !icon->icon) return std::nullopt;
        return BestiaryNpcIcon{.spriteKey = icon->icon->Key(), .color = icon->color};
    }
};

}  // namespace

// Takes the application through each feature's own install function. A new progression feature has
// to be added to this list to be installed along with the rest.
void InstallProgression(Application& app) {
    // Provided before the features are installed, so that the outlet is already there for anything
    // that looks it up from here on.
    ProvideService<ProgressionOutlet, Progression>();
    InstallRanks(app);
    InstallSkills(app);
    InstallRating(app);
    InstallBattlePass(app);
    InstallReputation(app);
    InstallRewards(app);
    InstallMail(app);
}

}  // namespace cinder
