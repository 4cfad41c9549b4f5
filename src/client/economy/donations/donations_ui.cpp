/*
 * Runs the donation shop page: the balance, the VIP countdown, the three categories, the purchases
 * and the link to the web shop. A choice sets purchaseId and opens a confirmation, whose yes runs
 * Purchase; that prepares the success message, and SendPurchase sends the request and sets
 * awaitingPurchase. The flag blocks further choices and purchases until Purchase_1 takes the reply
 * or OnFrame finds the connection gone. While the page is open, a routine asks for the balance and
 * the VIP state at intervals, and the answers update the labels and signal a changed balance.
 */
#include "client/economy/donations/donations_ui.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "client/economy/donations/donation_rules.h"
#include "client/economy/parcel/december_parcel_view.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/startup/connection/local_entrance.h"
#include "client/startup/menu/external_link.h"
#include "engine/platform/desktop.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/application.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

// The character's name is appended, so each character has a receipt of its own on the device.
constexpr std::string_view kParcelReceiptPrefix = "ChristmasParcel.Receipt.";

// The label gets a function that makes the text, not a finished string, so it can be made again in
// another language.
void Show(const Ref<Label>& label, NoticeText text) {
    if (label) LocalizedText::Show(*label, [text = std::move(text)] { return text.Make(); });
}

void Mark(const Ref<Image>& image, bool selected) {
    if (!image) return;
    if (selected) {
        UiTheme::Select(*image, JournalPalette::Selected());
    } else {
        UiTheme::ClearSelection(*image, JournalPalette::Button());
    }
}

bool IsShownInHierarchy(const Ref<Object>& part) {
    return part && part->IsActive();
}

// Held by Service and not by the page, so a listener can subscribe before a DonationsUi exists and
// stays subscribed after it is gone.
struct DonationsSignals {
    Signal<> caseCategoryShown;
    Signal<> pageHidden;
    Signal<int32_t> balanceChanged;
};

}  // namespace

// The strings are the names under which the members are registered, and they need not match the
// C++ names: "PanelShopEn" runs OnShopPanelOpened and "PanelShopEx" runs OnShopPanelClosed.
// Renaming a method here must leave its string alone.
void DonationsUi::Describe(TypeBuilder<DonationsUi>& type) {
    type.Field("donationColl", &DonationsUi::donationColl);
    type.Field("Description", &DonationsUi::Description);
    type.Field("buttonMony", &DonationsUi::buttonMony);
    type.Field("buttonExperience", &DonationsUi::buttonExperience);
    type.Field("buttonItems", &DonationsUi::buttonItems);
    type.Field("buttonPresent", &DonationsUi::buttonPresent);
    type.Field("shopPage", &DonationsUi::shopPage);
    type.Field("textPurchaseTime", &DonationsUi::textPurchaseTime);
    type.Field("textVipProfit", &DonationsUi::textVipProfit);
    type.Field("panelVip", &DonationsUi::panelVip);
    type.Field("panelCase", &DonationsUi::panelCase);
    type.Field("panelBattlePass", &DonationsUi::panelBattlePass);
    type.Field("buttonVip", &DonationsUi::buttonVip);
    type.Field("buttonCase", &DonationsUi::buttonCase);
    type.Field("buttonBattlePass", &DonationsUi::buttonBattlePass);
    type.Method("PanelShopEn", &DonationsUi::OnShopPanelOpened);
    type.Method("PanelShopEx", &DonationsUi::OnShopPanelClosed);
    type.Method("ButtonVip", &DonationsUi::ButtonVip);
    type.Method("ButtonBattlePass", &DonationsUi::ButtonBattlePass);
    type.Method("ButtonCase", &DonationsUi::ButtonCase);
    type.Method("PanelDescriptionMony", &DonationsUi::PanelDescriptionMony);
    type.Method("PanelDescriptionExperience", &DonationsUi::PanelDescriptionExperience);
    type.Method("PanelDescriptionItems", &DonationsUi::PanelDescriptionItems);
    type.Method("PanelDescriptionPresent", &DonationsUi::PanelDescriptionPresent);
    type.Method("PurchaseId_3", &DonationsUi::PurchaseId_3);
    type.Method("PurchaseId_7", &DonationsUi::PurchaseId_7);
    type.Method("PurchaseId_14", &DonationsUi::PurchaseId_14);
    type.Method("PurchaseId_30", &DonationsUi::PurchaseId_30);
    type.Method("PurchaseGiftId_3", &DonationsUi::PurchaseGiftId_3);
    type.Method("PurchaseGiftId_7", &DonationsUi::PurchaseGiftId_7);
    type.Method("PurchaseGiftId_14", &DonationsUi::PurchaseGiftId_14);
    type.Method("PurchaseGiftId_30", &DonationsUi::PurchaseGiftId_30);
    type.Method("PurchaseGiftBattlePass", &DonationsUi::PurchaseGiftBattlePass);
    type.Method("SelectDecemberParcel", &DonationsUi::SelectDecemberParcel);
    type.Method("Purchase", &DonationsUi::Purchase);
    type.Method("PurchaseEx", &DonationsUi::PurchaseEx);
    type.Method("ShopOpenUrl", &DonationsUi::ShopOpenUrl);
}

Signal<>& DonationsUi::CaseCategoryShown() {
    return Service<DonationsSignals>().caseCategoryShown;
}

Signal<>& DonationsUi::PageHidden() {
    return Service<DonationsSignals>().pageHidden;
}

Signal<int32_t>& DonationsUi::BalanceChanged() {
    return Service<DonationsSignals>().balanceChanged;
}

// Life

void DonationsUi::OnCreate() {
    // A second copy that cannot claim the instance stops here, before it subscribes to the focus
    // or writes a label.
    if (!ClaimInstance(Instance, *this)) return;
    App().OnFocus.Subscribe(*this, [this](bool focused) { OnFocusChanged(focused); });
    ShowVipLine(NoticeText::Of("donation.vip_not_active"));
    // A negative balance stands for one not yet known, so the label is left alone.
    if (_lastKnownDonationBalance >= 0) PanelShopEn_1(_lastKnownDonationBalance);
}

void DonationsUi::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RefreshShopLanguage(); });
    Listen(TcpGameClient::ChristmasParcelAvailabilityChanged(), [this] { RefreshDecemberCard(); });
    // The card may have become outdated while this component was disabled and not listening, so it
    // is brought up to date when its panel is in view.
    if (IsShownInHierarchy(panelBattlePass)) RefreshDecemberCard();
}

void DonationsUi::OnDisable() {
    CloseParcelConfirmation();
}

void DonationsUi::OnDestroy() {
    StopBalanceRefreshLoop();
    ReleaseInstance(Instance, *this);
}

// Watches for a connection lost between the request and its reply, since awaitingPurchase would
// otherwise block the page for good. The parcel's nonce stays in the preferences, and the next
// attempt sends the same one.
void DonationsUi::OnFrame() {
    if (!awaitingPurchase || TcpGameClient::Connected()) return;
    // The reply will not come over a lost connection: the page is free again, without a word.
    pendingGiftMessage.reset();
    awaitingPurchase = false;
    purchaseFromLogin = false;
}

// Opening and closing

void DonationsUi::OnShopPanelOpened() {
    // Set before the refresh loop starts, because the loop ends as soon as it finds this false.
    shopPanelOpened = true;
    // The last known balance fills the label at once; the server's answer to the next line
    // replaces it later.
    ApplyCachedBalance();
    RequestBalanceAndVipFromServer();
    RefreshVipTimerFromCurrentPlayer();
    ConfirmationBox::CloseFor(*this);
    RestartBalanceRefreshLoop();
    PanelDescriptionExperience();
}

// Takes back the parcel's confirmation and ends the polling, but a purchase already sent goes on:
// awaitingPurchase stays set and the reply is still handled.
void DonationsUi::OnShopPanelClosed() {
    shopPanelOpened = false;
    CloseParcelConfirmation();
    StopBalanceRefreshLoop();
}

void DonationsUi::OnFocusChanged(bool focused) {
    if (!focused) return;
    // Coming back from the web shop refreshes the balance even when the shop page has been closed
    // meanwhile; any other return of the focus does so just while the page is open.
    if (awaitingExternalShopReturn) {
        awaitingExternalShopReturn = false;
        RefreshBalanceAndVip();
    } else if (shopPanelOpened) {
        RefreshBalanceAndVip();
    }
}

// The balance

void DonationsUi::RefreshBalanceAndVip() {
    RequestBalanceAndVipFromServer();
    RefreshVipTimerFromCurrentPlayer();
}

// Sends two requests and returns without waiting. Without a connection it does nothing, and the
// labels keep what they show.
void DonationsUi::RequestBalanceAndVipFromServer() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    client->SendPacket(MessageId::DonationBalanceRequest);
    // The VIP end comes back with the owner's state.
    client->SendOwnerCoreRequest();
}

void DonationsUi::OnDonationBalanceReceived(int32_t balance) {
    PanelShopEn_1(balance);
}

void DonationsUi::PanelShopEn_1(int32_t info) {
    donation = info;
    // Compared before the cached value is overwritten. The label is bound on each call, but the
    // signal goes out just for a new number, so the regular polling does not disturb listeners
    // with an unchanged balance.
    const bool changed = info != _lastKnownDonationBalance;
    _lastKnownDonationBalance = info;
    if (donationColl) LocalizedText::Bind(*donationColl, "store.balance").SetArgs(info);
    if (changed) BalanceChanged().RaiseToAll(info);
}

void DonationsUi::ApplyCachedBalance() {
    if (_lastKnownDonationBalance >= 0) PanelShopEn_1(_lastKnownDonationBalance);
}

// The old routine is stopped first; opening the page twice would otherwise leave two loops
// polling.
void DonationsUi::RestartBalanceRefreshLoop() {
    StopBalanceRefreshLoop();
    poll = StartRoutine(RefreshBalanceLoop());
}

void DonationsUi::StopBalanceRefreshLoop() {
    poll.Stop();
}

Routine DonationsUi::RefreshBalanceLoop() {
    while (shopPanelOpened) {
        co_await RealDelay(BalanceRefreshIntervalSeconds);
        // The page may have been closed during the wait, so the flag is tested again before
        // anything is sent.
        if (!shopPanelOpened) break;
        RequestBalanceAndVipFromServer();
        RefreshVipTimerFromCurrentPlayer();
    }
    poll = {};
}

// VIP time

void DonationsUi::RefreshVipTimerFromSnapshot(std::string_view vipEndRaw, std::string_view serverNowRaw) {
    if (IsBlank(vipEndRaw) || IsBlank(serverNowRaw)) {
        // Stopped before the line is written, or the countdown's next step would write over it.
        StopVipCountdown();
        ShowVipLine(NoticeText::Of("donation.vip_not_active"));
        return;
    }
    const std::optional<double> seconds = DonationRules::VipSecondsLeft(vipEndRaw, serverNowRaw);
    if (!seconds) {
        // A countdown that runs goes on.
        ShowVipLine(NoticeText::Of("donation.time_error"));
        return;
    }
    // Two countdowns would write to the same label in turn, so the old one has to end before the
    // new one starts.
    StopVipCountdown();
    countdown = StartRoutine(UpdateVipTimerBySeconds(*seconds));
}

void DonationsUi::RefreshVipTimerFromCurrentPlayer() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    // The current time is turned into text because RefreshVipTimerFromSnapshot takes both times as
    // the server sends them, and so one path parses and checks them.
    const std::string now = DateTime(Time::UtcNow()).ToString("yyyy-MM-dd HH:mm:ss");
    RefreshVipTimerFromSnapshot(registry->vipEnd, now);
}

// Shows whole seconds, rounded down, and takes one off after each wait: 2.5 shows 2, then 1, then
// 0, and at -0.5 the line says that VIP has ended. A start at 0 says so at once.
Routine DonationsUi::UpdateVipTimerBySeconds(double secondsLeft) {
    while (true) {
        if (secondsLeft <= 0) {
            ShowVipLine(NoticeText::Of("donation.vip_ended"));
            break;
        }
        const DonationRules::Countdown left = DonationRules::SplitSeconds(secondsLeft);
        ShowVipLine(NoticeText::Of("donation.vip_time_label", [left] {
            return L::T("donation.vip_time_value", left.days, left.hours, left.minutes, left.seconds);
        }));
        co_await Delay(1.0);
        secondsLeft -= 1;
    }
    countdown = {};
}

void DonationsUi::StopVipCountdown() {
    countdown.Stop();
    countdown = {};
}

void DonationsUi::ShowVipLine(NoticeText text) {
    Show(textPurchaseTime, std::move(text));
}

// VIP profit

void DonationsUi::RequestVipProfit() {
    RefreshVipProfit();
    TcpGameClient* client = TcpGameClient::Connected();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!client || !registry) return;
    const std::string& name = registry->NickName();
    if (name.empty()) {
        Log::Warning("[VIP] Ник локального игрока ещё не получен — выгоду запросить не у кого.");
        return;
    }
    awaitingVipStats = true;
    client->Send(PlayerStatsRequest{.playerName = name});
}

// Statistics that nobody here asked for are ignored. Those without a name are taken as the
// player's own; those with another name leave the flag set, so the awaited reply is still accepted
// afterwards.
void DonationsUi::OnStatisticsArrived(const PlayerStatistics& stats) {
    if (!awaitingVipStats) return;
    // Statistics of another player, as a profile opened meanwhile asks for, are not the VIP's profit.
    if (!stats.name.empty()) {
        const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        if (!registry || stats.name != registry->NickName()) return;
    }
    awaitingVipStats = false;
    cachedStats = stats;
    RefreshVipProfit();
}

void DonationsUi::RefreshVipProfit() {
    if (!textVipProfit) return;
    const OwnerStatisticsState* counters = cachedStats ? &cachedStats->counters : nullptr;
    // One figure above 0 is enough for the summary, so 0 experience, 120 money and 0 items still
    // show all three.
    if (counters && (counters->vip_bonus_exp > 0 || counters->vip_bonus_money > 0 || counters->vip_bonus_items > 0)) {
        LocalizedText::Bind(*textVipProfit, "donation.vip_profit_summary")
            .SetArgs(counters->vip_bonus_exp, counters->vip_bonus_money, counters->vip_bonus_items);
    } else {
        LocalizedText::Bind(*textVipProfit, "donation.vip_profit_empty");
    }
}

// Categories and the benefit buttons

void DonationsUi::ExCategories() {
    CloseParcelConfirmation();
    SetShown(panelVip, false);
    SetShown(panelCase, false);
    SetShown(panelBattlePass, false);
    Mark(buttonVip, false);
    Mark(buttonCase, false);
    Mark(buttonBattlePass, false);
}

void DonationsUi::ButtonVip() {
    ExCategories();
    SetShown(panelVip, true);
    Mark(buttonVip, true);
    RequestVipProfit();
}

void DonationsUi::ButtonCase() {
    ExCategories();
    SetShown(panelCase, true);
    Mark(buttonCase, true);
    // Raised after the panel is shown, so a listener finds it active already.
    CaseCategoryShown().RaiseToAll();
}

void DonationsUi::ButtonBattlePass() {
    ExCategories();
    SetShown(panelBattlePass, true);
    // Has to follow SetShown, because RefreshDecemberCard builds nothing while the panel is
    // inactive.
    RefreshDecemberCard();
    Mark(buttonBattlePass, true);
}

void DonationsUi::ResetButtonColor() {
    for (const Ref<Image>* button : {&buttonMony, &buttonExperience, &buttonItems, &buttonPresent})
        Mark(*button, false);
}

// Clears the mark on all four benefit buttons first, so just the given one stays marked. A null
// button still changes the description.
void DonationsUi::ShowDescription(Image* button, std::string_view key) {
    ResetButtonColor();
    if (button) UiTheme::Select(*button, JournalPalette::Selected());
    if (Description) LocalizedText::Bind(*Description, key);
}

void DonationsUi::PanelDescriptionMony() {
    ShowDescription(buttonMony.Get(), "donation.desc_money");
}

void DonationsUi::PanelDescriptionExperience() {
    ShowDescription(buttonExperience.Get(), "donation.desc_exp");
}

void DonationsUi::PanelDescriptionItems() {
    ShowDescription(buttonItems.Get(), "donation.desc_loot");
}

void DonationsUi::PanelDescriptionPresent() {
    ShowDescription(buttonPresent.Get(), "donation.desc_daily_reward");
}

// Choosing

void DonationsUi::ShowChoice(int32_t id, NoticeText text) {
    // Set before the question opens, because its yes runs Purchase, which reads the id from here.
    purchaseId = id;
    AskToBuy(std::move(text));
}

void DonationsUi::AskToBuy(NoticeText question) {
    // A yes without a connection keeps the question open, and it says so.
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "donation.page.confirm_title",
         .text = [question = std::move(question)] { return question.Make(); },
         .confirmKey = "donation.page.buy",
         .cancelKey = "common.cancel",
         .yesCloses = false},
        [this] { Purchase(); }, [this] { PurchaseEx(); });
}

void DonationsUi::SelectVipPurchase(int32_t days) {
    if (awaitingPurchase) return;
    ShowChoice(days, NoticeText::Of("store.confirmVip", days, DonationRules::VipCost(days), donation));
}

// The id carries the gift mark: 7 days become 1007, and the question names the gift price, 330. A
// choice made while a purchase waits for its reply is ignored.
void DonationsUi::SelectGiftPurchase(int32_t days) {
    if (awaitingPurchase) return;
    ShowChoice(days + DonationRules::GiftIdOffset,
               NoticeText::Of("donation.confirm_gift_vip", days, DonationRules::GiftCost(days)));
}

void DonationsUi::PurchaseGiftBattlePass() {
    if (awaitingPurchase) return;
    ShowChoice(DonationRules::GiftBattlePassId,
               NoticeText::Of("donation.confirm_gift_battle_pass", DonationRules::GiftBattlePassCost));
}

// The parcel has a confirmation of its own on the shop page in place of the ConfirmationBox.
// RefreshShopLanguage calls this again to rebuild an open one in the new language.
void DonationsUi::SelectDecemberParcel() {
    if (awaitingPurchase || !TcpGameClient::ChristmasParcelEventActive() || !shopPage) return;
    CloseParcelConfirmation();
    ConfirmationBox::CloseFor(*this);
    // Comes after CloseParcelConfirmation, which would reset this very id to 0.
    purchaseId = DonationRules::DecemberParcelId;
    parcelConfirmation =
        DecemberParcelView::Confirm(*shopPage, [this] { CloseParcelConfirmation(); }, [this] { Purchase(); });
}

void DonationsUi::CloseParcelConfirmation() {
    if (parcelConfirmation) parcelConfirmation->Destroy();
    parcelConfirmation = nullptr;
    // Another choice made in the meantime has its own id and must survive, so just the parcel's is
    // forgotten.
    if (purchaseId == DonationRules::DecemberParcelId) purchaseId = 0;
}

void DonationsUi::PurchaseEx() {
    ConfirmationBox::CloseFor(*this);
    purchaseId = 0;
}

// Buys the parcel without a confirmation and returns whether the request was sent.
// purchaseFromLogin makes NotifyPurchase show the reply in MenuGameOnline instead of the journal.
bool DonationsUi::PurchaseParcelFromLogin() {
    if (awaitingPurchase || !TcpGameClient::ChristmasParcelEventActive() || !TcpGameClient::Connected()) return false;
    purchaseFromLogin = true;
    purchaseId = DonationRules::DecemberParcelId;
    Purchase();
    return awaitingPurchase;
}

// Buying

void DonationsUi::Purchase() {
    if (awaitingPurchase) return;
    if (purchaseId == DonationRules::GiftBattlePassId) {
        pendingGiftMessage = NoticeText::Of("donation.gift_battle_pass_sent");
    } else if (purchaseId == DonationRules::DecemberParcelId) {
        if (!TcpGameClient::ChristmasParcelEventActive()) {
            CloseParcelConfirmation();
            ShowMessage(NoticeText::Made(&DonationRules::ParcelClosed));
            return;
        }
        // SendPurchase puts its offline text into the ConfirmationBox, which the parcel does not
        // use. The parcel therefore checks here, closes its own confirmation and reports by
        // message.
        if (!TcpGameClient::Connected()) {
            CloseParcelConfirmation();
            ShowMessage(NoticeText::Of("store.offline"));
            return;
        }
        pendingGiftMessage = NoticeText::Made(&DonationRules::ParcelPurchased);
    } else {
        const std::optional<int32_t> days = DonationRules::VipDaysOf(purchaseId);
        if (!days) {
            Log::Warning("Несовпадает значение покупки");
            return;
        }
        if (purchaseId >= DonationRules::GiftIdOffset) {
            pendingGiftMessage = NoticeText::Of("donation.gift_vip_sent", *days);
        } else {
            pendingGiftMessage.reset();
        }
    }
    SendPurchase();
}

void DonationsUi::SendPurchase() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        pendingGiftMessage.reset();
        // The open box is asked again with the offline text. purchaseId is kept, so another yes
        // runs Purchase afresh and can succeed once the connection is back.
        if (ConfirmationBox::IsOpenFor(*this)) AskToBuy(NoticeText::Of("store.offline"));
        return;  // The choice stays open.
    }
    awaitingPurchase = true;
    pendingParcelPreference.reset();
    // Closing the parcel's confirmation forgets the id.
    const int32_t id = purchaseId;
    std::string nonce;
    // The parcel alone carries a nonce; other purchases send an empty one. The key is remembered
    // so that Purchase_1 can remove the nonce after a success.
    if (id == DonationRules::DecemberParcelId) {
        const std::string key = std::string(kParcelReceiptPrefix) + client->CurrentCharacterName();
        pendingParcelPreference = key;
        auto& preferences = Service<Preferences>();
        nonce = preferences.GetString(key);
        if (nonce.empty()) {
            // Kept before it is sent, so that a retry after a lost reply is recognised as the same purchase.
            nonce = DonationRules::NewPurchaseNonce();
            preferences.SetString(key, nonce);
        }
        CloseParcelConfirmation();
    }
    client->Send(DonationPurchaseRequest{.purchaseId = id, .purchaseNonce = nonce});
    // Kept apart from purchaseId, which is cleared below, because the reply's handling still needs
    // to know what was bought.
    sentPurchaseId = id;
    ConfirmationBox::CloseFor(*this);
    purchaseId = 0;
}

void DonationsUi::OnDonationPurchaseReceived(const DonationResponse& response) {
    Purchase_1(response);
}

// Takes the pending values and clears them first, so the page is ready for the next purchase
// whatever the reply says. A refusal drops the prepared message and shows the reason instead.
void DonationsUi::Purchase_1(const DonationResponse& response) {
    const bool inGame = purchaseFromLogin;
    awaitingPurchase = false;
    purchaseFromLogin = false;
    // After a success the next parcel needs a new nonce. After a refusal the old one stays, so a
    // retry repeats the same purchase.
    if (response.success && pendingParcelPreference) Service<Preferences>().Remove(*pendingParcelPreference);
    pendingParcelPreference.reset();
    const std::optional<NoticeText> message = std::exchange(pendingGiftMessage, std::nullopt);
    const int32_t sent = std::exchange(sentPurchaseId, 0);
    if (response.success) {
        // Gifts and the parcel's items come by mail: the journal's badge shows the letter.
        if (sent >= DonationRules::GiftIdOffset) Service<ProgressionOutlet>().RequestMailCounts();
        RequestBalanceAndVipFromServer();
        RefreshVipTimerFromCurrentPlayer();
        RefreshVipTimerFromSnapshot(response.vip_end, response.server_now);
        NotifyPurchase(message && !message->IsEmpty() ? *message : NoticeText::Of("store.vipPurchased"), inGame);
    } else {
        NotifyPurchase(DonationRules::GetPurchaseErrorMessage(&response), inGame);
        RequestBalanceAndVipFromServer();
    }
}

void DonationsUi::NotifyPurchase(const NoticeText& message, bool inGame) {
    // Without a MenuGameOnline the message falls back to the journal, and without a journal
    // ShowMessage writes it to the log.
    if (inGame && MenuGameOnline::Instance) {
        MenuGameOnline::Instance->ShowNotification(message);
    } else {
        ShowMessage(message);
    }
}

void DonationsUi::ShowMessage(const NoticeText& message) {
    if (JournalUI* journal = JournalUI::Instance.Get()) {
        journal->PanelYvedJournalEn(message);
    } else {
        Log::Warning("{}", message.Make());
    }
}

// The parcel's card

void DonationsUi::RefreshDecemberCard() {
    if (!panelBattlePass) return;
    if (!TcpGameClient::ChristmasParcelEventActive()) {
        SetShown(decemberCard, false);
        CloseParcelConfirmation();
        return;
    }
    if (!panelBattlePass->IsActive()) return;
    const std::string language(LocalizationManager::CurrentLanguage());
    // A card is kept for one language. After a change from "en" to "kk" it no longer matches and
    // is destroyed and rebuilt below.
    if (decemberCard && cardLanguage == language) {
        decemberCard->SetActive(true);
        return;
    }
    if (decemberCard) decemberCard->Destroy();
    decemberCard = nullptr;
    cardLanguage = language;
    decemberCard = DecemberParcelView::Card(*panelBattlePass, [this] { SelectDecemberParcel(); });
}

// Language

void DonationsUi::RefreshShopLanguage() {
    PanelShopEn_1(donation);
    RefreshVipProfit();
    if (PlayerClientRegistry::Instance) {
        RefreshVipTimerFromCurrentPlayer();
    } else if (!countdown.IsRunning()) {
        // A running countdown writes its line again within a second, so just an idle line has to
        // be renewed here.
        ShowVipLine(NoticeText::Of("donation.vip_not_active"));
    }
    if (shopPanelOpened && panelVip && panelVip->IsActiveSelf()) PanelDescriptionExperience();
    if (IsShownInHierarchy(panelBattlePass)) RefreshDecemberCard();
    if (parcelConfirmation) SelectDecemberParcel();
}

// The web shop

void DonationsUi::ShopOpenUrl() {
    // Set before the link opens, so that OnFocusChanged finds it when the player comes back.
    awaitingExternalShopReturn = true;
    ExternalLink::OpenShop(BuildShopUrl());
}

// Empty without a client. ResolveCurrentPlayerId then gives none as well, so BuildShopUrl adds
// nothing to the empty address.
std::string DonationsUi::ShopUrl() const {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    if (!client) return {};
    return client->IsLocalBackend() ? client->PhpUrl("shop.php") : client->SiteUrl("shop");
}

std::string DonationsUi::BuildShopUrl() const {
    return DonationRules::ShopUrlFor(ShopUrl(), ResolveCurrentPlayerId());
}

// The client knows the current character by name, so the id is looked up in the entrance's
// character list. The first match decides, and an id of 0 or less counts as none. A character
// without a name compares as empty text and cannot match, because a blank current name has already
// returned.
std::optional<int32_t> DonationsUi::ResolveCurrentPlayerId() const {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    const LocalEntrance* entrance = LocalEntrance::Instatnce.Get();
    if (!client || !entrance || IsBlank(client->CurrentCharacterName())) return std::nullopt;
    for (const CharacterData& character : entrance->charactersList) {
        if (character.name.value_or("") != client->CurrentCharacterName()) continue;
        if (character.player_id > 0) return character.player_id;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace cinder
