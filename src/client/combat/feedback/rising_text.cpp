/*
 * Start fixes the path, colour and clock of one run; OnFrame then moves and fades the text along
 * it until its time is up, and hands the object to the pool.
 */
#include "client/combat/feedback/rising_text.h"

#include "client/combat/feedback/floating_text_pool.h"
#include "engine/scene/object.h"
#include "engine/scene/time.h"
#include "engine/ui/graphics/label.h"

namespace cinder {

void RisingText::Start(Label* text, float duration, Vec3 rise) {
    _tmp = text;
    // Progress divides by this, so a zero or negative duration becomes 0.01.
    _duration = std::max(duration, 0.01f);
    _startPos = Owner().Position();
    _endPos = _startPos + rise;
    _startColor = text ? text->GetColor() : Color{1, 1, 1, 1};
    _time = 0;
}

void RisingText::OnFrame() {
    _time += Time::Delta();
    const float p = Progress();
    Owner().SetPosition(_startPos + (_endPos - _startPos) * p);
    // The fade starts from opaque whatever the caller's alpha was.
    if (_tmp) _tmp->SetColor(_startColor.WithAlpha(1 - p));
    // Comes last, as the object is given up here; a frame that overshoots the duration has already
    // drawn the clamped end, at _endPos with alpha 0.
    if (_time >= _duration) FloatingTextPool::Release(&Owner(), _poolPrefab);
}

}  // namespace cinder
