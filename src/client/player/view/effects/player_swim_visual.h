#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "client/player/view/figure/placement.h"
#include "engine/scene/component.h"

namespace cinder {

class PlayerView;
class SpriteRenderer;

/// Draws a player who stands on a water cell of the walk grid as swimming: the body sinks to the water line, strokes
/// while moving and treads water while still, with a ripple ring around it; the dead and the downed lie as on land.
/// The server knows no such state. For the
/// local player it also answers whether attacking, building and looting must be refused.
class PlayerSwimVisual final : public Component {
public:
    static constexpr float WaterLineY = 0.3f;
    static constexpr float StrokeHz = 0.85f;
    static constexpr float TreadHz = 1.1f;
    static constexpr float BobAmp = 0.035f;
    static constexpr float MoveEnterSpeed = 0.45f;
    static constexpr float MoveExitSpeed = 0.15f;
    static constexpr float SinkLerp = 10;

    static constexpr std::string_view NoAttackText = "swim.no_attack";
    static constexpr std::string_view NoBuildText = "swim.no_build";
    static constexpr std::string_view NoLootText = "swim.no_loot";

    /// The local player is in the water.
    static bool IsLocalSwimming();
    /// Shows one of the refusals above, translated, at most once in a second and a half.
    static void Notify(std::string_view textKey);

    void Init(PlayerView& view);

    bool InWater() const { return _inWater; }
    bool IsStroking() const { return _moving; }
    /// How far the body has sunk, in units.
    float Sink() const { return _sink; }

private:
    /// A bone and its rest pose in its parent.
    struct Part {
        Ref<Object> t;
        Placement rest;
        /// Its origin in the body's space at rest.
        Vec2 inBody{0};
    };

    void OnLateFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The nearest bone of the rig that carries a picture, if any, and whether a weapon carries it.
    struct Carrier {
        const Part* bone = nullptr;
        bool weapon = false;
    };

    bool CaptureRig();
    /// Finds the rig's bones; false when one is missing.
    bool CaptureBones();
    /// None for a picture that the swim leaves as it is: fire, or what shows through.
    std::optional<Carrier> CarrierOf(const Object& picture) const;
    /// Files a picture among those shown while moving or still, and those of each arm, by the bone that carries it.
    void FileWithBone(SpriteRenderer& renderer, const Part& bone);
    bool IsOnWater() const;
    float WaterLine(bool moving) const;
    void Pose(float seconds);
    void Stroke(const Part& upper, const Part& fore, const Part& hand, float phase, float side,
                const std::vector<Ref<SpriteRenderer>>& arm);
    void Tread(const Part& upper, const Part& fore, const Part& hand, float x, float turn);
    static float RestTurn(const Part& part);
    /// The shoulder of that arm, taken through the torso as it stands.
    Vec2 ShoulderOf(const Part& upper) const;
    /// Lays an arm along its joints, the hand's palm on the wrist.
    static void PoseArm(const Part& upper, const Part& fore, const Part& hand, Vec2 shoulder, Vec2 elbow, Vec2 wrist);
    void ShowRipple(float waterLine);
    void Restore();

    Ref<PlayerView> _view;
    Ref<Object> _root;
    Ref<Object> _ui;
    Vec3 _uiHome{0};

    bool _rigOk = false;
    Part _head, _torso, _lSh, _lFa, _lHand, _rSh, _rFa, _rHand;
    std::vector<Ref<SpriteRenderer>> _managed;
    std::vector<Ref<SpriteRenderer>> _showMoving;
    std::vector<Ref<SpriteRenderer>> _showIdle;
    std::vector<Ref<SpriteRenderer>> _armL;
    std::vector<Ref<SpriteRenderer>> _armR;
    Ref<SpriteRenderer> _ripple;

    bool _inWater = false;
    bool _applied = false;
    bool _moving = false;
    float _movingHold = 0;
    float _sink = 0;
    float _phase = 0;
    std::optional<Vec2> _lastPos;
    float _speed = 0;
};

}  // namespace cinder
