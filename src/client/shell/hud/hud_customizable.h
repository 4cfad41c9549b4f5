#pragma once

#include <string>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class CanvasGroup;
class LayoutElement;
class UiRect;
struct HudState;

/// Makes an element of the HUD one that the player may move, resize, fade and hide. While it is active it is
/// registered with `HudLayoutManager`, which gives it its stored state.
class HudCustomizable final : public Component {
public:
    static void Describe(TypeBuilder<HudCustomizable>& type);

    /// A short decimal text such as "31". Elements without one are left alone.
    std::string id;
    /// What the layout editor calls it: a text key after "@", as in templates.
    std::string displayName;
    bool lockX = false;
    bool lockY = false;
    bool allowHide = true;
    /// Only counts when it may be hidden.
    bool hiddenByDefault = false;

    UiRect* Rect() const;
    float CurrentScale() const { return _currentScale; }
    float CurrentAlpha() const { return _currentAlpha; }
    /// How far it stands from its place in the scene.
    Vec2 CurrentOffset() const;
    const std::string& Label() const { return displayName.empty() ? id : displayName; }
    /// An element that brought its own fade group keeps its opacity.
    bool AlphaSupported() const { return !_foreignCanvasGroup; }

    /// Notes its place and scale in the scene, once.
    void EnsureCaptured();
    void ApplyOffset(Vec2 offset);
    void ApplyScale(float scale);
    void ApplyAlpha(float alpha);
    void ApplyState(const HudState& state);
    /// Takes it out of its layout group, so that it can be dragged.
    void BeginEdit();
    void SetEditorOffset(Vec2 offset);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Vec2 Locked(Vec2 offset) const { return {lockX ? 0 : offset.x, lockY ? 0 : offset.y}; }

    Vec2 _defaultAnchoredPos;
    Vec3 _defaultScale{1, 1, 1};
    bool _captured = false;
    bool _underLayoutGroup = false;
    Ref<LayoutElement> _layoutElement;
    Ref<CanvasGroup> _alphaGroup;
    bool _foreignCanvasGroup = false;
    float _currentScale = 1;
    float _currentAlpha = 1;
};

}  // namespace cinder
