/*
 * Runs the journal's leaderboard tabs and draws the seven boards. A tab button highlights itself,
 * shows its panel and sends a request; the reply arrives later in the matching handler ending in
 * _1, which stores the text, rebuilds the rows and hides the loading sign. Stored replies let a
 * language change redraw visible boards without asking the server, and the rank board is also
 * redrawn when RankClient reports a change. The two Ensure methods fill in references left unset
 * and may hide their panel, so they must run before it is shown.
 */
#include "client/progression/rating/rating_ui.h"

#include <algorithm>

#include "base/log.h"
#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/progression_outlet.h"
#include "client/progression/ranks/rank_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/social/clans/clans_ui.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/layout/layout_element.h"
#include "shared/protocol/messages/social/leaderboard_friend.h"

namespace cinder {
namespace {

constexpr std::string_view kRankIconTemplate = "RatingRankIcon";
constexpr float kSummaryBaseHeight = 40;
constexpr float kSummaryLineFactor = 1.25f;
constexpr float kSummaryLineMinimum = 12;
constexpr float kSummaryPadding = 10;

/// The content of the panel's scroll view, else its "Viewport/Content", else the panel.
Object* ResolveScrollContent(Object* panel) {
    if (!panel) return nullptr;
    // A scroll view without content is passed over, so the later choices still get their turn. A
    // panel that exists yields some object in every case.
    if (auto* scroll = panel->FindInChildren<ScrollView>(Include::Inactive); scroll && scroll->Content()) {
        return &scroll->Content()->Owner();
    }
    if (auto* scroll = panel->Get<ScrollView>(); scroll && scroll->Content()) return &scroll->Content()->Owner();
    if (Object* content = panel->Find("Viewport/Content")) return content;
    return panel;
}

void ClearList(Object* list) {
    if (!list) return;
    // Goes backwards, so the indexes still to come stay right even if a child leaves the list at
    // once.
    for (int index = list->ChildCount() - 1; index >= 0; --index) list->Child(index).Destroy();
}

void Send(MessageId id) {
    // Without a connection the request is dropped; nothing is queued for later.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendPacket(id);
}

Label* FirstText(Object& row) {
    // The row's own label wins over those of its children, which are searched even when inactive.
    if (Label* own = row.Get<Label>()) return own;
    return row.FindInChildren<Label>(Include::Inactive);
}

/// Lines by their count, as high as the text needs.
void FitRowHeight(Object& row, const Label& text) {
    const auto lines = 1 + std::ranges::count(text.Text(), '\n');
    // A single line keeps the height of the template.
    if (lines < 2) return;
    UiRect* rect = row.Get<UiRect>();
    if (!rect) return;
    // A height of 1 or less is taken as not laid out yet, and 40 stands in for it.
    const float base = rect->Size().y > 1 ? rect->Size().y : kSummaryBaseHeight;
    const float line = std::max(text.FontSize() * kSummaryLineFactor, kSummaryLineMinimum);
    // Seven lines at font size 16 take 20 each, so the row becomes 7 × 20 + 10 = 150 high. It does
    // not shrink below its base.
    const float height = std::max(base, line * static_cast<float>(lines) + kSummaryPadding);
    rect->SetHeight(height);
    if (auto* layout = row.Get<LayoutElement>()) {
        // A layout group that reads the element sets the height itself, so the element must ask
        // for the same height as the rect.
        layout->SetMinHeight(height);
        layout->SetPreferredHeight(height);
    }
}

}  // namespace

void RatingUI::Describe(TypeBuilder<RatingUI>& type) {
    type.Field("panel_reiting", &RatingUI::panel_reiting);
    type.Field("panelReatingPlayer", &RatingUI::panelReatingPlayer);
    type.Field("buttonPrefabPlayer", &RatingUI::buttonPrefabPlayer);
    type.Field("buttonParentPlayer", &RatingUI::buttonParentPlayer);
    type.Field("panelReatingClan", &RatingUI::panelReatingClan);
    type.Field("buttonPrefabClan", &RatingUI::buttonPrefabClan);
    type.Field("buttonParentClan", &RatingUI::buttonParentClan);
    type.Field("panelReatingClanCapture", &RatingUI::panelReatingClanCapture);
    type.Field("buttonPrefabClanCapture", &RatingUI::buttonPrefabClanCapture);
    type.Field("buttonParentClanCapture", &RatingUI::buttonParentClanCapture);
    type.Field("panelReatingPlayerOborona", &RatingUI::panelReatingPlayerOborona);
    type.Field("buttonPrefabPlayerOborona", &RatingUI::buttonPrefabPlayerOborona);
    type.Field("buttonParentPlayerOborona", &RatingUI::buttonParentPlayerOborona);
    type.Field("panelReatingPlayerPower", &RatingUI::panelReatingPlayerPower);
    type.Field("buttonParentPlayerPower", &RatingUI::buttonParentPlayerPower);
    type.Field("panelReatingPlayerRank", &RatingUI::panelReatingPlayerRank);
    type.Field("buttonParentPlayerRank", &RatingUI::buttonParentPlayerRank);
    type.Field("buttonParentShvatca", &RatingUI::buttonParentShvatca);
    type.Field("buttonRatingPlayer", &RatingUI::buttonRatingPlayer);
    type.Field("buttonRatingPlayerPower", &RatingUI::buttonRatingPlayerPower);
    type.Field("buttonRatingClan", &RatingUI::buttonRatingClan);
    type.Field("buttonRatingClanCapture", &RatingUI::buttonRatingClanCapture);
    type.Field("buttonRatingPlayerOborona", &RatingUI::buttonRatingPlayerOborona);
    type.Field("buttonRatingPlayerRank", &RatingUI::buttonRatingPlayerRank);
    type.Method("buttonReitingPlayer", &RatingUI::buttonReitingPlayer);
    type.Method("buttonReitingClan", &RatingUI::buttonReitingClan);
    // FindButtonByMethod searches for this name and for buttonReitingPlayerRank as text, so a
    // rename must reach those calls too.
    type.Method("buttonReitingClanCapture", &RatingUI::buttonReitingClanCapture);
    type.Method("buttonReitingPlayerOborona", &RatingUI::buttonReitingPlayerOborona);
    type.Method("buttonReitingPlayerPower", &RatingUI::buttonReitingPlayerPower);
    type.Method("buttonReitingPlayerRank", &RatingUI::buttonReitingPlayerRank);
    type.Method("GetLeaderReitingPlayerPvp", &RatingUI::GetLeaderReitingPlayerPvp);
}

void RatingUI::OnCreate() {
    // An object that does not become the instance stops here, before it subscribes or hides
    // anything.
    if (!ClaimInstance(Instance, *this)) return;
    RankClient::Changed().Subscribe(*this, [this] { OnRankStateChanged(); });
    if (Object* root = panel_reiting.Get()) root->SetActive(false);
}

void RatingUI::OnEnable() {
    Listen(LocalizationManager::OnLanguageChanged(), [this] { RenderAgain(); });
}

void RatingUI::RenderAgain() {
    // A copy is needed: each handler writes its reply back into _lastReplies and then draws from
    // the view it was given. A view into the map's own string would be left dangling by that
    // write.
    const std::map<RatingBoard, std::string> last = _lastReplies;
    // Hidden boards are left alone, since opening their tab asks the server for a new reply.
    const auto shown = [](const Ref<Object>& panel) { return panel && panel->IsActive(); };
    for (const auto& [board, text] : last) {
        switch (board) {
            case RatingBoard::Level:
                if (shown(panelReatingPlayer)) GetLeaderReitingPlayer_1(text);
                break;
            case RatingBoard::Clan:
                if (shown(panelReatingClan)) GetLeaderReitingClan_1(text);
                break;
            case RatingBoard::ClanCapture:
                if (shown(panelReatingClanCapture)) GetLeaderReitingClanCapture_1(text);
                break;
            case RatingBoard::Defense:
                if (shown(panelReatingPlayerOborona)) GetLeaderReitingPlayerOborona_1(text);
                break;
            case RatingBoard::Power:
                if (shown(panelReatingPlayerPower)) GetLeaderReitingPlayerPower_1(text);
                break;
            case RatingBoard::Pvp: break;  // Its list is the mode panel's, which says it again itself.
            case RatingBoard::Rank:
                if (shown(panelReatingPlayerRank)) GetLeaderReitingPlayerRank_1(text);
                break;
        }
    }
}

void RatingUI::OnStart() {
    EnsureClanCaptureUi();
    EnsureRankUi();
    // Comes after EnsureRankUi, which may only then have found the rank button whose colour is to
    // be saved.
    CacheRatingButtonOriginalColors();
}

void RatingUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

// Tabs --------------------------------------------------------------------------------------------------------------

void RatingUI::ShowTab(const Ref<Object>& tab, const Ref<Object>& panel) {
    // Must come before the panel is shown, since an unfinished setup hides the capture panel.
    EnsureClanCaptureUi();
    HighlightRatingButton(tab);
    ShowOnlyPanel(panel);
}

void RatingUI::buttonReitingPlayer() {
    ShowTab(buttonRatingPlayer, panelReatingPlayer);
    // Unlike the other tabs, this one keeps its old rows until the reply replaces them.
    GetLeaderReitingPlayer();
}

void RatingUI::buttonReitingClan() {
    EnsureClanCaptureUi();
    HighlightRatingButton(buttonRatingClan);
    // Also empties the list, so the former rows are not on view while the reply is awaited.
    ShowClanRatingPanel(panelReatingClan, buttonParentClan);
    GetLeaderReitingClan();
}

void RatingUI::buttonReitingClanCapture() {
    EnsureClanCaptureUi();
    HighlightRatingButton(buttonRatingClanCapture);
    ShowClanRatingPanel(panelReatingClanCapture, buttonParentClanCapture);
    GetLeaderReitingClanCapture();
}

void RatingUI::buttonReitingPlayerOborona() {
    ShowTab(buttonRatingPlayerOborona, panelReatingPlayerOborona);
    // Removes the rows of the last visit while the new reply is on its way.
    ClearList(buttonParentPlayerOborona.Get());
    GetLeaderReitingPlayerOborona();
}

void RatingUI::buttonReitingPlayerPower() {
    ShowTab(buttonRatingPlayerPower, panelReatingPlayerPower);
    ClearList(buttonParentPlayerPower.Get());
    GetLeaderReitingPlayerPower();
}

void RatingUI::buttonReitingPlayerRank() {
    // Needed before the next two lines: it may find the button to highlight, and its first run
    // hides the panel that is then shown.
    EnsureRankUi();
    HighlightRatingButton(buttonRatingPlayerRank);
    ShowOnlyPanel(panelReatingPlayerRank);
    ClearList(buttonParentPlayerRank.Get());
    // The board and the player's own state come separately. Whichever arrives later redraws the
    // list, the state through OnRankStateChanged.
    RankClient::RequestSnapshot();
    GetLeaderReitingPlayerRank();
}

void RatingUI::GetLeaderReitingPlayerPvp() {
    // No method here shows a panel for this board; the request is sent alone.
    Send(MessageId::GetLeaderReatingPlayerPvpMsg);
}

void RatingUI::GetLeaderReitingPlayer() {
    Send(MessageId::GetLeaderReatingPlayerMsg);
}

void RatingUI::GetLeaderReitingClan() {
    Send(MessageId::GetLeaderReatingClanMsg);
}

void RatingUI::GetLeaderReitingClanCapture() {
    Send(MessageId::GetLeaderReatingClanCaptureMsg);
}

void RatingUI::GetLeaderReitingPlayerOborona() {
    Send(MessageId::GetLeaderReatingPlayerOboronaMsg);
}

void RatingUI::GetLeaderReitingPlayerPower() {
    Send(MessageId::GetLeaderReatingPlayerPowerMsg);
}

void RatingUI::GetLeaderReitingPlayerRank() {
    Send(MessageId::GetLeaderReatingPlayerRankMsg);
}

void RatingUI::Close() {
    if (Object* root = panel_reiting.Get()) root->SetActive(false);
}

void RatingUI::ShowOnlyPanel(const Ref<Object>& panel) {
    // The first run turns the rank panel off, so it has to happen before the panels are switched
    // below.
    EnsureRankUi();
    // From outside the journal's tab, as from a mode's rating button, the other tabs close first.
    if (JournalUI* journal = JournalUI::Instance.Get(); journal && journal->CurrentTab() != JournalTab::Reiting) {
        journal->ExPanelAll();
        journal->SetRatingTabActive();
    }
    if (Object* root = panel_reiting.Get()) root->SetActive(true);
    for (const Ref<Object>* each : {&panelReatingPlayer, &panelReatingClan, &panelReatingClanCapture,
                                    &panelReatingPlayerOborona, &panelReatingPlayerPower, &panelReatingPlayerRank}) {
        // Exactly the given panel stays on. An unset one matches none of them, so all six would be
        // hidden.
        if (Object* shown = each->Get()) shown->SetActive(shown == panel.Get());
    }
}

void RatingUI::ShowClanRatingPanel(const Ref<Object>& panel, const Ref<Object>& list) {
    // Stops before ShowOnlyPanel, which would hide every board if given an unset panel.
    if (!panel) {
        Log::Warning("[Rating] Clan rating panel is null");
        return;
    }
    ShowOnlyPanel(panel);
    ClearList(list.Get());
}

void RatingUI::CacheRatingButtonOriginalColors() {
    for (const Ref<Object>* each : {&buttonRatingPlayer, &buttonRatingPlayerPower, &buttonRatingClan,
                                    &buttonRatingClanCapture, &buttonRatingPlayerOborona, &buttonRatingPlayerRank}) {
        const Object* tab = each->Get();
        const Image* image = tab ? tab->Get<Image>() : nullptr;
        // The first colour seen is kept. This runs again at every highlight, when a tab may
        // already be tinted, and saving again would take the tint for the original. A button found
        // later is still added.
        if (image && !_ratingButtonOriginalColors.contains(tab)) _ratingButtonOriginalColors[tab] = image->GetColor();
    }
    _ratingButtonColorsCached = true;
}

void RatingUI::HighlightRatingButton(const Ref<Object>& active) {
    // Saves the colours before any tab is tinted, so that the selection can be undone.
    CacheRatingButtonOriginalColors();
    for (const Ref<Object>* each : {&buttonRatingPlayer, &buttonRatingPlayerPower, &buttonRatingClan,
                                    &buttonRatingClanCapture, &buttonRatingPlayerOborona, &buttonRatingPlayerRank}) {
        Object* tab = each->Get();
        Image* image = tab ? tab->Get<Image>() : nullptr;
        if (!image) continue;
        if (tab == active.Get()) {
            UiTheme::Select(*image, JournalPalette::Selected());
        } else {
            // The saved colour is used, because the image may still have the tint of the last
            // selection.
            const auto found = _ratingButtonOriginalColors.find(tab);
            UiTheme::ClearSelection(*image,
                                    found != _ratingButtonOriginalColors.end() ? found->second : image->GetColor());
        }
    }
}

bool RatingUI::EnsureClanCaptureUi() {
    // Until the panel, its list and its button are all known, each call tries again for what is
    // missing.
    if (_clanCaptureUiInitialized) return true;
    // The capture board can borrow the row template of the clan board, as both draw a plain line
    // of text.
    if (!buttonPrefabClanCapture) buttonPrefabClanCapture = buttonPrefabClan;
    if (panelReatingClanCapture && !buttonParentClanCapture) {
        buttonParentClanCapture = ResolveScrollContent(panelReatingClanCapture.Get());
    }
    if (!_runtimeClanCaptureButton) _runtimeClanCaptureButton = FindButtonByMethod("buttonReitingClanCapture");
    // Repeated on every unfinished attempt, so callers show the panel after this method and not
    // before.
    if (Object* panel = panelReatingClanCapture.Get()) panel->SetActive(false);
    _clanCaptureUiInitialized = panelReatingClanCapture && buttonParentClanCapture && _runtimeClanCaptureButton;
    return _clanCaptureUiInitialized;
}

bool RatingUI::EnsureRankUi() {
    if (!_rankUiInitialized && panelReatingPlayerRank) {
        if (!buttonParentPlayerRank) buttonParentPlayerRank = ResolveScrollContent(panelReatingPlayerRank.Get());
        panelReatingPlayerRank->SetActive(false);
        // ResolveScrollContent falls back to the panel itself, so the first run with a panel
        // completes the setup and later runs do not hide it again.
        _rankUiInitialized = panelReatingPlayerRank && buttonParentPlayerRank;
    }
    // Stands outside the block above, so the button is searched for even when there is no rank
    // panel, until it is found.
    if (!buttonRatingPlayerRank) buttonRatingPlayerRank = FindButtonByMethod("buttonReitingPlayerRank");
    return _rankUiInitialized;
}

Object* RatingUI::FindButtonByMethod(std::string_view method) const {
    const Object* root = panel_reiting.Get();
    if (!root) return nullptr;
    for (Button* button : root->FindAllInChildren<Button>(Include::Inactive)) {
        for (const AuthoredHandler& handler : button->OnClick.authored.list) {
            // The method name alone is not enough: the handler must also target this component, so
            // a button of another object with a method of that name is not taken.
            if (handler.method == method && handler.Target(button->Owner()) == this) return &button->Owner();
        }
    }
    return nullptr;
}

// Boards ------------------------------------------------------------------------------------------------------------

Object* RatingUI::PlayerList(const Ref<Object>& own) const {
    // A board without a list of its own is drawn into the level board's list.
    return own ? own.Get() : buttonParentPlayer.Get();
}

Object& RatingUI::AddRow(Object& prefab, Object& list, const std::string& text) {
    Object& row = prefab.Clone(&list);
    row.SetName("Row");
    // Lets a template that is kept inactive still give a visible row.
    row.SetActive(true);
    if (Label* label = FirstText(row)) label->SetText(text);
    return row;
}

void RatingUI::RenderPlayerBoard(RatingBoard board, std::string_view text, Object* list, Object* prefab,
                                 std::string_view metricTitle) {
    if (!list || !prefab) return;
    // Old rows go only after both references are known to exist, so a board that cannot be drawn
    // keeps what it has.
    ClearList(list);
    for (const RatingRow& each : ParseRatingBoard(board, text, metricTitle)) {
        Object& row = AddRow(*prefab, *list, each.text);
        Button* button = row.Get<Button>();
        if (!button) continue;
        // The name is copied into the handler because the parsed row is gone once the loop ends,
        // while the button can be pressed much later.
        button->OnClick.Subscribe(row, [name = each.name] { Service<ProgressionOutlet>().FetchPlayerInfo(name); });
    }
}

void RatingUI::RenderClanBoard(std::string_view text, Object* list, Object* prefab, std::string_view metricTitle) {
    if (!list || !prefab) {
        Log::Warning("[Rating] The clan board was skipped: its row template or list is missing");
        return;
    }
    ClearList(list);
    // The capture board comes through here too and is parsed as a clan board: the two share the
    // line layout, and neither has an own line. They differ only in the metric title.
    for (const RatingRow& each : ParseRatingBoard(RatingBoard::Clan, text, metricTitle)) {
        Object& row = AddRow(*prefab, *list, each.text);
        if (Button* button = row.Get<Button>()) {
            button->OnClick.Subscribe(row, [name = each.name] {
                ClansUI* clans = ClansUI::Instance.Get();
                // Checked before the tab is changed, so the journal does not leave the ratings
                // when there is no clan page to open.
                if (!clans) return;
                // The clan's page lies on the journal's clan tab.
                if (JournalUI* journal = JournalUI::Instance.Get()) journal->OpenTab(JournalTab::Clans);
                clans->ClanInfo(name);
            });
        }
    }
}

void RatingUI::RenderRankBoard(std::string_view text) {
    Object* list = buttonParentPlayerRank.Get();
    // Rank rows use the level board's template; the icon is added to each row afterwards.
    Object* prefab = buttonPrefabPlayer.Get();
    if (!list || !prefab) return;
    ClearList(list);
    AddOwnRankSummary(*prefab, *list);
    for (const RatingRow& each : ParseRatingBoard(RatingBoard::Rank, text)) AddRankRow(*prefab, *list, each);
}

void RatingUI::AddOwnRankSummary(Object& prefab, Object& list) {
    // Before the first snapshot the board starts with the players. When the state arrives, the
    // redraw adds the summary.
    if (!RankClient::HasSnapshot()) return;
    Object& summary = AddRow(prefab, list, RankSummaryText());
    if (Label* label = FirstText(summary)) {
        // The summary is several lines in a template made for one, so wrapping, alignment and
        // height are adjusted on this row alone.
        label->SetWrap(true);
        label->SetAlignment(Alignment::Left);
        AttachRankIcon(summary, RankClient::RankId());
        FitRowHeight(summary, *label);
    }
}

void RatingUI::AddRankRow(Object& prefab, Object& list, const RatingRow& rank) {
    Object& row = AddRow(prefab, list, rank.text);
    AttachRankIcon(row, rank.rankId);
    // A row without a name has no player to open and gets no handler.
    if (Button* button = row.Get<Button>(); button && !rank.name.empty()) {
        button->OnClick.Subscribe(row, [name = rank.name] { Service<ProgressionOutlet>().FetchPlayerInfo(name); });
    }
}

void RatingUI::AttachRankIcon(Object& row, int32_t rankId) {
    // The icon is a child of the row, so clearing the list removes it as well.
    Object& icon = UiPrefabLibrary::Create(kRankIconTemplate, &row);
    // In the row's line the icon stands first, and the text after it.
    icon.SetAsFirstSibling();
    if (Image* image = icon.Get<Image>()) image->SetSprite(RankClient::Insignia(rankId));
    icon.SetActive(true);
}

void RatingUI::OnRankStateChanged() {
    // Uses the last reply again without a request. Before any reply that text is empty, and just
    // the summary is drawn.
    if (panelReatingPlayerRank && panelReatingPlayerRank->IsActive()) RenderRankBoard(_lastRankLeaderboard);
}

void RatingUI::HideLoading() {
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->HideLoading();
}

// Replies -----------------------------------------------------------------------------------------------------------

void RatingUI::GetLeaderReitingPlayer_1(std::string_view info) {
    // Stored first, so that a change of language can draw the board again even if the list could
    // not be filled this time.
    _lastReplies[RatingBoard::Level] = std::string(info);
    RenderPlayerBoard(RatingBoard::Level, info, buttonParentPlayer.Get(), buttonPrefabPlayer.Get());
    // Called even when nothing was drawn, so the loading sign does not stay over the tab.
    HideLoading();
}

void RatingUI::GetLeaderReitingClan_1(std::string_view info) {
    _lastReplies[RatingBoard::Clan] = std::string(info);
    // The title is translated at each drawing, so RenderAgain gets it in the new language.
    RenderClanBoard(info, buttonParentClan.Get(), buttonPrefabClan.Get(), L::T("rating.metric_level"));
    HideLoading();
}

void RatingUI::GetLeaderReitingClanCapture_1(std::string_view info) {
    // Completes the references before the panel and list are used below.
    EnsureClanCaptureUi();
    // A blank reply is neither stored nor drawn, so the last good one stays available to
    // RenderAgain. Loading still ends.
    if (IsBlank(info)) {
        Log::Warning("[Rating] Clan capture rating response is empty");
        return HideLoading();
    }
    _lastReplies[RatingBoard::ClanCapture] = std::string(info);
    ShowClanRatingPanel(panelReatingClanCapture, buttonParentClanCapture);
    Log::Info("[Rating] Clan capture rating response:\n{}", info);
    RenderClanBoard(info, buttonParentClanCapture.Get(), buttonPrefabClanCapture.Get(),
                    L::T("rating.metric_capture_points"));
    HideLoading();
}

void RatingUI::GetLeaderReitingPlayerOborona_1(std::string_view info) {
    _lastReplies[RatingBoard::Defense] = std::string(info);
    // Without its own list this board shares the level board's, and drawing it replaces the rows
    // there.
    RenderPlayerBoard(RatingBoard::Defense, info, PlayerList(buttonParentPlayerOborona),
                      buttonPrefabPlayerOborona.Get());
    HideLoading();
}

void RatingUI::GetLeaderReitingPlayerPower_1(std::string_view info) {
    _lastReplies[RatingBoard::Power] = std::string(info);
    RenderPlayerBoard(RatingBoard::Power, info, PlayerList(buttonParentPlayerPower), buttonPrefabPlayer.Get(),
                      L::T("rating.metric_power"));
    HideLoading();
}

void RatingUI::GetLeaderReitingSkirmish_1(std::string_view info) {
    _lastReplies[RatingBoard::Pvp] = std::string(info);
    // Draws into the list set for this board, else into the level board's, with the level board's
    // row template.
    RenderPlayerBoard(RatingBoard::Pvp, info, PlayerList(buttonParentShvatca), buttonPrefabPlayer.Get(),
                      L::T("rating.metric_rating"));
    HideLoading();
}

void RatingUI::GetLeaderReitingPlayerRank_1(std::string_view info) {
    EnsureRankUi();
    _lastRankLeaderboard = std::string(info);
    // Kept twice: RenderAgain reads the map, while OnRankStateChanged reads the separate string.
    // Both must be set together, or the two redraws would show different boards.
    _lastReplies[RatingBoard::Rank] = _lastRankLeaderboard;
    RenderRankBoard(_lastRankLeaderboard);
    HideLoading();
}

}  // namespace cinder
