/*
 * Runs the clan's teleport panel and the action buttons that the HUD shows near one of the clan's
 * own objects. Server replies enter through HandleServerResponse and replace the cached slots,
 * rights and price, from which both the panel and the actions are drawn. A scan on a timer looks
 * for the nearest object and rebuilds the actions when it changes or when a reply has set
 * _actionsDirty. Clicks send text commands, the risky ones after a confirmation. The actions are
 * hidden while the panel or the confirmation is open.
 */
#include "client/social/clans/clan_teleport_ui.h"

#include "base/parse.h"
#include "base/text.h"
#include "client/building/fences/fence_client_registry.h"
#include "client/building/fences/fence_view.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/menu_game_online.h"
#include "client/shell/journal/journal_ui.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/kit/text/localized_text.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "client/shell/kit/widgets/confirmation_box.h"
#include "client/shell/localization/l.h"
#include "client/shell/theme/journal_palette.h"
#include "client/social/clans/clan_objects.h"
#include "client/social/clans/clan_rules.h"
#include "client/social/clans/clan_services.h"
#include "engine/scene/object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

// Both periods are in seconds: how often the surroundings are scanned, and the least time between
// state requests that the scan makes.
constexpr double kScanPeriod = 0.25;
constexpr double kInfoPeriod = 3;
// ApplyResponse reads up to f[8] of a slot, so shorter entries must be dropped.
constexpr size_t kSlotFields = 9;
constexpr std::string_view kActionsTemplate = "ClanTeleportActions";

}  // namespace

void ClanTeleportUI::Describe(TypeBuilder<ClanTeleportUI>&) {}

ClanTeleportUI& ClanTeleportUI::EnsureInstance() {
    if (!Instance) Object::CreatePersistent("ClanTeleportUI").Add<ClanTeleportUI>();
    // Instance is filled by ClaimInstance in OnCreate, so this line relies on Add having run
    // OnCreate before it returns.
    return *Instance;
}

void ClanTeleportUI::Bootstrap() {
    EnsureInstance();
}

void ClanTeleportUI::OpenPanel() {
    EnsureInstance().Open();
}

void ClanTeleportUI::HandleServerResponse(std::string_view info) {
    EnsureInstance().ApplyResponse(info);
}

void ClanTeleportUI::OnCreate() {
    // A second component that fails to claim the instance stops here and never listens for scenes.
    if (!ClaimInstance(Instance, *this)) return;
    Scenes::OnLoaded().Subscribe(*this, [this] { OnSceneLoaded(); });
}

void ClanTeleportUI::OnDestroy() {
    // Both roots are created under a canvas and not under this object, so they have to be
    // destroyed by hand. Either may be unbuilt or already gone.
    for (const Ref<Object>* made : {&_panel, &_actionsRoot}) {
        if (*made) (*made)->Destroy();
    }
}

void ClanTeleportUI::OnSceneLoaded() {
    _nearest = nullptr;
    // Cleared together with _nearest, or the next scan would take the empty reference for an
    // object just lost. With both reset, the first object found in the new scene counts as a
    // change.
    _hadNearest = false;
    if (_actionsRoot) _actionsRoot->SetActive(false);
}

void ClanTeleportUI::Send(std::string_view command) {
    ClanServices::Send(command);
}

std::string ClanTeleportUI::StatusText(const SlotInfo& slot) {
    if (slot.state == 1) return L::T("clan.tele_carried", slot.carrier);
    if (slot.state == 0) return L::T("clan.tele_at_base");
    // Any state but 0 and 1 reads as placed. A scene without a name is shown by its number.
    return L::T("clan.tele_placed", slot.sceneName.empty() ? std::to_string(slot.scene) : slot.sceneName);
}

void ClanTeleportUI::ApplyResponse(std::string_view info) {
    // The indexes up to p[6] below need a kSplitLimit of at least 7, since a reply with fewer
    // parts than the limit is refused.
    const auto parts = ClanRules::SplitServiceReply(info, ResponsePrefix, kSplitLimit);
    if (!parts) return;
    const std::vector<std::string>& p = *parts;
    // An "x" in the first part marks a reply that brings only a notice: the known slots, rights
    // and price stay as they are.
    if (p[0] != "x") {
        _canManage = p[1] == "1";
        _nextPrice = ClanRules::ServiceInt(p[3]);
        _count = ClanRules::ServiceInt(p[4]);
        _slots.clear();
        for (const std::string& entry : Split(p[5], ';', {.dropEmpty = true})) {
            // "1:2:7:0:0:41:42::Mill" is slot 1 (shown as 2) in state 2, scene 7, with teleport
            // fence 41, flag fence 42, no carrier and the scene name "Mill". Fields 3 and 4 are
            // not read.
            const std::vector<std::string> f = Split(entry, ':');
            if (f.size() < kSlotFields) continue;
            _slots.push_back({.slot = ParseInt(f[0]).value_or(0),
                              .state = ParseInt(f[1]).value_or(0),
                              .scene = ParseInt(f[2]).value_or(0),
                              .teleportFenceId = ParseInt(f[5]).value_or(0),
                              .flagFenceId = ParseInt(f[6]).value_or(0),
                              .carrier = f[7],
                              .sceneName = f[8]});
        }
        _hasState = true;
    }
    ClanServices::ShowNotice(p[6]);
    RefreshPanel();
    // The actions wait for the next scan, so several replies between two scans cost one rebuild.
    _actionsDirty = true;
}

// The panel ------------------------------------------------------------------------------------------------------

bool ClanTeleportUI::BuildPanelIfNeeded() {
    if (_panel) return true;
    Object* canvas = ClanServices::FindCanvas();
    if (!canvas) return false;
    const ClanServices::Window window = ClanServices::Build(JournalUI::Window::Teleports, *canvas);
    _panel = window.root;
    _panelView = window.view;
    JournalWindowControls& view = *window.view;
    view.Caption("Title", "clan.tele_title");
    _panelInfo = view.Part<Label>("Info");
    _panelList = view.PartObject("List/Viewport/Content");
    // Bound without a caption key, because RefreshPanel writes the caption with the current price.
    _buy = ClanServices::TintedButton::Bind(view, "Buy", [this] { Send("tele_buy"); });
    view.Bind("Footer/Close", [this] { ClosePanel(); }, "clan.buff_close");
    return true;
}

void ClanTeleportUI::Open() {
    if (!BuildPanelIfNeeded() || !_panel) return;
    // The panel must be active before RefreshPanel, which returns at once for a hidden one. It
    // first shows what is already known; the reply to tele_info then draws it again.
    _panel->SetActive(true);
    ClanServices::BringToFront(*_panel);
    RefreshPanel();
    Send("tele_info");
    ApplyActionsVisibility();
}

void ClanTeleportUI::ClosePanel() {
    // The HUD's actions are not restored here; the next scan does that through
    // ApplyActionsVisibility.
    if (_panel) _panel->SetActive(false);
}

bool ClanTeleportUI::IsPanelShown() const {
    return _panel && _panel->IsActiveSelf();
}

void ClanTeleportUI::RefreshPanel() {
    if (!IsPanelShown()) return;
    if (_panelInfo) {
        if (_hasState) {
            LocalizedText::Show(*_panelInfo, [count = _count] {
                return L::T("clan.tele_count", count, MaxTeleports) + "\n" +
                       L::T(_canManage ? "clan.tele_hint" : "clan.tele_only_managers");
            });
        } else {
            LocalizedText::Bind(*_panelInfo, "clan.buff_loading");
        }
    }
    if (_panelList && _panelView) {
        // Rows are made anew on each refresh, so no row outlives the slot it was drawn from.
        JournalWindowControls::ClearRows(*_panelList);
        for (const SlotInfo& slot : _slots) {
            JournalWindowControls& row = _panelView->AddRow(*_panelList);
            // The slot is captured by value: the next reply clears _slots, and a reference held by
            // the text function would dangle.
            LocalizedText::Show(row.Part<Label>("Text"),
                                [slot] { return L::T("clan.tele_slot", slot.slot + 1) + "\n" + StatusText(slot); });
            row.Bind("Reset", [this, number = slot.slot] { ConfirmReset(number); }, "clan.tele_reset");
            // A teleport at the base (state 0) has nothing to reset.
            row.PartObject("Reset").SetActive(_canManage && slot.state != 0);
        }
    }
    if (_buy.button) {
        // A price of 0, which is also what an unreadable price becomes, keeps the button from
        // being pressed.
        const bool pressable = _hasState && _canManage && _count < MaxTeleports && _nextPrice > 0;
        // At the maximum the button disappears. Below it, a member who may not manage still sees
        // it, tinted as disabled.
        _buy.button->Owner().SetActive(_count < MaxTeleports);
        if (_buy.label) LocalizedText::Bind(*_buy.label, "clan.tele_buy").SetArgs(_nextPrice);
        _buy.SetPressable(pressable, ColorManage());
    }
}

// The confirmation -----------------------------------------------------------------------------------------------

void ClanTeleportUI::Confirm(std::string_view titleKey, std::function<std::string()> text,
                             std::function<void()> onYes) {
    // There is one slot for the action, so a second question replaces the first one's action.
    _confirmAction = std::move(onYes);
    ConfirmationBox::Ask(
        *this,
        {.titleKey = std::string(titleKey),
         .text = std::move(text),
         .confirmKey = "clan.tele_confirm_yes",
         .cancelKey = "clan.buff_close",
         .isDangerous = true},
        [this] { AcceptConfirmation(); }, [this] { CloseConfirm(); });
    // Called after Ask, because the visibility test looks at whether the box is open for this
    // object.
    ApplyActionsVisibility();
}

void ClanTeleportUI::CloseConfirm() {
    ConfirmationBox::CloseFor(*this);
    _confirmAction = nullptr;
    ApplyActionsVisibility();
}

void ClanTeleportUI::AcceptConfirmation() {
    // The action is taken out first, since CloseConfirm clears the field. It runs last, so a
    // question that it opened itself would not be closed straight away.
    std::function<void()> action = std::exchange(_confirmAction, nullptr);
    CloseConfirm();
    if (action) action();
}

void ClanTeleportUI::ConfirmReset(int32_t slot) {
    // Slots count from zero in commands and from one on screen: slot 2 asks about teleport 3 and
    // sends "tele_reset:2".
    Confirm(
        "clan.tele_reset", [slot] { return L::T("clan.tele_reset_confirm", slot + 1); },
        [this, slot] { Send("tele_reset:" + std::to_string(slot)); });
}

// The scan and the HUD's actions ---------------------------------------------------------------------------------

void ClanTeleportUI::OnFrame() {
    // Unscaled time keeps the scan going at its pace when game time is slowed or stopped.
    const double now = Time::UnscaledNow();
    if (now < _nextScan) return;
    _nextScan = now + kScanPeriod;
    Scan();
}

FenceView* ClanTeleportUI::FindNearestOwnClanObject() const {
    const PlayerView* local = PlayerClientRegistry::LocalPlayerView();
    ClanObjects::LocalInfo info;
    const FenceClientRegistry* fences = FenceClientRegistry::Instance.Get();
    // Without a local player, the fence registry or a clan, nothing can be the clan's own, and the
    // scan reports nothing near.
    if (!local || !fences || !ClanObjects::TryGetLocalInfo(info) || info.clan.empty()) return nullptr;
    const Vec2 at = local->Owner().Position2D();
    FenceView* nearest = nullptr;
    // Distances are compared squared, which saves the roots. Starting from the limit itself makes
    // it both the range check and the best so far, and an object exactly at InteractDistance still
    // counts.
    float best = InteractDistance * InteractDistance;
    fences->ForEachView([&](int32_t, FenceView& fence) {
        if (!fence.Owner().IsActive() || !ClanObjects::IsClanObject(fence.ItemName())) return;
        // Clan names are compared without regard to case; other clans' objects are passed over
        // however near they are.
        if (!EqualsIgnoreCase(fence.OwnerClanName(), info.clan)) return;
        const Vec2 offset = fence.Owner().Position2D() - at;
        const float distance = offset.x * offset.x + offset.y * offset.y;
        // A later one at the same distance wins.
        if (distance <= best) {
            best = distance;
            nearest = &fence;
        }
    });
    return nearest;
}

void ClanTeleportUI::Scan() {
    FenceView* found = FindNearestOwnClanObject();
    // The second test catches an object that was destroyed: _nearest then reads as null and equals
    // the empty result, and only _hadNearest still tells that its actions are on screen.
    if (found != _nearest.Get() || (!found && _hadNearest)) {
        _nearest = found;
        _hadNearest = found != nullptr;
        _actionsDirty = true;
        const double now = Time::UnscaledNow();
        // Walking to and fro between objects asks for the state at most once in kInfoPeriod.
        // Opening the panel sends its request regardless of this limit.
        if (found && now >= _nextInfoRequest) {
            _nextInfoRequest = now + kInfoPeriod;
            Send("tele_info");
        }
    }
    // The flag is cleared before the rebuild. With nothing to rebuild, visibility is still
    // checked, as the panel, the box or the HUD may have changed since the last scan.
    if (std::exchange(_actionsDirty, false)) {
        RebuildActions();
    } else {
        ApplyActionsVisibility();
    }
}

bool ClanTeleportUI::EnsureActionsRoot() {
    // Made on first need and then kept; a scan with nothing near hides it and does not destroy it.
    if (_actionsRoot) return true;
    Object* canvas = ClanServices::FindCanvas();
    if (!canvas) return false;
    Object& root = UiPrefabLibrary::Create(kActionsTemplate, canvas);
    _actionsRoot = root;
    _actionsView = root.Require<JournalWindowControls>();
    _actionsRow = _actionsView->PartObject("Buttons");
    return true;
}

void ClanTeleportUI::AddAction(std::string_view labelKey, std::function<void()> onClick, bool danger) {
    if (!_actionsView || !_actionsRow) return;
    JournalWindowControls& row = _actionsView->AddRow(*_actionsRow);
    const Color colour = danger ? ColorDanger() : ColorGo();
    // The subscription is tied to the row, which RebuildActions destroys along with its button.
    if (Button* button = row.Owner().Get<Button>()) button->OnClick.Subscribe(row, std::move(onClick));
    if (Image* image = row.Owner().Get<Image>()) JournalPalette::Apply(*image, colour);
    Label& label = row.Part<Label>("Label");
    LocalizedText::Bind(label, labelKey);
    JournalPalette::LabelOn(label, colour);
    _actionButtons.push_back(row.Owner());
}

void ClanTeleportUI::AddLabel(std::function<std::string()> text) {
    if (!_actionsView || !_actionsRoot) return;
    // The copy goes under the root and not into the button row, and as first sibling it comes
    // before that row. It joins _actionButtons all the same, so that the next rebuild removes it
    // and ActionLabels finds it.
    Object& copy = _actionsView->PartObject("LabelTemplate").Clone(_actionsRoot.Get());
    copy.SetAsFirstSibling();
    copy.SetActive(true);
    if (Label* label = copy.Get<Label>()) LocalizedText::Show(*label, std::move(text));
    _actionButtons.push_back(copy);
}

void ClanTeleportUI::RebuildActions() {
    // Old buttons go before anything else is decided, so the early returns below leave none that
    // act on an earlier object.
    for (const Ref<Object>& made : _actionButtons) {
        if (made) made->Destroy();
    }
    _actionButtons.clear();
    if (!_nearest) {
        if (_actionsRoot) _actionsRoot->SetActive(false);
        return;
    }
    // Without a canvas nothing is built, and the flag is already spent: the next try comes with a
    // new object or reply.
    if (!EnsureActionsRoot()) return;
    FenceView& nearest = *_nearest;
    if (nearest.ItemName() == FlagItemName) {
        const std::string flag = std::to_string(nearest.Id);
        AddAction("clan.tele_home", [this, flag] { Send("tele_home:" + flag); }, false);
        // Before the first state arrives the viewer's rights are unknown, and picking up is
        // offered; afterwards only to those who may manage.
        if (!_hasState || _canManage) {
            AddAction(
                "clan.tele_pickup",
                [this, flag] {
                    Confirm(
                        "clan.tele_pickup", [] { return L::T("clan.tele_pickup_confirm"); },
                        [this, flag] { Send("tele_pickup:" + flag); });
                },
                false);
        }
    } else {
        // The object is matched to its slot by fence id, so a teleport can't be acted on until a
        // reply has named it.
        const auto slot = std::ranges::find(_slots, nearest.Id, &SlotInfo::teleportFenceId);
        if (slot != _slots.end()) {
            // A copy, because the label's function may run after a reply has replaced _slots.
            const SlotInfo info = *slot;
            AddLabel([info] { return L::T("clan.tele_slot", info.slot + 1) + " — " + StatusText(info); });
            const std::string number = std::to_string(info.slot);
            if (info.state == 0 && _canManage)
                AddAction("clan.tele_take", [this, number] { Send("tele_take:" + number); }, false);
            // Going there is open to any member, unlike the other two. For a manager, state 0
            // offers take, state 1 reset, and state 2 goto and reset.
            if (info.state == 2) AddAction("clan.tele_goto", [this, number] { Send("tele_goto:" + number); }, false);
            if (info.state != 0 && _canManage)
                AddAction("clan.tele_reset", [this, number = info.slot] { ConfirmReset(number); }, true);
        } else {
            // Tells a teleport that the known state does not list from a state that has not come
            // yet.
            AddLabel([key = _hasState ? "clan.tele_unknown" : "clan.buff_loading"] { return L::T(key); });
        }
    }
    // Placement comes first, since the visibility test reads the _hudGroup that it sets.
    PlaceActionsInHud();
    ApplyActionsVisibility();
}

void ClanTeleportUI::PlaceActionsInHud() {
    // Forgotten first, so that without a HUD the actions do not hang on a group from an earlier
    // placement.
    _hudGroup = nullptr;
    if (!_actionsRoot) return;
    const MenuGameOnline* hud = MenuGameOnline::Instance.Get();
    Object* interact = hud ? hud->button_vzaimodeistvie.Get() : nullptr;
    Canvas* canvas = interact ? interact->FindInParents<Canvas>(Include::Inactive) : nullptr;
    Object* hudRoot = canvas ? &canvas->Root().Owner() : nullptr;
    // Climbs from the interaction button to its ancestor directly under the canvas root. The
    // actions are put beside that ancestor and follow whether it is active.
    Object* group = interact;
    while (group && group->Parent() != hudRoot) group = group->Parent();
    if (hudRoot && group) {
        if (_actionsRoot->Parent() != hudRoot) _actionsRoot->SetParent(hudRoot, Keep::LocalPlacement);
        _hudGroup = *group;
        _actionsRoot->SetSiblingIndex(group->SiblingIndex() + 1);
        return;
    }
    // Without that HUD group the actions stay under their present parent, behind its other
    // children.
    _actionsRoot->SetAsFirstSibling();
}

void ClanTeleportUI::ApplyActionsVisibility() {
    if (!_actionsRoot) return;
    // An unknown HUD group does not hide the actions; a known one that is inactive does.
    const bool shown = _nearest && !_actionButtons.empty() && !IsPanelShown() && !ConfirmationBox::IsOpenFor(*this) &&
                       (!_hudGroup || _hudGroup->IsActive());
    // Touches the object only on a change, as this runs with every scan.
    if (_actionsRoot->IsActiveSelf() != shown) _actionsRoot->SetActive(shown);
}

std::vector<std::string> ClanTeleportUI::ActionLabels() const {
    std::vector<std::string> labels;
    for (const Ref<Object>& made : _actionButtons) {
        if (!made) continue;
        const Label* label = made->Get<Label>();
        // A label made by AddLabel carries the text itself, while an action button has it in a
        // child.
        if (!label) label = made->FindInChildren<Label>(Include::Inactive);
        if (label) labels.push_back(label->Text());
    }
    return labels;
}

bool ClanTeleportUI::ActionsShown() const {
    return _actionsRoot && _actionsRoot->IsActive();
}

}  // namespace cinder
