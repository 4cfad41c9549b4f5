/*
 * Puts the parts of a pose that are not placement onto an object's renderer or UI components. Each
 * property is written only while the pose changes it, and once more afterwards to give back the
 * object's own value. The loans kept between calls make that possible, so one instance has to see
 * the successive poses of its object.
 */
#include "engine/animation/part_look.h"

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"

namespace cinder {

PartLook::PartLook(Object& object)
    : _object(object),
      _renderer(object.Get<SpriteRenderer>()),
      _graphic(object.Get<Graphic>()),
      _image(object.Get<Image>()) {}

void PartLook::ShowSprite(auto& target, const PartPose& pose) {
    // A loan that is still open lets the call through even without a sprite in the pose; otherwise
    // the clip's last sprite would stay.
    if (!target || (!pose.sprite && !_sprite.IsTaken())) return;
    target->SetSprite(
        _sprite.Update(target->GetSprite(), pose.sprite != nullptr, [&](const auto&) { return *pose.sprite; }));
}

Color PartLook::Tint(const PartPose& pose) {
    using enum PoseChannel;
    return {pose[Red], pose[Green], pose[Blue], pose[Alpha]};
}

void PartLook::ShowColor(auto& target, const PartPose& pose) {
    const Color tint = Tint(pose);
    const bool tinted = tint != colors::kWhite;
    if (!target || (!tinted && !_color.IsTaken())) return;
    target->SetColor(_color.Update(target->GetColor(), tinted, [&](Color own) { return own * tint; }));
}

void PartLook::Show(const PartPose& pose) {
    // Most poses of most parts leave their look alone, and then the part is not even looked at.
    if (!pose.sprite && !_sprite.IsTaken() && Tint(pose) == colors::kWhite && !_color.IsTaken() && pose.order == 0 &&
        !_order.IsTaken() && !pose.visible && !_active.IsTaken()) {
        return;
    }
    if (_renderer) {
        ShowSprite(_renderer, pose);
        ShowColor(_renderer, pose);
        if (pose.order != 0 || _order.IsTaken()) {
            // With an own order of 5 and a pose order of 2 this shows 7. If other code then sets
            // 10, the next call shows 12, and the end of the loan brings back 10.
            _renderer->SetSortingOrder(
                _order.Update(_renderer->SortingOrder(), pose.order != 0, [&](int own) { return own + pose.order; }));
        }
    } else {
        ShowSprite(_image, pose);
        ShowColor(_graphic, pose);
    }
    if (_object && (pose.visible || _active.IsTaken())) {
        _object->SetActive(
            _active.Update(_object->IsActiveSelf(), pose.visible.has_value(), [&](bool) { return *pose.visible; }));
    }
}

}  // namespace cinder
