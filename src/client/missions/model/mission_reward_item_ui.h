#pragma once

#include <string_view>

#include "base/ref.h"
#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace cinder {

class Image;
class Label;
class Sprite;

/// One reward of a mission in the journal: its picture, what it is and how much.
class MissionRewardItemUI final : public Component {
public:
    static void Describe(TypeBuilder<MissionRewardItemUI>& type);

    /// The picture shows only when there is one; a missing part is passed over.
    void Setup(Asset<Sprite> sprite, std::string_view title, std::string_view amount);

    Ref<Image> icon;
    Ref<Label> titleText;
    Ref<Label> amountText;
};

}  // namespace cinder
