/*
 * Picks the sprite from the clock instead of counting steps, so a skipped frame does not delay the
 * animation. A random phase and speed are drawn once on creation, and each frame turns the time
 * into an index through them.
 */
#include "client/player/look/sprite_frames_animator.h"

#include <cmath>

#include "base/random.h"
#include "engine/assets/asset_field.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/sprite.h"
#include "engine/scene/object.h"
#include "engine/scene/service.h"
#include "engine/scene/time.h"
#include "engine/scene/types/type_builder.h"

namespace cinder {
namespace {

/// Phases are spread over this many frames.
constexpr float kPhaseFrames = 100;
constexpr float kSlowest = 0.85f;
constexpr float kFastest = 1.15f;

}  // namespace

void SpriteFramesAnimator::Describe(TypeBuilder<SpriteFramesAnimator>& type) {
    type.Field("frames", &SpriteFramesAnimator::frames);
    type.Field("fps", &SpriteFramesAnimator::fps);
}

void SpriteFramesAnimator::OnCreate() {
    _sr = Owner().Get<SpriteRenderer>();
    auto& random = Service<Random>();
    _offset = random.Value() * kPhaseFrames;
    // The nominal rate is read only here; changing it later does not alter the speed of this copy.
    _speed = fps * random.Range(kSlowest, kFastest);
}

size_t SpriteFramesAnimator::FrameAt(double seconds) const {
    if (frames.empty()) return 0;
    const auto step = static_cast<int64_t>(std::floor(seconds * _speed + _offset));
    const auto count = static_cast<int64_t>(frames.size());
    // At speed 5 and offset 37.5, second 2 gives step 47, which is frame 3 of 4. The second
    // remainder keeps negative steps in range: step -1 also gives frame 3.
    return static_cast<size_t>(((step % count) + count) % count);
}

void SpriteFramesAnimator::OnFrame() {
    if (frames.empty() || !_sr) return;
    const Asset<Sprite>& frame = frames[FrameAt(Time::Now())];
    if (_sr->GetSprite() != frame) _sr->SetSprite(frame);
}

}  // namespace cinder
