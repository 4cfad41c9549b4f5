#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/signal.h"
#include "client/outlets/notice_text.h"
#include "engine/scene/component.h"
#include "engine/scene/routines/routine_set.h"
#include "shared/protocol/messages/player/profile.h"

namespace cinder {

class Image;
class Label;
struct DonationResponse;

/// The journal's shop page: the balance of the donation currency ("chips"), the VIP state with its countdown and the
/// profit that VIP has brought, and the sale of VIP days, gifts and the Christmas parcel against that balance. Every
/// sale is one request naming a purchase id; the server charges and answers. Chips are added only on the web shop,
/// which the page opens in the browser and whose return it notices.
///
/// It sits on a holder of the location's interface that stays active, so replies reach it while the page is closed.
class DonationsUi final : public Component {
public:
    static inline Ref<DonationsUi> Instance;

    static constexpr double BalanceRefreshIntervalSeconds = 5.0;

    static void Describe(TypeBuilder<DonationsUi>& type);

    // What the journal, the connection, the player registry and the profile call.
    void ButtonVip();
    void OnShopPanelOpened();
    void OnShopPanelClosed();
    void RefreshBalanceAndVip();
    void RefreshVipTimerFromSnapshot(std::string_view vipEndRaw, std::string_view serverNowRaw);
    /// A reply without statistics comes as an empty set.
    void OnStatisticsArrived(const PlayerStatistics& stats);
    void OnDonationBalanceReceived(int32_t balance);
    void OnDonationPurchaseReceived(const DonationResponse& response);
    /// Buys the parcel without the page; true when the request went out.
    bool PurchaseParcelFromLogin();

    // The page's buttons.
    void ButtonBattlePass();
    void ButtonCase();
    void PanelDescriptionMony();
    void PanelDescriptionExperience();
    void PanelDescriptionItems();
    void PanelDescriptionPresent();
    void PurchaseId_3() { SelectVipPurchase(3); }
    void PurchaseId_7() { SelectVipPurchase(7); }
    void PurchaseId_14() { SelectVipPurchase(14); }
    void PurchaseId_30() { SelectVipPurchase(30); }
    void PurchaseGiftId_3() { SelectGiftPurchase(3); }
    void PurchaseGiftId_7() { SelectGiftPurchase(7); }
    void PurchaseGiftId_14() { SelectGiftPurchase(14); }
    void PurchaseGiftId_30() { SelectGiftPurchase(30); }
    void PurchaseGiftBattlePass();
    void SelectDecemberParcel();
    /// The yes of the purchase's question, and of the parcel's confirmation.
    void Purchase();
    /// The no of the purchase's question; it also takes the question back.
    void PurchaseEx();
    void ShopOpenUrl();
    void CloseParcelConfirmation();

    /// The page's case category was shown, and the loot cases show themselves in it.
    static Signal<>& CaseCategoryShown();
    /// The page was hidden: pending choices are cancelled.
    static Signal<>& PageHidden();
    /// Raised with the donation balance whenever the server tells one that differs from the last it told.
    static Signal<int32_t>& BalanceChanged();

    /// The balance that a page received last, kept for pages made later; -1 before any.
    static int32_t LastKnownDonationBalance() { return _lastKnownDonationBalance; }
    int32_t PurchaseId() const { return purchaseId; }
    bool IsAwaitingPurchase() const { return awaitingPurchase; }
    bool IsShopPanelOpened() const { return shopPanelOpened; }
    std::string BuildShopUrl() const;
    std::string ShopUrl() const;

    Ref<Label> donationColl;
    Ref<Label> Description;
    Ref<Image> buttonMony;
    Ref<Image> buttonExperience;
    Ref<Image> buttonItems;
    Ref<Image> buttonPresent;
    /// The shop's page, over which the parcel's confirmation is laid.
    Ref<Object> shopPage;
    Ref<Label> textPurchaseTime;
    Ref<Label> textVipProfit;
    Ref<Object> panelVip;
    Ref<Object> panelCase;
    Ref<Object> panelBattlePass;
    Ref<Image> buttonVip;
    Ref<Image> buttonCase;
    Ref<Image> buttonBattlePass;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnDestroy() override;

    void RequestBalanceAndVipFromServer();
    void RefreshVipTimerFromCurrentPlayer();
    void PanelShopEn_1(int32_t info);
    void ApplyCachedBalance();
    void RestartBalanceRefreshLoop();
    void StopBalanceRefreshLoop();
    Routine RefreshBalanceLoop();
    Routine UpdateVipTimerBySeconds(double secondsLeft);
    void StopVipCountdown();
    void ShowVipLine(NoticeText text);
    void RequestVipProfit();
    void RefreshVipProfit();
    void ExCategories();
    void ResetButtonColor();
    void ShowDescription(Image* button, std::string_view key);
    void SelectVipPurchase(int32_t days);
    void SelectGiftPurchase(int32_t days);
    void ShowChoice(int32_t id, NoticeText text);
    void AskToBuy(NoticeText question);
    void SendPurchase();
    void Purchase_1(const DonationResponse& response);
    void NotifyPurchase(const NoticeText& message, bool inGame);
    static void ShowMessage(const NoticeText& message);
    void RefreshDecemberCard();
    void RefreshShopLanguage();
    void OnFocusChanged(bool focused);
    std::optional<int32_t> ResolveCurrentPlayerId() const;

    static inline int32_t _lastKnownDonationBalance = -1;

    int32_t donation = 0;
    bool awaitingPurchase = false;
    int32_t purchaseId = 0;
    Ref<Object> decemberCard;
    std::string cardLanguage;
    Ref<Object> parcelConfirmation;
    std::optional<std::string> pendingParcelPreference;
    bool purchaseFromLogin = false;
    int32_t sentPurchaseId = 0;  ///< Of the purchase in flight.
    std::optional<NoticeText> pendingGiftMessage;
    RoutineHandle countdown;
    RoutineHandle poll;
    bool shopPanelOpened = false;
    bool awaitingExternalShopReturn = false;
    std::optional<PlayerStatistics> cachedStats;
    bool awaitingVipStats = false;
};

}  // namespace cinder
