/*
 * Shows the season's levels, its timer and the premium offer, and sends claims and purchases to
 * the server. The replies arrive in the On... handlers, which store what they bring and redraw
 * from that stored state, so nothing counts as claimed or bought before the server has confirmed
 * it. Rebuild binds the rows to the state, and a click on a row comes back through one shared
 * callback to Claim. Between snapshots OnFrame counts the timer down, and once it has run out asks
 * for a new snapshot.
 */
#include "client/progression/battle_pass/battle_pass_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/format.h"
#include "base/log.h"
#include "client/items/catalog/client_items_bootstrap.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/net/tcp_game_client.h"
#include "client/progression/battle_pass/battle_pass_row_ui.h"
#include "client/progression/battle_pass/battle_pass_text.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/assets/resources.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/catalogs/rewards/battle_pass_catalog.h"
#include "shared/protocol/messages/progression/battle_pass.h"

namespace cinder {
namespace {

// Gift levels are numbered straight after the ordinary ones.
constexpr int32_t kFirstGiftLevel = BattlePassUI::kLevels + 1;
// The last whole second below a day, where FormatRemaining changes from days to a running clock
// and the text starts to change every second.
constexpr int64_t kSecondsShownOneByOne = 86'399;
// Lifts the minute and hour buckets clear of the second ones. Without it a full day, 1,440
// minutes, would share a bucket with 1,440 seconds.
constexpr int64_t kLongBucket = int64_t{1} << 32;
constexpr std::string_view kDecemberBannerKey = "DecemberConvoyBanner";
constexpr float kDecemberBannerAlpha = 0.55f;

void Write(const Ref<Label>& label, std::string_view text) {
    if (Label* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void BattlePassUI::Describe(TypeBuilder<BattlePassUI>& type) {
    type.Field("panel", &BattlePassUI::panel);
    type.Field("listContainer", &BattlePassUI::listContainer);
    type.Field("rowPrefab", &BattlePassUI::rowPrefab);
    type.Field("seasonHeaderText", &BattlePassUI::seasonHeaderText);
    type.Field("seasonTimerText", &BattlePassUI::seasonTimerText);
    type.Field("overallProgressBar", &BattlePassUI::overallProgressBar);
    type.Field("overallProgressFill", &BattlePassUI::overallProgressFill);
    type.Field("overallProgressText", &BattlePassUI::overallProgressText);
    type.Field("purchasePanel", &BattlePassUI::purchasePanel);
    type.Field("purchaseButton", &BattlePassUI::purchaseButton);
    type.Field("purchaseButtonText", &BattlePassUI::purchaseButtonText);
    type.Field("purchaseStatusText", &BattlePassUI::purchaseStatusText);
    type.Field("statusText", &BattlePassUI::statusText);
    type.Method("Open", &BattlePassUI::Open);
    type.Method("Toggle", &BattlePassUI::Toggle);
    type.Method("Close", &BattlePassUI::Close);
}

void BattlePassUI::OnCreate() {
    // When the instance is not claimed, this object leaves its panel as it is.
    if (!ClaimInstance(Instance, *this)) return;
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void BattlePassUI::OnStart() {
    if (Button* buy = purchaseButton.Get()) buy->OnClick.Subscribe(*this, [this] { Purchase(); });
}

void BattlePassUI::OnEnable() {
    // Rebuild renews the header, rows and purchase texts, but not the notices, which are therefore
    // made again separately.
    Listen(LocalizationManager::OnLanguageChanged(), [this] {
        Rebuild();
        SayStatusAgain();
    });
}

void BattlePassUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

bool BattlePassUI::IsShown() const {
    return panel && panel->IsActive();
}

bool BattlePassUI::IsDecember() const {
    return _seasonMonth == BattlePassCatalog::kDecember;
}

void BattlePassUI::Open() {
    Log::Info("[BattlePass] Open() panel={} listContainer={} rowPrefab={} connected={}", bool(panel),
              bool(listContainer), bool(rowPrefab), TcpGameClient::Connected() != nullptr);
    if (Object* shown = panel.Get()) {
        shown->SetActive(true);
        shown->SetAsLastSibling();
    }
    // The panel is drawn at once from what was last known; the reply draws it again.
    RequestSnapshot();
    Rebuild();
}

void BattlePassUI::Toggle() {
    // A missing panel counts as closed, so the data is still requested and the rest of the texts
    // and rows are still built.
    const bool opening = !panel || !panel->IsActiveSelf();
    if (Object* shown = panel.Get()) {
        shown->SetActive(opening);
        if (opening) shown->SetAsLastSibling();
    }
    if (!opening) return;
    RequestSnapshot();
    Rebuild();
}

void BattlePassUI::Close() {
    if (Object* shown = panel.Get()) shown->SetActive(false);
}

void BattlePassUI::RequestSnapshot() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendBattlePassSnapshotRequest();
}

// Sends the season along with the level, as the last snapshot gave it. The row keeps its look
// until OnClaimResult.
void BattlePassUI::Claim(int32_t level, bool premium) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return SetStatus(NoticeText::Of("bp.no_connection"));
    client->SendBattlePassClaim(level, premium, _seasonId);
}

void BattlePassUI::Purchase() {
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return SetPurchaseStatus(NoticeText::Of("bp.no_connection"));
    client->SendBattlePassPurchase(_seasonId);
}

// Replies -----------------------------------------------------------------------------------------------------------

void BattlePassUI::OnSnapshot(const BattlePassSnapshotMessage& snapshot) {
    _seasonId = snapshot.seasonId;
    _seasonMonth = snapshot.seasonMonth;
    // Never falls below the first gift level, so a snapshot that carries 0 still points past the
    // ordinary levels.
    _nextGiftLevel = std::max(kFirstGiftLevel, snapshot.nextGiftLevel);
    // Has to follow the new month, which decides whether the banner shows.
    RefreshDecemberBanner();
    _xp = snapshot.xp;
    _level = snapshot.level;
    _hasPremium = snapshot.hasPremium;
    // The sets are replaced, not merged, so claims recorded since the last snapshot stay only if
    // the server lists them too.
    _claimedFree = {snapshot.claimedFreeLevels.begin(), snapshot.claimedFreeLevels.end()};
    _claimedPremium = {snapshot.claimedPremiumLevels.begin(), snapshot.claimedPremiumLevels.end()};
    _secondsRemaining = std::max(0, snapshot.secondsRemaining);
    // Lets the first request after the timer runs out go without waiting.
    _refreshCooldown = 0;
    _hasData = true;
    // A snapshot with no time left switches the timer off, which also ends the repeated requests
    // in OnFrame.
    _hasSeasonTimer = snapshot.secondsRemaining > 0;
    Rebuild();
}

void BattlePassUI::OnXpUpdate(const BattlePassXpUpdateMessage& update) {
    _xp = update.xp;
    _level = update.level;
    // Rows are costly to bind unseen, so a hidden panel renews just its header and progress; Open
    // and Toggle rebuild the rest.
    if (IsShown()) return Rebuild();
    UpdateSeasonHeader();
    UpdateOverallProgress();
}

void BattlePassUI::OnClaimResult(const BattlePassClaimResultMessage& result) {
    // The level is recorded before the Rebuild below, so that its row already shows as claimed.
    if (result.success) {
        (result.premium ? _claimedPremium : _claimedFree).insert(result.level);
        const bool empty = result.gold <= 0 && result.itemName.empty();
        // December is tested first: its notice speaks of mail whatever the reward holds.
        if (IsDecember()) {
            SetStatus(NoticeText::Of("bp.reward_mailed"));
        } else if (empty) {
            SetStatus(NoticeText::Of("bp.reward_got"));
        } else {
            // The reward names the server's item as the catalogue names it, and gold, in the player's language.
            SetStatus(NoticeText::Made([result] {
                // The lambda holds its own copy of the result, because it runs again after a
                // change of language, long after the message is gone. A name that the catalogue
                // lacks falls back to the server's.
                const std::string item =
                    ItemNaming::GetDisplayName(ClientItemsBootstrap::GetItemByName(result.itemName), result.itemName);
                std::string reward = fmt::format("{} x{}", item, result.itemAmount);
                if (result.gold > 0) {
                    // Gold replaces the item text built above: 50 gold without an item names the
                    // gold alone, and 50 gold with 2 of an item names both. Without gold there is
                    // surely an item, since an empty reward was handled earlier.
                    reward = result.itemName.empty() ? L::T("bp.gold", result.gold)
                                                     : L::T("bp.gold_item", result.gold, item, result.itemAmount);
                }
                return L::T("bp.reward_got_fmt", reward);
            }));
        }
    } else {
        SetStatus(!result.message.empty() ? NoticeText::FromServer(result.message) : NoticeText::Of("bp.claim_failed"));
    }
    Rebuild();
}

void BattlePassUI::OnPurchaseResult(const BattlePassPurchaseResultMessage& result) {
    SetPurchaseStatus(!result.message.empty() ? NoticeText::FromServer(result.message)
                      : result.success        ? NoticeText::Of("bp.done")
                                              : NoticeText::Of("bp.buy_failed"));
    // The notice is shown in any case, but a purchase for another season must not unlock this one.
    // A season of 0 is taken as the current one.
    if (!result.success || (result.purchasedSeasonId != 0 && result.purchasedSeasonId != _seasonId)) return;
    _hasPremium = true;
    RefreshPurchaseUi();
}

// Rows --------------------------------------------------------------------------------------------------------------

std::vector<BattlePassLevelDef> BattlePassUI::VisibleLevels() const {
    const auto levels = BattlePassCatalog::LevelsForMonth(_seasonMonth);
    std::vector<BattlePassLevelDef> visible(levels.begin(), levels.end());
    // In December one more row follows the catalogue's levels: the next gift. It moves on when a
    // snapshot brings a higher gift level.
    if (IsDecember()) {
        if (auto gift = BattlePassCatalog::Get(_nextGiftLevel, BattlePassCatalog::kDecember)) visible.push_back(*gift);
    }
    return visible;
}

void BattlePassUI::Rebuild() {
    UpdateSeasonHeader();
    UpdateOverallProgress();
    RefreshPurchaseUi();
    Object* container = listContainer.Get();
    Object* prefab = rowPrefab.Get();
    // The texts above do not depend on the list, so they are renewed even when the list cannot be
    // built.
    if (!container || !prefab) return;
    // Rows are reused between calls, but those cloned from another template or into another
    // container cannot be, and are destroyed first.
    if (_rowsPrefab.Get() != prefab || _rowsContainer.Get() != container) {
        for (const Ref<BattlePassRowUI>& row : _rowInstances) {
            if (row) row->Owner().Destroy();
        }
        _rowInstances.clear();
        _rowsPrefab = prefab;
        _rowsContainer = container;
    }
    // Made once and copied into each row. It captures this object, so the rows must not call it
    // after the panel's component is gone.
    if (!_claimCallback) _claimCallback = [this](int32_t level, bool premium) { Claim(level, premium); };
    const std::vector<BattlePassLevelDef> levels = VisibleLevels();
    for (size_t i = 0; i < levels.size(); ++i) {
        // Adds an empty place for a level that has had no row yet. A place whose row was destroyed
        // elsewhere is also empty, and is filled by the same clone below.
        if (i == _rowInstances.size()) _rowInstances.emplace_back();
        if (!_rowInstances[i]) {
            Object& copy = prefab->Clone(container);
            copy.SetName("Level" + std::to_string(levels[i].level));
            BattlePassRowUI* row = copy.Get<BattlePassRowUI>();
            if (!row) {
                Log::Warning("[BattlePass] The row template has no BattlePassRowUI");
                copy.SetActive(true);
                continue;
            }
            _rowInstances[i] = *row;
        }
        BattlePassRowUI& row = *_rowInstances[i];
        // A reused row may have stood for another level, so its name is set again.
        row.Owner().SetName("Level" + std::to_string(levels[i].level));
        row.Owner().SetActive(true);
        row.Bind(levels[i], _xp, _hasPremium, _claimedFree.contains(levels[i].level),
                 _claimedPremium.contains(levels[i].level), _claimCallback);
    }
    // Surplus rows go from the end, which keeps row i matched to level i. With 11 rows and 10
    // levels, as when the gift row drops out, one is removed.
    while (_rowInstances.size() > levels.size()) {
        if (BattlePassRowUI* row = _rowInstances.back().Get()) {
            row->Owner().SetActive(false);
            row->Owner().Destroy();
        }
        _rowInstances.pop_back();
    }
}

// Header, timer and progress ----------------------------------------------------------------------------------------

std::string BattlePassUI::BuildHeaderText() const {
    // Before the first snapshot there is no season to name.
    if (!_hasData) return {};
    std::string header = IsDecember() ? fmt::format("{} · {}", L::T("bp.december_title"), _level)
                                      : L::T("bp.header", _seasonId, _level, kLevels);
    // The time left joins the header only where no label of its own exists, and then in the
    // compact form.
    if (!seasonTimerText && _hasSeasonTimer) {
        header += L::T("bp.header_left", BattlePassText::FormatRemaining(_secondsRemaining, true));
    }
    return header;
}

void BattlePassUI::UpdateSeasonHeader() {
    Write(seasonHeaderText, BuildHeaderText());
    UpdateSeasonTimer();
}

void BattlePassUI::UpdateSeasonTimer() {
    const auto whole = static_cast<int64_t>(_secondsRemaining);
    // Numbers the text that would be shown, so that the label is rewritten only when its wording
    // changes. At 100,000 seconds the separate label shows minutes and gets 1,666 above the
    // offset; the compact header shows hours and gets 27.
    const int64_t bucket = whole <= kSecondsShownOneByOne ? whole
                           : seasonTimerText              ? kLongBucket + whole / 60
                                                          : kLongBucket + whole / 3'600;
    const std::string language(LocalizationManager::CurrentLanguage());
    // Needed beside the bucket: 0.4 seconds and 0 both fall in bucket 0, yet FormatRemaining words
    // them differently.
    const bool positive = _secondsRemaining > 0;
    // Compares whatever the text depends on, including the labels themselves, so a replaced label
    // is filled even if the time has not moved. A new input to the text must be added both here
    // and to the values stored below.
    if (_timerPresentationValid && bucket == _timerDisplayBucket && positive == _timerWasPositive &&
        _hasData == _timerHadData && _hasSeasonTimer == _timerHadSeason && _seasonId == _timerSeason &&
        _level == _timerLevel && language == _timerLanguage && seasonTimerText.Get() == _timerLabel &&
        seasonHeaderText.Get() == _timerHeader) {
        return;
    }
    _timerPresentationValid = true;
    _timerDisplayBucket = bucket;
    _timerWasPositive = positive;
    _timerHadData = _hasData;
    _timerHadSeason = _hasSeasonTimer;
    _timerSeason = _seasonId;
    _timerLevel = _level;
    _timerLanguage = language;
    _timerLabel = seasonTimerText.Get();
    _timerHeader = seasonHeaderText.Get();
    if (Label* timer = seasonTimerText.Get()) {
        timer->SetText(!_hasData || !_hasSeasonTimer
                           ? std::string()
                           : L::T("bp.season_ends", BattlePassText::FormatRemaining(_secondsRemaining, false)));
    } else if (seasonHeaderText && _hasData && _hasSeasonTimer) {
        // On a timer tick nobody else rewrites the header, so its countdown is renewed here.
        Write(seasonHeaderText, BuildHeaderText());
    }
}

void BattlePassUI::OnFrame() {
    // While the panel is hidden the count stands still; the snapshot requested on opening corrects
    // it. Without a panel it keeps running.
    if (!_hasSeasonTimer || (panel && !panel->IsActive())) return;
    if (_secondsRemaining > 0) {
        // Unscaled time keeps the countdown true when the game's clock is slowed or stopped. It
        // stops at exactly 0, which the branch above relies on.
        _secondsRemaining = std::max(0.0, _secondsRemaining - Time::UnscaledDelta());
        UpdateSeasonTimer();
        return;
    }
    _refreshCooldown -= Time::UnscaledDelta();
    if (_refreshCooldown > 0) return;
    // Set before the reply is known, so that an unanswered request is repeated after this pause
    // and not on every frame.
    _refreshCooldown = SeasonEndedRefreshSeconds;
    RequestSnapshot();
}

void BattlePassUI::UpdateOverallProgress() {
    const float value = BattlePassCatalog::GetLevelProgressFraction(_xp) / static_cast<float>(kLevels);
    if (Slider* bar = overallProgressBar.Get()) bar->SetValue(value);
    if (Image* fill = overallProgressFill.Get()) fill->SetFillAmount(value);
    if (!_hasData) return Write(overallProgressText, "");
    const int32_t total = BattlePassCatalog::TotalSeasonXp();
    // Past the season's total, December counts towards the next gift. With 1,000 per gift, 2,300
    // beyond the total reads as 300 of 1,000. The step is a divisor and must not be 0.
    if (IsDecember() && _xp >= total) {
        const int32_t gift = BattlePassCatalog::kXpPerGiftLevel;
        return Write(overallProgressText, fmt::format("{} · {} / {}", L::T("bp.next_gift"),
                                                      FormatAmount((_xp - total) % gift), FormatAmount(gift)));
    }
    Write(overallProgressText, fmt::format("{} / {}", FormatAmount(_xp), FormatAmount(total)));
}

void BattlePassUI::RefreshPurchaseUi() {
    if (Object* block = purchasePanel.Get()) block->SetActive(!_hasPremium);
    // Buying waits for the first snapshot, which supplies the season that Purchase sends.
    if (Button* buy = purchaseButton.Get()) buy->SetInteractable(_hasData && !_hasPremium);
    Write(purchaseButtonText, _hasPremium ? L::T("bp.bought") : L::T("bp.buy_for", kPremiumPrice));
}

void BattlePassUI::RefreshDecemberBanner() {
    // The banner is created once, in the first December snapshot that finds both a header and the
    // picture; later calls just show or hide it.
    if (!_decemberBanner && IsDecember() && seasonHeaderText) {
        Asset<Sprite> picture = Resources::Probe<Sprite>(kDecemberBannerKey);
        if (!picture) return;
        Object& header = seasonHeaderText->Owner();
        Object* parent = header.Parent();
        Object& banner = Object::Create(std::string(kDecemberBannerKey), parent);
        auto& rect = banner.GetOrAdd<UiRect>();
        if (const UiRect* headerRect = header.Get<UiRect>()) rect.SetPlacement(headerRect->Placement());
        // It copies the header's placement, so a layout on the parent must not move it or make
        // room for it.
        banner.GetOrAdd<LayoutElement>().SetIgnoreLayout(true);
        auto& image = banner.Add<Image>();
        image.SetSprite(std::move(picture));
        image.SetPreserveAspect(true);
        // Decoration alone: it must not catch clicks meant for what lies beneath.
        image.SetHitTarget(false);
        image.SetColor(colors::kWhite.WithAlpha(kDecemberBannerAlpha));
        // Takes the header's index, so it stands before the header among the siblings instead of
        // last.
        banner.SetSiblingIndex(header.SiblingIndex());
        _decemberBanner = banner;
    }
    if (Object* banner = _decemberBanner.Get()) banner->SetActive(IsDecember());
}

void BattlePassUI::SetStatus(NoticeText text) {
    // The notice is kept, not just its text, so that SayStatusAgain can word it in a new language.
    _status = std::move(text);
    const std::string shown = _status.Make();
    Write(statusText, shown);
    Log::Info("[BattlePass] {}", shown);
}

void BattlePassUI::SetPurchaseStatus(NoticeText text) {
    // Without a label for purchases the notice becomes the general status, and is also kept and
    // reworded there.
    if (!purchaseStatusText) return SetStatus(std::move(text));
    _purchaseStatus = std::move(text);
    const std::string shown = _purchaseStatus.Make();
    Write(purchaseStatusText, shown);
    Log::Info("[BattlePass] purchase: {}", shown);
}

void BattlePassUI::SayStatusAgain() {
    // An empty notice is skipped, which leaves the label's present text alone.
    if (!_status.IsEmpty()) Write(statusText, _status.Make());
    if (!_purchaseStatus.IsEmpty()) Write(purchaseStatusText, _purchaseStatus.Make());
}

}  // namespace cinder
