/*
 * Runs the daily reward window, from the server's state to the day cards, the status text and the
 * buttons. A state reply is drawn and cached; a successful claim moves the cached day on at once
 * and then requests the state again, so the server's answer replaces the local guess. The advert
 * double moves through _doublePrepared, _adReady, _adUsed and _rewardGranted as an advert is
 * loaded, shown and dismissed, and its claim is handed to AdRewardClaimService. The journal and
 * the login events panel are told of changes when they exist.
 */
#include "client/progression/rewards/daily_reward_ui.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include <execinfo.h>

#include "base/log.h"
#include "base/text.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/outlets/players_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/rewards/ad_reward_claim_service.h"
#include "client/progression/rewards/rewarded_advert.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/journal/login_events_panel.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "shared/catalogs/rewards/reward_calendars.h"
#include "shared/protocol/messages/progression/donation_skill_reward.h"

namespace cinder {
namespace {

/// A text of ours that follows the language.
template <class... Args>
void Say(const Ref<Label>& label, std::string_view key, Args... arguments) {
    if (Label* text = label.Get()) {
        // The key is copied into a string and the arguments are captured by value, because the
        // text is made again when the language changes, long after the caller's view of the key
        // may have ended.
        LocalizedText::Show(*text, [key = std::string(key), arguments...] { return L::T(key, arguments...); });
    }
}

void SayInJournal(auto&& act) {
    // Without a journal the action is dropped, so callers must not rely on it having run.
    if (JournalUI* journal = JournalUI::Instance.Get()) act(*journal);
}

void TellLoginEvents(void (LoginEventsPanel::*event)()) {
    if (LoginEventsPanel* panel = LoginEventsPanel::Instance.Get()) (panel->*event)();
}

Label* AmountTextOf(Object& card) {
    // The gold's label may stand in a row beside its coin.
    if (Object* sum = card.FindDeep("Сумма")) {
        if (Label* label = sum->Get<Label>()) return label;
    }
    // Otherwise the amount is the first label with a text that doesn't contain the word for day in
    // one of three languages. On a card with "Day 3" and "100" that is "100". An empty label is
    // passed over, so an amount label found this way needs some text beforehand.
    for (Label* label : card.FindAllInChildren<Label>(Include::Inactive)) {
        const std::string& text = label->Text();
        if (text.empty()) continue;
        if (ContainsIgnoreCase(text, "День") || ContainsIgnoreCase(text, "Day") || ContainsIgnoreCase(text, "күн")) {
            continue;
        }
        return label;
    }
    return nullptr;
}

/// The calls that led here, one a line, for a warning about what should not happen.
std::string CurrentStackTrace() {
    // At most 32 calls are recorded; deeper ones are cut off.
    std::array<void*, 32> frames{};
    const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
    char** names = backtrace_symbols(frames.data(), depth);
    std::string trace;
    // backtrace_symbols gives null when it can't allocate, and the trace then stays empty.
    for (int i = 0; names && i < depth; ++i) trace += std::string(names[i]) + "\n";
    // The names lie in the same block as the array, so this one free releases them all; freeing
    // them singly would be an error.
    std::free(static_cast<void*>(names));
    return trace;
}

// An unknown item gives an empty asset, just like an item whose icon isn't there yet; FillDayCell
// queues both for a later try.
Asset<Sprite> IconOf(int32_t itemId) {
    const auto item = ClientItemsBootstrap::GetItemById(itemId);
    return item ? item->icon.Get() : Asset<Sprite>();
}

}  // namespace

void DailyRewardUI::Describe(TypeBuilder<DailyRewardUI>& type) {
    type.Field("autoFillDayRewards", &DailyRewardUI::autoFillDayRewards);
    type.Field("panel_nagrad", &DailyRewardUI::panel_nagrad);
    type.Field("text_nagrada", &DailyRewardUI::text_nagrada);
    type.Field("buttonClaimReward", &DailyRewardUI::buttonClaimReward);
    type.Field("buttonDoubleReward", &DailyRewardUI::buttonDoubleReward);
    type.Field("buttonDoubleRewardLoading", &DailyRewardUI::buttonDoubleRewardLoading);
    type.Field("vipRewardInfoRoot", &DailyRewardUI::vipRewardInfoRoot);
    type.Field("vipRewardInfoText", &DailyRewardUI::vipRewardInfoText);
    type.Field("vipRewardInfoTmpText", &DailyRewardUI::vipRewardInfoTmpText);
    type.Field("dayTexts", &DailyRewardUI::dayTexts);
    type.Field("dayStatusLabels", &DailyRewardUI::dayStatusLabels);
    type.Field("dayCardBackgrounds", &DailyRewardUI::dayCardBackgrounds);
    type.Method("ClaimReward", &DailyRewardUI::ClaimReward);
    type.Method("OnDoubleRewardClicked", &DailyRewardUI::OnDoubleRewardClicked);
    type.Method("GetRewardsEx", &DailyRewardUI::GetRewardsEx);
}

void DailyRewardUI::OnCreate() {
    // A view that can't claim the instance stops here and leaves its panel as it is.
    if (!ClaimInstance(Instance, *this)) return;
    SetShown(panel_nagrad, false);
}

void DailyRewardUI::OnStart() {
    // Takes up a double claim that is still pending, even if the window is never opened.
    AdRewardClaimService::Instance().ResumeDailyDouble();
}

void DailyRewardUI::OnDestroy() {
    _itemsSynced.Cancel();
    ReleaseInstance(Instance, *this);
}

bool DailyRewardUI::IsOpen() const {
    return panel_nagrad && panel_nagrad->IsActive();
}

void DailyRewardUI::GetRewardsRequest() {
    // Without a connection nothing is sent or queued. The state arrives later, in
    // OnGetRewardsResponse.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::GetRewardsMsg);
}

void DailyRewardUI::Open() {
    // Only shows the panel. Fresh state has to be requested separately, as ClaimReward_1 does.
    SetShown(panel_nagrad, true);
}

std::string DailyRewardUI::AdUnitId() {
    return AdvertSettings::Read().UnitId();
}

// The state

void DailyRewardUI::OnGetRewardsResponse(const GetRewardsResponse& reply) {
    GetRewards_1(reply.canClaim, reply.currentDay);
    // The cache is filled before the panel is told, so that a listener which reads it finds the
    // values of this reply.
    CachedRewardDay = reply.currentDay;
    IsCachedRewardClaimable = reply.canClaim;
    TellLoginEvents(&LoginEventsPanel::OnDailyRewardCacheReady);

    SetClaimButtonShown(reply.canClaim);
    SayInJournal([&](JournalUI& journal) {
        journal.SetRewardsNotificationCount(reply.canClaim ? 1 : 0);
        journal.HideLoading();
    });

    if (PlayerClientRegistry::HasActiveVip()) {
        // With an active VIP no advert is offered: marking it as used blocks a click on the double
        // button and keeps later replies from preparing one.
        _adUsed = true;
        SetShown(buttonDoubleReward, false);
        SetVipRewardInfoVisible(!reply.canClaim);
        return;
    }
    SetVipRewardInfoVisible(false);
    // An advert is loaded only while the window is open and the reward can be claimed. The three
    // flags keep a repeated state reply from starting a second load.
    if (reply.canClaim && IsOpen() && !_adUsed && !_doublePrepared && !_adReady) {
        PrepareDoubleReward();
    } else if (!reply.canClaim && !_adUsed && !_doublePrepared) {
        SetShown(buttonDoubleReward, false);
    }
}

// Picks the place for the VIP text in three steps: the root object if set, else the labels' own
// objects, else the status line. The last is written only when showing, so hiding leaves the
// status as it stands.
void DailyRewardUI::SetVipRewardInfoVisible(bool visible) {
    const std::string_view key = PlayerClientRegistry::HasActiveVip() ? "reward.vip_doubled" : "reward.vip_promo";
    Say(vipRewardInfoText, key);
    Say(vipRewardInfoTmpText, key);
    if (vipRewardInfoRoot) {
        vipRewardInfoRoot->SetActive(visible);
    } else if (vipRewardInfoText || vipRewardInfoTmpText) {
        if (vipRewardInfoText) vipRewardInfoText->Owner().SetActive(visible);
        if (vipRewardInfoTmpText) vipRewardInfoTmpText->Owner().SetActive(visible);
    } else if (visible) {
        Say(text_nagrada, key);
    }
}

// currentDay is the next day to claim. With a cycle of 7 and day 4 claimable, the summary gets 4,
// 3 and 7: the day, the days claimed and the length. If day 4 is not claimable yet, it gets 3, 7
// and 4.
void DailyRewardUI::GetRewards_1(bool canClaim, int32_t currentDay) {
    FillDayRewards();
    SetClaimButtonShown(canClaim);
    const int32_t length = CycleLength();
    if (currentDay < 1 || currentDay > length) {
        Say(text_nagrada, "daily.status.loading");
    } else if (currentDay == 1 && !canClaim) {
        Say(text_nagrada, "daily.status.complete", length);
    } else if (canClaim) {
        Say(text_nagrada, "daily.status.ready_summary", currentDay, currentDay - 1, length);
    } else {
        Say(text_nagrada, "daily.status.claimed_summary", currentDay - 1, length, currentDay);
    }
    RefreshDayCards(canClaim, currentDay);
}

void DailyRewardUI::RefreshDayCards(bool canClaim, int32_t currentDay) {
    const int32_t length = CycleLength();
    const bool outOfRange = currentDay < 1 || currentDay > length;
    for (int32_t i = 0; i < length; ++i) {
        const int32_t day = i + 1;
        // Claimed days lie before the current one, except on day 1 without a claim, when the whole
        // cycle counts as claimed. With day 4 claimable, days 1 to 3 are claimed, day 4 is
        // available and the rest are locked. A day outside the cycle makes no card claimed or
        // available.
        const bool claimed = !outOfRange && ((currentDay == 1 && !canClaim) || day < currentDay);
        const bool available = !outOfRange && canClaim && day == currentDay;
        if (Image* icon = dayTexts[i].Get()) {
            UIThemeCatalog::SetColor(*icon, available ? UIThemeColor::Accent
                                            : claimed ? UIThemeColor::Success
                                                      : UIThemeColor::Disabled);
        }
        // The backgrounds and the status labels may be fewer than the days of the cycle; days
        // beyond them just go without.
        if (i < std::ssize(dayCardBackgrounds)) {
            if (Image* background = dayCardBackgrounds[i].Get()) {
                UIThemeCatalog::SetColor(*background, available ? UIThemeColor::Selected
                                                      : claimed ? UIThemeColor::Row
                                                                : UIThemeColor::Inset);
            }
        }
        if (i < std::ssize(dayStatusLabels) && dayStatusLabels[i]) {
            Label& status = *dayStatusLabels[i];
            UIThemeCatalog::SetColor(status, available ? UIThemeColor::Ink
                                             : claimed ? UIThemeColor::SuccessText
                                                       : UIThemeColor::Muted);
            // The first match wins. If day 4 is current but not claimable, days 1 to 3 read as
            // claimed, day 4 as tomorrow and day 5 as locked.
            const std::string_view key = outOfRange                                          ? "daily.status.unknown"
                                         : claimed                                           ? "daily.status.claimed"
                                         : available                                         ? "daily.status.available"
                                         : day == currentDay && !canClaim && currentDay != 1 ? "daily.status.tomorrow"
                                                                                             : "daily.status.locked";
            LocalizedText::Bind(status, key);
        }
    }
}

// The rewards of each day

void DailyRewardUI::FillDayRewards() {
    // Filled once per view: the contents depend on the day's number in the catalog and not on the
    // reply, so later replies only recolor the cards.
    if (!autoFillDayRewards || dayRewardsFilled) return;
    dayRewardsFilled = true;
    for (int32_t i = 0; i < CycleLength(); ++i) {
        // dayTexts holds an image inside each card, and the card itself is that image's parent.
        if (Image* icon = dayTexts[i].Get(); icon && icon->Owner().Parent())
            FillDayCell(*icon->Owner().Parent(), i + 1);
    }
}

// Writes the day's money and builds its list of items under the card's "Image" object. A card
// without that object gets only the money.
void DailyRewardUI::FillDayCell(Object& card, int32_t day) {
    if (Label* amount = AmountTextOf(card)) amount->SetText(std::to_string(DailyRewardCatalog::MoneyForDay(day)));
    Object* holder = card.Find("Image");
    if (!holder) return;
    // The placeholder is hidden even when the day has no items, because this comes before the
    // return for an empty list.
    if (Object* placeholder = holder->Find("Image")) placeholder->SetActive(false);
    // Detached before it is destroyed, so that the holder no longer contains it, whenever the
    // destruction itself takes effect.
    if (Object* earlier = holder->Find(AutoRewardsRoot)) {
        earlier->SetActive(false);
        earlier->SetParent(nullptr, Keep::LocalPlacement);
        earlier->Destroy();
    }
    const std::vector<DailyRewardItem> items = DailyRewardCatalog::ItemsForDay(day);
    if (items.empty()) return;
    // One and two items have layouts of their own; three or more share the last one.
    const std::string_view key = items.size() == 1   ? "DailyRewardSingle"
                                 : items.size() == 2 ? "DailyRewardDouble"
                                                     : "DailyRewardMany";
    Object& rewards = UiPrefabLibrary::Create(key, holder);
    rewards.SetName(std::string(AutoRewardsRoot));
    auto& view = rewards.GetOrAdd<JournalWindowControls>();
    for (const DailyRewardItem& item : items) {
        JournalWindowControls& row = view.AddRow(view.PartObject("Rows"));
        auto& icon = row.Part<Image>("Icon");
        const Asset<Sprite> sprite = IconOf(item.ItemId);
        icon.SetSprite(sprite);
        // An image without a sprite is turned off, so the missing icon draws nothing until
        // OnItemsSynced supplies it.
        icon.SetEnabled(static_cast<bool>(sprite));
        row.Part<Label>("Amount").SetText("x" + std::to_string(item.Amount));
        if (!sprite) {
            // The first missing icon makes the subscription and later ones share it. The test must
            // come before the icon is added, or the list would never be empty here.
            if (pendingRewardIcons.empty()) {
                _itemsSynced = ClientItemsBootstrap::VisualsSynced().Subscribe(*this, [this] { OnItemsSynced(); });
            }
            pendingRewardIcons.emplace_back(icon, item.ItemId);
        }
    }
    rewards.SetActive(true);
}

void DailyRewardUI::OnItemsSynced() {
    // Runs from the end because erasing shifts the entries behind. Erasing index 1 of three moves
    // index 2 down to 1, and that one has already been visited; a forward loop would skip it.
    for (auto index = std::ssize(pendingRewardIcons) - 1; index >= 0; --index) {
        auto& [image, itemId] = pendingRewardIcons[index];
        // The image went away while it waited, so only its entry is dropped.
        if (!image) {
            pendingRewardIcons.erase(pendingRewardIcons.begin() + index);
            continue;
        }
        if (const Asset<Sprite> sprite = IconOf(itemId)) {
            image->SetSprite(sprite);
            image->SetEnabled(true);
            pendingRewardIcons.erase(pendingRewardIcons.begin() + index);
        }
    }
    // Icons that are still missing keep the subscription for the next sync.
    if (pendingRewardIcons.empty()) _itemsSynced.Cancel();
}

// The claim

void DailyRewardUI::ResolveClaimRewardButton() {
    // The search is made once at most, whatever it finds.
    if (claimButtonResolved) return;
    claimButtonResolved = true;
    if (buttonClaimReward || !panel_nagrad) return;
    // The panel starts hidden, so its buttons have to be looked for among inactive objects too.
    for (Button* button : panel_nagrad->FindAllInChildren<Button>(Include::Inactive)) {
        for (const AuthoredHandler& handler : button->OnClick.authored.list) {
            // Finds the button by the handler authored on it. Both names are plain strings, so
            // renaming the type or the method without changing them here breaks the match
            // unnoticed.
            if (handler.type == "DailyRewardUI" && handler.method == "ClaimReward") {
                buttonClaimReward = *button;
                return;
            }
        }
    }
}

// The claim button is shown and hidden through this method, so that it is looked up before its
// first use.
void DailyRewardUI::SetClaimButtonShown(bool shown) {
    ResolveClaimRewardButton();
    if (buttonClaimReward) buttonClaimReward->Owner().SetActive(shown);
}

void DailyRewardUI::ClaimReward() {
    // Only sends the request. The window changes when OnClaimRewardResponse brings the result.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(MessageId::ClaimRewardMsg);
}

void DailyRewardUI::OnClaimRewardResponse(const ClaimRewardResponse& reply) {
    Log::Info("[DailyReward] ClaimRewardResponse: ok={}, mutagenBase={}", reply.ok, reply.mutagenBase);
    if (!reply.ok) {
        SetShown(buttonDoubleReward, false);
        return;
    }
    // Must come before the flag is cleared on the next line, since AdvanceClaimedDay does nothing
    // once the reward is no longer claimable.
    AdvanceClaimedDay();
    IsCachedRewardClaimable = false;
    SetClaimButtonShown(false);
    Say(text_nagrada, "reward.already_claimed");
    SayInJournal([](JournalUI& journal) { journal.SetRewardsNotificationCount(0); });
    TellLoginEvents(&LoginEventsPanel::OnDailyRewardClaimed);
    ClaimReward_1();
    Log::Info("[DailyReward] mutagenBase={}, buttonDoubleReward null={}", reply.mutagenBase, !buttonDoubleReward);
    // Set before DestroyDoubleAd, which would otherwise log a warning with a stack trace for an
    // advert that was ready. It also keeps the state reply requested just above from preparing
    // another one.
    _adUsed = true;
    HideDoubleOffer();
    DestroyDoubleAd();
    _doublePrepared = false;
    if (PlayerClientRegistry::HasActiveVip()) SetVipRewardInfoVisible(true);
}

void DailyRewardUI::ClaimReward_1() {
    // Opened before the request, so the panel is already showing when the state comes back.
    Open();
    GetRewardsRequest();
}

void DailyRewardUI::AdvanceClaimedDay() {
    const int32_t length = CycleLength();
    // The claimable flag makes this happen once per claim: a second reply finds it cleared and
    // can't skip a day. The check of the length also guards the division below.
    if (!IsCachedRewardClaimable || CachedRewardDay < 1 || length == 0) return;
    // Days count from 1 and wrap at the end. With a cycle of 7, day 3 gives 3 % 7 + 1 = 4 and day
    // 7 gives 7 % 7 + 1 = 1.
    CachedRewardDay = CachedRewardDay % length + 1;
    RefreshDayCards(false, CachedRewardDay);
}

// Closes the window. An unused advert is dropped and _doublePrepared cleared, so a later reply
// with the window open can prepare a new one.
void DailyRewardUI::GetRewardsEx() {
    SetShown(panel_nagrad, false);
    HideDoubleOffer();
    if (!_adUsed) {
        DestroyDoubleAd();
        _doublePrepared = false;
    }
}

// The advert double

void DailyRewardUI::HideDoubleOffer() {
    SetShown(buttonDoubleReward, false);
    SetShown(buttonDoubleRewardLoading, false);
}

void DailyRewardUI::PrepareDoubleReward() {
    // Set before loading starts, so a state reply that arrives meanwhile doesn't begin a second
    // load.
    _doublePrepared = true;
    _adUsed = false;
    _rewardGranted = false;
    SetShown(buttonDoubleReward, false);
    LoadDoubleAd();
}

void DailyRewardUI::LoadDoubleAd() {
    // Drops the earlier advert and loader first, so the view holds one of each at most.
    DestroyDoubleAd();
    _adReady = false;
    SetShown(buttonDoubleRewardLoading, true);
    auto* adverts = FindService<RewardedAdverts>();
    // A missing advert service is treated like a failed load, which takes the loading sign away
    // again.
    if (!adverts) return OnAdFailedToLoad();
    _adLoader = adverts->Load(
        AdUnitId(),
        [this, alive = Ref<DailyRewardUI>(*this)](std::unique_ptr<RewardedAdvert> advert) {
            if (alive) OnAdLoaded(std::move(advert));
        },
        [this, alive = Ref<DailyRewardUI>(*this)] {
            if (alive) OnAdFailedToLoad();
        });
}

void DailyRewardUI::OnAdLoaded(std::unique_ptr<RewardedAdvert> advert) {
    _advert = std::move(advert);
    _adReady = true;
    SetShown(buttonDoubleRewardLoading, false);
    SetShown(buttonDoubleReward, true);
}

void DailyRewardUI::OnAdFailedToLoad() {
    _adReady = false;
    HideDoubleOffer();
}

void DailyRewardUI::OnDoubleRewardClicked() {
    if (_adUsed) return;
    if (_adReady && _advert) {
        // Begun before the advert is shown; OnAdDismissed and OnAdFailedToShow end it. A new way
        // out of the advert has to end it too.
        if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->BeginRewardedAdOverlay();
        const Ref<DailyRewardUI> alive(*this);
        _advert->Show({
            .shown = [] { Service<PlayersOutlet>().SuppressNextClanWarEntryPanelOnce(); },
            .rewarded =
                [this, alive] {
                    // Only noted here. The claim is sent on dismissal, once the advert has left
                    // the screen.
                    if (alive) _rewardGranted = true;
                },
            .dismissed =
                [this, alive] {
                    if (alive) OnAdDismissed();
                },
            .failedToShow =
                [this, alive] {
                    if (alive) OnAdFailedToShow();
                },
        });
        return;
    }
    if (!_adLoader) LoadDoubleAd();
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.ad_loading"));
}

void DailyRewardUI::OnAdDismissed() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->EndRewardedAdOverlay();
    // Set before DestroyDoubleAd below, so that the spent advert is dropped without a warning.
    _adUsed = true;
    SetShown(buttonDoubleReward, false);
    // Closing the advert is not enough: without the reward callback beforehand the player gets a
    // notice and nothing is claimed.
    if (_rewardGranted) {
        SendDoubleRewardRequest();
    } else {
        Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.ad_not_watched"));
    }
    DestroyDoubleAd();
}

void DailyRewardUI::OnAdFailedToShow() {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) client->EndRewardedAdOverlay();
    SetShown(buttonDoubleReward, false);
    Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.ad_show_failed"));
}

void DailyRewardUI::DestroyDoubleAd() {
    // Remembered before the reset, because the check below needs the earlier state.
    const bool wasReady = _adReady;
    _advert.reset();
    _adLoader.reset();
    _adReady = false;
    // Code that has finished with an advert sets _adUsed first. If a ready one is dropped without
    // that, the warning records the calls that led here and the offer is hidden, as its button
    // would have nothing to show.
    if (wasReady && !_adUsed) {
        Log::Warning("[DailyReward] DestroyDoubleAd: реклама уничтожена извне!\n{}", CurrentStackTrace());
        HideDoubleOffer();
    }
}

void DailyRewardUI::SendDoubleRewardRequest() {
    // The service stores the claim and repeats it, so it doesn't depend on this window staying
    // open.
    AdRewardClaimService::Instance().ClaimDailyDouble();
}

void DailyRewardUI::OnDailyDoubleRewardResponse(const DailyDoubleRewardResponse& reply) {
    // A refusal leaves the cached day, the buttons and the status text untouched.
    if (!reply.ok) {
        Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.double_mutagen_failed"));
        return;
    }
    // A success may name no amount; the notice then speaks of the doubling alone.
    if (reply.mutagenGiven > 0) {
        Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.doubled_mutagen", reply.mutagenGiven));
    } else {
        Service<NotificationOutlet>().YvedCanvasPanelEn(NoticeText::Of("reward.doubled"));
    }
    // Does nothing if the claim's own reply has already advanced the day and cleared the flag, so
    // the two replies together move it only once.
    AdvanceClaimedDay();
    IsCachedRewardClaimable = false;
    HideDoubleOffer();
    SetClaimButtonShown(false);
    SayInJournal([](JournalUI& journal) { journal.SetRewardsNotificationCount(0); });
    Say(text_nagrada, "reward.already_claimed");
    TellLoginEvents(&LoginEventsPanel::OnDailyRewardClaimed);
    // Fetches the server's state to replace the day that was advanced locally.
    GetRewardsRequest();
}

}  // namespace cinder
