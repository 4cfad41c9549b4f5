/*
 * Applies an offset, a scale and an opacity to one HUD element, the first two relative to its
 * place and scale in the scene. `EnsureCaptured` notes these defaults once, and whatever moves or
 * scales the element calls it first, so that a changed place is never taken for the default. An
 * element with a `LayoutElement` under a layout group stays with the group until an offset or an
 * edit takes it out.
 */
#include "client/shell/hud/hud_customizable.h"

#include <algorithm>
#include <cmath>

#include "client/shell/hud/hud_layout_manager.h"
#include "engine/scene/object.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/core/canvas_group.h"
#include "engine/ui/core/ui_rect.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/layout/layout_group.h"

namespace cinder {
namespace {

// Below this squared length an offset leaves an element in a layout group to its group.
constexpr float kNoOffset = 0.01f;

}  // namespace

void HudCustomizable::Describe(TypeBuilder<HudCustomizable>& type) {
    type.Field("id", &HudCustomizable::id);
    type.Field("displayName", &HudCustomizable::displayName);
    type.Field("lockX", &HudCustomizable::lockX);
    type.Field("lockY", &HudCustomizable::lockY);
    type.Field("allowHide", &HudCustomizable::allowHide);
    type.Field("hiddenByDefault", &HudCustomizable::hiddenByDefault);
}

UiRect* HudCustomizable::Rect() const {
    return Owner().Get<UiRect>();
}

void HudCustomizable::OnCreate() {
    const Object* parent = Owner().Parent();
    _underLayoutGroup = parent && parent->Get<UiRect>() && parent->Get<LayoutGroup>();
    // Has to be read before `ApplyAlpha` adds a group of its own, which would otherwise count as
    // one that the element brought.
    _foreignCanvasGroup = Owner().Get<CanvasGroup>() != nullptr;
}

void HudCustomizable::OnEnable() {
    // Comes before registration, which brings the stored state: captured later, an offset place
    // could become the default.
    EnsureCaptured();
    HudLayoutManager::Register(*this);
}

void HudCustomizable::OnDisable() {
    HudLayoutManager::Unregister(*this);
}

Vec2 HudCustomizable::CurrentOffset() const {
    const UiRect* rect = Rect();
    return rect ? rect->AnchoredPosition() - _defaultAnchoredPos : Vec2{0, 0};
}

void HudCustomizable::EnsureCaptured() {
    if (_captured) return;
    UiRect* rect = Rect();
    // Returns with `_captured` still false, so that a later call tries again.
    if (!rect) return;
    _captured = true;
    if (_underLayoutGroup) {
        // Lets the group place the element first, since the position read below is to be the one
        // that the group gives it.
        if (UiRect* parent = rect->ParentRect()) Layout::Rebuild(*parent);
        // Stays null outside a layout group, so the other methods test this reference alone to
        // tell whether a layout has to be told to ignore the element.
        _layoutElement = Owner().Get<LayoutElement>();
    }
    _defaultAnchoredPos = rect->AnchoredPosition();
    _defaultScale = Owner().LocalScale();
}

void HudCustomizable::ApplyOffset(Vec2 offset) {
    EnsureCaptured();
    UiRect* rect = Rect();
    if (!rect) return;
    offset = Locked(offset);
    // Compares squared lengths: an offset of (0.05, 0.05) gives 0.005 and does not count as moved,
    // one of (0.2, 0) gives 0.04 and does.
    const bool moved = offset.x * offset.x + offset.y * offset.y > kNoOffset;
    if (_layoutElement) _layoutElement->SetIgnoreLayout(moved);
    // An unmoved element in a group gets no position here, because the group places it again.
    if (moved || !_layoutElement) rect->SetAnchoredPosition(_defaultAnchoredPos + offset);
}

void HudCustomizable::ApplyScale(float scale) {
    EnsureCaptured();
    if (!Rect()) return;
    // Holds the player's factor alone; the scene's scale is multiplied in only below, so repeated
    // calls do not add up.
    _currentScale = std::clamp(scale, HudLayoutManager::kMinScale, HudLayoutManager::kMaxScale);
    Owner().SetLocalScale({_currentScale * _defaultScale.x, _currentScale * _defaultScale.y, _defaultScale.z});
}

void HudCustomizable::ApplyAlpha(float alpha) {
    if (!AlphaSupported()) return;
    _currentAlpha = std::clamp(alpha, HudLayoutManager::kMinAlpha, HudLayoutManager::kMaxAlpha);
    const bool opaque = std::abs(_currentAlpha - 1) < 0.000001f * std::max(_currentAlpha, 1.0f);
    // A fully opaque element needs no group, but once one was added, a return to 1 must still be
    // written to it.
    if (!_alphaGroup && opaque) return;
    if (!_alphaGroup) _alphaGroup = Owner().Add<CanvasGroup>();
    _alphaGroup->SetAlpha(_currentAlpha);
}

void HudCustomizable::ApplyState(const HudState& state) {
    ApplyOffset(state.Offset);
    ApplyScale(state.EffectiveScale());
    ApplyAlpha(state.EffectiveAlpha());
    // Equal values mean a mismatch: active though hidden, or inactive though shown.
    if (!HudLayoutManager::SuppressVisibilityChanges() && Owner().IsActiveSelf() == state.Hidden) {
        Owner().SetActive(!state.Hidden);
    }
}

void HudCustomizable::BeginEdit() {
    EnsureCaptured();
    if (_layoutElement) _layoutElement->SetIgnoreLayout(true);
}

// Unlike `ApplyOffset`, sets the position even for a zero offset, as `BeginEdit` has taken the
// element from its group.
void HudCustomizable::SetEditorOffset(Vec2 offset) {
    BeginEdit();
    if (UiRect* rect = Rect()) rect->SetAnchoredPosition(_defaultAnchoredPos + Locked(offset));
}

}  // namespace cinder
