#include "client/shell/kit/texture_ui.h"

#include "base/text.h"
#include "engine/scene/singleton.h"
#include "engine/scene/types/type_builder.h"
#include "engine/ui/graphics/image.h"

namespace cinder {
namespace {

std::string FieldName(TextureUI::Slot slot, std::string_view figure) {
    if (slot == TextureUI::Slot::W2) return fmt::format("image_w_{}_2", figure);
    return fmt::format("image_{}_{}", ToLower(NameOf(slot)), figure);
}

}  // namespace

void TextureUI::Describe(TypeBuilder<TextureUI>& type) {
    const auto describeFigure = [&](std::string_view name, Figure TextureUI::* figure) {
        for (size_t index = 0; index < kSlotCount; ++index) {
            type.Field(
                FieldName(static_cast<Slot>(index), name), [=](const TextureUI& self) { return (self.*figure)[index]; },
                [=](TextureUI& self, Ref<Image> image) { (self.*figure)[index] = std::move(image); });
        }
    };
    describeFigure("inventory", &TextureUI::_inventory);
    describeFigure("profil", &TextureUI::_profile);
}

void TextureUI::SetProfile(Slot slot, Image* image) {
    _profile[static_cast<size_t>(slot)] = image;
}

void TextureUI::OnCreate() {
    ClaimInstance(Instance, *this);
}

}  // namespace cinder
