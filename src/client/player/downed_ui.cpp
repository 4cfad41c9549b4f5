#include "client/player/downed_ui.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "base/clear_shift.h"
#include "base/math.h"
#include "client/combat/attack/attack_ui.h"
#include "client/net/tcp_game_client.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/hud_customizable.h"
#include "client/shell/hud/hud_layout_editor.h"
#include "client/shell/hud/hud_layout_manager.h"
#include "client/shell/hud/notice_placement.h"
#include "client/shell/kit/journal_window_controls.h"
#include "client/shell/localization/l.h"
#include "client/shell/localization/localization_manager.h"
#include "engine/render/screen.h"
#include "engine/scene/singleton.h"
#include "engine/scene/time.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/events/pointer_relay.h"
#include "engine/ui/graphics/label.h"
#include "shared/protocol/messages/player/combat.h"

namespace cinder {
namespace {

/// The most time left that is shown, whatever the server says.
constexpr double kLongestShown = 24 * 60 * 60;
/// Screen pixels kept between a part and an element of the HUD that it makes room for.
constexpr float kHudGap = 6;

/// The group of a player's entry in the public information, 0 without one.
int32_t PublicGroupOf(const PlayerClientRegistry& registry, int32_t connectionId) {
    const auto& info = registry.PublicInfo();
    const auto found = info.find(connectionId);
    return found == info.end() ? 0 : found->second.groupId;
}

}  // namespace

void DownedUI::OnDownedState(const DownedStateMsg& msg) {
    const double deadline = Time::UnscaledNow() + msg.secondsLeft;
    DownedUI* panel = _instance.Get();
    if (!panel) {
        _pendingDeadline = msg.downed ? std::optional(deadline) : std::nullopt;
        return;
    }
    panel->ShowSelf(msg.downed, deadline);
}

void DownedUI::OnReviveProgress(const ReviveProgressMsg& msg) {
    DownedUI* panel = _instance.Get();
    if (!panel) return;  // Nobody holds a button that is not there.
    if (msg.ok) {
        panel->_progressDuration = msg.duration;
        panel->_progressStart = Time::UnscaledNow();
    } else {
        panel->_progressDuration = 0;
    }
}

void DownedUI::OnCreate() {
    if (!ClaimInstance(_instance, *this)) return;
    Build();
    if (const std::optional<double> deadline = std::exchange(_pendingDeadline, std::nullopt)) ShowSelf(true, *deadline);
}

void DownedUI::OnDestroy() {
    ReleaseInstance(_instance, *this);
}

void DownedUI::ShowSelf(bool downed, double deadline) {
    // The bag, the chest beside it and the journal would cover the way up and the health bar.
    if (downed && !_selfDowned) AttackUI::CloseBlockingUiOnDamage();
    _selfDowned = downed;
    _selfDeadline = deadline;
    if (Object* self = _selfPanel.Get()) self->SetActive(downed);
}

void DownedUI::Build() {
    JournalWindowControls& view = Owner().Require<JournalWindowControls>();
    _selfPanel = view.PartObject("Self");
    _selfText = view.Part<Label>("SelfText");
    view.Bind("SelfRevive", [this] { SendSelfRevive(); }, "downed.self_revive");
    _allyPanel = view.PartObject("Ally");
    _allyText = view.Part<Label>("AllyRevive/Label");
    _selfLine = {};
    _allyLine = {};
    PointerRelay& trigger = view.Part<PointerRelay>("AllyRevive");
    trigger.Down.Subscribe(*this, [this] { BeginHold(); });
    trigger.Up.Subscribe(*this, [this] { EndHold(); });
    trigger.Exit.Subscribe(*this, [this] { EndHold(); });
    _selfPanel->SetActive(false);
    _allyPanel->SetActive(false);
    _selfHome = _selfPanel->Require<UiRect>().AnchoredPosition();
    _allyHome = _allyPanel->Require<UiRect>().AnchoredPosition();
}

void DownedUI::OnLateFrame() {
    if (!IsSelfShown() && !IsAllyShown()) return _clearIn.reset();
    if (StayClearOfTheHud()) return;
    _hudAreas.clear();
    _clearElements = 0;
    for (const Ref<HudCustomizable>& element : HudLayoutManager::Elements()) {
        if (!element) continue;
        ++_clearElements;
        // The notification lines at their own place: they step aside from the prompts where those stand.
        if (element->Owner().IsActive()) {
            const Rect home = NoticePlacement::HomeArea(element->Owner(), HudLayoutEditor::ScreenAabb(*element));
            _hudAreas.push_back(home.Expanded(kHudGap));
        }
    }
    KeepClearOfTheHud(_selfPanel.Get(), _selfHome);
    KeepClearOfTheHud(_allyPanel.Get(), _allyHome);
    // Asked for once the parts moved, which is no change of what they keep clear of.
    _clearIn = UiRect::Generation();
    _clearScreen = Screen::Size();
}

bool DownedUI::StayClearOfTheHud() const {
    if (!_clearIn || Screen::Size() != _clearScreen) return false;
    const auto never = [](const Object&) { return false; };
    for (const Ref<Object>& part : {_selfPanel, _allyPanel}) {
        const auto* rect = part ? part->Get<UiRect>() : nullptr;
        if (rect && rect->ChangedSince(*_clearIn)) return false;
    }
    size_t elements = 0;
    for (const Ref<HudCustomizable>& element : HudLayoutManager::Elements()) {
        if (!element) continue;
        if (ShownChangedSince(element->Owner(), *_clearIn, never)) return false;
        ++elements;
    }
    return elements == _clearElements;
}

void DownedUI::KeepClearOfTheHud(Object* part, Vec2 home) {
    UiRect* rect = part && part->IsActiveSelf() ? part->Get<UiRect>() : nullptr;
    if (!rect || rect->Height() <= 0) return;
    rect->SetAnchoredPosition(home);
    const Rect at = rect->ScreenArea();
    // Where no place above is free, it keeps its own.
    const std::optional<float> shift = ClearShift(at, _hudAreas, 1, Screen::Size().y - at.Top());
    if (shift && *shift > 0) rect->SetAnchoredPosition(home + Vec2{0, *shift * rect->Height() / at.height});
}

bool DownedUI::IsSelfShown() const {
    return _selfPanel && _selfPanel->IsActiveSelf();
}

bool DownedUI::IsAllyShown() const {
    return _allyPanel && _allyPanel->IsActiveSelf();
}

std::array<const UiRect*, 2> DownedUI::ShownRects() const {
    return {IsSelfShown() ? _selfPanel->Get<UiRect>() : nullptr, IsAllyShown() ? _allyPanel->Get<UiRect>() : nullptr};
}

void DownedUI::OnFrame() {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    const double now = Time::UnscaledNow();
    if (_selfDowned && _selfText) {
        // A time that is no number, or none that fits, comes from a broken server.
        // The deadline is the moment of the message plus its seconds, and less that moment it may come out a hair
        // above them, which would read a second more than the server told.
        constexpr double kRoundingNoise = 1e-6;
        const double remaining = _selfDeadline - now - kRoundingNoise;
        const auto left = static_cast<int64_t>(remaining > 0 ? std::ceil(std::min(remaining, kLongestShown)) : 0);
        if (_selfLine.Changes(left, {})) _selfText->SetText(L::T("downed.self_text", left));
    }
    // The layout editor's cards lie where the prompt would; a mate waits until it closes. The dead help nobody up, and
    // one on his way to another location none of those whom he leaves, as one who respawns does.
    const PlayerView* local = registry->LocalView();
    const bool dead = local && local->IsKnownDead();
    const TcpGameClient* connection = TcpGameClient::Instatnce.Get();
    const bool leaving = connection && connection->IsSceneTransitionInProgress();
    PlayerView* mate = !_selfDowned && !dead && !leaving && registry->LocalInput() && !HudLayoutEditor::IsOpen()
                           ? FindDownedMate()
                           : nullptr;
    if (!mate) {
        if (_holding) {
            _holding = false;
            _progressDuration = 0;
            Send(ReviveAction::Cancel, _holdTarget);
        }
        SetShown(_allyPanel, false);
        return;
    }
    SetShown(_allyPanel, true);
    if (!_holding) _holdTarget = mate->ConnId();
    const std::string_view name = mate->nameText ? mate->nameText->Text() : mate->Owner().Name();
    if (!_allyText) return;
    if (_holding && _progressDuration > 0) {
        const double share = Clamp01((now - _progressStart) / _progressDuration);
        const auto percent = RoundToInt<int64_t>(share * 100);
        if (_allyLine.Changes(percent, {})) _allyText->SetText(L::T("downed.progress", percent));
    } else if (_allyLine.Changes(kRevivePrompt, name)) {
        _allyText->SetText(L::T("downed.ally_revive", std::string(name)));
    }
}

bool DownedUI::Line::Changes(int64_t newNumber, std::string_view newName) {
    const int newLanguage = LocalizationManager::CurrentLanguageIndex();
    if (newNumber == number && newName == name && newLanguage == language) return false;
    number = newNumber;
    name = newName;
    language = newLanguage;
    return true;
}

PlayerView* DownedUI::FindDownedMate() const {
    const PlayerClientRegistry& registry = *PlayerClientRegistry::Instance;
    const PlayerView* local = registry.LocalView();
    int32_t ownGroup = PublicGroupOf(registry, registry.LocalConnectionId);
    if (ownGroup == 0) ownGroup = registry.groupId;
    if (ownGroup == 0 || !local) return nullptr;
    const Vec2 here = local->Owner().Position2D();
    PlayerView* best = nullptr;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (const auto& [id, ref] : registry.Views()) {
        PlayerView* view = ref.Get();
        if (!view || view == local || !view->IsDowned()) continue;
        int32_t group = view->GroupId();
        if (group == 0) group = PublicGroupOf(registry, id);
        if (group != ownGroup) continue;
        const float distSqr = LengthSquared(view->Owner().Position2D() - here);
        if (distSqr > ReviveRange * ReviveRange || distSqr > bestSqr) continue;
        best = view;
        bestSqr = distSqr;
    }
    return best;
}

void DownedUI::BeginHold() {
    if (_holdTarget == 0) return;
    _holding = true;
    _progressDuration = 0;
    Send(ReviveAction::Start, _holdTarget);
}

void DownedUI::EndHold() {
    if (!_holding) return;
    _holding = false;
    _progressDuration = 0;
    Send(ReviveAction::Cancel, _holdTarget);
}

void DownedUI::SendSelfRevive() const {
    Send(ReviveAction::SelfRevive, 0);
}

void DownedUI::Send(ReviveAction action, int32_t targetId) const {
    if (TcpGameClient* client = TcpGameClient::Instatnce.Get()) {
        client->Send(ReviveRequest{.action = action, .targetId = targetId});
    }
}

}  // namespace cinder
