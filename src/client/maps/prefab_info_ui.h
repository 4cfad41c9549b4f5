#pragma once

#include <optional>
#include <string_view>

#include "base/color.h"
#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
class Object;
class Sprite;

/// A tile of an icon and a name, as the map's location information lists creatures, loot, bosses and characters.
class PrefabInfoUI final : public Component {
public:
    static void Describe(TypeBuilder<PrefabInfoUI>& type);

    Ref<Image> iconImage;
    Ref<Label> nameText;
    Ref<Object> selectedOutline;

    /// Without an icon the image hides; without a tint its colour stays. The tile ends up unselected.
    void Setup(const Asset<Sprite>& icon, std::optional<std::string_view> title, std::optional<Color> tint);
    void SetSelected(bool selected);
};

}  // namespace cinder
