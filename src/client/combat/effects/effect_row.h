#pragma once

#include <string>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
class Sprite;

/// One effect in the HUD's column: its icon, a fill that drains over its duration and the time left.
class EffectRow final : public Component {
public:
    static void Describe(TypeBuilder<EffectRow>& type);

    void SetRemainingTime(float remainingSeconds, float dur);
    /// `end` in real seconds since start-up.
    void SetEndTime(double end, float dur);
    void SetIcon(Asset<Sprite> sprite);
    void SetIconColor(Color color);
    Asset<Sprite> IconSprite() const;
    /// White without an icon image.
    Color IconColor() const;
    /// Real seconds until `endTime`, never below 0.
    double RemainingSeconds() const;

    // Authored on the template.
    Ref<Image> icon;
    Ref<Image> progress;
    Ref<Label> timeText;

    double endTime = 0;
    float duration = 0.01f;
    std::string EffectId;
    bool IsPersistent = false;

private:
    void OnCreate() override;
    void OnFrame() override;

    bool _counting = false;
};

}  // namespace cinder
