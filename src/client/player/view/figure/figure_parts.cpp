/*
 * Looks a figure's objects up by their Russian names and gathers the sprite or image component on
 * each into one `FigureParts`. `FigureParts::Find` asks `Bones::NameOf` for a body part's name and
 * `Bones::Find` for the object; a name that is not there, or an object without that component,
 * leaves an empty reference instead of failing.
 */
#include "client/player/view/figure/figure_parts.h"

#include <string>

#include "engine/render/renderers/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace Bones {
namespace {

// Indexed by `BodyPart`, so the order must stay that of the enum: `LeftForearm` is 3 and reads
// "Левое предплечие".
constexpr std::string_view kNames[kBodyPartCount] = {
    "Торс",         "Левое плечо",   "Правое плечо",  "Левое предплечие", "Правое предплечие",
    "Таз",          "Левая ляжка",   "Правая ляжка",  "Левая голень",     "Правая голень",
    "Левая ступня", "Левый ботинок", "Правая ступня", "Правый ботинок",
};

// The rig's spelling of "forearm" is an old one; figures drawn later may use today's.
constexpr std::string_view kOldForearm = "предплечие";
constexpr std::string_view kForearm = "предплечье";

}  // namespace

std::string_view NameOf(BodyPart part) {
    return kNames[static_cast<size_t>(part)];
}

Object* Find(const Object& figure, std::string_view name) {
    const auto byName = [&](std::string_view wanted) {
        Object* found = nullptr;
        figure.VisitTree(Include::Inactive, [&](Object& object) {
            if (object.Name() != wanted) return false;
            found = &object;
            return true;
        });
        return found;
    };
    if (Object* found = byName(name)) return found;
    // Second try, for forearms: "Левое предплечие" becomes "Левое предплечье", while a name
    // without that word, such as "Шея", ends here as null.
    const size_t at = name.find(kOldForearm);
    if (at == std::string_view::npos) return nullptr;
    std::string modern(name);
    modern.replace(at, kOldForearm.size(), kForearm);
    return byName(modern);
}

}  // namespace Bones

template <class Layer>
FigureParts<Layer> FigureParts<Layer>::Find(const Object& figure) {
    const auto layer = [&](std::string_view name) {
        Object* object = Bones::Find(figure, name);
        return Ref<Layer>(object ? object->Get<Layer>() : nullptr);
    };
    FigureParts parts;
    for (const BodyPart part : kBodyParts) parts.body[part] = layer(Bones::NameOf(part));
    parts.head = layer(Bones::kHead);
    parts.neck = layer(Bones::kNeck);
    parts.hat = layer(Bones::kHat);
    parts.leftHand = layer(Bones::kLeftHand);
    parts.rightHand = layer(Bones::kRightHand);
    parts.weapon = layer(Bones::kWeapon);
    parts.secondWeapon = layer(Bones::kSecondWeapon);
    return parts;
}

// The template's body is in this source file, so a further kind of layer needs its own line here
// to link.
template struct FigureParts<SpriteRenderer>;
template struct FigureParts<Image>;

}  // namespace cinder
