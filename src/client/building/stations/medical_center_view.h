#pragma once

#include <cstdint>

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/scene/component.h"

namespace cinder {

class Canvas;
class Image;
class Label;
class Object;
class RadiusCircleScaler;
class SpriteRenderer;
struct MedicalCenterState;
template <class T>
class TypeBuilder;

/// A medical centre that heals those who stand near it, as the server decides: its name, a health bar in the colour of
/// its owner's ties to the local player, its hit points, the time it still works and the circle of its reach.
class MedicalCenterView final : public Component {
public:
    static void Describe(TypeBuilder<MedicalCenterView>& type);

    int32_t Id() const { return _id; }
    bool IsAlive() const { return _isAlive; }
    int32_t OwnerConnId() const { return _ownerConnId; }
    int32_t GroupId() const { return _groupId; }

    // Authored on the template.
    Ref<Canvas> worldCanvas;
    /// Shown only while it stands.
    Ref<Object> canvasRoot;
    /// The art, shown only while it stands and mirrored by its local scale.
    Ref<Object> image_nps;
    Ref<Image> hpBar;
    Ref<Label> nameText;
    Ref<Label> hpText;
    /// Made from the name label when not authored.
    Ref<Label> timerText;
    float timerOffsetY = 0.45f;
    bool showHealRadius = true;
    Color healRadiusColor{0.3f, 1, 0.45f, 0.35f};

    void Init(int32_t id) { _id = id; }
    void ApplyFromServer(Vec2 serverPos, double serverTime);
    void ApplyVisual(const MedicalCenterState& state);
    void UpdateHealthBarColor();
    void UpdateRadiusIndicator();
    void UpdateTimerText(bool force);
    /// The circle of its reach, while one is made.
    SpriteRenderer* RadiusCircle() const { return _radiusRenderer.Get(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void MakeTimerLabel();

    int32_t _id = 0;
    bool _isAlive = false;
    int32_t _ownerConnId = 0;
    int32_t _groupId = 0;
    Ref<SpriteRenderer> _radiusRenderer;
    Ref<RadiusCircleScaler> _radiusScaler;
    float _radiusApplied = -1;
    float _healRadius = 0;
    double _endTime = 0;
    int32_t _shownSeconds = -1;
    double _nextColorRefresh = 0;
};

}  // namespace cinder
