#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/math.h"
#include "engine/scene/component.h"

namespace cinder {

class PlayerView;
class SwimmingBody;

/// Draws a player who stands on a water cell as swimming. The server knows no such state.
class PlayerSwimVisual final : public Component {
public:
    static bool IsLocalSwimming();
    /// Shows one of the refusals below, at most once in a second and a half.
    static void Notify(std::string_view text);
    static std::string NoAttackText();
    static std::string NoBuildText();
    static std::string NoLootText();

    PlayerSwimVisual();
    ~PlayerSwimVisual() override;

    void Init(PlayerView& view);

private:
    void OnLateFrame() override;
    void OnDisable() override;

    bool IsOnWater() const;
    void MeasureSpeed(float seconds);
    void DecideStroking(float seconds);
    void LeaveWater();

    Ref<PlayerView> _view;
    /// Null for a figure that lacks a bone.
    std::unique_ptr<SwimmingBody> _body;
    bool _inWater = false;
    bool _moving = false;
    float _movingHold = 0;
    float _speed = 0;
    std::optional<Vec2> _lastPosition;
};

}  // namespace cinder
