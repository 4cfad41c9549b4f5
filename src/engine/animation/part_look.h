#pragma once

#include <optional>
#include <utility>

#include "base/color.h"
#include "base/ref.h"
#include "engine/animation/pose.h"

namespace cinder {

class Graphic;
class Image;
class Object;
class SpriteRenderer;

/// A property that a clip takes over for a while, and that other code may set meanwhile.
template <class T>
class Borrowed {
public:
    bool IsTaken() const { return _loan.has_value(); }

    /// The value to show: `change(own value)` while `wanted`, and the own value again afterwards.
    T Update(const T& current, bool wanted, const auto& change) {
        T own = _loan && current == _loan->shown ? _loan->own : current;
        _loan = wanted ? std::optional(Loan{own, change(own)}) : std::nullopt;
        return _loan ? _loan->shown : own;
    }

private:
    struct Loan {
        T own, shown;
    };

    std::optional<Loan> _loan;
};

/// Shows a pose's sprite, colour, order and visibility on one object, be it in the world or in a window.
class PartLook {
public:
    PartLook() = default;
    explicit PartLook(Object& object);

    void Show(const PartPose& pose);

private:
    static Color Tint(const PartPose& pose);
    void ShowSprite(auto& target, const PartPose& pose);
    void ShowColor(auto& target, const PartPose& pose);

    Ref<Object> _object;
    Ref<SpriteRenderer> _renderer;
    Ref<Graphic> _graphic;
    Ref<Image> _image;
    Borrowed<Asset<Sprite>> _sprite;
    Borrowed<Color> _color;
    Borrowed<int> _order;
    Borrowed<bool> _active;
};

}  // namespace cinder
