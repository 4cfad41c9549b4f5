#pragma once

#include "base/color.h"
#include "base/math.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Label;
class Template;

/// A short text that rises and fades over a world object, and then goes back to its template's pool.
class RisingText : public Component {
public:
    /// Where the object goes when its text has faded.
    void SetPoolTemplate(Asset<Template> source) { _poolPrefab = std::move(source); }

protected:
    /// Starts from where the object is now.
    void Start(Label* text, float duration, Vec3 rise);
    /// How far through its life it is, from 0 to 1.
    float Progress() const { return Clamp01(_time / _duration); }

private:
    void OnFrame() override;

    Ref<Label> _tmp;
    Vec3 _startPos;
    Vec3 _endPos;
    Color _startColor;
    float _duration = 0.01f;
    float _time = 0;
    Asset<Template> _poolPrefab;
};

}  // namespace cinder
