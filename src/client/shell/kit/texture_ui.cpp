/*
 * Exposes two arrays of images, both indexed by Slot, as one named field per element, and claims
 * the shared Instance when the component is created.
 */
#include "client/shell/kit/texture_ui.h"

#include "base/text.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

/// Each figure's fields end in its own ending, "_inventory" or "_profil"; the second weapon's add "_2" to it.
std::string FieldName(TextureUI::Slot slot, std::string_view ending) {
    // The number goes last: "image_w_inventory_2", where the general form below would give
    // "image_w2_inventory".
    if (slot == TextureUI::Slot::W2) return fmt::format("image_w{}_2", ending);
    // The name comes from the enumerator, so renaming a Slot value also renames its fields in both
    // figures.
    return fmt::format("image_{}{}", ToLower(NameOf(slot)), ending);
}

}  // namespace

void TextureUI::Describe(TypeBuilder<TextureUI>& type) {
    const auto describeFigure = [&](std::string_view name, Figure TextureUI::* figure) {
        for (size_t index = 0; index < kSlotCount; ++index) {
            // The accessors capture `figure` and `index` by value, so they do not depend on the
            // loop's variables.
            type.Field(
                FieldName(static_cast<Slot>(index), name), [=](const TextureUI& self) { return (self.*figure)[index]; },
                [=](TextureUI& self, Ref<Image> image) { (self.*figure)[index] = std::move(image); });
        }
    };
    describeFigure("_inventory", &TextureUI::_inventory);
    describeFigure("_profil", &TextureUI::_profile);
}

void TextureUI::SetProfile(Slot slot, Image* image) {
    _profile[static_cast<size_t>(slot)] = image;
}

void TextureUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

}  // namespace cinder
