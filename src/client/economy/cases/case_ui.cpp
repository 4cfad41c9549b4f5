/*
 * Lists the loot cases, previews the selected one and plays its opening. The list reply fills
 * `_cases`, and the selection is an index into it that drives the preview, the captions and the
 * open button. A purchase runs from PrepareOpen through a confirmation to RequestOpen, while
 * OpenFromItem goes straight to the request. The reply starts SpinRoutine, and EndSpin shows the
 * prize. The flags `_awaitingServer`, `_spinning` and `settling` mark these stages in turn and
 * decide what the open button does, so the buttons are refreshed whenever a stage changes.
 */
#include "client/economy/cases/case_ui.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/random.h"
#include "client/economy/cases/case_cell.h"
#include "client/economy/cases/case_rules.h"
#include "client/economy/donations/donations_ui.h"
#include "client/items/catalog/item_scriptbl_objects_online.h"
#include "client/items/catalog/item_stats_formatter.h"
#include "client/net/tcp_game_client.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/naming.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/routines/waits.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

constexpr double kListRetrySeconds = 2.0;
constexpr double kSlowReplySeconds = 10.0;
// How long the open button stays locked after the reel has stopped.
constexpr double kSettleSeconds = 0.4;

TcpGameClient::ItemAsset ItemOf(std::string_view key) {
    const TcpGameClient* client = TcpGameClient::Instatnce.Get();
    return client ? client->GetItem(key) : nullptr;
}

Asset<Sprite> IconOf(const TcpGameClient::ItemAsset& item) {
    return item ? item->icon.Get() : Asset<Sprite>();
}

// An unknown item, or a missing client, counts as Common, so cells can be drawn without the item's
// definition.
ItemRarity RarityOf(const std::string& key) {
    const TcpGameClient::ItemAsset item = ItemOf(key);
    return item ? item->itemInfo.itemRarity : ItemRarity::Common;
}

void DestroyChildren(Object& parent) {
    for (Object& child : parent.Children()) child.Destroy();
}

/// The descendant of that name, the object itself included, depth first.
Object* FindNamed(Object& object, std::string_view name) {
    if (object.Name() == name) return &object;
    for (Object& child : object.Children()) {
        if (Object* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void CaseUI::Describe(TypeBuilder<CaseUI>& type) {
    type.Field("panel", &CaseUI::panel);
    type.Field("caseNameText", &CaseUI::caseNameText);
    type.Field("statusText", &CaseUI::statusText);
    type.Field("caseButtons", &CaseUI::caseButtons);
    type.Field("caseButtonIds", &CaseUI::caseButtonIds);
    type.Field("caseButtonTexts", &CaseUI::caseButtonTexts);
    type.Field("openButtonText", &CaseUI::openButtonText);
    type.Field("idleReelHint", &CaseUI::idleReelHint);
    type.Field("reelMarker", &CaseUI::reelMarker);
    type.Field("infoName", &CaseUI::infoName);
    type.Field("infoIcon", &CaseUI::infoIcon);
    type.Field("infoText", &CaseUI::infoText);
    type.Field("infoPanel", &CaseUI::infoPanel);
    type.Field("previewContent", &CaseUI::previewContent);
    type.Field("viewport", &CaseUI::viewport);
    type.Field("reelContent", &CaseUI::reelContent);
    type.Field("cellTemplate", &CaseUI::cellTemplate);
    type.Field("cellWidth", &CaseUI::cellWidth);
    type.Field("cellHeight", &CaseUI::cellHeight);
    type.Field("spacing", &CaseUI::spacing);
    type.Field("spinDuration", &CaseUI::spinDuration);
    type.Field("openButton", &CaseUI::openButton);
    type.Field("resultPanel", &CaseUI::resultPanel);
    type.Field("resultIcon", &CaseUI::resultIcon);
    type.Field("resultText", &CaseUI::resultText);
    type.Method("Show", &CaseUI::Show);
    type.Method("Hide", &CaseUI::Hide);
    type.Method("CloseResult", &CaseUI::CloseResult);
    type.Method("SelectCaseById", &CaseUI::SelectCaseById);
    type.Method("SelectCase1", &CaseUI::SelectCase1);
    type.Method("SelectCase2", &CaseUI::SelectCase2);
    type.Method("SelectCase3", &CaseUI::SelectCase3);
    type.Method("SelectCase4", &CaseUI::SelectCase4);
    type.Method("SelectCase5", &CaseUI::SelectCase5);
    type.Method("SelectCase6", &CaseUI::SelectCase6);
    type.Method("SelectCase7", &CaseUI::SelectCase7);
    type.Method("PrepareOpen", &CaseUI::PrepareOpen);
    type.Method("RequestOpen", &CaseUI::RequestOpen);
    type.Method("CancelOpen", &CaseUI::CancelOpen);
}

std::string CaseUI::DisplayName(const CaseInfo& info) {
    const std::string key = CaseRules::DisplayNameKey(info.id);
    return key.empty() ? info.name : L::T(key);
}

// Null while the list is empty. The pointer leads into `_cases` and dies when OnCaseListReceived
// replaces the list, which is why the text functions below capture a copy of the case instead.
const CaseInfo* CaseUI::SelectedCase() const {
    return _selected < _cases.size() ? &_cases[_selected] : nullptr;
}

float CaseUI::ReelX() const {
    return reelContent ? reelContent->AnchoredPosition().x : 0;
}

// Life

void CaseUI::OnCreate() {
    Instance = *this;  // The newest wins.
    selectedTabColor = JournalPalette::Selected();
    normalTabColor = JournalPalette::Button();
    DonationsUi::CaseCategoryShown().Subscribe(*this, [this] { Show(); });
    // Leaving the page withdraws a purchase question that is still open, along with the confirmed
    // case.
    DonationsUi::PageHidden().Subscribe(*this, [this] { CancelOpen(); });
    DonationsUi::BalanceChanged().Subscribe(*this, &CaseUI::OnBalanceChanged);
}

void CaseUI::OnStart() {
    if (openButton) openButton->OnClick.Subscribe(*this, [this] { PrepareOpen(); });
    SetShown(resultPanel, false);
    SetShown(panel, false);
    // OnEnable does nothing until this is set, so a refresh cannot run ahead of the set-up done
    // here.
    _started = true;
    RefreshOpenButton();
    StartRoutine(PreloadCaseList());
}

void CaseUI::OnEnable() {
    if (_started) RefreshOnOpen();
}

void CaseUI::OnDisable() {
    // A reel stopped with its object would keep the cases locked: it ends here, with the prize shown.
    if (_spinning || settling) {
        _spin.Stop();
        // The reply is held only while the reel turns. During the settling time the prize is
        // already on screen, and just the lock has to go.
        if (_spinningReply) EndSpin(*_spinningReply);
        // EndSpin has set this again, and the stopped routine can no longer clear it after its
        // delay.
        settling = false;
        RefreshButtons();
    }
}

void CaseUI::OnDestroy() {
    ReleaseInstance(Instance, *this);
}

Routine CaseUI::PreloadCaseList() {
    // Requests are skipped without a connection, so the loop also covers the time until the client
    // has connected. An empty reply keeps it going too.
    while (_cases.empty()) {
        RequestCaseList();
        co_await Delay(kListRetrySeconds);
    }
}

void CaseUI::RequestCaseList() {
    if (TcpGameClient* client = TcpGameClient::Connected()) client->Send(CaseListRequestMsg{});
}

void CaseUI::OnFrame() {
    if (!_awaitingServer) return;
    if (!TcpGameClient::Connected()) {
        // No reply can be expected over a lost connection, so the wait ends here; otherwise the
        // open button would stay locked.
        _awaitingServer = false;
        SetStatus(NoticeText::Of("store.connectionLost"));
        RefreshButtons();
        return;
    }
    // The request stays open: only the line says that the answer is slow.
    if (Time::UnscaledNow() - _awaitRequestedTime > kSlowReplySeconds) SetStatus(NoticeText::Of("store.slowResponse"));
}

// Showing

void CaseUI::Show() {
    SetShown(panel, true);
    RefreshOnOpen();
}

void CaseUI::Hide() {
    SetShown(panel, false);
}

void CaseUI::CloseResult() {
    SetShown(resultPanel, false);
}

void CaseUI::RefreshOnOpen() {
    // A running opening keeps its status line and its reel; a refresh would write over them.
    if (_spinning || _awaitingServer) return;
    RefreshOpenButton();
    RefreshCatalog();
    if (_cases.empty()) {
        SetStatus(NoticeText::Of("case.loading_cases"));
    } else {
        ShowSelectedCase();
    }
    // The known list is shown at once and the fresh one replaces it when the reply comes, so
    // prices and contents are renewed at each opening of the page.
    RequestCaseList();
}

void CaseUI::SetStatus(NoticeText text) {
    // Each new status forgets the refusal, so that a later balance change cannot wipe a line that
    // has nothing to do with it. Whoever records a refusal must do it after this call.
    _refusedAtBalance.reset();
    _status = std::move(text);
    if (statusText) LocalizedText::Show(*statusText, [status = _status] { return status.Make(); });
}

void CaseUI::OnBalanceChanged(int32_t balance) {
    // A refusal for want of chips is stale once chips have come, such as after a top-up in the shop.
    if (!_refusedAtBalance) return;
    if (balance > *_refusedAtBalance) {
        SetStatus({});
    } else {
        // The mark follows the balance down, so that any later gain counts. Refused at 50 and then
        // down to 30, a rise to 40 clears the line although it is still below 50.
        _refusedAtBalance = balance;
    }
}

// The catalogue

void CaseUI::OnCaseListReceived(const CaseListResponseMsg& msg) {
    // A list that arrives while busy is dropped whole, since replacing `_cases` would change the
    // selected case under the opening.
    if (IsBusy()) return;
    // The selection is carried over by id because positions may shift. With case 3 at index 2, a
    // new list without case 1 moves it to index 1; if case 3 itself is missing, the first case is
    // selected.
    const int32_t selectedId = SelectedCase() ? SelectedCase()->id : 0;
    catalogReceived = true;
    _cases = msg.cases;
    const auto again = std::ranges::find(_cases, selectedId, &CaseInfo::id);
    _selected = again != _cases.end() ? static_cast<size_t>(again - _cases.begin()) : 0;
    // An open question quotes a price from the old list.
    CancelOpen();
    RefreshCatalog();
    RefreshOpenButton();
    SetStatus({});
    ColorCaseButtons();
    ShowSelectedCase();
}

void CaseUI::SelectCaseById(int32_t id) {
    if (IsBusy()) return;
    if (_cases.empty()) {
        SetStatus(NoticeText::Of("case.cases_loading_wait"));
        RequestCaseList();
        return;
    }
    const auto found = std::ranges::find(_cases, id, &CaseInfo::id);
    // An id missing from the list leaves the selection and an open question untouched.
    if (found == _cases.end()) {
        Log::Warning("[CaseUI] Кейс id={} не найден в списке", id);
        return;
    }
    // The confirmation belongs to the case selected until now and must not carry over to another.
    CancelOpen();
    _selected = static_cast<size_t>(found - _cases.begin());
    ShowSelectedCase();
}

void CaseUI::ShowSelectedCase() {
    const CaseInfo* selected = SelectedCase();
    if (!selected) return;
    if (caseNameText) LocalizedText::Show(*caseNameText, [info = *selected] { return DisplayName(info); });
    RefreshCatalog();
    RefreshOpenButton();
    UpdateCaseSelectionOutline();
    BuildPreview(*selected);
}

void CaseUI::RefreshCatalog() {
    // Captions and ids mark one of two authored layouts. Without captions, ColorCaseButtons and
    // UpdateCaseSelectionOutline style the buttons instead, and both return early when captions
    // exist.
    if (caseButtonTexts.empty() || caseButtonIds.empty()) return;
    // The three lists run in parallel by index, and the shortest sets the limit if they were
    // authored with different lengths.
    const size_t count = std::min({caseButtons.size(), caseButtonIds.size(), caseButtonTexts.size()});
    const CaseInfo* selected = SelectedCase();
    for (size_t i = 0; i < count; ++i) {
        const auto found = std::ranges::find(_cases, caseButtonIds[i], &CaseInfo::id);
        const bool exists = found != _cases.end();
        Image* image = caseButtons[i].Get();
        if (image) {
            if (Button* button = image->Owner().Get<Button>()) button->SetInteractable(exists && !IsBusy());
        }
        if (Label* caption = caseButtonTexts[i].Get()) {
            if (exists) {
                // A case that is not sold here goes by its name alone, where "· 0" read as a case given free.
                LocalizedText::Show(*caption, [info = *found] {
                    return info.cost >= 1 ? L::T("store.caseRow", DisplayName(info), info.cost) : DisplayName(info);
                });
            } else {
                // Before the first reply a missing case may still come; afterwards it is known not
                // to be offered.
                LocalizedText::Bind(*caption, catalogReceived ? "store.unavailable" : "store.loading");
            }
        }
        if (!image) continue;
        if (exists && selected && found->id == selected->id) {
            UiTheme::Select(*image, selectedTabColor);
        } else {
            UiTheme::ClearSelection(*image, normalTabColor);
        }
    }
}

void CaseUI::ColorCaseButtons() {
    if (!caseButtonTexts.empty()) return;
    for (size_t i = 0; i < caseButtons.size(); ++i) {
        if (Image* image = caseButtons[i].Get()) {
            // The button's position stands for a rarity value, capped at 4: the button at index 2
            // takes value 2, and those from index 4 on share value 4.
            CaseCell::ApplyRarityVisual(*image, static_cast<ItemRarity>(std::min<size_t>(i, 4)));
        }
    }
}

void CaseUI::UpdateCaseSelectionOutline() {
    if (!caseButtonTexts.empty() || caseButtons.empty() || !caseButtons[0]) return;
    Object* container = caseButtons[0]->Owner().Parent();
    if (!container) return;
    for (int index = 0; index < container->ChildCount(); ++index) {
        // Child positions are compared with an index into `_cases`, so the container's children
        // must stand in the order of the server's list.
        SetShown(FindNamed(container->Child(index), "Obvodka"), static_cast<size_t>(index) == _selected);
    }
}

// The preview

void CaseUI::BuildPreview(const CaseInfo& info) {
    if (!previewContent) {
        Log::Error("[CaseUI] Preview Content НЕ назначен!");
        return;
    }
    if (!cellTemplate) {
        Log::Error("[CaseUI] Cell Template НЕ назначен!");
        return;
    }
    // Cleared before the old cells are destroyed, or SelectPreviewCell would later deselect one of
    // them.
    _selectedPreviewCell = nullptr;
    SetShown(infoIcon ? &infoIcon->Owner() : nullptr, false);
    if (infoName) infoName->SetText("");
    if (infoText) LocalizedText::Bind(*infoText, "store.chooseItem");
    DestroyChildren(*previewContent);
    // Returning here keeps an empty list away from FirstHighlight, whose answer of 0 would index
    // nothing below.
    if (info.items.empty()) {
        Log::Warning("[CaseUI] У кейса нет items");
        return;
    }
    const std::vector<CaseItemInfo> sorted = CaseRules::SortedByChance(info.items);
    std::vector<CaseCell*> cells;
    for (const CaseItemInfo& item : sorted) {
        Object& object = cellTemplate->Owner().Clone(previewContent.Get());
        object.SetActive(true);
        object.SetName(item.itemName);
        if (auto* rect = object.Get<UiRect>()) rect->SetSize({cellWidth, cellHeight});
        // The template must carry a CaseCell, as the result is used without a test.
        CaseCell& cell = *object.Get<CaseCell>();
        cell.Set(IconOf(ItemOf(item.itemName)), item.amount, item.chance, RarityOf(item.itemName));
        cell.SetSelected(false);
        if (Button* button = object.Get<Button>()) {
            button->SetTransition(Transition::None);
            button->OnClick.Reset();
            // The handler may hold the cell by reference because cell and button sit on the same
            // cloned object and go together.
            button->OnClick.Subscribe(*this, [this, &cell, key = item.itemName] { SelectPreviewCell(cell, key); });
        }
        cells.push_back(&cell);
    }
    // `cells` gets one entry per sorted item, in the same order, so one index serves both.
    const size_t first = CaseRules::FirstHighlight(sorted, RarityOf);
    SelectPreviewCell(*cells[first], sorted[first].itemName);
}

void CaseUI::SelectPreviewCell(CaseCell& cell, const std::string& itemName) {
    if (_selectedPreviewCell) _selectedPreviewCell->SetSelected(false);
    cell.SetSelected(true);
    _selectedPreviewCell = cell;
    ShowItemInfo(itemName);
}

void CaseUI::ShowItemInfo(const std::string& itemName) {
    const TcpGameClient::ItemAsset item = ItemOf(itemName);
    // For an unknown item the information stays as it was: the prompt set by BuildPreview, or the
    // item shown before.
    if (!item) return;
    SetShown(infoPanel, true);
    if (infoName) LocalizedText::Show(*infoName, [def = item->itemInfo] { return ItemNaming::GetDisplayName(def); });
    if (infoIcon) {
        const Asset<Sprite> sprite = IconOf(item);
        infoIcon->SetSprite(sprite);
        infoIcon->Owner().SetActive(static_cast<bool>(sprite));
    }
    if (infoText) LocalizedText::Show(*infoText, [def = item->itemInfo] { return ItemStatsFormatter::Build(def); });
}

// Opening

void CaseUI::RefreshOpenButton() {
    const CaseInfo* selected = SelectedCase();
    if (openButtonText) {
        // The order of the tests matters: a turning reel offers the skip whatever the price, and a
        // pending request hides the price.
        if (_spinning) {
            LocalizedText::Bind(*openButtonText, "store.skip");
        } else if (_awaitingServer) {
            LocalizedText::Bind(*openButtonText, "store.waiting");
        } else if (!selected) {
            LocalizedText::Bind(*openButtonText, "store.loading");
        } else if (selected->cost < 1) {
            // Not sold here: the button says where the case is opened, as its name alone told nothing.
            LocalizedText::Bind(*openButtonText, "store.openFromBag");
        } else {
            LocalizedText::Bind(*openButtonText, "store.openPrice").SetArgs(selected->cost);
        }
    }
    if (openButton) {
        // A turning reel is exempt from the price test, since a case opened from an item may cost
        // less than 1 and must still be skippable.
        openButton->SetInteractable(!_awaitingServer && !settling && selected && (_spinning || selected->cost >= 1));
    }
}

void CaseUI::RefreshButtons() {
    RefreshOpenButton();
    RefreshCatalog();
}

// First step of a purchase: it stores the id that RequestOpen will insist on, then asks. While the
// reel turns, the same button only requests the skip.
void CaseUI::PrepareOpen() {
    if (_spinning) {
        _skipRequested = true;
        return;
    }
    const CaseInfo* selected = SelectedCase();
    if (_awaitingServer || settling || !selected || selected->cost < 1) return;
    confirmedCaseId = selected->id;
    AskToOpen([info = *selected] { return L::T("store.caseConfirm", DisplayName(info), info.cost); });
}

void CaseUI::AskToOpen(std::function<std::string()> question) {
    // A yes without a connection keeps the question open, and it says so.
    ConfirmationBox::Ask(
        *this,
        {.titleKey = "case.page.confirm_title",
         .text = std::move(question),
         .confirmKey = "donation.page.buy",
         .cancelKey = "common.cancel",
         .yesCloses = false},
        [this] { RequestOpen(); }, [this] { CancelOpen(); });
}

// Runs on the question's yes. The box does not close by itself, so a successful request closes it
// through CancelOpen, while a failed one can leave it open for another try.
void CaseUI::RequestOpen() {
    if (_spinning) {
        _skipRequested = true;
        return;
    }
    if (_awaitingServer || settling) return;
    const CaseInfo* selected = SelectedCase();
    if (!selected) {
        SetStatus(NoticeText::Of("case.cases_loading_wait_alt"));
        RequestCaseList();
        return;
    }
    // Only the case that was asked about may be bought: 0 means nothing is confirmed, and a
    // changed selection no longer matches.
    if (selected->cost < 1 || confirmedCaseId != selected->id) return;
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) {
        SetStatus(NoticeText::Of("store.offline"));
        // The question is asked again with the offline text, and `confirmedCaseId` is kept, so a
        // yes after reconnecting goes through.
        if (ConfirmationBox::IsOpenFor(*this)) AskToOpen([] { return L::T("store.offline"); });
        return;
    }
    CancelOpen();
    // The waiting state is set before the message leaves, so a second yes is turned away at the
    // top of this method.
    BeginAwaiting();
    client->Send(CaseOpenRequestMsg{.caseId = selected->id, .fromItem = false, .slotType = SlotType{}, .slotId = 0});
}

void CaseUI::CancelOpen() {
    confirmedCaseId = 0;
    ConfirmationBox::CloseFor(*this);
}

// Opens a case held in an inventory slot, without a question, since no price is charged through
// this path. The slot goes along in the request so the server can tell which item is meant.
void CaseUI::OpenFromItem(int32_t caseId, SlotType slotType, int32_t slotId) {
    TcpGameClient* client = TcpGameClient::Connected();
    if (IsBusy() || !client) return;
    CancelOpen();
    RevealPage();
    // Show and the selection must come before BeginAwaiting: RefreshOnOpen does nothing once a
    // request is pending, and the status set by Show is then replaced by the opening line.
    Show();
    SelectCaseById(caseId);
    BeginAwaiting();
    client->Send(CaseOpenRequestMsg{.caseId = caseId, .fromItem = true, .slotType = slotType, .slotId = slotId});
}

void CaseUI::RevealPage() {
    if (!panel || panel->IsActive()) return;
    // A token used from the inventory opens the journal on the shop's cases, where the reel turns.
    JournalUI* journal = JournalUI::Instance.Get();
    DonationsUi* shop = DonationsUi::Instance.Get();
    if (!journal || !shop) return;
    // The outer page comes first: the journal, then its shop tab, then the case category inside
    // the shop.
    journal->ButtonJournalEn();
    journal->OpenTab(JournalTab::Shop);
    shop->ButtonCase();
}

void CaseUI::BeginAwaiting() {
    SetShown(resultPanel, false);
    SetStatus(NoticeText::Of("case.opening"));
    _awaitingServer = true;
    // OnFrame measures the slow reply from here, in unscaled time, so a changed time scale does
    // not distort the wait.
    _awaitRequestedTime = Time::UnscaledNow();
    RefreshButtons();
}

void CaseUI::OnCaseOpened(const CaseOpenResponseMsg& msg) {
    _awaitingServer = false;
    if (!msg.ok) {
        SetStatus(NoticeText::FromServer(msg.error));
        // Recorded after SetStatus, which would erase it. OnBalanceChanged compares later balances
        // with it to clear a refusal that no longer applies.
        _refusedAtBalance = DonationsUi::LastKnownDonationBalance();
        RefreshButtons();
        return;
    }
    if (DonationsUi* shop = DonationsUi::Instance.Get()) shop->OnDonationBalanceReceived(msg.donateBalance);
    // The handle is kept so that OnDisable can stop the reel halfway.
    _spin = StartRoutine(SpinRoutine(msg));
}

// The reel

void CaseUI::BuildReel(const std::vector<std::string>& reel) {
    if (!reelContent || !cellTemplate) return;
    DestroyChildren(reelContent->Owner());
    const auto* templateRect = cellTemplate->Owner().Get<UiRect>();
    // The template's own size wins; the authored `cellWidth` and `cellHeight` step in when it has
    // no rect or measures 1 or less.
    _cellW = templateRect && templateRect->Width() > 1 ? templateRect->Width() : cellWidth;
    _cellH = templateRect && templateRect->Height() > 1 ? templateRect->Height() : cellHeight;
    const CaseInfo* selected = SelectedCase();
    for (size_t i = 0; i < reel.size(); ++i) {
        const std::string& key = reel[i];
        Object& object = cellTemplate->Owner().Clone(&reelContent->Owner());
        object.SetActive(true);
        if (auto* rect = object.Get<UiRect>()) {
            // Anchored and pivoted at the left edge, a cell's x is its left side, which is what
            // ReelTargetX counts on. With cells of 100 and a spacing of 10, cell 3 starts at 330.
            rect->SetAnchors({0, 0.5f}, {0, 0.5f});
            rect->SetPivot({0, 0.5f});
            rect->SetSize({_cellW, _cellH});
            rect->SetAnchoredPosition({(_cellW + spacing) * static_cast<float>(i), 0});
        }
        // The reel holds item names only, so the amount is looked up in the selected case; a name
        // not listed there shows x1.
        int32_t amount = 1;
        if (selected) {
            const auto listed = std::ranges::find(selected->items, key, &CaseItemInfo::itemName);
            if (listed != selected->items.end()) amount = listed->amount;
        }
        object.Get<CaseCell>()->Set(IconOf(ItemOf(key)), amount, -1, RarityOf(key));
    }
}

// The reply is taken by value because the routine lives on across frames, long after the caller's
// message is gone.
Routine CaseUI::SpinRoutine(CaseOpenResponseMsg msg) {
    _spinning = true;
    _skipRequested = false;
    // A second copy for OnDisable, which must finish the reel without access to this routine's
    // own.
    _spinningReply = msg;
    SetShown(idleReelHint, false);
    if (reelMarker) {
        reelMarker->SetActive(true);
        reelMarker->SetAsLastSibling();
    }
    RefreshButtons();
    if (openButton) openButton->SetInteractable(true);  // As the skip button.
    SetStatus(NoticeText::Of("case.skip_hint"));
    // Must come before the target is computed, as it sets `_cellW`, which the jitter and
    // ReelTargetX use.
    BuildReel(msg.reel);

    const float width = viewport ? viewport->Width() : 0;
    // With cells of 100 the stop is off by at most 28 either way. The edge is 50 from the centre,
    // so the viewport's middle stays on the winning cell.
    const float jitter = dice.Range(-CaseRules::kJitterShare * _cellW, CaseRules::kJitterShare * _cellW);
    const float startX = 0;
    _targetX = CaseRules::ReelTargetX(msg.winIndex, _cellW, spacing, width, jitter);
    if (reelContent) reelContent->SetAnchoredPosition({startX, reelContent->AnchoredPosition().y});
    double t = 0;
    // A skip is noticed at the next check and leaves the rest to EndSpin. With a duration of zero
    // the loop is passed over and the prize appears at once.
    while (t < spinDuration && !_skipRequested) {
        co_await NextFrame();
        t += Time::UnscaledDelta();
        const float eased = CaseRules::EaseOut(t, spinDuration);
        if (reelContent) {
            reelContent->SetAnchoredPosition({startX + (_targetX - startX) * eased, reelContent->AnchoredPosition().y});
        }
    }
    EndSpin(msg);
    // The lock holds on for a moment, so a click meant as a skip but made just too late does not
    // start another purchase.
    co_await RealDelay(kSettleSeconds);
    settling = false;
    RefreshButtons();
}

// Shared by the routine's normal end and by OnDisable. It leaves `settling` set, and the caller
// has to clear it.
void CaseUI::EndSpin(const CaseOpenResponseMsg& msg) {
    // After a skip or an early stop the reel is still on its way, so it is put on its target here.
    if (reelContent) reelContent->SetAnchoredPosition({_targetX, reelContent->AnchoredPosition().y});
    ShowResult(msg.wonItemName, msg.wonAmount);
    SetStatus({});
    _spinning = false;
    _skipRequested = false;
    // Called from OnDisable, `msg` refers to the content of `_spinningReply`, so nothing may read
    // it after this reset.
    _spinningReply.reset();
    settling = true;
    RefreshButtons();
    if (DonationsUi* shop = DonationsUi::Instance.Get()) shop->RefreshBalanceAndVip();
}

void CaseUI::ShowResult(const std::string& itemName, int32_t amount) {
    if (resultPanel) {
        resultPanel->SetActive(true);
        resultPanel->SetAsLastSibling();
    }
    const TcpGameClient::ItemAsset item = ItemOf(itemName);
    if (resultIcon) {
        const Asset<Sprite> sprite = IconOf(item);
        resultIcon->SetSprite(sprite);
        // The icon stands centred in a row of its own, which comes and goes with it.
        Object* row = resultIcon->Owner().Parent();
        (row ? *row : resultIcon->Owner()).SetActive(static_cast<bool>(sprite));
    }
    if (!resultText) return;
    LocalizedText::Show(*resultText, [item, itemName, amount] {
        // Without a definition the server's item key stands in for the name. An amount of 3 is
        // written as "name x3", while 1 gets no suffix.
        const std::string name = item ? ItemNaming::GetDisplayName(item->itemInfo) : itemName;
        return amount > 1 ? Format("{0} x{1}", name, amount) : name;
    });
}

}  // namespace cinder
