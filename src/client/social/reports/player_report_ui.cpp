/*
 * Drives two windows, one for reporting a player and one for moderators going through reports,
 * both built on first use under a canvas and afterwards shown or hidden. Static entry points
 * create the single persistent instance, while server replies reach static handlers that also cope
 * without it. Sending a report or a verdict settles nothing locally; the reply does. The review
 * window is drawn from its filter, entries, loading flag and chosen report, so a change sets those
 * first and then renders. The open count is static because the moderators' tab shows it even when
 * no instance exists.
 */
#include "client/social/reports/player_report_ui.h"

#include <fmt/format.h>

#include "base/text.h"
#include "client/net/tcp_game_client.h"
#include "client/outlets/notification_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/progression/profile/profile_ui.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "client/shell/theme/journal_palette.h"
#include "client/shell/theme/ui_theme.h"
#include "client/shell/theme/ui_theme_catalog.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/service.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Each window sits inside a layer of its own made from this template, and the layer is what gets
// shown, hidden and destroyed.
constexpr std::string_view kModalLayer = "ModalLayer";
constexpr std::string_view kModeratorTabKey = "AdminReports";
/// Any report shorter than this of reason 10 says nothing.
constexpr size_t kShortestOtherComment = 5;

// A reply code, the translation key of its notice, and whether the report window closes on it.
struct CodeText {
    std::string_view code;
    std::string_view key;
    bool closes;
};

// The first three codes end the report. On the others the window stays open with its reason and
// comment kept, so the player can correct them and send again.
constexpr std::array<CodeText, 8> kReportCodes = {{
    {"sent", "report.sent", true},
    {"duplicate", "report.duplicate", true},
    {"limit_reached", "report.limit_reached", true},
    {"not_found", "report.not_found", false},
    {"bad_reason", "report.choose_reason_first", false},
    {"self_report", "report.self_report", false},
    {"unavailable", "report.unavailable", false},
    {"comment_required", "report.comment_required", false},
}};

/// The first `count` characters, a pair of UTF-16 halves kept together.
std::string FirstCharacters(std::string_view text, int count) {
    return Utf16Left(text, count);
}

// Without a registry the answer is no, so the review window cannot be opened before the player's
// data exists.
bool IsAdministrator() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    return registry && registry->playerAdministrator == 1;
}

}  // namespace

void PlayerReportUI::Describe(TypeBuilder<PlayerReportUI>&) {}

PlayerReportUI& PlayerReportUI::EnsureInstance() {
    // OnCreate is what fills Instance, so it must have run by the time Add returns; the
    // dereference below depends on it.
    if (!Instance) Object::CreatePersistent("PlayerReportUI").Add<PlayerReportUI>();
    return *Instance;
}

void PlayerReportUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

void PlayerReportUI::OnDestroy() {
    // The panels hang under a canvas, not under this component's object, so they would outlive it
    // if they were not destroyed here.
    for (const Ref<Object>* made : {&_reportPanel, &_modPanel}) {
        if (*made) (*made)->Destroy();
    }
}

// Helpers ---------------------------------------------------------------------------------------------------------

void PlayerReportUI::Notify(std::string_view text) {
    // Notices need the game's HUD; without it, or with an empty text, nothing is shown. Replies
    // with an unknown code pass the server's own text through here, and that may be empty.
    if (!text.empty() && MenuGameOnline::Instance)
        Service<NotificationOutlet>().ShowNotification(NoticeText::FromServer(text));
}

// Swaps the angle brackets for similar-looking quotation marks, so "<b>Bob" is shown as "‹b›Bob"
// instead of turning the rest of a row bold. Use it for display only; names sent to the server
// must stay unchanged.
std::string PlayerReportUI::Safe(std::string_view text) {
    return Replace(Replace(text, "<", "‹"), ">", "›");
}

std::string PlayerReportUI::ReasonName(uint8_t reason) {
    // Reasons count from 1 and the keys from 0, so reason 10 reads ReasonKeys[9]. The check keeps
    // a reason of 0 or 11 from the server from indexing outside the array.
    if (reason < 1 || reason > ReasonKeys.size()) return "?";
    return L::T(ReasonKeys[reason - 1]);
}

Object* PlayerReportUI::BindCanvasButton(std::string_view key, Object& owner, std::string_view label,
                                         std::function<void()> onClick) {
    Object* control = UiPrefabLibrary::Control(key, owner);
    if (!control) return nullptr;
    Button& button = control->Require<Button>();
    // Earlier handlers are dropped first, so binding the same control twice does not run two
    // actions on one click.
    button.OnClick.Reset();
    if (onClick) button.OnClick.Subscribe(*control, std::move(onClick));
    SetButtonLabel(control, label);
    control->SetActive(true);
    return control;
}

void PlayerReportUI::SetButtonLabel(Object* button, std::string_view label) {
    if (!button) return;
    // The label may sit on the button itself or on a child, and a child counts even while
    // inactive. Its localized binding is cleared before the plain text is set, because the text no
    // longer comes from that key.
    if (Label* text = button->Get<Label>() ? button->Get<Label>() : button->FindInChildren<Label>(Include::Inactive)) {
        LocalizedText::Clear(*text);
        text->SetText(label);
    }
}

Object* PlayerReportUI::FindCanvas() {
    // The HUD's canvas is preferred, looked for above the HUD object first and then below it,
    // inactive ones included.
    if (const MenuGameOnline* hud = MenuGameOnline::Instance.Get()) {
        if (Canvas* canvas = hud->Owner().FindInParents<Canvas>(Include::Inactive)) return &canvas->Root().Owner();
        if (Canvas* canvas = hud->Owner().FindInChildren<Canvas>(Include::Inactive)) return &canvas->Root().Owner();
    }
    // Otherwise the enabled canvas with the highest sorting order is taken, leaving out those
    // placed in the world. On a tie the first one found stays, and with none the result is null,
    // which makes the window builders give up.
    Canvas* best = nullptr;
    for (Canvas* canvas : Scenes::FindComponents<Canvas>()) {
        if (!canvas->IsActiveAndEnabled() || canvas->Mode() == CanvasMode::World) continue;
        if (!best || canvas->SortingOrder() > best->SortingOrder()) best = canvas;
    }
    return best ? &best->Owner() : nullptr;
}

// The report ------------------------------------------------------------------------------------------------------

void PlayerReportUI::OpenReport(std::string_view playerName) {
    if (IsBlank(playerName)) return;
    if (const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
        registry && EqualsIgnoreCase(registry->nickName, playerName)) {
        return Notify(L::T("report.self_report"));
    }
    EnsureInstance().ShowReport(Trim(playerName));
}

// Returns false when there is no canvas yet. Nothing has been stored by then, so the next call
// tries again from the start.
bool PlayerReportUI::BuildReportIfNeeded() {
    if (_reportPanel) return true;
    Object* canvas = FindCanvas();
    if (!canvas) return false;
    Object& layer = UiPrefabLibrary::Create(kModalLayer, canvas);
    Object& window = JournalUI::CreateWindow(JournalUI::Window::Report, &layer);
    window.SetActive(true);
    // The reference is to the layer, not the window. The window inside stays active for good, and
    // hiding the layer hides both.
    _reportPanel = layer;
    auto& view = window.Require<JournalWindowControls>();
    _reportTitle = view.Part<Label>("Title");
    view.Caption("Subtitle", "report.choose_reason");
    view.Caption("Hint", "report.hint");
    // The handler captures the reason by value, so each button keeps its own number after the loop
    // has moved on.
    for (uint8_t reason = 1; reason <= ReasonKeys.size(); ++reason) {
        const std::string key = fmt::format("Reasons/Reason{}", reason);
        view.Bind(key, [this, reason] { SelectReason(reason); }, ReasonKeys[reason - 1]);
        _reasonImages.push_back(view.PartObject(key).Get<Image>());
    }
    _commentInput = view.Part<InputField>("Comment");
    _commentInput->SetLimit(CommentLimit);
    _commentPlaceholder = view.Part<Label>("Comment/Placeholder");
    LocalizedText::Bind(*_commentPlaceholder, "report.comment_placeholder");
    _sendButton = view.Bind("Send", [this] { OnSendClick(); }, "report.send");
    _sendImage = view.PartObject("Send").Get<Image>();
    view.Bind("Cancel", [this] { CloseReport(); }, "report.cancel");
    _reportPanel->SetActive(false);
    return true;
}

void PlayerReportUI::ShowReport(std::string_view name) {
    if (!BuildReportIfNeeded()) return;
    // The target keeps the name as given, for the server; only the title gets the copy with
    // swapped brackets. All state of the previous report is wiped here, before the panel is shown.
    _reportTarget = std::string(name);
    _reason = 0;
    _sending = false;
    if (_reportTitle) LocalizedText::Bind(*_reportTitle, "report.title").SetArgs(Safe(name));
    if (_commentInput) _commentInput->SetText("");
    RefreshReasons();
    RefreshSendButton();
    _reportPanel->SetActive(true);
    _reportPanel->SetAsLastSibling();
}

void PlayerReportUI::SelectReason(uint8_t reason) {
    _reason = reason;
    RefreshReasons();
    RefreshSendButton();
}

void PlayerReportUI::RefreshReasons() {
    // Image 0 belongs to reason 1, hence the index + 1. With _reason at 0 nothing matches and
    // every button is drawn unselected.
    for (size_t index = 0; index < _reasonImages.size(); ++index) {
        if (Image* image = _reasonImages[index].Get())
            UiTheme::SetSelected(*image, _reason == index + 1, ColorItemSelected(), ColorItem());
    }
    if (_commentPlaceholder) {
        LocalizedText::Bind(*_commentPlaceholder, _reason == kReasonOther ? "report.comment_placeholder_required"
                                                                          : "report.comment_placeholder");
    }
}

void PlayerReportUI::RefreshSendButton() {
    // With no reason chosen the button looks disabled but still takes clicks, so that OnSendClick
    // can tell the player to choose one. Only a report under way really blocks it.
    if (_sendButton) _sendButton->SetInteractable(!_sending);
    if (_sendImage) JournalPalette::Apply(*_sendImage, _reason == 0 || _sending ? ColorDisabled() : ColorDanger());
}

void PlayerReportUI::OnSendClick() {
    // The target is empty once the window has been closed, so a late click sends nothing.
    if (_sending || !_reportTarget) return;
    if (_reason == 0) return Notify(L::T("report.choose_reason_first"));
    // The text is trimmed before it is cut and measured, so spaces do not count. For reason 10, "
    // spam " becomes 4 UTF-16 units, fewer than the required 5, and is refused with a notice;
    // "spam!" passes.
    const std::string comment =
        FirstCharacters(Trim(_commentInput ? _commentInput->Text() : std::string()), CommentLimit);
    if (_reason == kReasonOther && static_cast<size_t>(Utf16Length(comment)) < kShortestOtherComment)
        return Notify(L::T("report.comment_required"));
    TcpGameClient* client = TcpGameClient::Connected();
    if (!client) return;
    // Set only after a connection was found, so a click without one does not lock the button.
    _sending = true;
    _sendingSince = Time::UnscaledNow();
    RefreshSendButton();
    client->SendPlayerReport(*_reportTarget, _reason, comment);
}

void PlayerReportUI::OnFrame() {
    // A reply may never come. After kSendPatience seconds the button is freed so that the player
    // can try again; the window, its reason and its comment stay as they are.
    if (_sending && Time::UnscaledNow() - _sendingSince > kSendPatience) {
        _sending = false;
        RefreshSendButton();
    }
}

void PlayerReportUI::OnReportResponse(const PlayerReportResponseMsg& response) {
    // A known code gives its translated notice, any other the server's Info. For example,
    // "duplicate" notifies and closes, "bad_reason" notifies and stays open, and an unlisted code
    // shows Info and stays open. The notice comes before the instance check, so it appears even
    // without a window.
    const auto known = std::ranges::find(kReportCodes, std::string_view(response.Code), &CodeText::code);
    Notify(known != kReportCodes.end() ? L::T(known->key) : response.Info);
    PlayerReportUI* self = Instance.Get();
    if (!self) return;
    self->_sending = false;
    self->RefreshSendButton();
    if (known != kReportCodes.end() && known->closes) self->CloseReport();
}

void PlayerReportUI::CloseReport() {
    if (_reportPanel) _reportPanel->SetActive(false);
    _reportTarget.reset();
}

bool PlayerReportUI::IsReportShown() const {
    return _reportPanel && _reportPanel->IsActiveSelf();
}

// The moderators' review -----------------------------------------------------------------------------------------

void PlayerReportUI::OpenModeratorPanel() {
    // Checked before EnsureInstance, so for other players no instance is made.
    if (!IsAdministrator()) return;
    EnsureInstance().ShowModerator();
}

bool PlayerReportUI::BuildModeratorIfNeeded() {
    if (_modPanel) return true;
    Object* canvas = FindCanvas();
    if (!canvas) return false;
    Object& layer = UiPrefabLibrary::Create(kModalLayer, canvas);
    Object& window = JournalUI::CreateWindow(JournalUI::Window::ModeratorReports, &layer);
    window.SetActive(true);
    _modPanel = layer;
    auto& view = window.Require<JournalWindowControls>();
    _modView = view;
    view.Caption("Title", "report.mod_title");
    // No label key is given here, unlike for the closed tab, because this label carries the open
    // count and is written by RenderModerator.
    view.Bind("TabOpen", [this] { ShowFilter(0); });
    _tabOpenImage = view.PartObject("TabOpen").Get<Image>();
    _tabOpenLabel = view.Part<Label>("TabOpen/Label");
    view.Bind("TabClosed", [this] { ShowFilter(1); }, "report.mod_closed");
    _tabClosedImage = view.PartObject("TabClosed").Get<Image>();
    view.Bind("Refresh", [this] { Refresh(); }, "report.mod_refresh");
    _modInfo = view.Part<Label>("Info");
    _listScroll = view.PartObject("List");
    _listContent = view.PartObject("List/Viewport/Content");
    _detailScroll = view.PartObject("Detail");
    _detailContent = view.PartObject("Detail/Viewport/Content");
    _detailText = view.Part<Label>("Detail/Viewport/Content/Text");
    _listFooter = view.PartObject("ListFooter");
    _detailFooter = view.PartObject("DetailFooter");
    view.Bind("ListFooter/Close", [this] { CloseModerator(); }, "report.mod_close");
    // The owning objects are kept, not the buttons, since RenderDetail hides them altogether for a
    // report that is already resolved.
    _acceptButton =
        view.Bind("DetailFooter/Accept", [this] { Resolve(ReportStatus::Accepted); }, "report.mod_accept").Owner();
    _rejectButton =
        view.Bind("DetailFooter/Reject", [this] { Resolve(ReportStatus::Rejected); }, "report.mod_reject").Owner();
    view.Bind("DetailFooter/Watch", [this] { OnWatchClick(); }, "report.mod_watch");
    view.Bind("DetailFooter/Profile", [this] { OnProfileClick(); }, "report.mod_profile");
    view.Bind("DetailFooter/Back", [this] { BackToList(); }, "report.mod_back");
    return true;
}

void PlayerReportUI::ShowModerator() {
    if (!BuildModeratorIfNeeded()) return;
    // The panel must be active before RequestList, because RenderModerator returns at once while
    // it is hidden and the loading text would not be drawn.
    _modPanel->SetActive(true);
    _modPanel->SetAsLastSibling();
    _filter = 0;
    _detail.reset();
    RequestList();
}

// The filter is 0 for open and 1 for closed reports. It goes to the server as it is and is
// compared with the Filter of the reply.
void PlayerReportUI::ShowFilter(uint8_t filter) {
    _filter = filter;
    _detail.reset();
    RequestList();
}

void PlayerReportUI::Refresh() {
    _detail.reset();
    RequestList();
}

// Needs no request: the entries of the last reply are still held and are drawn again.
void PlayerReportUI::BackToList() {
    _detail.reset();
    RenderModerator();
}

void PlayerReportUI::ShowDetail(const ReportEntry& entry) {
    _detail = entry;
    RenderModerator();
}

void PlayerReportUI::RequestList() {
    // Set before rendering, so the old rows are cleared and the loading text stands in their place
    // until OnReportList delivers new entries.
    _loading = true;
    RenderModerator();
    if (TcpGameClient* client = TcpGameClient::Connected()) client->RequestReportList(_filter);
}

void PlayerReportUI::OnReportList(const ReportListResponseMsg& list) {
    // The total is taken from every reply, even without an instance or for another filter, because
    // the tab's label depends on it alone.
    _openTotal = list.OpenTotal;
    UpdateModeratorTabLabel();
    PlayerReportUI* self = Instance.Get();
    // Drops a reply for a tab the moderator has left. If he goes from open to closed before the
    // reply for 0 arrives, its entries are ignored and the loading text stays until the reply for
    // 1.
    if (!self || list.Filter != self->_filter) return;
    self->_entries = list.Entries;
    self->_loading = false;
    self->RenderModerator();
}

std::string PlayerReportUI::BuildRowText(const ReportEntry& entry) {
    // Stays empty for an open report, and the separator is then left out as well.
    std::string status;
    if (entry.Status == ReportStatus::Accepted) status = L::T("report.mod_status_accepted", Safe(entry.ModeratorName));
    if (entry.Status == ReportStatus::Rejected) status = L::T("report.mod_status_rejected", Safe(entry.ModeratorName));
    // Builds up to three lines: number, time, reason and any verdict; then the target with his
    // count of open reports and the reporter; then the comment, if there is one. The row uses
    // rich-text tags of its own, so names and comments go through Safe before they are joined in.
    std::string text = fmt::format("<b>#{}</b>  {}  ·  ", entry.Id, entry.CreatedAt) +
                       UIThemeCatalog::RichText(UIThemeColor::Title, "<b>" + ReasonName(entry.Reason) + "</b>");
    if (!status.empty()) text += "  ·  " + status;
    text += "\n" + L::T("report.mod_target", "<b>" + Safe(entry.TargetName) + "</b>", entry.TargetOpenReports) + "   " +
            L::T("report.mod_reporter", Safe(entry.ReporterName));
    if (!entry.Comment.empty()) text += "\n<i>" + L::T("report.mod_comment", Safe(entry.Comment)) + "</i>";
    return text;
}

void PlayerReportUI::RenderModerator() {
    if (!IsModeratorShown()) return;
    // The total is -1 until the first reply, which is shown here as 0.
    if (_tabOpenLabel) LocalizedText::Bind(*_tabOpenLabel, "report.mod_open").SetArgs(std::max(0, _openTotal));
    if (_tabOpenImage) UiTheme::SetSelected(*_tabOpenImage, _filter == 0, ColorItemSelected(), ColorNeutral());
    if (_tabClosedImage) UiTheme::SetSelected(*_tabClosedImage, _filter == 1, ColorItemSelected(), ColorNeutral());
    const bool detail = _detail.has_value();
    // The list and the detail share one window, each with its own footer, and exactly one of the
    // two pairs is active.
    for (const Ref<Object>& shown : {_listScroll, _listFooter}) {
        if (shown) shown->SetActive(!detail);
    }
    for (const Ref<Object>& shown : {_detailScroll, _detailFooter}) {
        if (shown) shown->SetActive(detail);
    }
    // Returns before the rows are cleared, so the row whose click opened the detail is not removed
    // while its handler is still running.
    if (detail) {
        if (_modInfo) LocalizedText::Clear(*_modInfo);
        return RenderDetail();
    }
    if (_listContent) JournalWindowControls::ClearRows(*_listContent);
    if (_modInfo) {
        if (_loading) {
            LocalizedText::Bind(*_modInfo, "report.mod_loading");
        } else if (_entries.empty()) {
            LocalizedText::Bind(*_modInfo, "report.mod_empty");
        } else {
            LocalizedText::Clear(*_modInfo);
        }
    }
    if (_loading || !_listContent || !_modView) return;
    for (const ReportEntry& entry : _entries) {
        // The handler and the text each hold a copy of the entry, because _entries is replaced by
        // the next reply while these rows may still stand.
        JournalWindowControls& row = _modView->AddRow(*_listContent);
        if (Button* button = row.Owner().Get<Button>())
            button->OnClick.Subscribe(row, [this, entry] { ShowDetail(entry); });
        LocalizedText::Show(row.Part<Label>("Label"), [entry] { return BuildRowText(entry); });
    }
    // Back to the top, since the scroll position belonged to the previous rows.
    if (UiRect* rect = _listContent->Get<UiRect>()) rect->SetAnchoredPosition({0, 0});
}

void PlayerReportUI::RenderDetail() {
    // Requires _detail to be set, which RenderModerator has checked. The text function below
    // captures this copy and so does not depend on _detail, which going back or closing resets.
    const ReportEntry entry = *_detail;
    const bool open = entry.Status == ReportStatus::Open;
    if (_acceptButton) _acceptButton->SetActive(open);
    if (_rejectButton) _rejectButton->SetActive(open);
    if (_detailText) {
        LocalizedText::Show(*_detailText, [entry] {
            const std::string evidence =
                entry.Evidence.empty() ? "<i>" + L::T("report.mod_no_evidence") + "</i>" : Safe(entry.Evidence);
            return BuildRowText(entry) + "\n\n<b>" + L::T("report.mod_evidence") + "</b>\n" + evidence;
        });
    }
    if (_detailContent) {
        if (UiRect* rect = _detailContent->Get<UiRect>()) rect->SetAnchoredPosition({0, 0});
    }
}

void PlayerReportUI::CloseModerator() {
    // The filter and entries are left alone; ShowModerator sets the filter back to 0 and asks for
    // a new list.
    if (_modPanel) _modPanel->SetActive(false);
    _detail.reset();
}

bool PlayerReportUI::IsModeratorShown() const {
    return _modPanel && _modPanel->IsActiveSelf();
}

void PlayerReportUI::Resolve(ReportStatus status) {
    // Only sends the verdict. The detail stays on screen until OnResolveResponse returns to the
    // list.
    if (!_detail) return;
    if (TcpGameClient* client = TcpGameClient::Connected()) client->SendReportResolve(_detail->Id, status);
}

void PlayerReportUI::OnWatchClick() {
    if (!_detail) return;
    // The name is copied first, because CloseModerator resets _detail.
    const std::string target = _detail->TargetName;
    CloseModerator();
    if (MenuGameOnline* hud = MenuGameOnline::Instance.Get()) hud->AdminSpectatePlayer(target);
}

void PlayerReportUI::OnProfileClick() {
    if (!_detail) return;
    // Copied before closing for the same reason. The journal is then opened ahead of its profile
    // page, and the player's data is requested last.
    const std::string target = _detail->TargetName;
    CloseModerator();
    if (JournalUI* journal = JournalUI::Instance.Get()) journal->ButtonJournalEn();
    if (ProfileUi* profile = ProfileUi::Instance.Get()) {
        profile->ButtonPanelProfilInformationEn();
        ProfileUi::FetchPlayerInfo(target);
    }
}

void PlayerReportUI::OnResolveResponse(const ReportResolveResponseMsg& response) {
    // Codes other than these three fall back to the server's Info text.
    if (response.Code == "accepted") {
        Notify(L::T("report.accepted", response.Id));
    } else if (response.Code == "rejected") {
        Notify(L::T("report.rejected", response.Id));
    } else if (response.Code == "already_resolved") {
        Notify(L::T("report.already_resolved"));
    } else {
        Notify(response.Info);
    }
    PlayerReportUI* self = Instance.Get();
    if (!self) return;
    // Whatever the outcome, the detail is left and the list requested anew, so a report another
    // moderator has resolved is refreshed too.
    self->_detail.reset();
    self->RequestList();
}

// The moderators' tab ----------------------------------------------------------------------------------------------

void PlayerReportUI::EnsureModeratorTab(Object& lastTab, Color normalColor) {
    // The tab is made once. Later calls only renew the label and ask for the count, so this may be
    // called each time the panel opens.
    if (!_moderatorTab) {
        Object* tab =
            BindCanvasButton(kModeratorTabKey, lastTab, L::T("report.mod_button"), [] { OpenModeratorPanel(); });
        if (!tab) return;
        // The control waits in its own piece until it stands among the panel's tabs.
        tab->SetParent(lastTab.Parent(), Keep::LocalPlacement);
        tab->SetAsLastSibling();
        if (Image* image = tab->Get<Image>()) JournalPalette::Apply(*image, normalColor);
        _moderatorTab = *tab;
        // Among the administrator panel's tabs it is said again in the language chosen, as they are.
        LocalizationManager::OnLanguageChanged().Subscribe(*tab, [] { UpdateModeratorTabLabel(); });
    }
    UpdateModeratorTabLabel();
    // Asks for the open reports mainly for their total: OnReportList updates the label from it
    // even if the review window was never opened.
    if (TcpGameClient* client = TcpGameClient::Connected()) client->RequestReportList(0);
}

void PlayerReportUI::UpdateModeratorTabLabel() {
    if (!_moderatorTab) return;
    std::string label = L::T("report.mod_button");
    // A total of 3 appends " (3)"; 0, or the -1 of a total not yet received, leaves the plain
    // label.
    if (_openTotal > 0) label += fmt::format(" ({})", _openTotal);
    SetButtonLabel(_moderatorTab.Get(), label);
}

}  // namespace cinder
