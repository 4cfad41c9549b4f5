#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/ref.h"

namespace cinder {

class Object;

/// The fourteen layers of a body that clothes can replace. A figure faces left, so its left side is the near one.
enum class BodyPart {
    Torso,
    LeftUpperArm,
    RightUpperArm,
    LeftForearm,
    RightForearm,
    Pelvis,
    LeftThigh,
    RightThigh,
    LeftShin,
    RightShin,
    LeftFoot,
    LeftBoot,
    RightFoot,
    RightBoot,
};

inline constexpr size_t kBodyPartCount = 14;

inline constexpr auto kBodyParts = [] {
    std::array<BodyPart, kBodyPartCount> parts{};
    for (size_t index = 0; index < parts.size(); ++index) parts[index] = static_cast<BodyPart>(index);
    return parts;
}();
inline constexpr std::array kTorsoParts{BodyPart::Torso, BodyPart::LeftUpperArm, BodyPart::RightUpperArm,
                                        BodyPart::LeftForearm, BodyPart::RightForearm};
inline constexpr std::array kLegParts{BodyPart::Pelvis, BodyPart::LeftThigh, BodyPart::RightThigh, BodyPart::LeftShin,
                                      BodyPart::RightShin};
inline constexpr std::array kBootParts{BodyPart::LeftBoot, BodyPart::RightBoot};

/// One value for each body part.
template <class T>
struct PerBodyPart {
    T& operator[](BodyPart part) { return values[static_cast<size_t>(part)]; }
    const T& operator[](BodyPart part) const { return values[static_cast<size_t>(part)]; }

    std::array<T, kBodyPartCount> values{};
};

/// The names of a figure's objects that code looks for, beside those of the body parts.
namespace Bones {
inline constexpr std::string_view kHead = "Голова";
inline constexpr std::string_view kNeck = "Шея";
inline constexpr std::string_view kHat = "Шапка";
inline constexpr std::string_view kLeftHand = "Левая кисть";
inline constexpr std::string_view kRightHand = "Правая кисть";
inline constexpr std::string_view kWeapon = "Оружие";
inline constexpr std::string_view kSecondWeapon = "Оружие 2";

std::string_view NameOf(BodyPart part);
/// The object of that name below `figure`, or null. A forearm is also found in its dictionary spelling.
Object* Find(const Object& figure, std::string_view name);
}  // namespace Bones

/// The pictures of one human figure (the widget "HumanSkeleton"); any of them may be missing.
/// `Layer` is `SpriteRenderer` in the world and `Image` in a window.
template <class Layer>
struct FigureParts {
    /// Looks for them by name below `figure`, which need not be awake.
    static FigureParts Find(const Object& figure);

    Layer* operator[](BodyPart part) const { return body[part].Get(); }

    PerBodyPart<Ref<Layer>> body;
    Ref<Layer> head;
    Ref<Layer> neck;
    Ref<Layer> hat;
    Ref<Layer> leftHand;  ///< Holds the weapon.
    Ref<Layer> rightHand;
    Ref<Layer> weapon;
    Ref<Layer> secondWeapon;  ///< On the back.
};

}  // namespace cinder
