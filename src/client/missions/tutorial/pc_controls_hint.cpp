#include "client/missions/tutorial/pc_controls_hint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "client/missions/tutorial/new_player_tutorial.h"
#include "client/outlets/modes_outlet.h"
#include "client/player/player_client_registry.h"
#include "client/player/view/player_view.h"
#include "client/shell/hud/gives_way_to_windows.h"
#include "client/shell/kit/ui_prefab_library.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/platform/storage/preferences.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/core/canvas.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/elements/ui_authoring.h"
#include "engine/ui/events/pointers.h"
#include "engine/ui/graphics/label.h"

namespace cinder {
namespace {

/// A movement axis counts as held beyond this.
constexpr float kAxisDeadZone = 0.01f;
/// The HUD's stack of invitations at the top of the screen, which the hint stays below.
constexpr std::string_view kInvitations = "ClanInviteStack";
/// Between the lowest invitation and the hint, in units of its canvas.
constexpr float kBelowTheInvitations = 10;
/// How far the top of the local player's name reaches above the middle of the screen, and his feet below it.
constexpr float kOwnNameAbove = 95;
constexpr float kOwnFeetBelow = 70;
/// Between the names over the other players' heads and the hint, and the steps in which it goes down past them, in
/// units of its canvas.
constexpr float kOffTheirNames = 4;
constexpr float kPastTheirNames = 4;

constexpr std::array kSteps{
    PcControlsHint::StepDef{
        .DoneKey = "hint_pc_move_done", .LocKey = "education.pc_move_hint", .RequiredSeconds = 3.0f},
};

Ref<PcControlsHint>& Shown() {
    static Ref<PcControlsHint> hint;  // Tests false once its object is gone, in any application.
    return hint;
}

}  // namespace

std::span<const PcControlsHint::StepDef> PcControlsHint::Steps() {
    return kSteps;
}

void PcControlsHint::Describe(TypeBuilder<PcControlsHint>&) {}

bool PcControlsHint::IsShowing() {
    return static_cast<bool>(Shown());
}

std::string PcControlsHint::CharacterStepKey(std::string_view baseKey) {
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    const std::string nick = registry ? registry->NickName() : "unknown";
    return std::string(baseKey) + "_" + nick;
}

int PcControlsHint::FirstUndoneStep(int from) {
    const auto& preferences = Service<Preferences>();
    for (int step = std::max(from, 0); step < static_cast<int>(kSteps.size()); ++step) {
        if (preferences.GetInt(CharacterStepKey(kSteps[step].DoneKey)) != 1) return step;
    }
    return -1;
}

void PcControlsHint::ShowIfNeeded() {
    if (Service<Platform>().isMobile || IsShowing() || FirstUndoneStep(0) < 0) return;
    Object& canvas = UiPrefabLibrary::Create(TemplateKey);
    canvas.SetName(std::string(TemplateKey));
    canvas.MakePersistent();
    Shown() = canvas.Add<PcControlsHint>();
    canvas.SetActive(true);
}

bool PcControlsHint::IsTypingInField() {
    const Object* selected = Selection::Current();
    return selected && selected->Get<InputField>();
}

void PcControlsHint::OnCreate() {
    _canvas = Owner().Get<Canvas>();
    Object& panel = Owner().Part("Window");
    _panel = panel;
    _text = Owner().Part<Label>("Text");
    _baseScale = panel.LocalScale();
    _baseTop = -panel.Require<UiRect>().AnchoredPosition().y;
    GoToStep(FirstUndoneStep(0), false);
}

void PcControlsHint::GoToStep(int step, bool withPause) {
    if (step < 0 || step >= static_cast<int>(kSteps.size())) {
        _step = -1;
        Owner().Destroy();
        return;
    }
    _step = step;
    _progress = 0;
    _pauseLeft = withPause ? PauseBetweenSteps : 0;
    // The text follows the player's language while it shows.
    if (Label* text = _text.Get()) Service<UiAuthoring>().BindCaption(*text, kSteps[step].LocKey);
}

bool PcControlsHint::IsStepAvailable(int step) const {
    return step >= 0 && step < static_cast<int>(kSteps.size());
}

bool PcControlsHint::IsDoingStep(int step) const {
    if (step != 0 || IsTypingInField()) return false;
    const Vec2 axes = Input::RawAxes();
    return std::abs(axes.x) > kAxisDeadZone || std::abs(axes.y) > kAxisDeadZone;
}

void PcControlsHint::OnFrame() {
    if (_step < 0) return;
    const float delta = Time::UnscaledDelta();
    Canvas* canvas = _canvas.Get();
    if (_pauseLeft > 0) {
        _pauseLeft -= delta;
        if (canvas) canvas->SetEnabled(false);
        return;
    }
    // A fight is no place to learn the keys: the hint waits outside a match, a duel or a dungeon, and the walking
    // there does not count.
    const ModesOutlet& modes = Service<ModesOutlet>();
    const bool inMatch = modes.IsDefenseActive() || modes.IsInPvpMatch() || modes.IsCaptureModeActive() ||
                         modes.IsInDuel() || modes.IsInDungeon();
    // Nor does it peek out from under the tutorial's question, which the player answers first.
    const NewPlayerTutorial* tutorial = NewPlayerTutorial::Active();
    const bool asked = tutorial && tutorial->CurrentPhase() == NewPlayerTutorial::Phase::Asking;
    bool visible = PlayerClientRegistry::LocalPlayerView() != nullptr && IsStepAvailable(_step) && !inMatch && !asked;
    Object* panel = _panel.Get();
    if (visible && panel) {
        // Placed at its size at rest: at the swell of its pulse, it would reach over a name that lies at the edge of
        // its margin, hop away below his feet and hop back as it shrank.
        panel->SetLocalScale(_baseScale);
        if (canvas) Place(*canvas, panel->Require<UiRect>());
        // A window drawn over it whose edge would cut it, as the menu on another player beside him, hides it whole
        // until that window goes, as it hides the invitations' cards: half a hint tells him nothing.
        visible = !GivesWayToWindows::Cut(*panel);
        const auto pulse = static_cast<float>(1 + PulseAmplitude * std::sin(PulseSpeed * Time::UnscaledNow()));
        panel->SetLocalScale(_baseScale * pulse);
    }
    if (canvas) canvas->SetEnabled(visible);
    if (!visible) return;
    if (IsDoingStep(_step)) _progress += delta;
    if (_progress >= kSteps[_step].RequiredSeconds) {
        Service<Preferences>().SetInt(CharacterStepKey(kSteps[_step].DoneKey), 1);
        GoToStep(FirstUndoneStep(_step + 1), true);
    }
}

float PcControlsHint::LowestInvitation() {
    if (!_invitations) {
        try {
            _invitations = UiPrefabLibrary::Control(kInvitations, Owner());
        } catch (const MissingPart&) {
            return -1;  // A scene without the location's interface, as the editor's play.
        }
    }
    const Object* stack = _invitations.Get();
    if (!stack || !stack->IsActive()) return -1;
    float lowest = -1;
    for (const Object& card : stack->Children()) {
        const UiRect* rect = card.Get<UiRect>();
        if (!card.IsActive() || !rect || rect->Height() <= 0) continue;
        const float bottom = rect->ScreenArea().y;
        lowest = lowest < 0 ? bottom : std::min(lowest, bottom);
    }
    return lowest;
}

void PcControlsHint::CollectTheirNames() {
    _theirNames.clear();
    const PlayerClientRegistry* registry = PlayerClientRegistry::Instance.Get();
    if (!registry) return;
    for (const auto& [id, view] : registry->Views()) {
        const Canvas* plate = view && view.Get() != registry->LocalView() ? view->uiCanvas.Get() : nullptr;
        if (!plate || !plate->IsShown()) continue;
        for (const Label* label : plate->Owner().FindAllInChildren<Label>()) {
            if (!label->Text().empty()) _theirNames.push_back(label->InkOnScreen());
        }
    }
}

void PcControlsHint::Place(const Canvas& canvas, UiRect& panel) {
    const Rect screen = canvas.Owner().Require<UiRect>().ScreenArea();
    const float scale = canvas.ScaleFactor();
    // The player, whom the camera keeps at the middle of the screen, with the name over his head.
    const float middle = screen.height / scale / 2;
    const auto onHim = [&](float top) {
        return top + panel.Height() > middle - kOwnNameAbove && top < middle + kOwnFeetBelow;
    };
    float top = _baseTop;
    if (const float lowest = LowestInvitation(); lowest >= 0) {
        top = std::max(top, (screen.Top() - lowest) / scale + kBelowTheInvitations);
        // Pushed down onto his name, it passes below his feet instead.
        if (top > _baseTop && onHim(top)) top = middle + kOwnFeetBelow;
    }
    // Nor does it lie over the names of the others about him: it goes down past them, or below his feet, and stays
    // where it is when there is no room clear of them.
    CollectTheirNames();
    const Rect shown = panel.ScreenArea();
    const float shownTop = -panel.AnchoredPosition().y;
    const auto clear = [&](float at) {
        Rect area = shown.Expanded(kOffTheirNames * scale);
        area.y -= (at - shownTop) * scale;
        return std::ranges::none_of(_theirNames, [&](const Rect& name) { return name.Overlaps(area); });
    };
    const float lowestTop = screen.height / scale - shown.height / scale;
    for (float at = top; at <= lowestTop; at += kPastTheirNames) {
        if (onHim(at)) at = middle + kOwnFeetBelow;
        if (at <= lowestTop && clear(at)) {
            top = at;
            break;
        }
    }
    const Vec2 position = panel.AnchoredPosition();
    if (position.y != -top) panel.SetAnchoredPosition({position.x, -top});
}

void PcControlsHint::OnDestroy() {
    if (Shown().Get() == this) Shown() = nullptr;
}

}  // namespace cinder
